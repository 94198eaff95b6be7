#include "shell/quoting.h"

#include <cstring>

namespace {

// A backslash before these is an escape between double quotes; the end of the
// text stands for the closing quote that follows it.  Each of "$", "`" and
// the double quote is written with a backslash of its own, so the rule holds
// for the written text too.
bool escapes(char aNext) {
    return !aNext || std::strchr("$\\\"`\n", aNext);
}

// A "$" before these starts nothing in any shell (no name, no special
// parameter, no brace, parenthesis or bracket), so it may stand alone; before
// anything else, a byte beyond ASCII among it, it gets its backslash.
bool standsAlone(char aNext) {
    return !aNext || std::strchr(" \t\n/.,:;%+=~", aNext);
}

} // namespace

void appendDoubleQuoted(std::string& aCommand, char const* aText) {
    if (!aText) return;
    for (char const* p = aText; *p; ++p) {
        if (*p == '\\' && escapes(p[1]))
            aCommand += "\\\\";
        else if ((*p == '$' && !standsAlone(p[1])) || *p == '`' || *p == '"')
            (aCommand += '\\') += *p;
        else
            aCommand += *p;
    }
}

void appendSingleQuoted(std::string& aCommand, char const* aText) {
    if (!aText) return;
    for (char const* p = aText; *p; ++p) {
        if (*p == '\'')
            aCommand += "'\\''";
        else
            aCommand += *p;
    }
}

void appendPythonLiteral(std::string& aCommand, char const* aText) {
    if (!aText) return;
    for (char const* p = aText; *p; ++p) {
        if (*p == '\\')
            aCommand += "\\\\";
        else if (*p == '\'')
            aCommand += "\\'";
        else if (*p == '\n')
            aCommand += "\\n";
        else if (*p == '\r')
            aCommand += "\\r";
        else
            aCommand += *p;
    }
}

void appendPerlLiteral(std::string& aCommand, char const* aText) {
    if (!aText) return;
    for (char const* p = aText; *p; ++p) {
        // A backslash is an escape only before another or a quote: before
        // the closing quote at the end, and before the one that a carriage
        // return's chr(13) begins with.
        if (*p == '\\' && (!p[1] || std::strchr("\\'\r", p[1])))
            aCommand += "\\\\";
        else if (*p == '\'')
            aCommand += "\\'";
        else if (*p == '\r')
            aCommand += "'.chr(13).'";
        else
            aCommand += *p;
    }
}

void appendAppleScriptText(std::string& aCommand, char const* aText) {
    if (!aText) return;
    for (char const* p = aText; *p; ++p) {
        if (*p == '\\' || *p == '"') aCommand += '\\';
        aCommand += *p;
    }
}

void appendQuoted(std::string& aCommand, char const* aText, Quoting aQuoting) {
    if (!aText) return;
    // The inner form first, then the one of the quotes around it.
    std::string inner;
    switch (aQuoting) {
    case Quoting::singleQuoted:
        appendSingleQuoted(aCommand, aText);
        return;
    case Quoting::shell:
        appendDoubleQuoted(aCommand, aText);
        return;
    case Quoting::windowScript:
        appendDoubleQuoted(inner, aText);
        appendSingleQuoted(aCommand, inner.c_str());
        return;
    case Quoting::python:
        appendPythonLiteral(inner, aText);
        appendDoubleQuoted(aCommand, inner.c_str());
        return;
    case Quoting::perl:
        appendPerlLiteral(inner, aText);
        appendDoubleQuoted(aCommand, inner.c_str());
        return;
    case Quoting::appleScript:
        appendAppleScriptText(inner, aText);
        appendSingleQuoted(aCommand, inner.c_str());
        return;
    }
}

bool optionLike(char const* aText) {
    return aText && aText[0] == '-';
}
