// What callers of the color chooser rely on: query mode along the route
// order, the typed fallback through the input box (and the input box's
// earlier answer put back), and one command per call after the first.
#include "color_chooser_fakes.h"

#include <gtest/gtest.h>

namespace {

using namespace cctest;
using tovriktest::readFile;

// Drives the color chooser against fake programs that log their runs and print a scripted answer.
// Each test sets up the fakes first, then the text they print, then calls the chooser through
// choose(), or directly where it needs NULL arrays or the raw verbose output. Queries are checked
// by the route name in tovrik_response, typed answers by the returned text and the three result
// bytes. The one-command tests make a first call and then compare the growth of the log with what
// the next calls print.
std::string calls(FakeTools const& aTools) {
    return readFile(aTools.path("calls"));
}

int lineCount(std::string const& aText) {
    int count = 0;
    for (char c : aText)
        count += c == '\n';
    return count;
}

// Differs from the defaults and answers used with it, so finding 7, 8, 9 afterwards proves the
// result bytes were not written.
Rgb const kBefore = {7, 8, 9};
// The bytes of #f5ca20: f5 is 245, ca is 202, 20 is 32. Tests that pass no hex default expect that
// text.
Rgb const kYellow = {245, 202, 32};

struct QueryCase {
    char const* label;
    Backend backend;
    std::vector<std::string> tools; // fakes besides the route's
    char const* name;
    // True where the query returns the pointer value 1, false where it returns NULL;
    // tovrik_response is expected to hold the name either way.
    bool marker;
    char const* neverAsked = ""; // a fake whose probe must not run
};

// GoogleTest finds this by its name and argument type, and prints the label in a failure instead
// of the raw bytes of the struct.
void PrintTo(QueryCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class ColorChooserQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(ColorChooserQuery, NamesTheFirstUsableRoute) {
    QueryCase const& c = GetParam();
    FakeTools tools;
    installRoute(tools, c.backend);
    // The extra tools would be usable too, so the name found shows the order and not merely the
    // one tool present.
    for (std::string const& extra : c.tools)
        tools.add(extra, ibtest::answering(extra.c_str(), 1, 0));
    gWarningShown = 1;
    Outcome outcome = choose("tovrik_query", nullptr, kYellow, kBefore);
    EXPECT_EQ(outcome.result, c.marker ? "<marker>" : "<NULL>");
    EXPECT_STREQ(tovrik_response, c.name);
    EXPECT_EQ(outcome.command, "");
    // A query must not copy the default into the result: kYellow goes in, yet 7, 8, 9 has to
    // remain.
    EXPECT_EQ(outcome.rgb, kBefore);
    if (*c.neverAsked) {
        EXPECT_FALSE(tools.ran(c.neverAsked));
    }
}

// The extras of a row stand later in the route order than its own route. A new route belongs in
// the extras of the row before it as well as in a row of its own.
QueryCase const kQueries[] = {
    {"kdialogBeforeYad", Backend::kdialog, {"yad", "Xdialog"}, "kdialog", true},
    {"zenityAsZenity3", Backend::zenity, {"matedialog", "qarma", "yad"}, "zenity3", true},
    {"zenityOfClassThree", Backend::zenityOldWithXprop, {"yad"}, "zenity3", true},
    {"matedialogBeforeQarma", Backend::matedialog, {"qarma", "yad"}, "matedialog", true},
    {"qarma", Backend::qarma, {"yad"}, "qarma", true},
    {"yadBeforeXdialog", Backend::yad, {"Xdialog", "python2"}, "yad", true, "python2"},
    {"xdialogLowerCase", Backend::xdialog, {"python2"}, "xdialog", true, "python2"},
    {"python3BeforePython2", Backend::python3, {"python2"}, "python3-tkinter", true, "python2"},
    {"python2", Backend::python2, {}, "python2-tkinter", true},
    // No color tool: the input box's own query, with its programs.
    {"inputBoxThroughGxmessage", Backend::gxmessage, {}, "gxmessage", true},
    {"inputBoxThroughGdialog", Backend::gdialog, {}, "gdialog", true},
    {"inputBoxInATerminalWindow", Backend::terminalWindow, {}, "basicinput", false},
};

// The label becomes the end of the test's name, so labels must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Order, ColorChooserQuery, ::testing::ValuesIn(kQueries),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

TEST(ColorChooserQueryOrder, AppleScriptComesFirst) {
    FakeTools tools;
    installOsascript(tools);
    tools.add("kdialog", ibtest::answering("kdialog", 1, 0));
    EXPECT_EQ(show(tovrik_colorChooser("tovrik_query", "#f5ca20", nullptr, nullptr)), "<marker>");
    EXPECT_STREQ(tovrik_response, "applescript");
    // The fake osascript answers the version question and exits before the part that logs, so an
    // empty log means that no dialog script ran and kdialog was not started.
    EXPECT_EQ(calls(tools), "");
}

// A zenity of unknown class is no color tool here, though the input box
// uses it: the color is typed into zenity's entry.
TEST(ColorChooserQueryOrder, ZenityOfClassZeroLeavesItToTheInputBox) {
    FakeTools tools;
    tools.activate();
    setenv("DISPLAY", ":7", 1);
    tools.add("zenity", ibtest::versioned("zenity", "2.30.0", 1, 0));
    EXPECT_EQ(show(tovrik_colorChooser("tovrik_query", nullptr, kYellow.data(), nullptr)),
              "<marker>");
    EXPECT_STREQ(tovrik_response, "zenity");

    answer(tools, "#12AbEf");
    Outcome outcome = choose("Pick", nullptr, kYellow, kBefore);
    EXPECT_EQ(outcome.result, "#12AbEf");
    // 12 is 18, AB is 171, EF is 239; the returned text keeps the typed mixture of cases.
    EXPECT_EQ(outcome.rgb, (Rgb{18, 171, 239}));
    // With no hex default the entry is filled from the bytes of kYellow, in lower case.
    EXPECT_EQ(tools.args("zenity"),
              "--entry\n--title=Pick\n--text=Enter hex rgb color (i.e. #f5ca20)\n"
              "--entry-text=#f5ca20\n");
}

// The fallback: only "#" and six hexadecimal digits are a color.
struct TypedCase {
    char const* typed; // NULL: cancelled
    char const* result;
    Rgb rgb;
};

void PrintTo(TypedCase const& aCase, std::ostream* aOut) {
    *aOut << (aCase.typed ? aCase.typed : "<cancel>");
}

class ColorChooserTyped : public ::testing::TestWithParam<TypedCase> {};

TEST_P(ColorChooserTyped, AcceptsOnlyAHexColorAndPutsTheEarlierAnswerBack) {
    TypedCase const& c = GetParam();
    FakeTools tools;
    installRoute(tools, Backend::gxmessage);
    answer(tools, "earlier answer");
    // The pointer is kept on purpose: the fallback asks through the same input box, and the text
    // behind this pointer must read the same afterwards.
    char const* earlier = tovrik_inputBox("T", "M", "");
    ASSERT_EQ(show(earlier), "earlier answer");

    if (c.typed)
        answer(tools, c.typed);
    else
        tools.add("gxmessage", ibtest::answering("gxmessage", 1, 100)); // Cancel
    // Both defaults are given and the hex text wins: the entry below starts with #0a0b0c, not
    // #f5ca20.
    Outcome outcome = choose("Pick", "#0a0b0c", kYellow, kBefore);
    EXPECT_EQ(outcome.result, show(c.result));
    EXPECT_EQ(outcome.rgb, c.rgb);
    EXPECT_EQ(tools.args("gxmessage"),
              "-buttons\nOk:101,Cancel:100\n-center\nEnter hex rgb color (i.e. #f5ca20)\n-title\n"
              "Pick\n-entrytext\n#0a0b0c\n");
    EXPECT_EQ(show(earlier), "earlier answer");
    // Called with three NULLs the input box hands back its stored text with the leading 1 still on
    // it, so that character has to be restored too.
    EXPECT_EQ(show(tovrik_inputBox(nullptr, nullptr, nullptr)), "1earlier answer");
}

// The refused rows each break one rule: "12abef0" has the right seven characters but no "#",
// "#12abeg" has a digit that is not hexadecimal, and a trailing blank or seventh digit makes the
// text too long.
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

// No name generator here, as texts such as "#12abe" cannot be test names; GoogleTest numbers the
// rows instead.
INSTANTIATE_TEST_SUITE_P(Fallback, ColorChooserTyped, ::testing::ValuesIn(kTyped));

TEST(ColorChooserTypedNull, NoArraysAtAll) {
    FakeTools tools;
    installRoute(tools, Backend::gxmessage);
    answer(tools, "#A0B0C0");
    EXPECT_EQ(show(tovrik_colorChooser(nullptr, nullptr, nullptr, nullptr)), "#A0B0C0");
    // A NULL title drops the -title option altogether, and without either default the entry starts
    // at black.
    EXPECT_EQ(tools.args("gxmessage"),
              "-buttons\nOk:101,Cancel:100\n-center\nEnter hex rgb color (i.e. #f5ca20)\n"
              "-entrytext\n#000000\n");
}

// After the first call of a process a color call runs its one command and
// no probe.
class ColorChooserPerformance : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (GetParam() == Backend::xdialog) {
            installRoute(tools, Backend::xdialog);
        } else if (GetParam() == Backend::gxmessage) {
            installRoute(tools, Backend::gxmessage);
        } else {
            installRoute(tools, GetParam());
        }
        // Tools print colors in different forms: "rgb(1,2,3)", "1 2 3" for Xdialog below, or plain
        // hex. All must come back as #010203.
        answer(tools, GetParam() == Backend::zenityAttach ? "rgb(1,2,3)" : "#010203");
        if (GetParam() == Backend::xdialog) answer(tools, "1 2 3");
    }

