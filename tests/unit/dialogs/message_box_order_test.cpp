// Query mode down the whole backend order: which backend wins on which
// machine, what the query answers, and which probes are asked before which.
#include "fake_programs.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace fakes;

// A machine: the programs that exist (words of aPrograms) and the session.
// "python3" and "python2" have a working tkinter, "python3-dbus" only a
// working D-Bus module; "perl" a working Net::DBus, "perl-nodbus" none;
// "window" is an xterm with bash.
void build(FakeTools& aTools, std::string const& aPrograms) {
    // Splitting at white space means an empty aPrograms gives no words at all, which leaves a
    // machine with none of the tools.
    std::istringstream words(aPrograms);
    for (std::string word; words >> word;) {
        // Words must match in full. "python3-dbus" installs a program called python3, not one of
        // its own name. A word without a branch becomes a plain tool of that name, so a misspelt
        // word raises no error here.
        if (word == "kdialog")
            kdialogTool(aTools, false);
        else if (word == "python3" || word == "python2")
            pythonTool(aTools, word, true, false);
        else if (word == "python3-dbus")
            pythonTool(aTools, "python3", false, true);
        else if (word == "perl" || word == "perl-nodbus")
            perlTool(aTools, word == "perl");
        else if (word == "window")
            xtermTool(aTools);
        else
            addTool(aTools, word);
    }
    aTools.activate();
}

// One row: a machine and a session go in, a backend name and a return value are expected out. In
// the table the result is 0 for dialog, whiptail and basicinput and 1 for the other backends.
struct OrderCase {
    char const* label;
    char const* programs;
    char const* session; // words: display, kde, curses, forceConsole, assumeGraphic
    // May be null, which is not treated as "ok": with python3-dbus on a display, "ok" gets
    // python-dbus but null gets basicinput.
    char const* dialogType;
    char const* name;
    int result;
};

