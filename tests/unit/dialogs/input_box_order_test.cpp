// Which program the input box takes on which machine: query mode along the
// whole backend order, the probes in the order of the rows, and the warning
// when nothing is usable.
#include "fake_programs.h"

#include <gtest/gtest.h>

namespace {

using Backend = fakes::InputRoute;
using fakes::calls;
using fakes::installRawOsascript;
using fakes::kMarker;
using tovriktest::FakeTools;
using tovriktest::StdoutCapture;

// Query mode along the backend order: the first usable backend's name, the
// marker 1 for a desktop program and NULL for a terminal or the console.
struct QueryCase {
    char const* label;
    std::vector<std::string> tools; // fakes besides the backend's
    Backend backend;
    char const* name;
    bool marker;
    char const* neverAsked = ""; // a fake whose probe must not run
};

void PrintTo(QueryCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class InputBoxQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(InputBoxQuery, NamesTheFirstUsableBackend) {
    FakeTools tools;
    fakes::install(tools, GetParam().backend);
    for (std::string const& extra : GetParam().tools)
        tools.add(extra, fakes::answering(extra.c_str(), 1, 0));
    tovrik_verbose = 1;
    StdoutCapture capture;
    capture.start();
    char const* result = tovrik_inputBox("tovrik_query", "M", nullptr);
    std::string printed = capture.stop();
    EXPECT_EQ(result, GetParam().marker ? kMarker : nullptr);
    EXPECT_STREQ(tovrik_response, GetParam().name);
    EXPECT_EQ(printed.find("lDialogString"), std::string::npos);
    if (*GetParam().neverAsked) {
        EXPECT_FALSE(tools.ran(GetParam().neverAsked));
    }
    EXPECT_STREQ(tovrik_inputBox(nullptr, nullptr, nullptr), "");
}

QueryCase const kQueries[] = {
    {"kdialogBeforeZenity", {"yad", "gxmessage"}, Backend::kdialog, "kdialog", true},
    {"zenityBeforeTheRest",
     {"matedialog", "qarma", "yad", "gdialog"},
     Backend::zenity,
     "zenity",
     true},
    {"matedialogBeforeQarma", {"qarma", "yad"}, Backend::matedialog, "matedialog", true},
    {"qarma", {"yad"}, Backend::qarma, "qarma", true},
    {"yadBeforeXmessage", {"gxmessage", "Xdialog"}, Backend::yad, "yad", true},
    {"gxmessageBeforeGmessage", {"gmessage", "gdialog"}, Backend::gxmessage, "gxmessage", true},
    {"gmessage", {"gdialog"}, Backend::gmessage, "gmessage", true},
    {"gdialogBeforePython",
     {"Xdialog", "python3", "python2"},
     Backend::gdialog,
     "gdialog",
     true,
     "python3"},
    {"xdialogLowerCase", {"python3"}, Backend::xdialog, "xdialog", true, "python3"},
    {"python3", {"python2", "dialog"}, Backend::python3, "python3-tkinter", true, "python2"},
    {"cursesDialogInAWindow", {"whiptail"}, Backend::dialogWindow, "dialog", false},
    {"whiptailInAWindow", {}, Backend::whiptailWindow, "whiptail", false},
    {"terminalWindow", {}, Backend::terminalWindow, "basicinput", false},
};

INSTANTIATE_TEST_SUITE_P(Order, InputBoxQuery, ::testing::ValuesIn(kQueries),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

TEST(InputBoxQueryOrder, AppleScriptComesFirst) {
    FakeTools tools;
    installRawOsascript(tools, "");
    tools.add("zenity", fakes::versioned("zenity", "3.44.0", 1, 0));
    EXPECT_EQ(tovrik_inputBox("tovrik_query", nullptr, nullptr), kMarker);
    EXPECT_STREQ(tovrik_response, "applescript");
    EXPECT_EQ(calls(tools), "");
}

// On a machine without any of them, every row's programs are searched once,
// row by row; the Python rows come after gdialog and Xdialog.
TEST(InputBoxQueryOrder, ProbesFollowTheRows) {
    FakeTools tools;
    tools.activate();
    setenv("DISPLAY", ":7", 1);
    tovrik_allowCursesDialogs = 1;
    gWarningShown = 1;
    char const* result = kMarker;
    std::vector<std::string> searched =
        tovriktest::searchedBy([&] { result = tovrik_inputBox("tovrik_query", "M", nullptr); });
    EXPECT_EQ(result, nullptr);
    EXPECT_STREQ(tovrik_response, "basicinput");
    std::vector<std::string> const expected = {
        "osascript 0", "zenity 0",    "kdialog 0",  "matedialog 0", "qarma 0",
        "yad 0",       "gxmessage 0", "gmessage 0", "gdialog 0",    "Xdialog 0",
        "python3 0",   "python2 0",   "dialog 0",   "whiptail 0",   "bash 0",
    };
    EXPECT_EQ(searched, expected);
}

TEST(InputBoxQueryOrder, PythonTwoWhenThreeIsMissing) {
    FakeTools tools;
    fakes::install(tools, Backend::terminalWindow);
    setenv("DISPLAY", ":7", 1);
    // Prints nothing for the Tkinter probe: the module is there.
    tools.add("python2", fakes::answering("python2", 1, 0));
    EXPECT_EQ(tovrik_inputBox("tovrik_query", nullptr, ""), kMarker);
    EXPECT_STREQ(tovrik_response, "python2-tkinter");
}

TEST(InputBoxQueryOrder, PythonIsNotAskedWhileADialogToolIsUsable) {
    FakeTools tools;
    fakes::install(tools, Backend::xdialog);
    tools.add("python3", fakes::answering("python3", 1, 0));
    tools.add("python2", fakes::answering("python2", 1, 0));
    tovrik_inputBox("T", "M", "D");
    EXPECT_STREQ(tools.args("Xdialog").c_str(), "--title\nT\n--inputbox\nM\n10\n60\nD\n");
    EXPECT_EQ(calls(tools), "Xdialog\n");
}

// No terminal, no launcher, no tool: the first query prints the warning and
// answers "no_solution"; later ones answer "basicinput" and print nothing.
// A query shows no box, even one that could reach the user.
TEST(InputBoxQueryOrder, NoSolutionOnceThenBasicInput) {
    FakeTools tools;
    tools.activate();
    setenv("DISPLAY", ":7", 1);
    // Only the message box could use it.
    tools.add("xmessage", fakes::answering("xmessage", 1, 0));
    StdoutCapture capture;
    capture.start();
    EXPECT_EQ(tovrik_inputBox("tovrik_query", "M", nullptr), nullptr);
    std::string const printed = capture.stop();
    EXPECT_STREQ(tovrik_response, "no_solution");
    EXPECT_EQ(gWarningShown, 1);
    EXPECT_EQ(calls(tools), "");
    EXPECT_NE(printed.find("tovrikon on UNIX needs:"), std::string::npos) << printed;

    capture.start();
    EXPECT_EQ(tovrik_inputBox("tovrik_query", "M", nullptr), nullptr);
    EXPECT_EQ(capture.stop(), "");
    EXPECT_STREQ(tovrik_response, "basicinput");
    EXPECT_EQ(calls(tools), "");
}

// A query reads nothing: the line waiting on the program's standard input
// is still there afterwards, for every dialog that may end in the input box.
TEST(InputBoxQueryOrder, LeavesStandardInputAlone) {
    FakeTools tools;
    tools.activate();
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(write(input[1], "keep me\n", 8), 8);
    close(input[1]);
    ASSERT_EQ(dup2(input[0], 0), 0);
    close(input[0]);
    StdoutCapture capture;
    capture.start();
    EXPECT_EQ(tovrik_inputBox("tovrik_query", "M", nullptr), nullptr);
    EXPECT_STREQ(tovrik_response, "no_solution");
    tovrik_saveFileDialog("tovrik_query", nullptr, 0, nullptr, nullptr);
    tovrik_colorChooser("tovrik_query", nullptr, nullptr, nullptr);
    EXPECT_STREQ(tovrik_response, "basicinput");
    capture.stop();
    char left[16] = {};
    EXPECT_EQ(read(0, left, sizeof left), 8);
    EXPECT_STREQ(left, "keep me\n");
}

} // namespace
