// What callers of the color chooser rely on: the typed fallback through the
// input box (and the input box's earlier answer put back), one command per
// call after the first, the default color, screening, sizes and the result.
#include "fake_programs.h"
#include "tools/color_chooser_cases.h"

#include <gtest/gtest.h>

namespace {

using namespace fakes;
using Backend = fakes::InputRoute;
using fakes::calls;
using fakes::lineCount;

// What the caller's array holds before the call. It differs from the default colors, so finding it
// unchanged proves that neither an answer nor the default was written there.
Rgb const kBefore = {7, 8, 9};
// The bytes of #f5ca20: f5 is 245, ca is 202 and 20 is 32.
Rgb const kYellow = {245, 202, 32};

// The fallback: only "#" and six hexadecimal digits are a color.
struct TypedCase {
    char const* typed; // NULL: cancelled
    // The text as typed, with its upper and lower case kept, or null when it was refused or the
    // box was cancelled.
    char const* result;
    // "#12AbEf" gives 18, 171 and 239; a refused text leaves the array at kBefore.
    Rgb rgb;
};

void PrintTo(TypedCase const& aCase, std::ostream* aOut) {
    *aOut << (aCase.typed ? aCase.typed : "<cancel>");
}

class ColorChooserTyped : public ::testing::TestWithParam<TypedCase> {};

// The order matters: an ordinary input box is answered first, then the color chooser borrows the
// input box, and at the end the first answer must be readable again.
TEST_P(ColorChooserTyped, AcceptsOnlyAHexColorAndPutsTheEarlierAnswerBack) {
    TypedCase const& c = GetParam();
    FakeTools tools;
    installColorRoute(tools, Backend::gxmessage);
    type(tools, "earlier answer");
    // This pointer is kept across the color call and read again below, so the test notices if the
    // text behind it has been replaced.
    char const* earlier = tovrik_inputBox("T", "M", "");
    ASSERT_EQ(show(earlier), "earlier answer");

    if (c.typed)
        type(tools, c.typed);
    else
        tools.add("gxmessage", fakes::answering("gxmessage", 1, 100)); // Cancel
    // Both defaults are given, and the valid text wins over the bytes: the entry field receives
    // #0a0b0c and not #f5ca20.
    ColorOutcome outcome = choose("Pick", "#0a0b0c", kYellow, kBefore);
    EXPECT_EQ(outcome.result, show(c.result));
    EXPECT_EQ(outcome.rgb, c.rgb);
    EXPECT_EQ(tools.args("gxmessage"),
              "-buttons\nOk:101,Cancel:100\n-center\nEnter hex rgb color (i.e. #f5ca20)\n-title\n"
              "Pick\n-entrytext\n#0a0b0c\n");
    EXPECT_EQ(show(earlier), "earlier answer");
    // Called with three nulls, the input box gives its stored text with one digit in front. That
    // digit must be 1 even after the cancelled color case, so it is put back along with the
    // answer.
    EXPECT_EQ(show(tovrik_inputBox(nullptr, nullptr, nullptr)), "1earlier answer");
}

// The near misses each break one part of the rule: "#12abe" is too short, "12abef0" has seven
// characters but no "#", "#12abeg" ends in a letter that is no hexadecimal digit, and "#12abef "
// has a trailing space.
TypedCase const kTyped[] = {
    {"#12AbEf", "#12AbEf", {18, 171, 239}},
    {"#000000", "#000000", {0, 0, 0}},
    {"#12abe", nullptr, kBefore},
    {"12abef0", nullptr, kBefore},
    {"#12abeg", nullptr, kBefore},
    {"#12abef ", nullptr, kBefore},
    {"#12abef0", nullptr, kBefore},
    {"rgb(1,2,3)", nullptr, kBefore},
    {"", nullptr, kBefore},
    {nullptr, nullptr, kBefore},
};

// No name function is given, so GoogleTest numbers the cases; texts such as "#12abe" would not be
// valid test names.
INSTANTIATE_TEST_SUITE_P(Fallback, ColorChooserTyped, ::testing::ValuesIn(kTyped));

// A null title leaves out the -title option, null defaults become #000000, and the answer comes
// back as text alone.
TEST(ColorChooserTypedNull, NoArraysAtAll) {
    FakeTools tools;
    installColorRoute(tools, Backend::gxmessage);
    type(tools, "#A0B0C0");
    EXPECT_EQ(show(tovrik_colorChooser(nullptr, nullptr, nullptr, nullptr)), "#A0B0C0");
    EXPECT_EQ(tools.args("gxmessage"),
              "-buttons\nOk:101,Cancel:100\n-center\nEnter hex rgb color (i.e. #f5ca20)\n"
              "-entrytext\n#000000\n");
}

// After the first call of a process a color call runs its one command and
// no probe: two more calls, each printing only its command line and each
// adding one run to the fakes' log.
void expectOneCommandPerCall(FakeTools const& aTools) {
    // Must not be the first call of the process, since that one may still probe. The callers
    // therefore make a color call or a query beforehand and set each fake to answer with the color
    // 1, 2, 3.
    for (int round = 0; round < 2; ++round) {
        std::string before = calls(aTools);
        // Makes the library print its command lines and probes, which the checks below search. It
        // is switched off again after the capture.
        tovrik_verbose = 1;
        StdoutCapture capture;
        capture.start();
        Rgb rgb = kBefore;
        char const* result = tovrik_colorChooser("T", nullptr, kYellow.data(), rgb.data());
        std::string printed = capture.stop();
        tovrik_verbose = 0;
        EXPECT_EQ(show(result), "#010203");
        // Together with the next check this allows exactly one command line: the output starts
        // with one, and no further line does.
        EXPECT_EQ(printed.rfind("lDialogString: ", 0), 0u) << printed;
        EXPECT_EQ(printed.find("\nlDialogString: "), std::string::npos) << printed;
        EXPECT_EQ(printed.find("\ndetectPresence"), std::string::npos) << printed;
        // The log is compared with its state before the call, so runs from the first call or the
        // earlier round do not count.
        EXPECT_EQ(lineCount(calls(aTools)) - lineCount(before), 1) << calls(aTools);
    }
}

class ColorChooserPerformance : public ::testing::TestWithParam<Backend> {
  protected:
    // Each tool reports a color in its own notation, so the fakes are given "rgb(1,2,3)", "1 2 3"
    // or "#010203"; the chooser must turn all of them into #010203.
    void SetUp() override {
        installColorRoute(tools, GetParam());
        if (GetParam() == Backend::zenityAttach)
            type(tools, "rgb(1,2,3)");
        else if (GetParam() == Backend::xdialog)
            type(tools, "1 2 3");
        else
            type(tools, "#010203");
    }

