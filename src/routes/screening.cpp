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
    // Each replacement passes every test, so the passes end.
    for (;;) {
        if (!aFilter.patterns || aFilter.count < 0) aFilter.count = 0;
        if (unsafeForShell(aTitle)) {
            aTitle = screened(aTitle, TextKind::title);
            continue;
        }
        if (unsafeForShell(aDefaultPath)) {
            aDefaultPath = screened(aDefaultPath, TextKind::defaultPath);
            continue;
        }
        if (unsafeForShell(aFilter.description)) {
            aFilter.description = screened(aFilter.description, TextKind::filterDescription);
            continue;
        }
        int bad = 0;
        while (bad < aFilter.count && !unsafeForShell(aFilter.patterns[bad]))
            ++bad;
        if (bad < aFilter.count) {
            aTitle = screened(aFilter.patterns[bad], TextKind::filterPattern);
            aFilter = FileFilter{0, nullptr, nullptr};
            continue;
        }
        return;
    }
}
