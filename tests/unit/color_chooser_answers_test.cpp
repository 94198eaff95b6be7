// How each route's printed answer becomes the result: the text, the bytes,
// and NULL with the caller's bytes untouched for anything that is no color.
#include "fake_programs.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace fakes;
using Backend = fakes::InputRoute;

// Each of these tests installs one route, so the tool that answers is known. The applescript route
// is set up by installOsascript, the other five by installColorRoute with the Backend of the same
// name.
enum class Route { applescript, kdialog, zenity, yad, xdialog, python3 };

// The switch has no default branch: a route added to the enum installs nothing until it gets a
// case here.
void installRoute(FakeTools& aTools, Route aRoute) {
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

// What the caller's array holds before each call. A byte that the answer does not supply keeps its
// value from here, so "245 202" ends as 245, 202, 9 and the text as "#f5ca09".
Rgb const kBefore = {7, 8, 9};

struct AnswerCase {
    char const* label;
    Route route;
    std::optional<std::string> printed; // nothing printed: the user cancelled
    char const* result;                 // NULL: no color
    // The caller's bytes after the call: kBefore when nothing may be stored. That includes raw
    // text such as "yellow", which is returned as text but leaves the bytes alone.
    Rgb rgb;
};

// GoogleTest finds this by the type's namespace and prints the label for a failing case instead of
// the raw bytes of the struct.
void PrintTo(AnswerCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class ColorChooserAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ColorChooserAnswer, GivesTextAndBytes) {
    AnswerCase const& c = GetParam();
    FakeTools tools;
    installRoute(tools, c.route);
    if (c.printed) type(tools, *c.printed);
    // The default text, the default bytes and kBefore are three different colors, and neither
    // default is an expected result, so a default handed back in place of the answer would fail
    // the comparison.
    ColorOutcome outcome = choose("T", "#102030", {1, 2, 3}, kBefore);
    // Without a command no tool was asked, and the rows that expect NULL would pass for the wrong
    // reason.
    ASSERT_NE(outcome.command, "");
    EXPECT_EQ(outcome.result, show(c.result));
    EXPECT_EQ(outcome.rgb, c.rgb);
}

// The longest raw text that still comes back: 127 characters are returned, 128 give NULL. The
// table below keeps a pointer into this string, so it must be defined before the table and stay
// unchanged.
std::string const kRaw127(127, 'r');

// The wrong answers are near misses. "0f5ca20" has the seven characters of "#f5ca20" but no mark,
// and "abc(1,2,3)" and "abcd(1,2,3)" have their parenthesis where "rgb(" and "rgba(" have it, so
// neither length nor position is enough. In the twelve-digit form each group of four digits gives
// one byte: f5f5, caca and 2020 become f5, ca and 20, that is 245, 202 and 32. The newline that
// ends "#010203\n" leaves an empty last line, which is no color.
AnswerCase const kAnswers[] = {
    // Decimal: AppleScript, and Xdialog through its error stream.
    {"appleScriptDecimal", Route::applescript, "245 202 32", "#f5ca20", {245, 202, 32}},
    {"appleScriptExtremes", Route::applescript, "0 255 0", "#00ff00", {0, 255, 0}},
    {"appleScriptCancelled", Route::applescript, std::nullopt, nullptr, kBefore},
    // Read in part: the numbers read are stored, the text is of all three bytes.
    {"decimalTwoOfThree", Route::applescript, "245 202", "#f5ca09", {245, 202, 9}},
    {"decimalOneThenText", Route::applescript, "12 abc", "#0c0809", {12, 8, 9}},
    {"decimalNoNumberAtAll", Route::applescript, "execution error", nullptr, kBefore},
    {"xdialogDecimal", Route::xdialog, "1 2 255", "#0102ff", {1, 2, 255}},
    {"xdialogErrorLine", Route::xdialog, "Xdialog: cannot open display", nullptr, kBefore},
    {"xdialogCancelled", Route::xdialog, std::nullopt, nullptr, kBefore},
    // Hexadecimal: the text as printed, its case kept.
    {"kdialogHex", Route::kdialog, "#f5ca20", "#f5ca20", {245, 202, 32}},
    {"kdialogUpperCaseKept", Route::kdialog, "#F5CA20", "#F5CA20", {245, 202, 32}},
    {"kdialogCancelled", Route::kdialog, std::nullopt, nullptr, kBefore},
    {"hexTooShort", Route::kdialog, "#12", nullptr, kBefore},
    {"hexOnlyTheMark", Route::kdialog, "#", nullptr, kBefore},
    {"hexWithoutMark", Route::kdialog, "0f5ca20", nullptr, kBefore},
    {"hexNotDigits", Route::kdialog, "#f5ca2g", nullptr, kBefore},
    {"hexWithMore", Route::kdialog, "#f5ca20 ok", nullptr, kBefore},
    {"hexStrayLine", Route::kdialog, "QStandardPaths: XDG_RUNTIME_DIR not set", nullptr, kBefore},
    {"yadHex", Route::yad, "#1a2b3c", "#1a2b3c", {26, 43, 60}},
    {"python3Hex", Route::python3, "#00ff7f", "#00ff7f", {0, 255, 127}},
    {"python3Cancelled", Route::python3, std::nullopt, nullptr, kBefore},
    // The zenity family's notations.
    {"zenityRgb", Route::zenity, "rgb(245,202,32)", "#f5ca20", {245, 202, 32}},
    {"zenityRgba", Route::zenity, "rgba(245,202,32,0.5)", "#f5ca20", {245, 202, 32}},
    {"zenitySixteenBit", Route::zenity, "#f5f5caca2020", "#f5ca20", {245, 202, 32}},
    {"zenitySixteenBitFirstDigitsOnly", Route::zenity, "#ffff00000000", "#ff0000", {255, 0, 0}},
    {"zenitySixteenBitUpperCase", Route::zenity, "#F5F5CACA2020", "#F5CA20", {245, 202, 32}},
    {"zenityHexCaseKept", Route::zenity, "#F5CA20", "#F5CA20", {245, 202, 32}},
    {"zenityShortHex", Route::zenity, "#12", nullptr, kBefore},
    {"zenityHexOfNineDigits", Route::zenity, "#123456789", nullptr, kBefore},
    {"zenitySixteenBitNotDigits", Route::zenity, "#f5f5cacaxx20", nullptr, kBefore},
    {"zenityRgbInPart", Route::zenity, "rgb(245,202", "#f5ca09", {245, 202, 9}},
    {"zenityParenthesisButNoRgb", Route::zenity, "abc(1,2,3)", nullptr, kBefore},
    {"zenityParenthesisButNoRgba", Route::zenity, "abcd(1,2,3)", nullptr, kBefore},
    {"zenityRaw", Route::zenity, "yellow", "yellow", kBefore},
    {"zenityRawShort", Route::zenity, "ab", "ab", kBefore},
    {"zenityRawOfFullLength", Route::zenity, kRaw127, kRaw127.c_str(), kBefore},
    {"zenityRawTooLong", Route::zenity, kRaw127 + "r", nullptr, kBefore},
    {"zenityCancelled", Route::zenity, std::nullopt, nullptr, kBefore},
    // Only the last line counts.
    {"lastLineCounts", Route::zenity, "rgb(1,2,3)\nrgb(4,5,6)", "#040506", {4, 5, 6}},
    {"lastLineEmpty", Route::kdialog, "#010203\n", nullptr, kBefore},
    // An overlong line whose end looks like a color is no color.
    {"longLineEndingInAColor", Route::kdialog, std::string(200, 'x') + "#f5ca20", nullptr, kBefore},
};

// The label becomes part of the test's name, so labels must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Outputs, ColorChooserAnswer, ::testing::ValuesIn(kAnswers),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// Tools that fail print nothing on standard output: no color.
struct FailureCase {
    char const* label;
    Route route;
    // The first word is the program to replace and the rest is its new shell body: "yad exit 1"
    // makes the fake yad run "exit 1". There must be a space between the two.
    std::string body; // the failing tool
};

void PrintTo(FailureCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class ColorChooserFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ColorChooserFailure, GivesNull) {
    FailureCase const& c = GetParam();
    FakeTools tools;
    installRoute(tools, c.route);
    // The first call fills the probes; then the tool breaks.
    ASSERT_EQ(tovrik_colorChooser("tovrik_query", nullptr, kBefore.data(), nullptr), kMarker);
    // Overwrites the fake that installRoute wrote under the same name. The library already knows
    // the tool as present and still chooses it.
    tools.add(c.body.substr(0, c.body.find(' ')), c.body.substr(c.body.find(' ') + 1));
    ColorOutcome outcome = choose("T", "#102030", {1, 2, 3}, kBefore);
    // The broken tool must still have been called: NULL has to come from its failure, not from
    // finding no tool.
    ASSERT_NE(outcome.command, "");
    EXPECT_EQ(outcome.result, "<NULL>");
    EXPECT_EQ(outcome.rgb, kBefore);
}

// The failures differ in kind: an exit status of 1 with or without a message on the error stream,
// death by a signal, and a program that was found by the probe but cannot be executed.
FailureCase const kFailures[] = {
    {"zenityWithoutDisplay", Route::zenity, "zenity echo 'cannot open display' >&2; exit 1"},
    {"kdialogAborts", Route::kdialog, "kdialog kill -ABRT $$"},
    {"yadWithoutDisplay", Route::yad, "yad exit 1"},
    {"python3Traceback", Route::python3,
     "python3 echo 'Traceback (most recent call last):' >&2; exit 1"},
    {"missingAfterAll", Route::kdialog, "kdialog exec /nonexistent/kdialog"},
};

INSTANTIATE_TEST_SUITE_P(Tools, ColorChooserFailure, ::testing::ValuesIn(kFailures),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// With no array for the bytes the text is the whole result. The same partial answer gives
// "#f5ca09" in the table above, where the caller's third byte was 9, and "#f5ca00" here; the third
// default byte, 3, is not used to fill the gap.
TEST(ColorChooserNullResult, TextOnly) {
    FakeTools tools;
    installRoute(tools, Route::zenity);
    type(tools, "rgb(245,202,32)");
    Rgb const defaultRgb = {1, 2, 3};
    EXPECT_EQ(show(tovrik_colorChooser("T", nullptr, defaultRgb.data(), nullptr)), "#f5ca20");
    // Read in part: the missing bytes count as 0.
    type(tools, "rgb(245,202");
    EXPECT_EQ(show(tovrik_colorChooser("T", nullptr, defaultRgb.data(), nullptr)), "#f5ca00");
}

TEST(ColorChooserResultBuffer, HoldsTheAnswerUntilTheNextCall) {
    FakeTools tools;
    installRoute(tools, Route::kdialog);
    type(tools, "#abcdef");
    Rgb rgb = kBefore;
    char const* first = tovrik_colorChooser("T", "#102030", nullptr, rgb.data());
    // The first text has to be checked before the second call, which overwrites it.
    ASSERT_EQ(show(first), "#abcdef");
    type(tools, "#123456");
    char const* second = tovrik_colorChooser("T", "#102030", nullptr, rgb.data());
    // Compares the addresses, not the texts: both calls return the same buffer, so a caller who
    // needs the first answer longer must copy it.
    EXPECT_EQ(second, first);
    EXPECT_EQ(show(second), "#123456");
}

} // namespace
