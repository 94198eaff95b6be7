// The dialog-style programs (gdialog, Xdialog, the curses dialog, whiptail), in
// every dialog: the exact commands and how the answers are read.
#include "color_chooser_cases.h"
#include "file_dialogs_cases.h"
#include "input_box_cases.h"
#include "message_box_cases.h"

#include "environment/environment.h"
#include "fake_programs.h"
#include "probe_cases.h"
#include "routes/route.h"
#include "shell/command_text.h"
#include "shell/runner.h"
#include "tools/dialog_style.h"
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// The message box.
namespace mbcases {

std::vector<CommandCase> const kMessageBoxCommands = {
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

INSTANTIATE_TEST_SUITE_P(DialogStyle, MessageBoxCommand, testing::ValuesIn(kMessageBoxCommands),
                         caseName);

} // namespace mbcases

// The message box's answer: exit statuses and printed answers.
namespace mbcases {

StatusCase const kMessageBoxStatuses[] = {
    {"gdialogMenuYes", "gdialog", "yesnocancel", "err:Yes", 0, 1},
    {"gdialogMenuNo", "gdialog", "yesnocancel", "err:No", 0, 2},
    {"gdialogMenuCancel", "gdialog", "yesnocancel", "", 1, 0},
    {"gdialogMenuOtherTag", "gdialog", "yesnocancel", "err:Maybe", 0, 0},
    {"gdialogYesnoYes", "gdialog", "yesno", "", 0, 1},
    {"gdialogYesnoNo", "gdialog", "yesno", "", 1, 0},
};

INSTANTIATE_TEST_SUITE_P(DialogStyle, MessageBoxToolStatus, testing::ValuesIn(kMessageBoxStatuses),
                         statusName);

} // namespace mbcases

// The input box: a password box (NULL default), an empty and a non-empty default.
namespace ibcases {

CommandCase const kInputBoxCommands[] = {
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
};

INSTANTIATE_TEST_SUITE_P(DialogStyle, InputBoxCommand, testing::ValuesIn(kInputBoxCommands),
                         caseName);

} // namespace ibcases

namespace ibcases {

// Curses programs in the calling terminal: the screen is cleared afterwards.
TEST(InputBoxCommandVariants, CursesInThisTerminal) {
    FakeTools tools;
    fakes::pretendTerminalOnStdout();
    fakes::install(tools, Backend::dialogWindow);
    EXPECT_EQ(
        runOnce({"", Backend::dialogWindow, "T", "M", "abc", ""}),
        R"((dialog --title "T" --backtitle "tab: move focus" --inputbox "M" 10 60 "abc" >/dev/tty )" +
            kReadAnswer + "; clear >/dev/tty");
}

TEST(InputBoxCommandVariants, WhiptailInThisTerminalNeverInsecure) {
    FakeTools tools;
    fakes::pretendTerminalOnStdout();
    fakes::install(tools, Backend::whiptailWindow);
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

void PrintTo(VersionCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.versionLine;
}

class InputBoxDialogVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(InputBoxDialogVersion, DecidesInsecure) {
    FakeTools tools;
    fakes::install(tools, Backend::dialogWindow);
    tools.add("dialog", fakes::versioned("dialog", GetParam().versionLine, 2, 0));
    gWarningShown = 1;
    std::string command = runOnce({"", Backend::dialogWindow, "T", "M", kNull, ""});
    ASSERT_NE(command.find("--passwordbox"), std::string::npos) << command;
    EXPECT_EQ(command.find("--insecure --passwordbox") != std::string::npos, GetParam().insecure)
        << command;
}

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

INSTANTIATE_TEST_SUITE_P(Versions, InputBoxDialogVersion, ::testing::ValuesIn(kVersions),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

} // namespace ibcases

// The save, open (one and many) and folder dialogs, with and without title, with
// relative, absolute and empty proposed paths and with the filter variants.
namespace fdcases {

CommandCase const kFileDialogCommands[] = {
    // Xdialog: no back title, no filter; "./" before a bare name.
    {"xdialogSaveRelative",
     Backend::xdialog,
     Kind::save,
     "T",
     "a.txt",
     {"*.txt"},
     1,
     "D",
     R"((Xdialog --title "T" --fselect "./a.txt" 0 60 ) 2>&1 )"},
    {"xdialogSaveEmpty",
     Backend::xdialog,
     Kind::save,
     kNull,
     "",
     {},
     0,
     kNull,
     R"((Xdialog --fselect "./" 0 60 ) 2>&1 )"},
    {"xdialogOpenAbsolute",
     Backend::xdialog,
     Kind::openMany,
     "T",
     "/tmp/a.txt",
     {},
     0,
     kNull,
     R"((Xdialog --title "T" --fselect "/tmp/a.txt" 0 60 ) 2>&1 )"},
    {"xdialogFolderRelative",
     Backend::xdialog,
     Kind::folder,
     "T",
     "docs",
     {},
     0,
     kNull,
     R"((Xdialog --title "T" --dselect "docs/" 0 60 ) 2>&1 )"},
    {"xdialogFolderSlash",
     Backend::xdialog,
     Kind::folder,
     kNull,
     "/tmp/",
     {},
     0,
     kNull,
     R"((Xdialog --dselect "/tmp/" 0 60 ) 2>&1 )"},
    {"xdialogBeforePython3Save",
     Backend::xdialogAndPython3,
     Kind::save,
     kNull,
     kNull,
     {},
     0,
     kNull,
     R"((Xdialog --fselect "./" 0 60 ) 2>&1 )"},
    {"xdialogBeforePython3Folder",
     Backend::xdialogAndPython3,
     Kind::folder,
     kNull,
     kNull,
     {},
     0,
     kNull,
     R"((Xdialog --dselect "./" 0 60 ) 2>&1 )"},
    // The curses dialog in a new window: the answer through the scratch
    // file, an empty proposed path from HOME.
    {"dialogWindowSave",
     Backend::dialogWindow,
     Kind::save,
     "T",
     kNull,
     {"*.txt"},
     1,
     "D",
     kXterm + R"((dialog --title "T" )" + kBacktitle +
         R"(--fselect "/home/tester/" 0 60  >/dev/tty) )" + kWindowTail},
    {"dialogWindowOpenRelative",
     Backend::dialogWindow,
     Kind::openMany,
     kNull,
     "a.txt",
     {},
     0,
     kNull,
     kXterm + "(dialog " + kBacktitle + R"(--fselect "./a.txt" 0 60  >/dev/tty) )" + kWindowTail},
    {"dialogWindowFolder",
     Backend::dialogWindow,
     Kind::folder,
     "T",
     "/tmp",
     {},
     0,
     kNull,
     kXterm + R"((dialog --title "T" )" + kBacktitle + R"(--dselect "/tmp/" 0 60  >/dev/tty) )" +
         kWindowTail},
    {"dialogWindowFolderEmpty",
     Backend::dialogWindow,
     Kind::folder,
     kNull,
     "",
     {},
     0,
     kNull,
     kXterm + "(dialog " + kBacktitle + R"(--dselect "/home/tester/" 0 60  >/dev/tty) )" +
         kWindowTail},
};

INSTANTIATE_TEST_SUITE_P(DialogStyle, FileDialogCommand, testing::ValuesIn(kFileDialogCommands),
                         caseName);

} // namespace fdcases

namespace fdcases {

// In this terminal the curses dialog joins its error stream and starts in
// the working folder.
struct TerminalCase {
    char const* label;
    Kind kind;
    char const* defaultPath;
    std::string expected;
};

void PrintTo(TerminalCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class FileDialogInTerminal : public ::testing::TestWithParam<TerminalCase> {};

std::string const kHereTail = " 0 60  >/dev/tty) 2>&1 ; clear >/dev/tty";

TerminalCase const kTerminal[] = {
    {"saveEmpty", Kind::save, kNull,
     "(dialog --title \"T\" " + kBacktitle + "--fselect \"./\"" + kHereTail},
    {"openRelative", Kind::open, "a.txt",
     "(dialog --title \"T\" " + kBacktitle + "--fselect \"./a.txt\"" + kHereTail},
    {"folderEmpty", Kind::folder, "",
     "(dialog --title \"T\" " + kBacktitle + "--dselect \"./\"" + kHereTail},
    {"folderRelative", Kind::folder, "docs",
     "(dialog --title \"T\" " + kBacktitle + "--dselect \"docs/\"" + kHereTail},
};

TEST_P(FileDialogInTerminal, IsExact) {
    FakeTools tools;
    fakes::pretendTerminalOnStdout();
    fakes::install(tools, Backend::dialogWindow);
    CommandCase const call_{
        "", Backend::dialogWindow, GetParam().kind, "T", GetParam().defaultPath, {}, 0, kNull, ""};
    EXPECT_EQ(fakes::commandOf([&] { call(call_); }), GetParam().expected);
}

std::string terminalName(::testing::TestParamInfo<TerminalCase> const& aInfo) {
    return aInfo.param.label;
}

INSTANTIATE_TEST_SUITE_P(Forms, FileDialogInTerminal, ::testing::ValuesIn(kTerminal), terminalName);

// HOME is written in the window script's quoting, so nothing in it runs; an
// unset one leaves the root folder.
TEST(FileDialogStartPath, HomeIsQuotedForTheWindowScript) {
    FakeTools tools;
    fakes::install(tools, Backend::dialogWindow);
    setenv("HOME", "/home/$(touch x)/Bob's", 1);
    EXPECT_EQ(fakes::commandOf([] { tovrik_selectFolderDialog(nullptr, nullptr); }),
              kXterm + "(dialog " + kBacktitle +
                  R"(--dselect "/home/\$(touch x)/Bob'\''s/" 0 60  >/dev/tty) )" + kWindowTail);
    unsetenv("HOME");
    EXPECT_EQ(
        fakes::commandOf([] { tovrik_saveFileDialog(nullptr, nullptr, 0, nullptr, nullptr); }),
        kXterm + "(dialog " + kBacktitle + R"(--fselect "/" 0 60  >/dev/tty) )" + kWindowTail);
}

} // namespace fdcases

namespace fdcases {

// Xdialog and the curses dialog print on their error stream, which joins the
// answer: an error text is never taken for a chosen path, even when its last
// line would pass every check.
struct FieldCase {
    char const* label;
    Backend backend;
    std::string printed;
    bool accepted; // the path in it is the answer
};

void PrintTo(FieldCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class DialogStyleField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(DialogStyleField, OnlyTheFieldIsAnAnswer) {
    FakeTools tools;
    fakes::install(tools, GetParam().backend);
    std::string const folder = makeFolder(tools);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    std::string const printed = expand(GetParam().printed, folder);
    for (int kind = 0; kind < 3; ++kind) {
        // The same output as a save, an open and a folder answer: $P is the
        // path each one accepts.
        std::string const path = kind == 0   ? folder + "/new.txt"
                                 : kind == 1 ? folder + "/a.txt"
                                             : folder;
        std::string text = printed;
        for (std::size_t at; (at = text.find("$P")) != std::string::npos;)
            text.replace(at, 2, path);
        fakes::answer(tools, text);
        char const* result = kind == 0 ? tovrik_saveFileDialog("T", nullptr, 0, nullptr, nullptr)
                             : kind == 1
                                 ? tovrik_openFileDialog("T", nullptr, 0, nullptr, nullptr, 1)
                                 : tovrik_selectFolderDialog("T", nullptr);
        EXPECT_EQ(show(result), GetParam().accepted ? path : "<NULL>") << kind << ": " << text;
    }
}

FieldCase const kFields[] = {
    {"dialogField", Backend::dialogWindow, "$P", true},
    {"dialogFieldWithNewline", Backend::dialogWindow, "$P\n", true},
    {"dialogUsageText", Backend::dialogWindow,
     "Error: Unknown option --fselect.\nUse --help to list options.\n", false},
    {"dialogMessageBeforeThePath", Backend::dialogWindow, "dialog: some warning\n$P", false},
    {"dialogTwoPaths", Backend::dialogWindow, "$D/a.txt\n$P", false},
    {"dialogErrorWithAColon", Backend::dialogWindow, "Error opening terminal: xterm.", false},
    {"xdialogField", Backend::xdialog, "$P\n", true},
    {"xdialogAfterToolkitMessages", Backend::xdialog,
     "Gtk-Message: 00:00:00.101: Failed to load module \"canberra-gtk-module\"\n(Xdialog:4242): "
     "Gtk-WARNING **: 00:00:00.102: Theme parsing error\n(Xdialog:4242): GLib-GObject-CRITICAL "
     "**: g_object_ref: assertion failed\n$P\n",
     true},
    {"xdialogUsage", Backend::xdialog,
     "Xdialog v2.3.1 by Thierry Godefroy\nUsage: Xdialog [options] box\nSee the manual page\n",
     false},
    {"xdialogDisplayError", Backend::xdialog, "Xdialog: cannot open display: :7\n", false},
    {"xdialogToolkitErrorOnly", Backend::xdialog,
     "(Xdialog:4242): Gtk-WARNING **: 00:00:01.001: cannot open display: :7\n", false},
};

std::string fieldName(::testing::TestParamInfo<FieldCase> const& aInfo) {
    return aInfo.param.label;
}

INSTANTIATE_TEST_SUITE_P(Outputs, DialogStyleField, ::testing::ValuesIn(kFields), fieldName);

} // namespace fdcases

// The color chooser.
namespace cccases {

CommandCase const kColorChooserCommands[] = {
    // The title is the box's text; the numbers are the default bytes.
    {"xdialog", Backend::xdialog, "T", "#f5ca20", kSmall,
     R"(Xdialog --colorsel "T" 0 60 245 202 32 2>&1)"},
    {"xdialogNoTitle", Backend::xdialog, "", kNull, kSmall,
     R"(Xdialog --colorsel "" 0 60 1 2 3 2>&1)"},
};

INSTANTIATE_TEST_SUITE_P(DialogStyle, ColorChooserCommand, testing::ValuesIn(kColorChooserCommands),
                         caseName);

} // namespace cccases

// The color chooser's answer: the text, the bytes, and NULL with the caller's
// bytes untouched for anything that is no color.
namespace cccases {

AnswerCase const kColorChooserAnswers[] = {
    {"xdialogDecimal", Route::xdialog, "1 2 255", "#0102ff", {1, 2, 255}},
    {"xdialogErrorLine", Route::xdialog, "Xdialog: cannot open display", nullptr, kBefore},
    {"xdialogCancelled", Route::xdialog, std::nullopt, nullptr, kBefore},
};

INSTANTIATE_TEST_SUITE_P(DialogStyle, ColorChooserAnswer, testing::ValuesIn(kColorChooserAnswers),
                         labelOf<AnswerCase>);

} // namespace cccases

namespace {

using namespace fakes;
using tovriktest::Pty;

// The message box on a terminal: the curses programs in the calling terminal
// and in a new window, in a pseudo-terminal where the test types the keys.
// A curses program that shows a prompt on the terminal and answers with the
// line typed there: "y" is Yes/OK, "n" No (the menu prints the tag on its
// error stream), anything else Cancel.
void cursesTool(FakeTools& aTools, std::string const& aName) {
    aTools.add(aName, "record \"$@\"\n"
                      "printf 'FAKE %s> ' \"$1$2\" >/dev/tty\n"
                      "read key </dev/tty\n"
                      "case \"$*\" in *--menu*)\n"
                      "  case $key in y) echo Yes >&2; exit 0;; n) echo No >&2; exit 0;; esac; "
                      "exit 1;;\n"
                      "esac\n"
                      "[ \"$key\" = y ] && exit 0; exit 1");
}

struct CursesCase {
    char const* label;
    char const* tool;
    bool inTerminal;
    Box box;
    char const* keys;
    int expected;
    std::string command; // "" where another test checks it
};

void PrintTo(CursesCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class MessageBoxCurses : public testing::TestWithParam<CursesCase> {};

TEST_P(MessageBoxCurses, AnswersTheTypedKey) {
    CursesCase const& c = GetParam();
    FakeTools tools;
    cursesTool(tools, c.tool);
    xtermTool(tools);
    tools.activate();
    setenv("TERM", "dumb", 1);
    tovrik_allowCursesDialogs = 1;
    Pty pty([&] { return boxInChild(c.box, c.inTerminal); });
    ASSERT_TRUE(pty.expect("FAKE ")) << pty.screen();
    pty.send(c.keys);
    std::string answer = pty.finish();
    ASSERT_NE(answer.find('|'), std::string::npos) << answer;
    EXPECT_EQ(answer.substr(0, answer.find('|')), std::to_string(c.expected));
    if (!c.command.empty()) {
        EXPECT_EQ(answer.substr(answer.find('|') + 1), c.command);
    }
    EXPECT_EQ(tools.ran("xterm"), !c.inTerminal);
    if (!c.inTerminal && !isText(c.box.type, "yesnocancel")) {
        EXPECT_FALSE(tovriktest::exists("/tmp/tovrik.txt")) << "the window's answer is removed";
    }
}

CursesCase const kCurses[] = {
    {"whiptailYesnoDefaultNo",
     "whiptail",
     true,
     {"T", "M", "yesno", nullptr, 0},
     "y\n",
     1,
     "(whiptail --title \"T\" --backtitle \"tab: move focus\" --defaultno --yesno \"M\" 10 60 "
     ">/dev/tty) 2>&1;if [ $? = 0 ];then echo 1;else echo 0;fi;clear >/dev/tty"},
    {"whiptailYesnoNo",
     "whiptail",
     true,
     {"T", "M", "yesno", nullptr, 1},
     "n\n",
     0,
     "(whiptail --title \"T\" --backtitle \"tab: move focus\" --yesno \"M\" 10 60 >/dev/tty) "
     "2>&1;if [ $? = 0 ];then echo 1;else echo 0;fi;clear >/dev/tty"},
    {"dialogMenuYes",
     "dialog",
     true,
     {"T", "M", "yesnocancel", nullptr, 2},
     "y\n",
     1,
     "(dialog --title \"T\" --backtitle \"tab: move focus\" --menu \"M\" 0 60 0 Yes \"\" No \"\" "
     ">/dev/tty ) 2>/tmp/tovrik.txt;\t\t\t\tif [ $? = 0 ];then tovrikBool=1;else "
     "tovrikBool=0;fi;\t\t\t\ttovrikRes=$(cat /tmp/tovrik.txt);echo $tovrikBool$tovrikRes; clear "
     ">/dev/tty"},
    {"dialogMenuNo", "dialog", true, {"T", "M", "yesnocancel", nullptr, 1}, "n\n", 2, ""},
    {"dialogMenuCancel", "dialog", true, {"T", "M", "yesnocancel", nullptr, 1}, "c\n", 0, ""},
    {"dialogOkcancelCancel",
     "dialog",
     true,
     {"T", "M", "okcancel", nullptr, 0},
     "c\n",
     0,
     "(dialog --title \"T\" --backtitle \"tab: move focus\" --defaultno --yes-label \"Ok\" "
     "--no-label \"Cancel\" --yesno \"M\" 10 60 >/dev/tty) 2>&1;if [ $? = 0 ];then echo 1;else "
     "echo 0;fi;clear >/dev/tty"},
    {"dialogMessageEmptyTexts",
     "dialog",
     true,
     {"", "", "ok", nullptr, 0},
     "y\n",
     1,
     "(dialog --msgbox \"\" 10 60 >/dev/tty) 2>&1;if [ $? = 0 ];then echo 1;else echo 0;fi;clear "
     ">/dev/tty"},
    {"dialogWindowMenuNo", "dialog", false, {"T", "M", "yesnocancel", nullptr, 0}, "n\n", 2, ""},
    {"dialogWindowMenuYes", "dialog", false, {"T", "M", "yesnocancel", nullptr, 0}, "y\n", 1, ""},
    {"whiptailWindowYes", "whiptail", false, {"T", "M", "okcancel", nullptr, 1}, "y\n", 1, ""},
    {"whiptailWindowNo", "whiptail", false, {"T", "M", "yesno", nullptr, 1}, "n\n", 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Programs, MessageBoxCurses, testing::ValuesIn(kCurses),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// The yes/no/cancel menu of the dialog-style programs (gdialog, Xdialog,
// the curses dialog and whiptail, in this terminal or a new window) answers
// with its exit flag and the chosen tag, which travels through the scratch
// file.  A tag lost on the way (a full /tmp) must not turn into an answer:
// only "1Yes" is Yes and "1No" is No.
enum class Form { graphic, terminal, window };

struct MenuCase {
    char const* label;
    char const* program; // the fake's name
    Form form;
};

void PrintTo(MenuCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

// A /tmp of its own for this process, small enough to fill at once.  False
// where no private mount is allowed.
bool smallPrivateTmp() {
    return unshare(CLONE_NEWNS) == 0 &&
           mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tovriktest", "/tmp", "tmpfs", 0, "size=1m,mode=1777") == 0;
}

// Takes every free block of /tmp (a scratch file left behind would free its
// block when the next command replaces it).
void fillTmp() {
    std::remove("/tmp/tovrik.txt");
    std::remove("/tmp/tovrik0.txt");
    int fd = open("/tmp/filler", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    static char block[65536];
    for (std::size_t size = sizeof block; size > 0; size /= 2)
        while (write(fd, block, size) > 0) {
        }
    close(fd);
}

// The menu program: prints the tag in $FAKE_DIR/tag on its error stream, as
// the real ones do, and exits 0 (a choice was made).
std::string menuBody() {
    return "[ \"$1\" = --version ] && exit 0\n"
           "[ -f \"$FAKE_DIR/tag\" ] && cat \"$FAKE_DIR/tag\" >&2\nexit 0";
}

void setTag(FakeTools& aTools, char const* aTag) {
    if (aTag)
        tovriktest::writeFile(aTools.path("tag"), aTag);
    else
        std::remove(aTools.path("tag").c_str());
}

void install(FakeTools& aTools, MenuCase const& aCase) {
    if (aCase.form == Form::window) {
        fakes::install(aTools, std::string(aCase.program) == "dialog"
                                   ? fakes::InputRoute::dialogWindow
                                   : fakes::InputRoute::whiptailWindow);
        tovriktest::writeFile(aTools.path("keys"), "");
    } else {
        aTools.activate();
        if (aCase.form == Form::graphic) fakes::setDisplay();
        tovrik_allowCursesDialogs = 1;
    }
    aTools.add(aCase.program, menuBody());
}

// One menu box; in the terminal form from a child on a pseudo-terminal,
// which the library then takes for its terminal.
int menu(MenuCase const& aCase) {
    if (aCase.form != Form::terminal)
        return fakes::call({"T", "M", "yesnocancel", nullptr, 1}).result;
    Pty pty([] {
        isTerminalRunning();
        return std::to_string(tovrik_messageBox("T", "M", "yesnocancel", nullptr, 1));
    });
    std::string answer = pty.finish();
    return answer.size() == 1 ? answer[0] - '0' : -1;
}

class DialogStyleMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(DialogStyleMenu, OnlyAChosenTagAnswers) {
    FakeTools tools;
    install(tools, GetParam());
    struct {
        char const* tag;
        int expected;
    } const answers[] = {{"Yes", 1},   {"No", 2}, {nullptr, 0}, {"", 0},
                         {"Maybe", 0}, {"2", 0},  {"No\n", 2}};
    for (auto const& a : answers) {
        setTag(tools, a.tag);
        EXPECT_EQ(menu(GetParam()), a.expected) << (a.tag ? a.tag : "<no tag>");
    }
}

// The real case of a lost tag: /tmp is full, so the program's choice never
// reaches the file, while the program itself ended well.
TEST_P(DialogStyleMenu, AFullTmpLosesTheChoiceAndAnswersNothing) {
    if (!smallPrivateTmp()) GTEST_SKIP() << "no private /tmp possible";
    auto tools = std::make_unique<FakeTools>();
    install(*tools, GetParam());
    setTag(*tools, "No");
    ASSERT_EQ(menu(GetParam()), 2) << "the fakes do not answer, so the test shows nothing";
    fillTmp();
    EXPECT_EQ(menu(GetParam()), 0);
    std::remove("/tmp/filler");
    EXPECT_EQ(menu(GetParam()), 2);
}

MenuCase const kMenus[] = {
    {"gdialog", "gdialog", Form::graphic},
    {"xdialog", "Xdialog", Form::graphic},
    {"dialogInTerminal", "dialog", Form::terminal},
    {"whiptailInTerminal", "whiptail", Form::terminal},
    {"dialogInWindow", "dialog", Form::window},
    {"whiptailInWindow", "whiptail", Form::window},
};

INSTANTIATE_TEST_SUITE_P(Programs, DialogStyleMenu, ::testing::ValuesIn(kMenus),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// The real curses dialog and whiptail in the calling terminal, typed on a
// pseudo-terminal.  Skipped where the program is not installed.
char const kPrompt[] = "Your name please";

struct TypedCursesCase {
    char const* label;
    char const* program;
    char const* defaultInput;
    char const* keys;
    char const* expected;
    char const* hidden; // typed text that must not reach the screen
};

void PrintTo(TypedCursesCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class InputBoxCurses : public ::testing::TestWithParam<TypedCursesCase> {};

TEST_P(InputBoxCurses, TypedInTheTerminal) {
    auto const& c = GetParam();
    std::string real = std::string("/usr/bin/") + c.program;
    if (access(real.c_str(), X_OK) != 0) GTEST_SKIP() << real << " is not installed";
    FakeTools tools;
    tools.activate();
    tools.link(c.program, real);
    setenv("TERM", "xterm", 1);
    char const* defaultInput = c.defaultInput;
    Pty pty([defaultInput] {
        tovrik_allowCursesDialogs = 1;
        gWarningShown = 1;
        char const* result = tovrik_inputBox("Curses", kPrompt, defaultInput);
        return std::string(result ? result : "<NULL>");
    });
    ASSERT_TRUE(pty.expect(kPrompt)) << pty.screen();
    pty.send(c.keys);
    EXPECT_EQ(pty.finish(), c.expected);
    if (*c.hidden) {
        EXPECT_EQ(pty.screen().find(c.hidden), std::string::npos);
    }
}

TypedCursesCase const kTypedCurses[] = {
    {"dialogAppendsToTheDefault", "dialog", "abc", "  d*\r", "abc  d*", ""},
    {"dialogPassword", "dialog", nullptr, "pw\\1 x\r", "pw\\1 x", "pw\\1"},
    {"dialogEscapeCancels", "dialog", "abc", "\x1b\x1b", "<NULL>", ""},
    {"whiptailText", "whiptail", "", " a  b\\n\r", " a  b\\n", ""},
    {"whiptailPassword", "whiptail", nullptr, "se cret\r", "se cret", "se cret"},
};

INSTANTIATE_TEST_SUITE_P(Programs, InputBoxCurses, ::testing::ValuesIn(kTypedCurses),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

} // namespace

// The probes.
namespace probecases {

INSTANTIATE_TEST_SUITE_P(DialogStyle, PlainProbe,
                         ::testing::Values(kPlainProbes[3], kPlainProbes[4]), plainName);

} // namespace probecases
