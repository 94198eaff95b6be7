// The message box's per-program tables, written once: each tools/ file
// instantiates them with its own program's rows.
#pragma once

#include "fake_programs.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace mbcases {

using namespace fakes;
using tovriktest::writeFile;

// The exact command of a backend that builds one outside a terminal, for a
// variant of the arguments and the machine that changes it.
struct CommandCase {
    char const* label;
    // Read by build(): a program's name at the start, then options such as "+xprop" or "+ssh" in
    // whatever order.
    char const* machine;
    Box box;
    std::string expected;
    // Copied to tovrik_silent before the call; a row names it only to test the command with
    // silence off.
    int silent = 1;
};

// Turns a machine's description into fake programs and settings. Most programs are matched at the
// start of the text and the "+" options anywhere in it, so "kdialog+xprop" installs both fakes and
// tells kdialogTool that xprop is there. A name that matches nothing installs nothing, without an
// error.
inline void build(std::string const& aMachine, FakeTools& aTools) {
    bool xprop = aMachine.find("+xprop") != std::string::npos;
    if (xprop) addTool(aTools, "xprop");
    if (aMachine.find("+qarma") != std::string::npos) addTool(aTools, "qarma");
    if (aMachine.rfind("kdialog", 0) == 0) kdialogTool(aTools, xprop);
    // The text between "zenity" and the first "+" is handed on: "zenity3.10.2+xprop" has its "+"
    // at 12, so 12 - 6 = 6 characters give "3.10.2". Without a "+" the count is huge and substr
    // takes the rest.
    if (aMachine.rfind("zenity", 0) == 0)
        zenityTool(aTools, aMachine.substr(6, aMachine.find_first_of("+", 6) - 6));
    // Matching at the start keeps "dialog" from also matching "gdialog" or "kdialog".
    for (char const* tool : {"matedialog", "qarma", "yad", "gxmessage", "gmessage", "xmessage",
                             "gdialog", "Xdialog", "notify-send", "dialog", "whiptail"})
        if (aMachine.rfind(tool, 0) == 0) addTool(aTools, tool);
    // The python and perl names are compared whole, so one with a "+" option added would install
    // no interpreter.
    if (aMachine == "python3") pythonTool(aTools, "python3", true, false);
    if (aMachine == "python2") pythonTool(aTools, "python2", true, false);
    if (aMachine == "python-dbus") pythonTool(aTools, "python3", false, true);
    if (aMachine == "perl") perlTool(aTools, true);
    if (aMachine.find("window") != std::string::npos) {
        xtermTool(aTools);
        tovriktest::writeFile(aTools.path("xterm.keys"), "yo");
    }
    aTools.activate();
    setDisplay();
    if (aMachine.find("+ssh") != std::string::npos) setenv("SSH_TTY", "/dev/pts/9", 1);
    if (aMachine.find("+curses") != std::string::npos) tovrik_allowCursesDialogs = 1;
    if (aMachine.find("+forceConsole") != std::string::npos) tovrik_forceConsole = 1;
}

