// The exact command that each input box backend runs, for a password box
// (NULL default), an empty and a non-empty default.
#include "fake_programs.h"

#include <gtest/gtest.h>

namespace {

using Backend = fakes::InputRoute;
using tovriktest::FakeTools;
using tovriktest::StdoutCapture;

// Builds each expected command from a row's own beginning and a shared ending, then compares it
// with the one the input box prints in verbose mode. The endings turn a tool's result into one
// line: 1 and the text when accepted, 0 and the text otherwise. This one begins with the
// parenthesis that closes the $( left open by the row. The table covers the backends under common
// settings, and the later tests change one condition each: silence, forced console, a terminal on
// standard output, or the version of dialog. In each of them the fakes are installed before the
// call.
std::string const kStatus =
    R"x();if [ $? = 0 ];then printf "1%s\n" "$szAnswer";else printf "0%s\n" "$szAnswer";fi)x";
// For tools whose exit status is the number of the pressed button. Ok is 101, so a test for 0
// would miss it; Cancel (100) and any other status count as refusal. Typing abc and pressing Ok
// prints 1abc.
std::string const kExitStatus =
    R"x();case $? in 101) tovrikBool=1;; *) tovrikBool=0;; esac;printf "%s%s\n" "$tovrikBool" "$szAnswer")x";
// For tools that write their answer on standard error, which goes to a temporary file because
// their standard output is not the answer. The leading parenthesis closes the subshell opened by
// the row. The exit status has to be tested before the file is read, since the $(cat ...)
// assignment replaces $?. The tabs are part of the command.
std::string const kReadAnswer =
    ") 2>/tmp/tovrik.txt;\t\tif [ $? = 0 ];then tovrikBool=1;else tovrikBool=0;fi;\t\t"
    R"x(tovrikRes=$(cat /tmp/tovrik.txt);printf "%s%s\n" "$tovrikBool" "$tovrikRes")x";
// Leaves a single quote open after -c, and each row that uses it has to close that quote. What
// runs in the new window cannot print to the caller, so those rows write the result to a file and
// cat it after the quote.
std::string const kXterm = "xterm -fa 'DejaVu Sans Mono' -fs 10 -title tovrikon -e bash -c '";
// Added to the backtitle of curses password boxes only. It goes inside the title's double quotes,
// so the text that follows it has to begin with the closing quote.
std::string const kNote = " (sometimes nothing, no blink nor star, is shown in text field)";
// Placed before the ending, it falls inside the $( ) and silences the tool alone, not the printf
// that reports the answer.
std::string const kSilent = " 2>/dev/null ";

char const* const kNull = nullptr;

// The texts keep null and empty apart because the commands may differ: for most tools a null
// default asks for a hidden entry and an empty one for a visible entry.
struct CommandCase {
    char const* label;
    Backend backend;
    char const* title;
    char const* message;
    char const* defaultInput;
    std::string expected;
};

// Has to live in the same namespace as CommandCase to be found by GoogleTest, which then names a
// failing row by its label.
void PrintTo(CommandCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

// Uses only the three texts of the case, so the caller has to install the backend beforehand and
// may leave label and expected empty. The capture starts before the call because the command is
// printed during it. The answer itself is ignored.
std::string runOnce(CommandCase const& aCase) {
    tovrik_verbose = 1;
    StdoutCapture capture;
    capture.start();
    tovrik_inputBox(aCase.title, aCase.message, aCase.defaultInput);
    return tovriktest::dialogString(capture.stop());
}

class InputBoxCommand : public ::testing::TestWithParam<CommandCase> {};

// The order matters: the fakes come first, then the warning is marked as shown, then the box is
// called.
TEST_P(InputBoxCommand, IsExact) {
    FakeTools tools;
    fakes::install(tools, GetParam().backend);
    gWarningShown = 1; // the warning has its own test
    EXPECT_EQ(runOnce(GetParam()), GetParam().expected);
}

// Needs no shared ending, because the script prints the 1 or 0 itself. askstring returns None on
// cancel, so an accepted empty entry prints 1 and stays distinct from a cancel's 0. The line
// breaks are real ones, since Python does not accept an if after a semicolon on the same line.
std::string python3(std::string const& aArguments) {
    return "python3 -S -c \"import tkinter; from tkinter import simpledialog;root=tkinter.Tk();"
           "root.withdraw();res=simpledialog.askstring(" +
           aArguments + ");\nif res is None :\n\tprint(0)\nelse :\n\tprint('1'+res)\n\"";
}

// Neither the -i option nor the macOS window step outside macOS.
std::string python2(std::string const& aArguments) {
    // PYTHONIOENCODING matters because Python 2 otherwise falls back to ASCII when its output is a
    // pipe, and accented input would fail to print. The print statements have no parentheses,
    // unlike the Python 3 script.
    return "export PYTHONIOENCODING=utf-8;python2 -S -c \"import Tkinter,tkSimpleDialog;"
           "root=Tkinter.Tk();root.withdraw();res=tkSimpleDialog.askstring(" +
           aArguments + ");\nif res is None :\n\tprint 0\nelse :\n\tprint '1'+res\n\"";
}

// The rows pin down where the tools differ. zenity keeps empty title and text options while
// kdialog and yad drop an empty title. yad hides the entry for an empty default too, and turns "&"
// into "&amp;" where zenity leaves it. gdialog shows its ordinary box for a password. The
// curses-style boxes leave out the last argument when the default is empty. For Python a line
// break becomes a backslash and an n, so that the string literal stays on one line. Attaching adds
// --attach only when xprop gives a window other than 0x or 0x0.
CommandCase const kCases[] = {
    {"kdialogPassword", Backend::kdialog, "T", "M", kNull,
     R"(szAnswer=$(kdialog --password "M" "" --title "T")" + kStatus},
    {"kdialogEmpty", Backend::kdialog, "T", "M", "",
     R"(szAnswer=$(kdialog --inputbox "M" "" --title "T")" + kStatus},
    {"kdialogText", Backend::kdialog, nullptr, "M", "D",
     R"(szAnswer=$(kdialog --inputbox "M" "D")" + kStatus},
    {"kdialogAttached", Backend::kdialogAttach, "T", "", "D",
     "szAnswer=$(kdialog $(w=$(xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);case \"$w\" "
     "in 0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)"
     R"( --inputbox "" "D" --title "T")" +
         kStatus},
    {"zenityPassword", Backend::zenity, "T", "M", kNull,
     R"(szAnswer=$(zenity --entry --title="T" --text="M" --hide-text)" + kSilent + kStatus},
    {"zenityEmpty", Backend::zenity, "T", "M", "",
     R"(szAnswer=$(zenity --entry --title="T" --text="M" --entry-text="")" + kSilent + kStatus},
    {"zenityNoTexts", Backend::zenity, nullptr, "", "D",
     R"(szAnswer=$(zenity --entry --title="" --text="" --entry-text="D")" + kSilent + kStatus},
    {"kdialogGradeOneNeverAttaches", Backend::kdialogWithXprop, "T", "M", "D",
     R"(szAnswer=$(kdialog --inputbox "M" "D" --title "T")" + kStatus},
    {"zenityAttached", Backend::zenityAttach, "T", "M", "D",
     "szAnswer=$(zenity $(w=$(sleep .01;xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);"
     "case \"$w\" in 0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)"
     R"( --entry --title="T" --text="M" --entry-text="D")" +
         kSilent + kStatus},
    {"zenityOldNeverAttaches", Backend::zenityOldWithXprop, "T", "M", "D",
     R"(szAnswer=$(zenity --entry --title="T" --text="M" --entry-text="D")" + kSilent + kStatus},
    {"zenityOverSshNeverAttaches", Backend::zenityOverSsh, "T", "M", "D",
     R"(szAnswer=$(zenity --entry --title="T" --text="M" --entry-text="D")" + kSilent + kStatus},
    // The entry's prompt is plain text to zenity, unlike its message boxes.
    {"zenityPromptIsPlain", Backend::zenity, "a & b", "Save & <quit>?", "x & y",
     R"(szAnswer=$(zenity --entry --title="a & b" --text="Save & <quit>?" --entry-text="x & y")" +
         kSilent + kStatus},
    {"matedialog", Backend::matedialog, "T", "M", kNull,
     R"(szAnswer=$(matedialog --entry --title="T" --text="M" --hide-text)" + kSilent + kStatus},
    {"qarma", Backend::qarma, "T", "M", "D",
     R"(szAnswer=$(qarma --entry --title="T" --text="M" --entry-text="D")" + kSilent + kStatus},
    {"matedialogNeverAttaches", Backend::matedialogWithXprop, nullptr, nullptr, "",
     R"(szAnswer=$(matedialog --entry --title="" --text="" --entry-text="")" + kSilent + kStatus},
    {"qarmaAttached", Backend::qarmaAttach, "T", "M", kNull,
     "szAnswer=$(qarma $(w=$(xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);case \"$w\" in "
     "0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)"
     R"( --entry --title="T" --text="M" --hide-text)" +
         kSilent + kStatus},
    {"qarmaOverSshNeverAttaches", Backend::qarmaOverSsh, "T", "M", "D",
     R"(szAnswer=$(qarma --entry --title="T" --text="M" --entry-text="D")" + kSilent + kStatus},
    {"yadPassword", Backend::yad, "T", "M", kNull,
     R"(szAnswer=$(yad --entry --title="T" --text="M" --hide-text)" + kSilent + kStatus},
    {"yadEmptyHides", Backend::yad, "", nullptr, "",
     R"(szAnswer=$(yad --entry --hide-text)" + kSilent + kStatus},
    {"yadText", Backend::yad, "T", "a & b", "D",
     R"(szAnswer=$(yad --entry --title="T" --text="a &amp; b" --entry-text="D")" + kSilent +
         kStatus},
    {"gxmessagePassword", Backend::gxmessage, "T", "M", kNull,
     R"(szAnswer=$(gxmessage -buttons Ok:101,Cancel:100 -center "M" -title  "T"  -entrytext "")" +
         kExitStatus},
    {"gxmessageText", Backend::gxmessage, nullptr, "a & b", "D",
     R"(szAnswer=$(gxmessage -buttons Ok:101,Cancel:100 -center "a & b" -entrytext "D")" +
         kExitStatus},
    {"gmessage", Backend::gmessage, "T", "", "",
     R"(szAnswer=$(gmessage -buttons Ok:101,Cancel:100 -center "" -title  "T"  -entrytext "")" +
         kExitStatus},
    {"gdialogHasNoPasswordBox", Backend::gdialog, "T", "M", kNull,
     R"((gdialog --title "T" --inputbox "M" 10 60 )" + kReadAnswer},
    {"gdialogText", Backend::gdialog, "T", "M", "D",
     R"((gdialog --title "T" --inputbox "M" 10 60 "D" )" + kReadAnswer},
    {"xdialogPassword", Backend::xdialog, "T", "M", kNull,
     R"((Xdialog --title "T" --passwordbox "M" 10 60 )" + kReadAnswer},
    {"xdialogEmpty", Backend::xdialog, nullptr, "M", "",
     R"((Xdialog --inputbox "M" 10 60 )" + kReadAnswer},
    {"xdialogText", Backend::xdialog, "", "", "D",
     R"((Xdialog --inputbox "" 10 60 "D" )" + kReadAnswer},
    {"python3Password", Backend::python3, "T", "M", kNull,
     python3("title='T',prompt='M',show='*'")},
    {"python3Empty", Backend::python3, "T", "line 1\nline 2", "",
     python3("title='T',prompt='line 1\\nline 2',")},
    {"python3Text", Backend::python3, nullptr, nullptr, "D", python3("initialvalue='D',")},
    {"python3NoTextsPassword", Backend::python3, "", "", kNull, python3("show='*'")},
    {"python2Password", Backend::python2, "T", "M", kNull,
     python2("title='T',prompt='M',show='*'")},
    {"python2Empty", Backend::python2, nullptr, "a\nb", "", python2("prompt='a\\nb',")},
    {"python2Text", Backend::python2, "T", nullptr, "D", python2("title='T',initialvalue='D',")},
    {"dialogWindowPassword", Backend::dialogWindow, "T", "M", kNull,
     kXterm + R"((dialog --title "T" --backtitle "tab: move focus)" + kNote +
         R"(" --insecure --passwordbox "M" 10 60 >/dev/tty )" + kReadAnswer +
         " >/tmp/tovrik0.txt';cat /tmp/tovrik0.txt"},
    {"dialogWindowEmpty", Backend::dialogWindow, nullptr, "", "",
     kXterm + R"((dialog --backtitle "tab: move focus" --inputbox "" 10 60 >/dev/tty )" +
         kReadAnswer + " >/tmp/tovrik0.txt';cat /tmp/tovrik0.txt"},
    {"dialogWindowText", Backend::dialogWindow, "", "M", "D",
     kXterm + R"((dialog --backtitle "tab: move focus" --inputbox "M" 10 60 "D" >/dev/tty )" +
         kReadAnswer + " >/tmp/tovrik0.txt';cat /tmp/tovrik0.txt"},
    {"whiptailWindowPassword", Backend::whiptailWindow, "T", "M", kNull,
     kXterm + R"((whiptail --title "T" --backtitle "tab: move focus)" + kNote +
         R"(" --passwordbox "M" 10 60 >/dev/tty )" + kReadAnswer +
         " >/tmp/tovrik0.txt';cat /tmp/tovrik0.txt"},
    {"whiptailWindowEmpty", Backend::whiptailWindow, "T", "M", "",
     kXterm +
         R"((whiptail --title "T" --backtitle "tab: move focus" --inputbox "M" 10 60 >/dev/tty )" +
         kReadAnswer + " >/tmp/tovrik0.txt';cat /tmp/tovrik0.txt"},
    {"terminalWindowPassword", Backend::terminalWindow, "T", "M", kNull,
     kXterm +
         R"(printf "%s\n" "T";echo;printf "%s\n" "M";IFS= read -r -s -p "(esc+enter to cancel): " ANSWER ;)" +
         R"(printf "1%s\n" "$ANSWER" >/tmp/tovrik.txt';cat /tmp/tovrik.txt)"},
    {"terminalWindowEmptyTitle", Backend::terminalWindow, "", "M", "",
     kXterm + R"(printf "%s\n" "M";IFS= read -r -p "(esc+enter to cancel): " ANSWER ;)" +
         R"(printf "1%s\n" "$ANSWER" >/tmp/tovrik.txt';cat /tmp/tovrik.txt)"},
    {"terminalWindowText", Backend::terminalWindow, nullptr, nullptr, "D",
     kXterm + R"(printf "%s\n" "";IFS= read -r -p "(esc+enter to cancel): " ANSWER ;)" +
         R"(printf "1%s\n" "$ANSWER" >/tmp/tovrik.txt';cat /tmp/tovrik.txt)"},
};