    void expectOneCommand() {
        for (int round = 0; round < 2; ++round) {
            // The log keeps the lines of earlier calls, so only the difference in length belongs
            // to this round.
            std::string before = calls(tools);
            tovrik_verbose = 1;
            StdoutCapture capture;
            capture.start();
            Rgb rgb = kBefore;
            char const* result = tovrik_colorChooser("T", nullptr, kYellow.data(), rgb.data());
            std::string printed = capture.stop();
            tovrik_verbose = 0;
            EXPECT_EQ(show(result), "#010203");
            // Only the command's own line: no probe printed anything.
            EXPECT_EQ(printed.rfind("lDialogString: ", 0), 0u) << printed;
            // The output starts with the command's line and has no second one after a line break,
            // which together means exactly one command.
            EXPECT_EQ(printed.find("\nlDialogString: "), std::string::npos) << printed;
            EXPECT_EQ(printed.find("\ndetectPresence"), std::string::npos) << printed;
            EXPECT_EQ(lineCount(calls(tools)) - lineCount(before), 1) << calls(tools);
        }
    }

    FakeTools tools;
};

TEST_P(ColorChooserPerformance, AfterAColor) {
    Rgb rgb = kBefore;
    ASSERT_EQ(show(tovrik_colorChooser("T", nullptr, kYellow.data(), rgb.data())), "#010203");
    expectOneCommand();
}

