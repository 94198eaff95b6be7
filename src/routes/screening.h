// The screening of caller texts, the one policy of every dialog.  Every text
// that is shown, proposed or returned reaches its program as the caller
// wrote it (each command writes it in the quoting form of where it stands),
// so none is replaced.  Only an icon name, which the tools read as the name
// of a theme icon or of a file, is dropped when it is no such name; the
// tool's own icon stands instead.
//
// Floor: routes/ (see routes/route.h).
#pragma once

#include "tools/common.h"

enum class TextKind {
    title,
    message,
    defaultInput,
    defaultPath,
    filterDescription,
    filterPattern,
    iconName,     // dropped unless an icon name
    defaultColor, // read by the color notations, which accept only a color
};

// aText as the command may receive it: itself (NULL is NULL), or NULL for an
// icon name that is none.
char const* screened(char const* aText, TextKind aKind);

// The file dialogs' texts.  A negative count or NULL patterns make an empty
// filter.  The folder dialog passes an empty filter.
void screenFileTexts(char const*& aTitle, char const*& aDefaultPath, FileFilter& aFilter);
