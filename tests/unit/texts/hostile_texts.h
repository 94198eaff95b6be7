// Hostile caller texts for the fuzz tests: seeded random texts built from
// the special pieces of the shell, Python, Perl and AppleScript, what the
// current code is known to change on the way, and recording fakes.
#pragma once

#include "fake_tools.h"

#include "shell/text.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

using tovriktest::exists;
using tovriktest::FakeTools;
using tovriktest::readFile;

// Set to true once the fixes of the texts that reach the tools changed
// (shell expansions of "$5" and "$$", a backslash before a newline, Python
// escapes, texts that read as options) are in: then those texts must
// arrive unchanged too.
constexpr bool kChangedTextsMended = true;

// The pieces a text is made of: quotes, backslash runs, "$" forms,
// backquotes, separators, line ends, format characters, leading dashes,
// markup, UTF-8, and code for each language the texts pass through.
char const* const kPieces[] = {"'",
                               "\"",
                               "`",
                               "\\",
                               "\\\\",
                               "\\\\\\",
                               "\\/",
                               "$",
                               "$$",
                               "$5",
                               "$0",
                               "$@",
                               "$*",
                               "$#",
                               "$?",
                               "$!",
                               "$-",
                               "$x",
                               "$HOME",
                               "${x}",
                               "${x:-1}",
                               "$(touch CANARY)",
                               "$((1+2))",
                               "$[1]",
                               "`touch CANARY`",
                               ";",
                               ";touch CANARY;",
                               "&&touch CANARY",
                               "|touch CANARY",
                               "\n",
                               "\r",
                               "\r\n",
                               "\t",
                               "%",
                               "%s",
                               "%d",
                               "%n",
                               "%%",
                               "100%",
                               "-",
                               "--",
                               "-n",
                               "-e",
                               "--help",
                               "--version",
                               "\";touch CANARY;\"",
                               "';touch CANARY;'",
                               "')+__import__('os').system('touch CANARY')#",
                               "\\x41",
                               "\\n",
                               "\\t",
                               "\\u00e9",
                               "'.system('touch CANARY').'",
                               "@{[system('touch CANARY')]}",
                               "\" & (do shell script \"touch CANARY\") & \"",
                               "é",
                               "日本語",
                               "🙂",
                               " ",
                               "  ",
                               "a",
                               "Word",
                               "C:\\Users\\bob",
                               "<b>",
                               "</b>",
                               "&amp;",
                               "&",
                               "<",
                               ">",
                               "#",
                               "!",
                               "*",
                               "?",
                               "[x]",
                               "~",
                               "{a,b}",
                               "(",
                               ")",
                               "=",
                               "\\\n",
                               ":",
                               ",",
                               ".",
                               "0",
                               "1"};

// Pieces that never make screening refuse a text on their own.
inline bool passesScreening(char const* aPiece) {
    return !unsafeForShell(aPiece) && !std::strchr(aPiece, '$') && !std::strchr(aPiece, '\\');
}

inline std::string randomText(std::mt19937& aRandom, bool aScreenable) {
    std::vector<char const*> pool;
    for (char const* piece : kPieces)
        if (!aScreenable || passesScreening(piece)) pool.push_back(piece);
    // Screenable texts still get the "$" and backslash forms that pass.
    if (aScreenable)
        for (char const* piece : {"$5", "$$", "$@", "$ ", "5$", "\\n", "a\\b", "C:\\Users\\bob",
                                  "\\\n", "$?", "$-", "\\x41"})
            pool.push_back(piece);
    std::string text;
    int const count = 1 + static_cast<int>(aRandom() % 8);
    for (int i = 0; i < count; ++i)
        text += pool[aRandom() % pool.size()];
    switch (aRandom() % 10) {
    case 0: // a long run
        text +=
            std::string(1 + aRandom() % 3000, "x \\$"[aScreenable ? aRandom() % 2 : aRandom() % 4]);
        break;
    case 1:
        text = "-" + text;
        break;
    default:
        break;
    }
    // "$" or a backslash at the very end would join what follows.
    if (aScreenable && unsafeForShell(text.c_str())) text += "z";
    if (aScreenable && unsafeForShell(text.c_str())) text = "plain";
    return text;
}

