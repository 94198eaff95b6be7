// Hostile caller texts for the fuzz tests: seeded random texts built from
// the special pieces of the shell, Python, Perl and AppleScript, and
// recording fakes.
#pragma once

#include "fake_tools.h"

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

// Joins random pieces and sometimes adds a long run or a leading dash. Every choice comes from
// aRandom, so adding a piece, or adding or reordering a draw, changes the texts that a given seed
// leads to. The fuzz tests hand in one generator for all the texts of a run, so such a change also
// shifts the later texts.
inline std::string randomText(std::mt19937& aRandom) {
    std::string text;
    // One to eight pieces: a remainder of 0 gives one, 7 gives eight. No piece is empty, so the
    // text never is either.
    int const count = 1 + static_cast<int>(aRandom() % 8);
    for (int i = 0; i < count; ++i)
        text += kPieces[aRandom() % (sizeof kPieces / sizeof kPieces[0])];
    // Cases 0 and 1 each take about a tenth of the texts; the others stay as joined.
    switch (aRandom() % 10) {
    case 0: // a long run
        // Between 1 and 3000 copies of a single character: x, a blank, a backslash, a dollar sign
        // or a single quote. The index stops at 4, so the literal's closing NUL is never picked.
        text += std::string(1 + aRandom() % 3000, "x \\$'"[aRandom() % 5]);
        break;
    case 1:
        // Puts the dash at the very start, where a program could read the whole text as an option.
        text = "-" + text;
        break;
    default:
        break;
    }
    return text;
}

// Only the first byte counts, so a lone "-" is option-like, while an empty text or " -n" is not.
inline bool optionLike(std::string const& aText) {
    return !aText.empty() && aText[0] == '-';
}

// A recording fake: every argument followed by a NUL byte, so that texts
// with newlines stay whole.
inline std::string recorder(char const* aName, int aStream, int aStatus) {
    // Only 2 sends the answer to the error stream; any other value leaves it on standard output.
    std::string out = aStream == 2 ? " >&2" : "";
    // Version queries and the two listed options exit before the printf, so they neither overwrite
    // the recorded arguments nor return aStatus. Only the first argument is looked at. The file is
    // written anew each time, so it holds the last recorded call alone.
    return std::string("[ \"$1\" = --version ] && { echo 3.44.0; exit 0; }\n"
                       "case \"$1\" in --attach|--passivepopup) exit 0;; esac\n"
                       "printf '%s\\0' \"$@\" > \"$FAKE_DIR/") +
           aName + ".argv\"\necho ok" + out + "\nexit " + std::to_string(aStatus);
}

// The arguments the fake received, one element each.
inline std::vector<std::string> received(FakeTools const& aTools, std::string const& aProgram) {
    // The tests delete this file before each dialog, so that arguments from an earlier text cannot
    // pass for the current ones.
    std::string const all = readFile(aTools.path(aProgram + ".argv"));
    std::vector<std::string> parts;
    std::size_t from = 0;
    // Each NUL ends one argument, so empty ones are kept: "a", NUL, NUL, "b", NUL gives "a", ""
    // and "b". Bytes after the last NUL are dropped.
    for (std::size_t at; (at = all.find('\0', from)) != std::string::npos; from = at + 1)
        parts.push_back(all.substr(from, at - from));
    return parts;
}

// The whole argument must match, bare or behind one of the prefixes: "T" is found in "--title=T"
// but not in "--title=T2". A tool that takes a text behind another option name needs its prefix
// added here.
inline bool holds(std::vector<std::string> const& aArguments, std::string const& aText) {
    for (std::string const& argument : aArguments)
        for (char const* prefix : {"", "--title=", "--text=", "--entry-text="})
            if (argument == prefix + aText) return true;
    return false;
}

inline unsigned seedFor(char const* aLabel) {
    // Worked out once per process, so all labels start from the same base even when it comes from
    // the clock.
    static unsigned const base = [] {
        char const* given = std::getenv("TOVRIK_FUZZ_SEED");
        if (given && *given) return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
        // The remainder keeps the clock count small enough for an unsigned.
        return static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count() %
                                     1000000007);
    }();
    // Mixes the label in byte by byte, so that tests sharing a base draw different texts. With
    // base 7 and label "ab": 7 * 31 + 97 = 314, then 314 * 31 + 98 = 9832. Overflow simply wraps,
    // as the type is unsigned.
    unsigned seed = base;
    for (char const* p = aLabel; *p; ++p)
        seed = seed * 31 + static_cast<unsigned char>(*p);
    return seed;
}

// The search is case-sensitive, hence both spellings of some signs. "not found" catches a shell
// that took part of a text for a command name. No entry of kPieces may contain one of these signs,
// or a text merely echoed in an error or on a terminal screen would count as a syntax error.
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
    // Both checks always run, so one call can report two failures.
    bool ok = true;
    // The pieces touch CANARY by a relative name, so this works only while the current directory
    // is the one aCanary lies in; the tests change to it first.
    if (exists(aCanary)) {
        ADD_FAILURE() << "a text ran a command: " << aTrace;
        // Without this, every later text would be blamed for the same file.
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