// googletest finds this through argument-dependent lookup, so it must stay in the namespace of
// OrderCase. Without it a failing row would be printed as raw bytes.
void PrintTo(OrderCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

void applySession(std::string const& aSession) {
    // This is a substring search, so the order of the words is free, but no word may contain
    // another or both would apply. "assumeGraphic" does not contain "display", so the
    // yadAssumedDisplay row sets no display.
    auto has = [&](char const* aWord) { return aSession.find(aWord) != std::string::npos; };
    if (has("display")) setDisplay();
    if (has("kde")) setenv("XDG_SESSION_DESKTOP", "KDE", 1);
    if (has("gnome")) setenv("XDG_SESSION_DESKTOP", "GNOME", 1);
    if (has("curses")) tovrik_allowCursesDialogs = 1;
    if (has("forceConsole")) tovrik_forceConsole = 1;
    if (has("assumeGraphic")) tovrik_assumeGraphicDisplay = 1;
}

// The plain TESTs below share this name but not this class. The rows are registered under
// "Order/MessageBoxQuery", so the two kinds do not collide in googletest.
class MessageBoxQuery : public testing::TestWithParam<OrderCase> {};

TEST_P(MessageBoxQuery, NamesTheFirstUsableBackend) {
    OrderCase const& c = GetParam();
    FakeTools tools;
    build(tools, c.programs);
    applySession(c.session);
    Outcome outcome = call({"tovrik_query", "M", c.dialogType, "info", 1});
    EXPECT_STREQ(tovrik_response, c.name);
    EXPECT_EQ(outcome.result, c.result);
    // Nothing is shown: no command is built, and no program ran but the
    // probes' own tests.
    EXPECT_EQ(outcome.command, "");
    EXPECT_EQ(outcome.printed.find("lDialogString"), std::string::npos);
    // A tool the row did not install counts 0 as well, so one list serves every row.
    for (char const* tool : {"gxmessage", "yad", "xmessage", "xterm", "notify-send", "gdialog"})
        EXPECT_EQ(runs(tools, tool), 0) << tool;
}

// Rows go down the backend order, and most machines also hold lower-ranked tools that must lose:
// "gmessage gdialog" expects gmessage, and the next row drops it to let gdialog win. Some rows
// differ in one condition. "kdialog zenity yad" gives kdialog on KDE but zenity on GNOME, where
// kdialog wins once zenity is gone. With forceConsole, xmessage still wins alone but yields to
// basicinput when a terminal window exists. A new backend needs a row for its win and a place in
// the probe lists below.
OrderCase const kOrder[] = {
    {"applescript", "osascript kdialog zenity", "display", "ok", "applescript", 1},
    {"kdialogOnKde", "kdialog zenity yad", "display kde", "ok", "kdialog", 1},
    {"kdialogWithoutZenity", "kdialog yad", "display gnome", "ok", "kdialog", 1},
    {"zenityOffKde", "kdialog zenity yad", "display gnome", "ok", "zenity", 1},
    {"matedialog", "matedialog qarma yad", "display", "ok", "matedialog", 1},
    {"shellementaryNeverProbed", "shellementary qarma", "display", "ok", "qarma", 1},
    {"yad", "yad gxmessage", "display", "yesno", "yad", 1},
    {"yadAssumedDisplay", "yad gxmessage", "assumeGraphic", "yesno", "yad", 1},
    {"gxmessage", "gxmessage gmessage dialog", "display curses", "ok", "gxmessage", 1},
    {"gmessage", "gmessage gdialog", "display", "ok", "gmessage", 1},
    {"gdialog", "gdialog Xdialog python3", "display", "ok", "gdialog", 1},
    {"xdialogLowerCase", "Xdialog python3", "display", "ok", "xdialog", 1},
    {"tkinter3", "python3 python2 xmessage", "display", "ok", "python3-tkinter", 1},
    {"tkinter2", "python2 xmessage", "display", "ok", "python2-tkinter", 1},
    {"xmessage", "xmessage dialog window", "display curses", "ok", "xmessage", 1},
    {"xmessageForcedWithoutConsole", "xmessage", "display forceConsole", "ok", "xmessage", 1},
    {"xmessageForcedWithConsole", "xmessage window", "display forceConsole", "ok", "basicinput", 0},
    {"noDisplayNoGraphicTool", "zenity yad xmessage", "", "ok", "basicinput", 0},
    {"cursesDialog", "dialog whiptail window", "curses", "ok", "dialog", 0},
    {"cursesNotAllowed", "dialog whiptail", "", "ok", "basicinput", 0},
    {"whiptail", "whiptail window", "curses", "yesno", "whiptail", 0},
    {"basicInput", "window python3-dbus perl notify-send", "display", "ok", "basicinput", 0},
    {"pythonDbus", "python3-dbus perl notify-send", "display", "ok", "python-dbus", 1},
    {"pythonDbusOnlyForOk", "python3-dbus perl notify-send", "display", "yesno", "basicinput", 0},
    {"pythonDbusNotForNullType", "python3-dbus", "display", nullptr, "basicinput", 0},
    {"perlDbus", "perl notify-send", "display", "ok", "perl-dbus", 1},
    {"perlWithoutDbus", "perl-nodbus notify-send", "display", "ok", "notifysend", 1},
    {"notifySend", "notify-send", "display", "ok", "notifysend", 1},
    {"notifySendOnlyForOk", "notify-send", "display", "okcancel", "basicinput", 0},
    {"console", "", "", "ok", "basicinput", 0},
};

// The label becomes the end of the test's name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Order, MessageBoxQuery, testing::ValuesIn(kOrder),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

std::vector<std::string> presenceTests(std::string const& aPrinted) {
    std::vector<std::string> names;
    // What remains of a line after the prefix is the program and its finding, as in "yad 1", and
    // the cut at the blank leaves "yad". Repeats are kept, so a probe asked twice makes the
    // comparisons below fail.
    for (std::string const& line : tovriktest::linesStartingWith(aPrinted, "detectPresence "))
        names.push_back(line.substr(0, line.find(' ')));
    return names;
}

// On a machine with nothing, the walk asks every probe once, in the order
// of the rows.
TEST(MessageBoxQuery, AsksTheProbesInRowOrder) {
    FakeTools tools;
    build(tools, "");
    // With no display the graphic tools would not be candidates, and the list below would be
    // shorter.
    setDisplay();
    // The type has to be "ok": the notification backends at the end of the walk are considered for
    // that type alone.
    Outcome outcome = call({"tovrik_query", nullptr, "ok", nullptr, 0});
    EXPECT_STREQ(tovrik_response, "basicinput");
    // "bash" stands for the terminal window: when it is missing, no terminal program is looked
    // for. python3 appears once although both the tkinter and the D-Bus backend depend on it.
    std::vector<std::string> const expected = {"osascript", "zenity",  "kdialog",   "matedialog",
                                               "qarma",     "yad",     "gxmessage", "gmessage",
                                               "gdialog",   "Xdialog", "python3",   "python2",
                                               "xmessage",  "bash",    "perl",      "notify-send"};
    EXPECT_EQ(presenceTests(outcome.printed), expected);
}

TEST(MessageBoxQuery, AsksTheCursesProbesAfterXmessage) {
    FakeTools tools;
    build(tools, "");
    setDisplay();
    tovrik_allowCursesDialogs = 1;
    Outcome outcome = call({"tovrik_query", nullptr, "ok", nullptr, 0});
    // The same list as above with dialog and whiptail put between xmessage and bash; they are
    // asked because the setting allows them.
    std::vector<std::string> const expected = {
        "osascript", "zenity",   "kdialog",  "matedialog", "qarma",   "yad",
        "gxmessage", "gmessage", "gdialog",  "Xdialog",    "python3", "python2",
        "xmessage",  "dialog",   "whiptail", "bash",       "perl",    "notify-send"};
    EXPECT_EQ(presenceTests(outcome.printed), expected);
}

// The Python probes wait until the X message and dialog-style tools have
// failed, and the xmessage test until the Python ones have.
TEST(MessageBoxQuery, PythonIsNotAskedWhileAnEarlierToolWins) {
    FakeTools tools;
    build(tools, "Xdialog python3 xmessage");
    setDisplay();
    Outcome outcome = call({"tovrik_query", nullptr, "ok", nullptr, 0});
    EXPECT_STREQ(tovrik_response, "xdialog");
    std::vector<std::string> names = presenceTests(outcome.printed);
    // The last name asked is the winner's, so the walk stopped there. The probe uses the program's
    // spelling, "Xdialog", while the response is lower case.
    EXPECT_EQ(names.back(), "Xdialog");
    // Checks the interpreter itself, as a test script could run without a presence line being
    // printed.
    EXPECT_EQ(runs(tools, "python3"), 0);
}

TEST(MessageBoxQuery, XmessageIsNotAskedWhilePythonWins) {
    FakeTools tools;
    build(tools, "python3 xmessage");
    setDisplay();
    Outcome outcome = call({"tovrik_query", nullptr, "ok", nullptr, 0});
    EXPECT_STREQ(tovrik_response, "python3-tkinter");
    // python2 and xmessage both come after python3 in the order, so either one at the end would
    // mean the walk went on past the winner.
    EXPECT_EQ(presenceTests(outcome.printed).back(), "python3");
}

// Screening comes first, so a query with an unsafe message still answers;
// only the exact title "tovrik_query" is a query.
TEST(MessageBoxQuery, ScreenedTextsStillQuery) {
    FakeTools tools;
    build(tools, "yad");
    setDisplay();
    Outcome outcome = call({"tovrik_query", "it's", "ok", "$(x)", 0});
    EXPECT_EQ(outcome.result, 1);
    EXPECT_STREQ(tovrik_response, "yad");
    EXPECT_EQ(runs(tools, "yad"), 0);

    // The trailing blank makes this an ordinary title, so the same machine now shows a real box.
    // The run count goes from 0 to 1.
    outcome = call({"tovrik_query ", "M", "ok", nullptr, 0});
    EXPECT_NE(outcome.command, "");
    EXPECT_EQ(runs(tools, "yad"), 1);
}

} // namespace
