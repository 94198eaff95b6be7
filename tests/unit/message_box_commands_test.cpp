// The exact command of every backend that builds one outside a terminal,
// for each variant of the arguments and the machine that changes it.
#include "fake_programs.h"

#include <gtest/gtest.h>

namespace {

using namespace fakes;

// Compares whole shell commands built by the message box with expected strings, since a changed
// space or quote can alter what the shell runs. Each row names a machine; build turns that name
// into fake tools, environment variables and globals, and must run before call, which shows the
// box and yields the command. One table holds the desktop tools and another the Python, Perl,
// notification and terminal window routes, both run by the same test body. A separate suite checks
// only how zenity and yad receive message text as markup.
struct CommandCase {
    char const* label;
    // Starts with the main tool, for zenity directly followed by its version, then options each
    // led by "+". "zenity3.44.0+xprop+ssh" is zenity 3.44.0 beside xprop in an SSH session.
    char const* machine;
    // Title, message, button type, icon and default button, in that order; the first four may be
    // null.
    Box box;
    std::string expected;
    // Copied to tovrik_silent. The zenity and yad rows that set 0 expect their command without
    // "2>/dev/null".
    int silent = 1;
};

// Reads the machine name in three ways: the main tool by how the name starts, options by a search
// anywhere in it, and the Python and Perl machines by the whole name. A new machine name must
// therefore not contain an option word such as "window" by accident.
void build(std::string const& aMachine, FakeTools& aTools) {
    // Kept in a variable because kdialogTool is told about xprop as well, for the row whose
    // command attaches to the active window.
    bool xprop = aMachine.find("+xprop") != std::string::npos;
    if (xprop) addTool(aTools, "xprop");
    // The plus sign matters: "+qarma" puts qarma beside another tool, while a name that starts
    // with "qarma" is handled by the loop below.
    if (aMachine.find("+qarma") != std::string::npos) addTool(aTools, "qarma");
    if (aMachine.rfind("kdialog", 0) == 0) kdialogTool(aTools, xprop);
    // Cuts the version out of the name: in "zenity3.44.0+xprop" the plus is at 12, so 12 - 6 = 6
    // characters from index 6 give "3.44.0". Without a plus, npos - 6 is still a huge length, and
    // substr stops at the end of the name.
    if (aMachine.rfind("zenity", 0) == 0)
        zenityTool(aTools, aMachine.substr(6, aMachine.find_first_of("+", 6) - 6));
    // rfind with position 0 can only match at the start, so "gdialog" does not also add dialog,
    // nor "gxmessage" xmessage.
    for (char const* tool : {"matedialog", "qarma", "yad", "gxmessage", "gmessage", "xmessage",
                             "gdialog", "Xdialog", "notify-send", "dialog", "whiptail"})
        if (aMachine.rfind(tool, 0) == 0) addTool(aTools, tool);
    // The last two arguments choose which module the fake Python has: the first is set for the
    // tkinter rows, the second for the D-Bus row.
    if (aMachine == "python3") pythonTool(aTools, "python3", true, false);
    if (aMachine == "python2") pythonTool(aTools, "python2", true, false);
    if (aMachine == "python-dbus") pythonTool(aTools, "python3", false, true);
    if (aMachine == "perl") perlTool(aTools, true);
    if (aMachine.find("window") != std::string::npos) {
        xtermTool(aTools);
        // The two keys serve both kinds of prompt. A yes/no prompt takes the y; the Okay/Cancel
        // loop rejects y, which is not in [oc], and goes on to the o.
        tovriktest::writeFile(aTools.path("xterm.keys"), "yo");
    }
    aTools.activate();
    setDisplay();
    // Makes the session look remote: the SSH row has xprop and a recent zenity, yet expects no
    // --attach.
    if (aMachine.find("+ssh") != std::string::npos) setenv("SSH_TTY", "/dev/pts/9", 1);
    // Comes after setDisplay, so that a window machine ends up without DISPLAY whatever that call
    // did.
    if (aMachine.find("window") != std::string::npos) unsetenv("DISPLAY");
    if (aMachine.find("+curses") != std::string::npos) tovrik_allowCursesDialogs = 1;
    // Rows with this option expect no "missing software!" text before the prompt, unlike the plain
    // "window" row.
    if (aMachine.find("+forceConsole") != std::string::npos) tovrik_forceConsole = 1;
}

// GoogleTest finds this through the argument's type and prints the label; without it a failure
// would show the bytes of the struct.
void PrintTo(CommandCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class MessageBoxCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(MessageBoxCommand, IsExact) {
    CommandCase const& c = GetParam();
    FakeTools tools;
    build(c.machine, tools);
    // Set for each row, also when it is 1, so that a row with 0 cannot affect the ones after it.
    tovrik_silent = c.silent;
    Outcome outcome = call(c.box);
    // Only the command is compared; the answer that the box gave is not looked at here.
    EXPECT_EQ(outcome.command, c.expected);
}

// Turns the exit status into the answer: status 0, for Ok or Yes, prints 1, and any other status
// prints 0.
std::string const kOk = ";if [ $? = 0 ];then echo 1;else echo 0;fi";
// Starts by closing the "szAnswer=$(" that the row opened. After such an assignment $? is the
// status of the command inside it, so the test still sees how zenity ended.
std::string const kZenityOk = " 2>/dev/null );if [ $? = 0 ];then echo 1;else echo 0;fi";
// Leaves the outer "$(" open for kZenityOk to close. cut takes the window id after the tab; an id
// of 0x or 0x0 means no active window and adds nothing, while 0x3a00007 adds --attach="0x3a00007".
std::string const kZenityAttach =
    "szAnswer=$(zenity $(w=$(sleep .01;xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);case "
    "\"$w\" in 0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)";
// The buttons carry their own exit codes: 101 prints 1, 102 prints 2, and 100 for Cancel or No
// falls to the default branch with any other status and prints 0.
std::string const kYadAnswer = ";case $? in 101) echo 1;; 102) echo 2;; *) echo 0;; esac";
// Begins with the height and width of the dialog and closes the parenthesis opened before the
// tool's name, so it must directly follow the quoted message and a space.
std::string const kGraphicOk = "10 60 ) 2>&1;if [ $? = 0 ];then echo 1;else echo 0;fi";
// Ends inside an open single quote, which each row has to close after its redirection. The
// window's output does not reach the calling shell, so the answer goes to a file that the rest of
// the command prints with cat.
std::string const kLauncher = "xterm -fa 'DejaVu Sans Mono' -fs 10 -title tovrikon -e bash -c '";

// Three zenity rows with xprop mark the version steps: 2.32.0 gets neither icon nor --attach,
// 3.8.0 only the icon, 3.10.2 both. The gxmessage rows fix the default button: 1 picks Ok or Yes,
// 2 picks No in yesnocancel, 0 picks Cancel, or No in yesno, and a number with no button, such as
// 5 or 7, drops -default altogether. With gdialog a 0 shows as --defaultno, and three buttons
// become a menu whose choice is read back from a file.
std::vector<CommandCase> const kDesktopCases = {
    {"kdialogOkcancelError",
     "kdialog",
     {"T", "M", "okcancel", "error", 1},
     "kdialog --warningyesno \"M\" --yes-label Ok --no-label Cancel --title \"T\"" + kOk},
    {"kdialogYesno",
     "kdialog",
     {"T", "M", "yesno", "info", 0},
     "kdialog --yesno \"M\" --title \"T\"" + kOk},
    {"kdialogYesnocancelWarning",
     "kdialog",
     {"T", "M", "yesnocancel", "warning", 2},
     "kdialog --warningyesnocancel \"M\" --title \"T\"; x=$? ;if [ $x = 0 ] ;then echo 1;elif [ "
     "$x = 1 ] ;then echo 2;else echo 0;fi"},
    {"kdialogNullTypeWarning",
     "kdialog",
     {nullptr, nullptr, nullptr, "warning", 0},
     "kdialog --sorry \"\"" + kOk},
    {"kdialogOkError", "kdialog", {"", "M", "ok", "error", 1}, "kdialog --error \"M\"" + kOk},
    {"kdialogOtherType",
     "kdialog",
     {"T", "M", "other", "question", 1},
     "kdialog --msgbox \"M\" --title \"T\"" + kOk},
    {"kdialogAttached",
     "kdialog+xprop",
     {"T", "M", "ok", nullptr, 1},
     "kdialog $(w=$(xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);case \"$w\" in 0x|0x0) "
     ";; 0x*) printf %s --attach=\"$w\";; esac) --msgbox \"M\" "
     "--title \"T\"" +
         kOk},

    {"zenityOkcancelAttached",
     "zenity3.44.0+xprop",
     {"T", "M", "okcancel", "warning", 0},
     kZenityAttach +
         " --question --ok-label=Ok --cancel-label=Cancel --title=\"T\" --no-wrap "
         "--text=\"M\" --icon-name=dialog-warning" +
         kZenityOk},
    {"zenityYesno",
     "zenity3.44.0",
     {"T", "M", "yesno", "question", 1},
     "szAnswer=$(zenity --question --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-question" +
         kZenityOk},
    {"zenityYesnocancel",
     "zenity3.44.0",
     {"T", "M", "yesnocancel", "error", 1},
     "szAnswer=$(zenity --list --column \"\" --hide-header \"Yes\" \"No\" --title=\"T\" "
     "--text=\"M\" --icon-name=dialog-error 2>/dev/null );if [ $? != 0 ];then echo 0;elif [ "
     "\"$szAnswer\" = \"No\" ];then echo 2;elif [ \"$szAnswer\" = \"Yes\" ];then echo 1;else echo "
     "0;fi"},
    {"zenityNullEverything",
     "zenity3.44.0",
     {nullptr, nullptr, nullptr, "error", 0},
     "szAnswer=$(zenity --error --title=\"\" --no-wrap --text=\"\" --icon-name=dialog-error" +
         kZenityOk},
    {"zenityOkWarning",
     "zenity3.44.0",
     {"T", "M", "ok", "warning", 1},
     "szAnswer=$(zenity --warning --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-warning" +
         kZenityOk},
    {"zenityUnknownIcon",
     "zenity3.44.0",
     {"T", "M", "ok", "bogus", 1},
     "szAnswer=$(zenity --info --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-information" +
         kZenityOk},
    {"zenityNotSilent",
     "zenity3.44.0",
     {"T", "M", "yesno", nullptr, 1},
     "szAnswer=$(zenity --question --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-information);if [ $? = 0 ];then echo 1;else echo 0;fi",
     0},
    {"zenityClass2",
     "zenity2.32.0+xprop",
     {"T", "M", "ok", nullptr, 1},
     "szAnswer=$(zenity --info --title=\"T\" --no-wrap --text=\"M\"" + kZenityOk},
    {"zenityClass3",
     "zenity3.8.0+xprop",
     {"T", "M", "ok", nullptr, 1},
     "szAnswer=$(zenity --info --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-information" +
         kZenityOk},
    {"zenityClass4",
     "zenity3.10.2+xprop",
     {"T", "M", "ok", nullptr, 1},
     kZenityAttach + " --info --title=\"T\" --no-wrap --text=\"M\" --icon-name=dialog-information" +
         kZenityOk},
    {"zenityOverSsh",
     "zenity3.44.0+xprop+ssh",
     {"T", "M", "ok", nullptr, 1},
     "szAnswer=$(zenity --info --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-information" +
         kZenityOk},
    {"matedialog",
     "matedialog",
     {"T", "M", "yesno", "warning", 1},
     "szAnswer=$(matedialog --question --title=\"T\" --no-wrap --text=\"M\"" + kZenityOk},
    // Without a usable zenity, qarma's presence alone brings the icon.
    {"matedialogBesideQarma",
     "matedialog+qarma",
     {"T", "M", "yesno", "warning", 1},
     "szAnswer=$(matedialog --question --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-warning" +
         kZenityOk},
    {"oldZenityBesideQarma",
     "zenity2.32.0+qarma",
     {"T", "M", "ok", "error", 1},
     "szAnswer=$(zenity --error --title=\"T\" --no-wrap --text=\"M\"" + kZenityOk},
    {"qarmaAttached",
     "qarma+xprop",
     {"T", "M", "ok", "error", 1},
     "szAnswer=$(qarma $(w=$(xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);case \"$w\" in "
     "0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac) --error "
     "--title=\"T\" --no-wrap --text=\"M\" --icon-name=dialog-error" +
         kZenityOk},

    {"yadOk",
     "yad",
     {"T", "M", "ok", "error", 1},
     "szAnswer=$(yad --button=Ok:101 --title=\"T\" --text=\"M\" --image=dialog-error 2>/dev/null "
     ")" +
         kYadAnswer},
    {"yadOkcancel",
     "yad",
     {"T", "M", "okcancel", "question", 0},
     "szAnswer=$(yad --button=Ok:101 --button=Cancel:100 --title=\"T\" --text=\"M\" "
     "--image=dialog-question 2>/dev/null )" +
         kYadAnswer},
    {"yadYesno",
     "yad",
     {"T", "M", "yesno", "warning", 0},
     "szAnswer=$(yad --button=Yes:101 --button=No:100 --title=\"T\" --text=\"M\" "
     "--image=dialog-warning 2>/dev/null )" +
         kYadAnswer},
    {"yadYesnocancel",
     "yad",
     {"T", "M", "yesnocancel", nullptr, 2},
     "szAnswer=$(yad --button=Yes:101 --button=No:102 --button=Cancel:100 --title=\"T\" "
     "--text=\"M\" --image=dialog-information 2>/dev/null )" +
         kYadAnswer},
    {"yadNullTypeEmptyTexts",
     "yad",
     {"", "", nullptr, "warning", 0},
     "szAnswer=$(yad --warning --image=dialog-warning 2>/dev/null )" + kYadAnswer},
    {"yadNullTypeNullIcon",
     "yad",
     {"T", "M", nullptr, nullptr, 0},
     "szAnswer=$(yad --info --title=\"T\" --text=\"M\" --image=dialog-information 2>/dev/null "
     ")" +
         kYadAnswer},
    {"yadNotSilent",
     "yad",
     {"T", "M", "yesno", nullptr, 1},
     "szAnswer=$(yad --button=Yes:101 --button=No:100 --title=\"T\" --text=\"M\" "
     "--image=dialog-information)" +
         kYadAnswer,
     0},

    {"gxmessageOkcancelDefault0",
     "gxmessage",
     {"T", "M", "okcancel", nullptr, 0},
     "gxmessage -buttons Ok:101,Cancel:100 -default Cancel -center \"M\" -title  \"T\" ; case $? "
     "in 101) echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageOkcancelDefault1",
     "gxmessage",
     {"T", "M", "okcancel", nullptr, 1},
     "gxmessage -buttons Ok:101,Cancel:100 -default Ok -center \"M\" -title  \"T\" ; case $? in "
     "101) echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageOkcancelDefault5",
     "gxmessage",
     {"T", "M", "okcancel", nullptr, 5},
     "gxmessage -buttons Ok:101,Cancel:100 -center \"M\" -title  \"T\" ; case $? in 101) echo 1;; "
     "102) echo 2;; *) echo 0;; esac"},
    {"gxmessageYesnoDefault0",
     "gxmessage",
     {"T", "M", "yesno", nullptr, 0},
     "gxmessage -buttons Yes:101,No:100 -default No -center \"M\" -title  \"T\" ; case $? in 101) "
     "echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageYesnoDefault1",
     "gxmessage",
     {"T", "M", "yesno", nullptr, 1},
     "gxmessage -buttons Yes:101,No:100 -default Yes -center \"M\" -title  \"T\" ; case $? in 101) "
     "echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageYesnocancelDefault1",
     "gxmessage",
     {"T", "M", "yesnocancel", nullptr, 1},
     "gxmessage -buttons Yes:101,No:102,Cancel:100 -default Yes -center \"M\" -title  \"T\" ; case "
     "$? in 101) echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageYesnocancelDefault2",
     "gxmessage",
     {"T", "M", "yesnocancel", nullptr, 2},
     "gxmessage -buttons Yes:101,No:102,Cancel:100 -default No -center \"M\" -title  \"T\" ; case "
     "$? in 101) echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageYesnocancelDefault0",
     "gxmessage",
     {"T", "M", "yesnocancel", nullptr, 0},
     "gxmessage -buttons Yes:101,No:102,Cancel:100 -default Cancel -center \"M\" -title  \"T\" ; "
     "case $? in 101) echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageYesnocancelDefault7",
     "gxmessage",
     {"T", "M", "yesnocancel", nullptr, 7},
     "gxmessage -buttons Yes:101,No:102,Cancel:100 -center \"M\" -title  \"T\" ; case $? in 101) "
     "echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageNullTypeEmptyTexts",
     "gxmessage",
     {"", nullptr, nullptr, "error", 0},
     "gxmessage -buttons Ok:101 -default Ok -center \"\" ; case $? in 101) echo 1;; 102) echo 2;; "
     "*) echo 0;; esac"},
    {"gmessage",
     "gmessage",
     {"T", "M", "ok", nullptr, 0},
     "gmessage -buttons Ok:101 -default Ok -center \"M\" -title  \"T\" ; case $? in 101) echo 1;; "
     "102) echo 2;; *) echo 0;; esac"},
    {"xmessageNotSilent",
     "xmessage",
     {"T", "M", "yesno", "warning", 1},
     "xmessage -buttons Yes:101,No:100 -default Yes -center \"M\" -title  \"T\" ; case $? in 101) "
     "echo 1;; 102) echo 2;; *) echo 0;; esac",
     0},

    {"gdialogYesnoDefaultNo",
     "gdialog",
     {"T", "M", "yesno", nullptr, 0},
     "(gdialog --title \"T\" --defaultno --yesno \"M\" " + kGraphicOk},
    {"gdialogOkcancel",
     "gdialog",
     {"T", "M", "okcancel", nullptr, 1},
     "(gdialog --title \"T\" --yes-label \"Ok\" --no-label \"Cancel\" --yesno \"M\" " + kGraphicOk},
    {"gdialogMenu",
     "gdialog",
     {"T", "M", "yesnocancel", nullptr, 0},
     "(gdialog --title \"T\" --defaultno --menu \"M\" 0 60 0 Yes \"\" No \"\") "
     "2>/tmp/tovrik.txt;if [ $? = 0 ];then tovrikBool=1;else "
     "tovrikBool=0;fi;tovrikRes=$(cat /tmp/tovrik.txt);echo $tovrikBool$tovrikRes"},
    {"gdialogNullTypeEmptyTexts",
     "gdialog",
     {"", "", nullptr, nullptr, 0},
     "(gdialog --msgbox \"\" " + kGraphicOk},
    {"xdialogOk",
     "Xdialog",
     {"T", "M", "ok", nullptr, 0},
     "(Xdialog --title \"T\" --msgbox \"M\" " + kGraphicOk},
};

// Stops right after "messagebox.", so a row goes on with the function's name and its arguments,
// without the closing parenthesis; kTk3Two or kTk3Three supplies that.
std::string const kTk3 = "python3 -S -c \"import tkinter;from tkinter import "
                         "messagebox;root=tkinter.Tk();root.withdraw();res=messagebox.";
// Compares with False by identity, so anything else prints 1. That includes showinfo, which
// returns a string and not True.
std::string const kTk3Two = ");\nif res is False :\n\tprint(0)\nelse :\n\tprint(1)\n\"";
// None is what askyesnocancel returns for Cancel, so three results are told apart: None prints 0,
// False prints 2 and True prints 1.
std::string const kTk3Three =
    ");\nif res is None :\n\tprint(0)\nelif res is False :\n\tprint(2)\nelse :\n\tprint (1)\n\"";
// Ends inside the quote of the icon argument, so a row starts with the icon's name, or with the
// closing quote at once when the icon is null.
std::string const kDbus =
    "python3 -c \"import dbus;bus=dbus.SessionBus();notif=bus.get_object('org.freedesktop."
    "Notifications','/org/freedesktop/Notifications');notify=dbus.Interface(notif,'org."
    "freedesktop.Notifications');notify.Notify('',0,'";
// Each Perl variable has its dollar sign escaped, because the script stands in double quotes and
// the shell would otherwise put its own, mostly unset, variables there. Like kDbus it ends inside
// the icon's quote.
std::string const kPerl =
    "perl -e \"use Net::DBus;my \\$sessionBus = Net::DBus->session;my \\$notificationsService = "
    "\\$sessionBus->get_service('org.freedesktop.Notifications');my \\$notificationsObject = "
    "\\$notificationsService->get_object('/org/freedesktop/Notifications','org.freedesktop."
    "Notifications');my \\$notificationId;\\$notificationId = "
    "\\$notificationsObject->Notify(shift, 0, '";

// Newlines differ by route: both Python routes need them written as \n, the Perl row keeps a real
// one inside its quotes, and notify-send gets " | " instead. There a tab becomes two spaces, but a
// newline and tab together become " |  ", so "a\n\tb" under the title T gives "T | a |  b". For
// tkinter yesno the default 3 counts as Yes, whereas yesnocancel leaves out the default for 5.
// Empty texts leave a comma before the closing parenthesis, which Python accepts.
std::vector<CommandCase> const kScriptCases = {
    {"tkinter3YesnoNewlines",
     "python3",
     {"T", "a\nb", "yesno", nullptr, 0},
     kTk3 + "askyesno(default=messagebox.NO,icon='info',title='T',message='a\\nb'" + kTk3Two},
    {"tkinter3OkcancelDefaultOk",
     "python3",
     {"T", "M", "okcancel", "warning", 1},
     kTk3 + "askokcancel(default=messagebox.OK,icon='warning',title='T',message='M'" + kTk3Two},
    {"tkinter3OkcancelDefaultCancel",
     "python3",
     {"T", "M", "okcancel", "error", 0},
     kTk3 + "askokcancel(default=messagebox.CANCEL,icon='error',title='T',message='M'" + kTk3Two},
    {"tkinter3YesnoDefaultYes",
     "python3",
     {"T", "M", "yesno", "question", 3},
     kTk3 + "askyesno(default=messagebox.YES,icon='question',title='T',message='M'" + kTk3Two},
    {"tkinter3YesnocancelDefault1",
     "python3",
     {"T", "M", "yesnocancel", "info", 1},
     kTk3 + "askyesnocancel(default=messagebox.YES,icon='info',title='T',message='M'" + kTk3Three},
    {"tkinter3YesnocancelDefault2",
     "python3",
     {"T", "M", "yesnocancel", nullptr, 2},
     kTk3 + "askyesnocancel(default=messagebox.NO,icon='info',title='T',message='M'" + kTk3Three},
    {"tkinter3YesnocancelDefault0",
     "python3",
     {"T", "M", "yesnocancel", nullptr, 0},
     kTk3 + "askyesnocancel(default=messagebox.CANCEL,icon='info',title='T',message='M'" +
         kTk3Three},
    {"tkinter3YesnocancelDefault5",
     "python3",
     {"T", "M", "yesnocancel", nullptr, 5},
     kTk3 + "askyesnocancel(icon='info',title='T',message='M'" + kTk3Three},
    {"tkinter3NullTypeEmptyTexts",
     "python3",
     {"", "", nullptr, nullptr, 0},
     kTk3 + "showinfo(icon='info'," + kTk3Two},
    // A real newline would end the Python string: written as Python's escape.
    {"tkinter3TitleNewlineEscaped",
     "python3",
     {"a\nb", nullptr, "ok", "bogus", 0},
     kTk3 + "showinfo(icon='info',title='a\\nb'," + kTk3Two},

    {"tkinter2Yesnocancel",
     "python2",
     {"T", "a\nb", "yesnocancel", "error", 2},
     "export PYTHONIOENCODING=utf-8;python2 -S -c \"import "
     "Tkinter,tkMessageBox;root=Tkinter.Tk();root.withdraw();res=tkMessageBox.askyesnocancel("
     "default=tkMessageBox.NO,icon='error',title='T',message='a\\nb');\nif res is None "
     ":\n\tprint 0\nelif res is False :\n\tprint 2\nelse :\n\tprint 1\n\""},
    {"tkinter2Okcancel",
     "python2",
     {"", "", "okcancel", nullptr, 0},
     "export PYTHONIOENCODING=utf-8;python2 -S -c \"import "
     "Tkinter,tkMessageBox;root=Tkinter.Tk();root.withdraw();res=tkMessageBox.askokcancel("
     "default=tkMessageBox.CANCEL,icon='info',);\nif res is False :\n\tprint 0\nelse "
     ":\n\tprint 1\n\""},
    {"pythonDbus",
     "python-dbus",
     {"T", "a\nb", "ok", "warning", 0},
     kDbus + "warning','T','a\\nb','','',5000)\""},
    {"pythonDbusNullIcon",
     "python-dbus",
     {"T", "M", "ok", nullptr, 0},
     kDbus + "','T','M','','',5000)\""},
    {"perlDbus",
     "perl",
     {"T", "a\nb", "ok", "info", 0},
     kPerl + "info', 'T', 'a\nb', [], {}, -1);\" "},
    {"perlDbusNullTexts",
     "perl",
     {nullptr, nullptr, "ok", nullptr, 0},
     kPerl + "', '', '', [], {}, -1);\" "},
    {"notifySend",
     "notify-send",
     {"T", "a\n\tb", "ok", "warning", 0},
     "notify-send -i 'warning' \"T | a |  b\""},
    {"notifySendNullTitle",
     "notify-send",
     {nullptr, "x\ny\tz", "ok", nullptr, 0},
     "notify-send \"x | y  z\""},
    {"notifySendNoMessage", "notify-send", {"T", "", "ok", "", 0}, "notify-send \"T | \""},

    {"basicInputYesnoWithWarning",
     "window",
     {"T", nullptr, "yesno", nullptr, 0},
     kLauncher + "echo \"missing software! (we will try basic console input)\";echo \"" +
         tovrik_needs +
         "\";echo;echo;printf \"%s\\n\" \"T\";echo;echo -n \"y/n: \"; stty sane -echo;answer=$( "
         "while ! "
         "head -c 1 | grep -i \"[ny]\";do true ;done);if echo \"$answer\" | grep -iq "
         "\"^y\";then\n\techo 1\nelse\n\techo 0\nfi >/tmp/tovrik.txt';cat /tmp/tovrik.txt;rm "
         "/tmp/tovrik.txt"},
    {"basicInputOkcancel",
     "window+forceConsole",
     {"T", "M", "okcancel", nullptr, 0},
     kLauncher + "printf \"%s\\n\" \"T\";echo;printf \"%s\\n\" \"M\"; echo -n \"[O]kay/[C]ancel: "
                 "\"; stty sane "
                 "-echo;answer=$( while ! head -c 1 | grep -i \"[oc]\";do true ;done);if echo "
                 "\"$answer\" | grep -iq \"^o\";then\n\techo 1\nelse\n\techo 0\nfi "
                 ">/tmp/tovrik.txt';cat /tmp/tovrik.txt;rm /tmp/tovrik.txt"},
    {"basicInputYesnocancel",
     "window+forceConsole",
     {"", "M", "yesnocancel", nullptr, 0},
     kLauncher +
         "printf \"%s\\n\" \"M\"; echo -n \"[Y]es/[N]o/[C]ancel: \"; stty sane -echo;answer=$( "
         "while ! head -c 1 | grep -i \"[nyc]\";do true ;done);if echo \"$answer\" | grep "
         "-iq \"^y\";then\n\techo 1\nelif echo \"$answer\" | grep -iq "
         "\"^n\";then\n\techo 2\nelse\n\techo 0\nfi >/tmp/tovrik.txt';cat "
         "/tmp/tovrik.txt;rm /tmp/tovrik.txt"},
    {"basicInputNullType",
     "window+forceConsole",
     {nullptr, nullptr, nullptr, nullptr, 0},
     kLauncher + "echo -n \"press enter to continue \"; stty sane -echo;answer=$( while ! head "
                 "-c 1;do true ;done);echo 1 >/tmp/tovrik.txt';cat /tmp/tovrik.txt;rm "
                 "/tmp/tovrik.txt"},
    {"dialogInNewWindow",
     "dialog+window+curses",
     {"T", "M", "yesno", nullptr, 0},
     kLauncher + "(dialog --title \"T\" --backtitle \"tab: move focus\" --defaultno --yesno "
                 "\"M\" 10 60 >/dev/tty) 2>&1;if [ $? = 0 ];then\n\techo 1\nelse\n\techo "
                 "0\nfi >/tmp/tovrik.txt';cat /tmp/tovrik.txt;rm /tmp/tovrik.txt"},
    {"dialogMenuInNewWindow",
     "dialog+window+curses",
     {"T", "M", "yesnocancel", nullptr, 1},
     kLauncher + "(dialog --title \"T\" --backtitle \"tab: move focus\" --menu \"M\" 0 60 0 "
                 "Yes \"\" No \"\" >/dev/tty ) 2>/tmp/tovrik.txt;\t\t\t\tif [ $? = 0 ];then "
                 "tovrikBool=1;else tovrikBool=0;fi;\t\t\t\ttovrikRes=$(cat "
                 "/tmp/tovrik.txt);echo $tovrikBool$tovrikRes >/tmp/tovrik0.txt';cat "
                 "/tmp/tovrik0.txt"},
    {"whiptailInNewWindow",
     "whiptail+window+curses",
     {"T", "M", nullptr, nullptr, 0},
     kLauncher + "(whiptail --title \"T\" --msgbox \"M\" 10 60 >/dev/tty) 2>&1;if [ $? = 0 "
                 "];then\n\techo 1\nelse\n\techo 0\nfi >/tmp/tovrik.txt';cat /tmp/tovrik.txt;rm "
                 "/tmp/tovrik.txt"},
};

// Shared by both tables. GoogleTest allows only letters, digits and underscores in these names and
// wants them unique within an instantiation, so labels must keep to that.
std::string caseName(testing::TestParamInfo<CommandCase> const& aInfo) {
    return aInfo.param.label;
}

INSTANTIATE_TEST_SUITE_P(Desktop, MessageBoxCommand, testing::ValuesIn(kDesktopCases), caseName);
INSTANTIATE_TEST_SUITE_P(Scripts, MessageBoxCommand, testing::ValuesIn(kScriptCases), caseName);

// zenity and yad read --text as markup: a text they would refuse reaches
// them escaped, one they accept unchanged; titles are never markup.
struct MarkupCase {
    char const* label;
    char const* message;
    // The text expected between the quotes of --text, after any escaping.
    char const* shown;
};

void PrintTo(MarkupCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

// Pairs each tool with each text: two tools and nine texts give 18 tests.
class MessageBoxMarkup : public testing::TestWithParam<std::tuple<char const*, MarkupCase>> {};

TEST_P(MessageBoxMarkup, TextOption) {
    auto const& [tool, c] = GetParam();
    FakeTools tools;
    addTool(tools, tool);
    tools.activate();
    setDisplay();
    // The title holds both an ampersand and an unclosed tag, which in a message would call for
    // escaping, so that the title check below has something to prove.
    std::string command = call({"a & <b>", c.message, "ok", "info", 1}).command;
    // Searches for the option instead of comparing whole commands, as the other options differ
    // between zenity and yad. Including both quotes makes the whole value count: a text with
    // something left over before or after it would not match.
    EXPECT_NE(command.find(std::string(" --text=\"") + c.shown + "\""), std::string::npos)
        << command;
    // Fails if the escaping meant for the message is applied to the title too.
    EXPECT_NE(command.find(" --title=\"a & <b>\""), std::string::npos) << command;
}

// Escaping is all or nothing for a text: "<b>x" lacks its closing tag, so both its brackets are
// escaped, while "<b>x</b>" stays as it is. An entity that is already valid must not be escaped
// twice, so "a &amp; b" does not turn into "a &amp;amp; b".
MarkupCase const kMarkupCases[] = {
    {"plain", "Save and quit?", "Save and quit?"},  {"ampersand", "a & b", "a &amp; b"},
    {"entity", "a &amp; b", "a &amp; b"},           {"bold", "<b>x</b>", "<b>x</b>"},
    {"unclosedTag", "<b>x", "&lt;b&gt;x"},          {"lessThan", "x < y", "x &lt; y"},
    {"unknownTag", "<unknown>", "&lt;unknown&gt;"}, {"numericEntity", "&#169;", "&#169;"},
    {"bogusEntity", "&bogus", "&amp;bogus"},
};

INSTANTIATE_TEST_SUITE_P(Texts, MessageBoxMarkup,
                         testing::Combine(testing::Values("zenity", "yad"),
                                          testing::ValuesIn(kMarkupCases)),
                         [](auto const& aInfo) {
                             // Gives names such as zenity_plain and yad_plain; the label alone
                             // would occur once for each tool, and GoogleTest rejects duplicate
                             // names.
                             return std::string(std::get<0>(aInfo.param)) + "_" +
                                    std::get<1>(aInfo.param).label;
                         });

} // namespace
