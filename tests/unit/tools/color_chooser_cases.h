// The color chooser's per-program tables, written once: each tools/ file
// instantiates them with its own program's rows.
#pragma once

#include "fake_programs.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace cccases {

using namespace fakes;
using Backend = fakes::InputRoute;

inline std::string const kSilent = " 2>/dev/null ";

struct CommandCase {
    char const* label;
    Backend backend;
    char const* title;
    char const* defaultHex;
    Rgb defaultRgb;
    std::string expected;
};

inline void PrintTo(CommandCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class ColorChooserCommand : public ::testing::TestWithParam<CommandCase> {};
// A file with no rows for it leaves it out.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ColorChooserCommand);

TEST_P(ColorChooserCommand, IsExact) {
    CommandCase const& c = GetParam();
    FakeTools tools;
    installColorRoute(tools, c.backend);
    EXPECT_EQ(choose(c.title, c.defaultHex, c.defaultRgb).command, c.expected);
}

inline std::string python3(std::string const& aArguments) {
    return "python3 -S -c \"import tkinter;from tkinter import colorchooser;root=tkinter.Tk();"
           "root.withdraw();res=colorchooser.askcolor(" +
           aArguments + ");\nif res[1] is not None:\n\tprint(res[1])\"";
}

// Neither -i nor the macOS window step outside macOS.
inline std::string python2(std::string const& aArguments) {
    return "export PYTHONIOENCODING=utf-8;python2 -S -c \"import Tkinter,tkColorChooser;"
           "root=Tkinter.Tk();root.withdraw();res=tkColorChooser.askcolor(" +
           aArguments + ");\nif res[1] is not None:\n\tprint res[1]\"";
}

inline char const* const kNull = nullptr;
inline Rgb const kYellow = {245, 202, 32};
inline Rgb const kSmall = {1, 2, 3};

inline std::string caseName(::testing::TestParamInfo<CommandCase> const& aInfo) {
    return aInfo.param.label;
}

// tovrik_silent is read afresh: without it nothing is hidden.
class ColorChooserLoud : public ::testing::TestWithParam<Backend> {};
// A file with no rows for it leaves it out.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ColorChooserLoud);

TEST_P(ColorChooserLoud, HidesNothing) {
    FakeTools tools;
    installColorRoute(tools, GetParam());
    tovrik_silent = 0;
    std::string command = choose("T", "#f5ca20", kSmall).command;
    ASSERT_NE(command, "");
    EXPECT_EQ(command.find("2>/dev/null"), std::string::npos) << command;
}

inline std::string routeName(::testing::TestParamInfo<Backend> const& aInfo) {
    return fakes::name(aInfo.param);
}

// How each route's printed answer becomes the result: the text, the bytes,
// and NULL with the caller's bytes untouched for anything that is no color.
enum class Route { applescript, kdialog, zenity, yad, xdialog, python3 };

inline void installRoute(FakeTools& aTools, Route aRoute) {
    switch (aRoute) {
    case Route::applescript:
        installOsascript(aTools);
        break;
    case Route::kdialog:
        fakes::installColorRoute(aTools, Backend::kdialog);
        break;
    case Route::zenity:
        fakes::installColorRoute(aTools, Backend::zenity);
        break;
    case Route::yad:
        fakes::installColorRoute(aTools, Backend::yad);
        break;
    case Route::xdialog:
        // Answers on its error stream, as the real one does.
        fakes::installColorRoute(aTools, Backend::xdialog);
        break;
    case Route::python3:
        fakes::installColorRoute(aTools, Backend::python3);
        break;
    }
}

inline Rgb const kBefore = {7, 8, 9};

inline std::string const kRaw127(127, 'r');

struct AnswerCase {
    char const* label;
    Route route;
    std::optional<std::string> printed; // nothing printed: the user cancelled
    char const* result;                 // NULL: no color
    Rgb rgb;
};

inline void PrintTo(AnswerCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class ColorChooserAnswer : public ::testing::TestWithParam<AnswerCase> {};
// A file with no rows for it leaves it out.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ColorChooserAnswer);

TEST_P(ColorChooserAnswer, GivesTextAndBytes) {
    AnswerCase const& c = GetParam();
    FakeTools tools;
    installRoute(tools, c.route);
    if (c.printed) type(tools, *c.printed);
    ColorOutcome outcome = choose("T", "#102030", {1, 2, 3}, kBefore);
    ASSERT_NE(outcome.command, "");
    EXPECT_EQ(outcome.result, show(c.result));
    EXPECT_EQ(outcome.rgb, c.rgb);
}

// Tools that fail print nothing on standard output: no color.
struct FailureCase {
    char const* label;
    Route route;
    std::string body; // the failing tool
};

inline void PrintTo(FailureCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class ColorChooserFailure : public ::testing::TestWithParam<FailureCase> {};
// A file with no rows for it leaves it out.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ColorChooserFailure);

TEST_P(ColorChooserFailure, GivesNull) {
    FailureCase const& c = GetParam();
    FakeTools tools;
    installRoute(tools, c.route);
    // The first call fills the probes; then the tool breaks.
    ASSERT_EQ(tovrik_colorChooser("tovrik_query", nullptr, kBefore.data(), nullptr), kMarker);
    tools.add(c.body.substr(0, c.body.find(' ')), c.body.substr(c.body.find(' ') + 1));
    ColorOutcome outcome = choose("T", "#102030", {1, 2, 3}, kBefore);
    ASSERT_NE(outcome.command, "");
    EXPECT_EQ(outcome.result, "<NULL>");
    EXPECT_EQ(outcome.rgb, kBefore);
}

template <typename Case> inline std::string labelOf(::testing::TestParamInfo<Case> const& aInfo) {
    return aInfo.param.label;
}

} // namespace cccases
