#include "shell/quoting.h"

#include <cctype>
#include <cstring>

namespace {

// The characters after which a "$" starts a special parameter; a "$" followed
// by a letter, "_", "(" or "{" never gets here (screening refuses it).
bool expands(char aNext) {
    return std::isdigit(static_cast<unsigned char>(aNext)) ||
           (aNext && std::strchr("$@*#?!-", aNext));
}

// A backslash before these is an escape between double quotes; the end of the
// text stands for the closing quote that follows it.
bool escapes(char aNext) {
    return !aNext || std::strchr("$\\\"`\n", aNext);
}

void appendForShell(std::string& aCommand, char const* aText) {
    for (char const* p = aText; *p; ++p) {
        if (*p == '\\' && escapes(p[1]))
            aCommand += "\\\\";
        else if (*p == '$' && expands(p[1]))
            aCommand += "\\$";
        else
            aCommand += *p;
    }
}

} // namespace

void appendQuoted(std::string& aCommand, char const* aText, Quoting aQuoting) {
    if (!aText) return;
    switch (aQuoting) {
    case Quoting::asIs:
        aCommand += aText;
        return;
    case Quoting::shell:
        appendForShell(aCommand, aText);
        return;
    case Quoting::python: {
        // A real carriage return or newline would end the Python string;
        // a backslash would start an escape of its own.  Tabs may stand in
        // a literal as they are.
        std::string literal;
        for (char const* p = aText; *p; ++p) {
            if (*p == '\\')
                literal += "\\\\";
            else if (*p == '\n')
                literal += "\\n";
            else if (*p == '\r')
                literal += "\\r";
            else
                literal += *p;
        }
        appendForShell(aCommand, literal.c_str());
        return;
    }
    }
}

bool optionLike(char const* aText) {
    return aText && aText[0] == '-';
}