// One test per row, named by its label, so a new row needs a label that no other row uses.
INSTANTIATE_TEST_SUITE_P(Backends, InputBoxCommand, ::testing::ValuesIn(kCases),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

TEST(InputBoxCommandVariants, QuietOnlyWhereTheToolChatters) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    tovrik_silent = 0;
    // With tovrik_silent at 0 the redirection to /dev/null disappears and the status ending
    // follows the options directly. The empty label and expected text are not read by runOnce.
    EXPECT_EQ(runOnce({"", Backend::zenity, "T", "M", "D", ""}),
              R"(szAnswer=$(zenity --entry --title="T" --text="M" --entry-text="D")" + kStatus);
}

TEST(InputBoxCommandVariants, ForcedConsoleWindowShowsNoTitleAndNoWarning) {
    FakeTools tools;
    fakes::install(tools, Backend::terminalWindow);
    // Compared with the terminalWindowPassword row, forcing the console removes the printed title
    // and the blank line after it, though "T" is still passed.
    tovrik_forceConsole = 1;
    EXPECT_EQ(runOnce({"", Backend::terminalWindow, "T", "M", kNull, ""}),
              kXterm +
                  R"(printf "%s\n" "M";IFS= read -r -s -p "(esc+enter to cancel): " ANSWER ;)" +
                  R"(printf "1%s\n" "$ANSWER" >/tmp/tovrik.txt';cat /tmp/tovrik.txt)");
    // Unlike the table's test, this one does not set the flag beforehand, so a 0 here shows that
    // the call did not mark the warning as shown.
    EXPECT_EQ(gWarningShown, 0);
}

