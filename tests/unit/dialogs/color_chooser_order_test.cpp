// Which route the color chooser takes on which machine: query mode along the
// route order.
#include "fake_programs.h"
#include "tools/color_chooser_cases.h"

#include <gtest/gtest.h>

namespace {

using namespace fakes;
using Backend = fakes::InputRoute;
using cccases::kBefore;
using cccases::kYellow;

// Drives the color chooser against fake programs and checks which route it names and what it hands
// back. Each table row installs one route's fakes plus extra tools, makes a query call through
// choose(), then compares the result, the name left in tovrik_response, the recorded command and
// the color, which a query must leave at kBefore. Two single tests cover cases the table's fixed
// setup does not fit: AppleScript ahead of kdialog, and a zenity that serves only as an input box.
struct QueryCase {
    char const* label;
    Backend backend;
    std::vector<std::string> tools; // fakes besides the route's
    char const* name;
    // False expects NULL from the query although tovrik_response still gets a name, as in the
    // terminal window row.
    bool marker;
    char const* neverAsked = ""; // a fake whose probe must not run
};

void PrintTo(QueryCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class ColorChooserQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(ColorChooserQuery, NamesTheFirstUsableRoute) {
    QueryCase const& c = GetParam();
    FakeTools tools;
    installColorRoute(tools, c.backend);
    for (std::string const& extra : c.tools)
        tools.add(extra, fakes::answering(extra.c_str(), 1, 0));
    gWarningShown = 1;
    ColorOutcome outcome = choose("tovrik_query", nullptr, kYellow, kBefore);
    EXPECT_EQ(outcome.result, c.marker ? "<marker>" : "<NULL>");
    EXPECT_STREQ(tovrik_response, c.name);
    EXPECT_EQ(outcome.command, "");
    EXPECT_EQ(outcome.rgb, kBefore);
    // An empty neverAsked, the default for rows that leave it out, skips this check.
    if (*c.neverAsked) {
        EXPECT_FALSE(tools.ran(c.neverAsked));
    }
}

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

// The label becomes part of the test's name, so gtest needs it unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Order, ColorChooserQuery, ::testing::ValuesIn(kQueries),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

TEST(ColorChooserQueryOrder, AppleScriptComesFirst) {
    FakeTools tools;
    installOsascript(tools);
    tools.add("kdialog", fakes::answering("kdialog", 1, 0));
    EXPECT_EQ(show(tovrik_colorChooser("tovrik_query", "#f5ca20", nullptr, nullptr)), "<marker>");
    EXPECT_STREQ(tovrik_response, "applescript");
    // kdialog is installed as well, yet its log stays empty.
    EXPECT_EQ(calls(tools), "");
}

// A zenity of unknown class is no color tool here, though the input box
// uses it: the color is typed into zenity's entry.
TEST(ColorChooserQueryOrder, ZenityOfClassZeroLeavesItToTheInputBox) {
    FakeTools tools;
    tools.activate();
    setenv("DISPLAY", ":7", 1);
    tools.add("zenity", fakes::versioned("zenity", "2.30.0", 1, 0));
    EXPECT_EQ(show(tovrik_colorChooser("tovrik_query", nullptr, kYellow.data(), nullptr)),
              "<marker>");
    EXPECT_STREQ(tovrik_response, "zenity");

    // The same zenity fake now gives a typed answer, in mixed case to show that the text comes
    // back as typed.
    type(tools, "#12AbEf");
    ColorOutcome outcome = choose("Pick", nullptr, kYellow, kBefore);
    EXPECT_EQ(outcome.result, "#12AbEf");
    // The hex pairs 12, Ab and Ef are 18, 171 and 239.
    EXPECT_EQ(outcome.rgb, (Rgb{18, 171, 239}));
    // No default text was passed, so the entry's #f5ca20 is built from the bytes of kYellow.
    EXPECT_EQ(tools.args("zenity"),
              "--entry\n--title=Pick\n--text=Enter hex rgb color (i.e. #f5ca20)\n"
              "--entry-text=#f5ca20\n");
}

} // namespace