TEST_P(ColorChooserPerformance, AfterAQuery) {
    // The query alone must settle the route, so that the first real color call after it no longer
    // probes.
    tovrik_colorChooser("tovrik_query", nullptr, kYellow.data(), nullptr);
    expectOneCommand();
}

INSTANTIATE_TEST_SUITE_P(Routes, ColorChooserPerformance,
                         ::testing::Values(Backend::kdialogAttach, Backend::zenityAttach,
                                           Backend::qarmaAttach, Backend::yad, Backend::xdialog,
                                           Backend::python3, Backend::python2, Backend::gxmessage),
                         [](auto const& aInfo) { return std::string(ibtest::name(aInfo.param)); });

TEST(ColorChooserPerformanceAppleScript, AfterAQuery) {
    FakeTools tools;
    installOsascript(tools);
    answer(tools, "1 2 3");
    tovrik_colorChooser("tovrik_query", nullptr, kYellow.data(), nullptr);
    tovrik_verbose = 1;
    StdoutCapture capture;
    capture.start();
    Rgb rgb = kBefore;
    char const* result = tovrik_colorChooser("T", nullptr, kYellow.data(), rgb.data());
    std::string printed = capture.stop();
    EXPECT_EQ(show(result), "#010203");
    EXPECT_EQ(printed.rfind("lDialogString: ", 0), 0u) << printed;
    // One line for both calls: the query logged nothing, and the color call ran a single script.
    EXPECT_EQ(calls(tools), "osascript\n");
}

} // namespace
