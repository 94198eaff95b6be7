#include "routes/screening.h"

#include "shell/text.h"

char const* screened(char const* aText, TextKind aKind) {
    if (!unsafeForShell(aText)) return aText;
    switch (aKind) {
    case TextKind::title:
        return "INVALID TITLE WITH QUOTES";
    case TextKind::message:
        return "INVALID MESSAGE WITH QUOTES";
    case TextKind::defaultInput:
        return "INVALID DEFAULT_INPUT WITH QUOTES: use the GRAVE ACCENT \\x60 instead.";
    case TextKind::defaultPath:
        return "INVALID DEFAULT_PATH WITH QUOTES: use the GRAVE ACCENT \\x60 instead.";
    case TextKind::filterDescription:
        return "INVALID FILTER_DESCRIPTION WITH QUOTES: use the GRAVE ACCENT \\x60 instead.";
    case TextKind::filterPattern:
        return "INVALID FILTER_PATTERN WITH QUOTES: use the GRAVE ACCENT \\x60 instead.";
    case TextKind::iconName:
    case TextKind::defaultColor:
        break;
    }
    return nullptr;
}

void screenFileTexts(char const*& aTitle, char const*& aDefaultPath, FileFilter& aFilter) {
    if (!aFilter.patterns || aFilter.count < 0) aFilter.count = 0;
    // The warning texts are safe themselves, so one pass settles everything.
    aTitle = screened(aTitle, TextKind::title);
    aDefaultPath = screened(aDefaultPath, TextKind::defaultPath);
    aFilter.description = screened(aFilter.description, TextKind::filterDescription);
    for (int i = 0; i < aFilter.count; ++i) {
        if (!unsafeForShell(aFilter.patterns[i])) continue;
        aTitle = screened(aFilter.patterns[i], TextKind::filterPattern);
        aFilter = FileFilter{0, nullptr, nullptr};
        return;
    }
}