// Curses programs in the calling terminal: the screen is cleared afterwards.
TEST(InputBoxCommandVariants, CursesInThisTerminal) {
    FakeTools tools;
    fakes::pretendTerminalOnStdout();
    fakes::install(tools, Backend::dialogWindow);
    // No xterm and no second temporary file: the ending prints straight to the caller's standard
    // output. The clear goes to /dev/tty, so its control codes do not mix with the answer.
    EXPECT_EQ(
        runOnce({"", Backend::dialogWindow, "T", "M", "abc", ""}),
        R"((dialog --title "T" --backtitle "tab: move focus" --inputbox "M" 10 60 "abc" >/dev/tty )" +
            kReadAnswer + "; clear >/dev/tty");
}

TEST(InputBoxCommandVariants, WhiptailInThisTerminalNeverInsecure) {
    FakeTools tools;
    fakes::pretendTerminalOnStdout();
    fakes::install(tools, Backend::whiptailWindow);
    // The null default asks for a password, so the note appears in the backtitle, but --insecure
    // is absent, while the dialog password row has it.
    EXPECT_EQ(runOnce({"", Backend::whiptailWindow, nullptr, "M", kNull, ""}),
              R"((whiptail --backtitle "tab: move focus)" + kNote +
                  R"(" --passwordbox "M" 10 60 >/dev/tty )" + kReadAnswer + "; clear >/dev/tty");
}

