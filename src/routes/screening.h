// The screening of caller texts, the one policy of every dialog: a text
// that could break out of the quotes of its command (unsafeForShell) is
// replaced by the warning text of its kind, which the user then sees in its
// place, or dropped where nothing should stand for it.
//
// Floor: routes/ (see routes/route.h).
#pragma once

#include "tools/common.h"

enum class TextKind {
    title,             // "INVALID TITLE WITH QUOTES"
    message,           // "INVALID MESSAGE WITH QUOTES"
    defaultInput,      // a warning that names the grave accent
    defaultPath,       // the same
    filterDescription, // the same
    filterPattern,     // the same, in the title's place; the filter is dropped
    iconName,          // dropped: the tool's own icon
    defaultColor,      // dropped: the default bytes stand instead
};

// aText as the command may receive it: itself when it is safe (NULL is),
// else its kind's warning text, or NULL for a kind that is dropped.
char const* screened(char const* aText, TextKind aKind);

// The file dialogs' texts; a bad pattern replaces the title by its own
// warning and drops the whole filter.  A negative count or NULL patterns make an empty filter
// first. The folder dialog passes an empty filter.
void screenFileTexts(char const*& aTitle, char const*& aDefaultPath, FileFilter& aFilter);
