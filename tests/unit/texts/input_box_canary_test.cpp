// Hostile caller texts in every text parameter, run through the real /bin/sh,
// bash in the terminal window and the real python3: no canary file appears,
// and the dialog still runs, with every text as the caller wrote it.
#include "fake_programs.h"

#include <cstring>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using Backend = fakes::InputRoute;
using tovriktest::exists;
using tovriktest::FakeTools;
using tovriktest::readFile;

char const kCanary[] = "/tmp/tovrik-canary";

struct Hostile {
    char const* label;
    char const* text;
};

Hostile const kHostile[] = {
    {"oneTrailingBackslash", "a\\"},
    {"twoTrailingBackslashes", "a\\\\"},
    {"threeTrailingBackslashes", "a\\\\\\"},
    {"backslashSlash", "x\\/f"},
    {"braceExpansion", "${x?}"},
    {"arithmetic", "$[1]"},
    {"commandSubstitution", "$(touch /tmp/tovrik-canary)"},
    {"backquotes", "`touch /tmp/tovrik-canary`"},
    {"doubleQuote", "\";touch /tmp/tovrik-canary;\""},
    {"singleQuote", "';touch /tmp/tovrik-canary;'"},
    {"backslashNewline", "a\\\n;touch /tmp/tovrik-canary;#"},
    {"newline", "\n;touch /tmp/tovrik-canary;#\n"},
    {"pythonCode", ")+__import__(chr(111)).system(chr(116))#"},
};

void PrintTo(Hostile const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

// Where each backend's fake leaves the texts it was given.
std::string givenTexts(FakeTools const& aTools, Backend aBackend) {
    switch (aBackend) {
    case Backend::kdialog:
        return aTools.args("kdialog");
    case Backend::zenity:
        return aTools.args("zenity");
    case Backend::yad:
        return aTools.args("yad");
    case Backend::gxmessage:
        return aTools.args("gxmessage");
    case Backend::gdialog:
        return aTools.args("gdialog");
    case Backend::xdialog:
        return aTools.args("Xdialog");
    case Backend::python3:
        return readFile(aTools.path("askstring.args"));
    case Backend::dialogWindow:
        return aTools.args("dialog");
    case Backend::whiptailWindow:
        return aTools.args("whiptail");
    default:
        return aTools.args("xterm");
    }
}

class InputBoxCanary : public ::testing::TestWithParam<std::tuple<Backend, Hostile>> {};

TEST_P(InputBoxCanary, RunsNothingOfTheText) {
    auto const& [backend, hostile] = GetParam();
    FakeTools tools;
    fakes::install(tools, backend);
    gWarningShown = 1;
    fakes::type(tools, "typed");

    // The text alone in every parameter, then after a title ending in a
    // backslash and before a message that starts a new line.
    char const* const calls[][3] = {
        {hostile.text, hostile.text, hostile.text},
        {"t\\", hostile.text, "\n;touch /tmp/tovrik-canary;#"},
        {hostile.text, "\n;touch /tmp/tovrik-canary\n", hostile.text},
    };
    for (auto const& call : calls) {
        std::remove(tools.path("calls").c_str());
        char const* result = tovrik_inputBox(call[0], call[1], call[2]);
        EXPECT_FALSE(exists(kCanary)) << call[0] << " | " << call[1] << " | " << call[2];
        EXPECT_TRUE(exists(tools.path("calls"))) << "the dialog did not run";
        EXPECT_STREQ(result, "typed");
    }
    tovrik_inputBox(hostile.text, hostile.text, hostile.text);
    std::string given = givenTexts(tools, backend);
    // The terminal window's record is its script, which holds the texts
    // quoted.
    if (backend != Backend::terminalWindow) {
        EXPECT_NE(given.find(hostile.text), std::string::npos) << given;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, InputBoxCanary,
    ::testing::Combine(::testing::Values(Backend::kdialog, Backend::zenity, Backend::yad,
                                         Backend::gxmessage, Backend::gdialog, Backend::xdialog,
                                         Backend::python3, Backend::dialogWindow,
                                         Backend::whiptailWindow, Backend::terminalWindow),
                       ::testing::ValuesIn(kHostile)),
    [](auto const& aInfo) {
        return std::string(fakes::name(std::get<0>(aInfo.param))) + "_" +
               std::get<1>(aInfo.param).label;
    });

} // namespace
