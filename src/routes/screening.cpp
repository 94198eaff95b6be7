#include "routes/screening.h"

#include <cctype>

namespace {

// A theme icon's name or a file's path: letters, digits and ".-_+/", not
// beginning with "-" (where it could pass for an option).
bool iconNameLike(char const* aText) {
    if (aText[0] == '-') return false;
    for (char const* p = aText; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_' && c != '+' && c != '/')
            return false;
    }
    return true;
}

} // namespace

char const* screened(char const* aText, TextKind aKind) {
    if (aKind == TextKind::iconName && aText && !iconNameLike(aText)) return nullptr;
    return aText;
}

void screenFileTexts(char const*& aTitle, char const*& aDefaultPath, FileFilter& aFilter) {
    if (!aFilter.patterns || aFilter.count < 0) aFilter.count = 0;
    aTitle = screened(aTitle, TextKind::title);
    aDefaultPath = screened(aDefaultPath, TextKind::defaultPath);
    aFilter.description = screened(aFilter.description, TextKind::filterDescription);
}
