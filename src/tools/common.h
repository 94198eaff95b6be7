// What the tool rooms share: which dialog a command is for, the caller's
// filter and default color as every chooser's command receives them, and the
// input box's answer line.  The texts have been screened by then; NULL and
// "" both mean absent.
//
// Floor: tools/ (each room may include environment/, shell/, settings/,
// tools/common.h and the few other rooms it names; routes/ and api/ include the
// rooms).  A room's append functions only add to the caller's command text;
// what a command prints is read by the functions the room names for it.
#pragma once

#include <string>
#include <vector>

// The dialogs whose commands a tool may build.  A query asks the probes that
// the chosen tool's command for that dialog would ask, so that every later
// call of it runs its one command and nothing else.
enum class Dialog { messageBox, inputBox, colorChooser, fileDialog, notifyPopup };

// The caller's filter: the first aCount entries of patterns (NULL and empty
// entries are skipped everywhere) and one description for all of them.
struct FileFilter {
    int count;
    char const* const* patterns;
    char const* description;
};

// The patterns that a command writes, in order: no NULL or empty entry.
inline std::vector<char const*> filterPatterns(FileFilter const& aFilter) {
    std::vector<char const*> patterns;
    for (int i = 0; i < aFilter.count; ++i)
        if (aFilter.patterns[i] && *aFilter.patterns[i]) patterns.push_back(aFilter.patterns[i]);
    return patterns;
}

// The default color of the color chooser: "#rrggbb" text and bytes.  The text
// is "#" and six hexadecimal digits, so it may stand unquoted.
struct ColorDefault {
    std::string text;
    unsigned char rgb[3];
};

// Every input box command prints one answer line, a status character ("1"
// accepted, anything else cancelled) directly followed by the typed text,
// which passes through the shell only as a quoted expansion printed with
// printf, so it comes back byte for byte.  This ends the command of a tool
// whose exit status says OK (0) or not; blanks, "*", backslashes and "%"
// come back as typed.  It follows kAnswerClose.
inline constexpr char kInputStatusSuffix[] =
    ";if [ $? = 0 ];then printf \"1%s\\n\" \"$szAnswer\";else printf \"0%s\\n\" \"$szAnswer\";fi";