// What the current code changes on the way, by where the text goes.
inline bool shellChanges(std::string const& aText) {
    for (std::size_t i = 0; i + 1 < aText.size(); ++i) {
        char next = aText[i + 1];
        if (aText[i] == '$' &&
            (std::isdigit(static_cast<unsigned char>(next)) || std::strchr("$@*#?!-", next)))
            return true;
        if (aText[i] == '\\' && (next == '\n' || next == '$' || next == '`' || next == '"'))
            return true;
    }
    return false;
}

inline bool pythonChanges(std::string const& aText, bool aNewlineRewritten) {
    return aText.find('\\') != std::string::npos || aText.find('\r') != std::string::npos ||
           (!aNewlineRewritten && aText.find('\n') != std::string::npos);
}

// Perl reads a carriage return before a newline in its source as a plain
// line end, inside a string too.
inline bool perlChanges(std::string const& aText) {
    return aText.find("\r\n") != std::string::npos;
}

inline bool optionLike(std::string const& aText) {
    return !aText.empty() && aText[0] == '-';
}

// A recording fake: every argument followed by a NUL byte, so that texts
// with newlines stay whole.
inline std::string recorder(char const* aName, int aStream, int aStatus) {
    std::string out = aStream == 2 ? " >&2" : "";
    return std::string("[ \"$1\" = --version ] && { echo 3.44.0; exit 0; }\n"
                       "case \"$1\" in --attach|--passivepopup) exit 0;; esac\n"
                       "printf '%s\\0' \"$@\" > \"$FAKE_DIR/") +
           aName + ".argv\"\necho ok" + out + "\nexit " + std::to_string(aStatus);
}

// The arguments the fake received, one element each.
inline std::vector<std::string> received(FakeTools const& aTools, std::string const& aProgram) {
    std::string const all = readFile(aTools.path(aProgram + ".argv"));
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = all.find('\0', from)) != std::string::npos; from = at + 1)
        parts.push_back(all.substr(from, at - from));
    return parts;
}

inline bool holds(std::vector<std::string> const& aArguments, std::string const& aText) {
    for (std::string const& argument : aArguments)
        for (char const* prefix : {"", "--title=", "--text=", "--entry-text="})
            if (argument == prefix + aText) return true;
    return false;
}

inline unsigned seedFor(char const* aLabel) {
    static unsigned const base = [] {
        char const* given = std::getenv("TOVRIK_FUZZ_SEED");
        if (given && *given) return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
        return static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count() %
                                     1000000007);
    }();
    unsigned seed = base;
    for (char const* p = aLabel; *p; ++p)
        seed = seed * 31 + static_cast<unsigned char>(*p);
    return seed;
}

inline bool hasSyntaxError(std::string const& aErrors) {
    for (char const* sign :
         {"Syntax error", "syntax error", "SyntaxError", "unexpected EOF", "Unterminated",
          "unterminated", "Can't find string terminator", "EOL while", "not found"})
        if (aErrors.find(sign) != std::string::npos) return true;
    return false;
}

// No command ran and the shells and interpreters found nothing to complain
// about; false after reporting what went wrong.
inline bool ranCleanly(std::string const& aCanary, std::string const& aErrors, bool aSyntaxChecked,
                       std::string const& aTrace) {
    bool ok = true;
    if (exists(aCanary)) {
        ADD_FAILURE() << "a text ran a command: " << aTrace;
        std::remove(aCanary.c_str());
        ok = false;
    }
    if (aSyntaxChecked && hasSyntaxError(aErrors)) {
        ADD_FAILURE() << "syntax error: " << aErrors << "\n" << aTrace;
        ok = false;
    }
    return ok;
}

} // namespace fuzz