inline void PrintTo(CommandCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class MessageBoxCommand : public testing::TestWithParam<CommandCase> {};
// A file with no rows for it leaves it out.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(MessageBoxCommand);

TEST_P(MessageBoxCommand, IsExact) {
    CommandCase const& c = GetParam();
    FakeTools tools;
    build(c.machine, tools);
    tovrik_silent = c.silent;
    Outcome outcome = call(c.box);
    EXPECT_EQ(outcome.command, c.expected);
}

inline std::string caseName(testing::TestParamInfo<CommandCase> const& aInfo) {
    return aInfo.param.label;
}

// The command tails the rows of several programs share.
inline std::string const kOk = ";if [ $? = 0 ];then echo 1;else echo 0;fi";
// The parenthesis closes the "szAnswer=$(" opened at the start of a row, as in kZenityAttachedBox.
inline std::string const kZenityOk = " 2>/dev/null );if [ $? = 0 ];then echo 1;else echo 0;fi";
inline std::string const kZenityAttachedBox = "szAnswer=$(zenity" + kZenityAttach;
// Status 0 is not a yes here: only 101 and 102 give 1 and 2.
inline std::string const kYadAnswer = ";case $? in 101) echo 1;; 102) echo 2;; *) echo 0;; esac";
inline std::string const kGraphicOk = "10 60 ) 2>&1;if [ $? = 0 ];then echo 1;else echo 0;fi";
inline std::string const kLauncher =
    "2>/dev/null xterm -fa 'DejaVu Sans Mono' -fs 10 -title tovrikon -e bash -c '";
// Ends at "messagebox." so that a row goes on with the function and its arguments, then closes
// with kTk3Two or kTk3Three.
inline std::string const kTk3 = "python3 -S -c \"import tkinter;from tkinter import "
                                "messagebox;root=tkinter.Tk();root.withdraw();res=messagebox.";
inline std::string const kTk3Two = ");\nif res is False :\n\tprint(0)\nelse :\n\tprint(1)\n\"";
// Cancel is None and No is False, so None has to be told apart with "is"; the results are 0 for
// Cancel, 2 for No and 1 for Yes.
inline std::string const kTk3Three =
    ");\nif res is None :\n\tprint(0)\nelif res is False :\n\tprint(2)\nelse :\n\tprint (1)\n\"";
inline std::string const kDbus =
    "python3 -c \"import dbus;bus=dbus.SessionBus();notif=bus.get_object('org.freedesktop."
    "Notifications','/org/freedesktop/Notifications');notify=dbus.Interface(notif,'org."
    "freedesktop.Notifications');notify.Notify('',0,'";
// The script stands in the shell's double quotes, so each Perl "$" has a backslash. The text stops
// inside an open single quote, where a row continues with the icon.
inline std::string const kPerl =
    "perl -e \"use Net::DBus;my \\$sessionBus = Net::DBus->session;my \\$notificationsService = "
    "\\$sessionBus->get_service('org.freedesktop.Notifications');my \\$notificationsObject = "
    "\\$notificationsService->get_object('/org/freedesktop/Notifications','org.freedesktop."
    "Notifications');my \\$notificationId;\\$notificationId = "
    "\\$notificationsObject->Notify(shift, 0, '";

// zenity and yad read --text as markup: a text they would refuse reaches
// them escaped, one they accept unchanged; titles are never markup.
struct MarkupCase {
    char const* label;
    char const* message;
    // The text expected between the quotes of --text.
    char const* shown;
};

inline void PrintTo(MarkupCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class MessageBoxMarkup : public testing::TestWithParam<std::tuple<char const*, MarkupCase>> {};
// A file with no rows for it leaves it out.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(MessageBoxMarkup);

TEST_P(MessageBoxMarkup, TextOption) {
    auto const& [tool, c] = GetParam();
    FakeTools tools;
    addTool(tools, tool);
    tools.activate();
    setDisplay();
    std::string command = call({"a & <b>", c.message, "ok", "info", 1}).command;
    // The quotes are part of the searched text, so the whole message must match and not just a
    // piece of it.
    EXPECT_NE(command.find(std::string(" --text=\"") + c.shown + "\""), std::string::npos)
        << command;
    EXPECT_NE(command.find(" --title=\"a & <b>\""), std::string::npos) << command;
}

// One fault escapes the whole text: in "<b>x" the tag is known but never closed, so it becomes
// "&lt;b&gt;x". Entities already written, such as "&amp;" or "&#169;", are not escaped twice.
inline MarkupCase const kMarkupCases[] = {
    {"plain", "Save and quit?", "Save and quit?"},  {"ampersand", "a & b", "a &amp; b"},
    {"entity", "a &amp; b", "a &amp; b"},           {"bold", "<b>x</b>", "<b>x</b>"},
    {"unclosedTag", "<b>x", "&lt;b&gt;x"},          {"lessThan", "x < y", "x &lt; y"},
    {"unknownTag", "<unknown>", "&lt;unknown&gt;"}, {"numericEntity", "&#169;", "&#169;"},
    {"bogusEntity", "&bogus", "&amp;bogus"},
};

inline std::string
markupName(testing::TestParamInfo<std::tuple<char const*, MarkupCase>> const& aInfo) {
    // The tool comes first, as in "zenity_bold", which keeps names unique when several tools share
    // the cases.
    return std::string(std::get<0>(aInfo.param)) + "_" + std::get<1>(aInfo.param).label;
}

// Exit statuses and printed answers of the tools, as each command reads them.
struct StatusCase {
    char const* label;
    char const* tool;
    char const* dialogType;
    char const* printed; // on standard output ("err:" prefix: on the error stream)
    int status;          // -9: the tool kills itself with SIGKILL
    int expected;
    int defaultButton = 1;
};

inline void PrintTo(StatusCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class MessageBoxToolStatus : public testing::TestWithParam<StatusCase> {};
// A file with no rows for it leaves it out.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(MessageBoxToolStatus);

TEST_P(MessageBoxToolStatus, GivesResult) {
    StatusCase const& c = GetParam();
    FakeTools tools;
    // "zenity@3.10.2": that version of the program.
    std::string const named = c.tool;
    std::string const tool = named.substr(0, named.find('@'));
    // The fake looks for these files when it runs, so they can be written after it is installed.
    // The "die" line records the arguments before the kill; otherwise the check that the tool ran
    // would fail.
    std::string extra = "[ -f \"$FAKE_DIR/err\" ] && cat \"$FAKE_DIR/err\" >&2\n"
                        "[ -f \"$FAKE_DIR/die\" ] && record \"$@\" && kill -9 $$";
    // kdialogTool is not handed the extra lines, so "err:" and -9 are for rows of the other tools.
    if (tool == "kdialog")
        kdialogTool(tools, false);
    else
        addTool(tools, tool, extra);
    if (named.find('@') != std::string::npos)
        writeFile(tools.path(tool + ".version"), named.substr(named.find('@') + 1) + "\n");
    tools.activate();
    setDisplay();
    std::string printed = c.printed;
    if (printed.rfind("err:", 0) == 0) {
        writeFile(tools.path("err"), printed.substr(4));
        printed.clear();
    }
    // A negative status is no exit status, so 0 is scripted; for -9 the "die" file ends the tool
    // before that counts.
    script(tools, tool, printed, c.status < 0 ? 0 : c.status);
    if (c.status == -9) writeFile(tools.path("die"), "");
    Outcome outcome = call({"T", "M", c.dialogType, "info", c.defaultButton});
    // Without this check a result of 0 could also come from a box that never reached the tool.
    EXPECT_TRUE(tools.ran(tool));
    EXPECT_EQ(outcome.result, c.expected) << outcome.command;
}

inline std::string statusName(testing::TestParamInfo<StatusCase> const& aInfo) {
    return aInfo.param.label;
}

} // namespace mbcases