    FakeTools tools;
};

TEST_P(ColorChooserPerformance, AfterAColor) {
    Rgb rgb = kBefore;
    ASSERT_EQ(show(tovrik_colorChooser("T", nullptr, kYellow.data(), rgb.data())), "#010203");
    expectOneCommandPerCall(tools);
}

TEST_P(ColorChooserPerformance, AfterAQuery) {
    // The query is the first call here and has to leave behind all that a later color call needs
    // to know, without a box having been shown.
    tovrik_colorChooser("tovrik_query", nullptr, kYellow.data(), nullptr);
    expectOneCommandPerCall(tools);
}

INSTANTIATE_TEST_SUITE_P(Routes, ColorChooserPerformance,
                         ::testing::Values(Backend::kdialogAttach, Backend::zenityAttach,
                                           Backend::qarmaAttach, Backend::yad, Backend::xdialog,
                                           Backend::python3, Backend::python2, Backend::gxmessage),
                         [](auto const& aInfo) { return std::string(fakes::name(aInfo.param)); });

// The macOS version is asked once, by the query.
TEST(ColorChooserPerformanceAppleScript, AfterAQuery) {
    FakeTools tools;
    installOsascript(tools);
    type(tools, "1 2 3");
    tovrik_colorChooser("tovrik_query", nullptr, kYellow.data(), nullptr);
    // If the version were asked again, it would show up as a further command line or a further run
    // in the log.
    expectOneCommandPerCall(tools);
}

} // namespace

