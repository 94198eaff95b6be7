// The dialog-style programs (gdialog, Xdialog, the curses dialog, whiptail), in
// every dialog: the exact commands and how the answers are read.
#include "color_chooser_cases.h"
#include "file_dialogs_cases.h"
#include "input_box_cases.h"
#include "message_box_cases.h"

#include <gtest/gtest.h>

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

// A HOME that could break out of the quotes is not written into the command;
// an unset one leaves the root folder.
TEST(FileDialogStartPath, UnsafeHomeGivesTheWorkingFolder) {
    FakeTools tools;
    fakes::install(tools, Backend::dialogWindow);
    setenv("HOME", "/home/$(touch x)", 1);
    EXPECT_EQ(fakes::commandOf([] { tovrik_selectFolderDialog(nullptr, nullptr); }),
              kXterm + "(dialog " + kBacktitle + R"(--dselect "./" 0 60  >/dev/tty) )" +
                  kWindowTail);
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