// --insecure from the curses dialog's version line.
struct VersionCase {
    char const* label;
    char const* versionLine;
    bool insecure;
};

// Prints the version line and not the label, because that line is the input which decides the
// result.
void PrintTo(VersionCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.versionLine;
}

class InputBoxDialogVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(InputBoxDialogVersion, DecidesInsecure) {
    FakeTools tools;
    fakes::install(tools, Backend::dialogWindow);
    // Replaces the fake dialog after install, so that the call sees the row's version line and not
    // the usual one.
    tools.add("dialog", fakes::versioned("dialog", GetParam().versionLine, 2, 0));
    gWarningShown = 1;
    std::string command = runOnce({"", Backend::dialogWindow, "T", "M", kNull, ""});
    // Checked first because a command without any password box would also lack --insecure, and the
    // rows that expect false would then pass for the wrong reason.
    ASSERT_NE(command.find("--passwordbox"), std::string::npos) << command;
    // Searching for both options together also fixes their order: --insecure has to stand directly
    // before --passwordbox.
    EXPECT_EQ(command.find("--insecure --passwordbox") != std::string::npos, GetParam().insecure)
        << command;
}

// 1.3 gets the option, while 0.9b gets it only from a certain build on: the stamp ending in 1126
// is accepted and the one ending in 1125 is not. A late stamp does not help 0.8b, 0.9a or 0.10b;
// the last shows that 10 is not taken as newer than 9 here. A line without digits or without a
// stamp means no option.
VersionCase const kVersions[] = {
    {"modern", "Version: 1.3-20201126", true},
    {"zeroNineBLate", "Version: 0.9b-20040301", true},
    {"zeroNineBEarly", "Version: 0.9b-20031125", false},
    {"zeroNineBNextDay", "Version: 0.9b-20031126", true},
    {"zeroTenB", "Version: 0.10b-20040301", false},
    {"zeroNineALate", "Version: 0.9a-20040301", false},
    {"zeroEightB", "Version: 0.8b-20040301", false},
    {"noDigits", "dialog from the future", false},
    {"twoFields", "Version: 0.9b", false},
};

// The tests are named by label because the version lines contain spaces and dots, which GoogleTest
// does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Versions, InputBoxDialogVersion, ::testing::ValuesIn(kVersions),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

} // namespace