// The default color, screening, sizes and the result, through the routes
// that show them best.
namespace cccases {

// The default text reaches the commands only as "#" and six hexadecimal
// digits; any other text gives way to the bytes.
struct DefaultCase {
    char const* label;
    char const* defaultHex;
    Rgb defaultRgb;
    // Keeps the case of a valid default text: "#0a0B0c" arrives unchanged, whereas a color made
    // from the bytes is written in lower case.
    char const* text;  // what zenity receives
    char const* bytes; // what Xdialog receives
};

void PrintTo(DefaultCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class ColorChooserDefault : public ::testing::TestWithParam<DefaultCase> {};

// The whole command is compared, so the text of a refused default cannot turn up anywhere else in
// it either.
TEST_P(ColorChooserDefault, ReachesTheCommands) {
    DefaultCase const& c = GetParam();
    {
        FakeTools tools;
        installColorRoute(tools, Backend::zenity);
        std::string command = choose("T", c.defaultHex, c.defaultRgb).command;
        EXPECT_EQ(command, std::string("zenity --color-selection --show-palette --color=") +
                               c.text + " --title=\"T\"" + kSilent);
    }
}

// The same cases through a tool that takes decimal numbers: a valid text must replace the default
// bytes too, as "#0a0B0c" does with 10 11 12 in place of 1 2 3.
TEST_P(ColorChooserDefault, GivesTheBytes) {
    DefaultCase const& c = GetParam();
    FakeTools tools;
    installColorRoute(tools, Backend::xdialog);
    EXPECT_EQ(choose("T", c.defaultHex, c.defaultRgb).command,
              std::string("Xdialog --colorsel \"T\" 0 60 ") + c.bytes + " 2>&1");
}

// A text counts when it has seven characters and the last six are hexadecimal digits. "$HOME12"
// has the length but not the digits, so the bytes 245 202 32 are used.
DefaultCase const kDefaults[] = {
    {"fromBytes", kNull, kYellow, "#f5ca20", "245 202 32"},
    {"fromSmallBytes", kNull, kSmall, "#010203", "1 2 3"},
    {"fromText", "#0a0B0c", kSmall, "#0a0B0c", "10 11 12"},
    // The first character is not looked at; the commands get a "#" there.
    {"firstCharacterIgnored", "x0a0b0c", kSmall, "#0a0b0c", "10 11 12"},
    {"shellTextOfSevenCharacters", ";sh x #", kYellow, "#f5ca20", "245 202 32"},
    {"sevenButNotHex", "#12345g", kSmall, "#010203", "1 2 3"},
    {"sixCharacters", "#12345", kSmall, "#010203", "1 2 3"},
    {"eightCharacters", "#1234567", kSmall, "#010203", "1 2 3"},
    {"empty", "", kSmall, "#010203", "1 2 3"},
    {"backquote", "#`ab`cd", kYellow, "#f5ca20", "245 202 32"},
    {"expansion", "$HOME12", kYellow, "#f5ca20", "245 202 32"},
};

INSTANTIATE_TEST_SUITE_P(Texts, ColorChooserDefault, ::testing::ValuesIn(kDefaults),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

TEST(ColorChooserDefaultNull, NoTextAndNoBytesIsBlack) {
    FakeTools tools;
    installColorRoute(tools, Backend::xdialog);
    tovrik_verbose = 1;
    StdoutCapture capture;
    capture.start();
    // "#123" is too short to count and there are no bytes to fall back on, which leaves 0 0 0.
    tovrik_colorChooser("T", "#123", nullptr, nullptr);
    EXPECT_EQ(tovriktest::dialogString(capture.stop()),
              R"(Xdialog --colorsel "T" 0 60 0 0 0 2>&1)");
}

TEST(ColorChooserScreening, QuotedTitleArrivesAndKeepsTheDefault) {
    FakeTools tools;
    installColorRoute(tools, Backend::zenity);
    // Inside the double quotes the dollar sign gets a backslash and the apostrophe stays as it is.
    // The raw string has the delimiter x because its text contains )" itself.
    EXPECT_EQ(choose("it's $(id)", "#0a0b0c", kSmall).command,
              R"(zenity --color-selection --show-palette --color=#0a0b0c )"
              R"x(--title="it's \$(id)")x" +
                  kSilent);
    // The shell has taken the backslash away again, so the tool receives the title as the caller
    // wrote it and $(id) was not run.
    EXPECT_EQ(tools.args("zenity"),
              "--color-selection\n--show-palette\n--color=#0a0b0c\n--title=it's $(id)\n");
}

TEST(ColorChooserScreening, UnsafeDefaultKeepsTheTitle) {
    FakeTools tools;
    installColorRoute(tools, Backend::kdialog);
    // The default holds backquotes and gives way to the bytes of kYellow, while the title in the
    // same call is passed on unchanged.
    EXPECT_EQ(choose("My title", "#`id`1", kYellow).command,
              R"(kdialog --getcolor --default '#f5ca20' --title "My title")");
}

// Long titles fit: the command grows.
TEST(ColorChooserSize, LongTitleReachesTheTool) {
    FakeTools tools;
    installColorRoute(tools, Backend::yad);
    std::string title(5000, 't');
    choose(title.c_str(), kNull, kSmall);
    // Compares all 5000 characters along with the other arguments, so a title cut short anywhere
    // would fail.
    EXPECT_EQ(tools.args("yad"), "--color\n--init-color=#010203\n--title=" + title + "\n");
}

TEST(ColorChooserNullResult, TextOnly) {
    FakeTools tools;
    installRoute(tools, Route::zenity);
    type(tools, "rgb(245,202,32)");
    // None of these bytes occurs in the expected results, so they come from the tool's answer
    // alone; in the partial one, blue is 00 and not the default's 3.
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
    // Checked before the second call, which writes its answer into the same buffer.
    ASSERT_EQ(show(first), "#abcdef");
    type(tools, "#123456");
    char const* second = tovrik_colorChooser("T", "#102030", nullptr, rgb.data());
    // Compares the two addresses, not the texts: the result lives in one buffer of the library,
    // and a caller who needs it longer has to copy it.
    EXPECT_EQ(second, first);
    EXPECT_EQ(show(second), "#123456");
}

} // namespace cccases
