// The exact command each file dialog backend runs, for the save, open (one
// and many) and folder dialogs, with and without title, with relative,
// absolute and empty proposed paths and with the filter variants.
#include "fake_programs.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Backend = fakes::FileRoute;
using tovriktest::FakeTools;

using fakes::Kind;

// Carries the type char const*, so a null can stand among the patterns as well as in the title,
// path and description fields. Null and "" are kept as separate inputs because a backend has to
// cope with both.
char const* const kNull = nullptr;

// One dialog call with the backend it runs against and the full command expected from it. The
// label doubles as the test name, so it must be unique in the table and hold only characters
// GoogleTest accepts there: letters, digits and underscores.
struct CommandCase {
    char const* label;
    Backend backend;
    Kind kind;
    char const* title;
    char const* defaultPath;
    // Entries may be null. The rows expect such entries to be skipped: {kNull, "*.c"} gives
    // kdialog just "*.c", and an array of nulls gives no filter at all.
    std::vector<char const*> patterns; // the array, or none at all when empty
    // Kept apart from patterns.size() so that a row can pass a count with no array behind it, as
    // zenitySaveBare does with 3. Where patterns is not empty, the count must not exceed its size,
    // or the dialog is told of entries beyond the end of the data.
    int count;                         // filterCount as passed
    char const* description;
    std::string expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label for a failing
// parameter, in place of a dump of the struct's bytes.
void PrintTo(CommandCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

// Runs the dialog of a row but does not select its backend; that has to be installed beforehand.
// An empty vector is turned into an explicit null, since data() on an empty vector may return
// either null or some other pointer.
void call(CommandCase const& aCase) {
    fakes::callDialog(aCase.kind, aCase.title, aCase.defaultPath, aCase.count,
                      aCase.patterns.empty() ? nullptr : aCase.patterns.data(), aCase.description);
}

// The \t is a real tab by the time the shell sees it. xprop puts it before the window id, so cut
// -f 2 picks the id out: "_NET_ACTIVE_WINDOW<tab>0x3a00007" becomes 0x3a00007 and the substitution
// yields --attach=0x3a00007. For 0x, 0x0 or no output at all it yields nothing, and the dialog
// opens unattached. The leading space lets the piece follow the program name directly.
std::string const kAttach = " $(w=$(xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);"
                            "case \"$w\" in 0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)";
// Differs from kAttach only in the short sleep before xprop. The rows expect it for zenity alone;
// qarma and kdialog take kAttach.
std::string const kZenityAttach =
    " $(w=$(sleep .01;xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);"
    "case \"$w\" in 0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)";
// Comes straight after the filter built from the patterns, and is absent when the call has no
// patterns. A lone "*" still counts as a filter for zenity, so that row expects both.
std::string const kAllFiles = " --file-filter='All files | *'";
// The spaces on both sides belong to the expected text, as the commands are compared character by
// character.
std::string const kSilent = " 2>/dev/null ";
// Opens a double-quoted shell argument that stays open until the closing quote in kPrint3 or
// kPrintList3. Everything placed between them is Python source and therefore quotes its strings
// with single quotes.
std::string const kPython3 = "python3 -S -c \"import tkinter;from tkinter import filedialog;"
                             "root=tkinter.Tk();root.withdraw();";
// Python 2 falls back to ASCII when its output goes to a pipe, so without the exported encoding,
// printing a path with other characters would fail.
std::string const kPython2 = "export PYTHONIOENCODING=utf-8;python2 -S -c \"import "
                             "Tkinter,tkFileDialog;root=Tkinter.Tk();root.withdraw();";
// Closes the dialog call and then the shell quote. The line break is required, because Python does
// not allow an if statement after a semicolon on the same line. A tuple as result prints nothing.
std::string const kPrint3 = ");\nif not isinstance(res, tuple):\n\tprint(res)\n\"";
// Used for opening one file as well as many. A plain string is printed as it is; a tuple is joined
// with '|' and loses the last separator, so ('/a', '/b') grows to "/a|/b|" and prints as "/a|/b".
std::string const kPrintList3 =
    ");\nif not isinstance(lFiles, tuple):\n\tprint(lFiles)\nelse:\n\tlFilesString=''\n\t"
    "for lFile in lFiles:\n\t\tlFilesString+=str(lFile)+'|'\n\tprint(lFilesString[:-1])\n\"";
// The same steps as kPrintList3, written with the Python 2 print statement.
std::string const kPrintList2 =
    ");\nif not isinstance(lFiles, tuple):\n\tprint lFiles\nelse:\n\tlFilesString=''\n\t"
    "for lFile in lFiles:\n\t\tlFilesString+=str(lFile)+'|'\n\tprint lFilesString[:-1]\n\"";
// Opens a single-quoted bash script that kWindowTail closes. The dialog command in between can use
// double quotes but no single quote, which would end the script early.
std::string const kXterm = "xterm -fa 'DejaVu Sans Mono' -fs 10 -title tovrikon -e bash -c '";
std::string const kBacktitle =
    "--backtitle \"tab: focus | /: populate | spacebar: fill text field | ok: TEXT FIELD ONLY\" ";
// The dialog draws on /dev/tty and reports the chosen path on its error stream, which is sent to
// the scratch file. The quote after the first file name ends the script, so cat and rm run in the
// outer shell once the window is gone, and cat puts the answer on the command's own output.
std::string const kWindowTail = "2>/tmp/tovrik.txt';cat /tmp/tovrik.txt;rm /tmp/tovrik.txt";

// Must stay below the string pieces: they are built at run time in order of definition, and a row
// built earlier would join strings that do not exist yet. For tkinter, "/tmp/a.txt" becomes
// initialdir='/tmp' and initialfile='a.txt', while "/tmp/" gives only the folder and "a.txt" only
// the file. With xdialogAndPython3 the save and folder dialogs go to Xdialog, but the open dialog
// goes to python3.
CommandCase const kCases[] = {
    // kdialog: the start path from the working folder, the filter as one argument.
    {"kdialogSaveAbsolute",
     Backend::kdialog,
     Kind::save,
     "T",
     "/tmp/a.txt",
     {"*.txt", "*.md"},
     2,
     "Texts",
     R"(kdialog --getsavefilename "/tmp/a.txt" "*.txt *.md | Texts" --title "T")"},
    {"kdialogSaveRelative",
     Backend::kdialog,
     Kind::save,
     kNull,
     "a.txt",
     {},
     0,
     kNull,
     R"(kdialog --getsavefilename "$PWD"/"a.txt")"},
    {"kdialogSaveEmptyStar",
     Backend::kdialog,
     Kind::save,
     "",
     "",
     {"*"},
     1,
     "",
     R"(kdialog --getsavefilename "$PWD"/ "*")"},
    {"kdialogOpenManyAttached",
     Backend::kdialogAttach,
     Kind::openMany,
     "T",
     "docs/",
     {kNull, "*.c"},
     2,
     kNull,
     "kdialog" + kAttach +
         R"( --getopenfilename "$PWD"/"docs/" "*.c" --multiple --separate-output --title "T")"},
    {"kdialogOpenOne",
     Backend::kdialog,
     Kind::open,
     "T",
     kNull,
     {kNull, kNull},
     2,
     "D",
     R"(kdialog --getopenfilename "$PWD"/ --title "T")"},
    {"kdialogFolder",
     Backend::kdialog,
     Kind::folder,
     "T",
     "/srv",
     {},
     0,
     kNull,
     R"(kdialog --getexistingdirectory "/srv" --title "T")"},
    {"kdialogFolderAttachedRelative",
     Backend::kdialogAttach,
     Kind::folder,
     kNull,
     "docs",
     {},
     0,
     kNull,
     "kdialog" + kAttach + R"( --getexistingdirectory "$PWD"/"docs")"},

    // The zenity family: the whole proposed path, the filter block with "All files".
    {"zenitySaveAttached",
     Backend::zenityAttach,
     Kind::save,
     "T",
     "/tmp/a.txt",
     {"*.txt"},
     1,
     "Texts",
     "zenity" + kZenityAttach +
         R"( --file-selection --save --confirm-overwrite --title="T" --filename="/tmp/a.txt")"
         " --file-filter='Texts | *.txt'" +
         kAllFiles + kSilent},
    {"zenitySaveBare",
     Backend::zenity,
     Kind::save,
     kNull,
     kNull,
     {},
     3,
     kNull,
     R"(zenity --file-selection --save --confirm-overwrite --title="")" + kSilent},
    {"zenityOpenMany",
     Backend::zenity,
     Kind::openMany,
     "T",
     "",
     {"*.c", "*.h"},
     2,
     "",
     R"(zenity --file-selection --multiple --title="T" --file-filter=' *.c *.h')" + kAllFiles +
         kSilent},
    {"zenityOpenStar",
     Backend::zenity,
     Kind::open,
     "T",
     "a.txt",
     {"*"},
     1,
     kNull,
     R"(zenity --file-selection --title="T" --filename="$PWD/a.txt" --file-filter=' *')" +
         kAllFiles + kSilent},
    {"zenityFolder",
     Backend::zenity,
     Kind::folder,
     "T",
     "docs",
     {},
     0,
     kNull,
     R"(zenity --file-selection --directory --title="T" --filename="$PWD/docs")" + kSilent},
    {"zenitySaveRelativeFolder",
     Backend::zenity,
     Kind::save,
     "T",
     "sub dir/draft.txt",
     {},
     0,
     kNull,
     R"(zenity --file-selection --save --confirm-overwrite --title="T" --filename="$PWD/sub dir/draft.txt")" +
         kSilent},
    {"matedialogNeverAttached",
     Backend::matedialog,
     Kind::save,
     "T",
     kNull,
     {},
     0,
     kNull,
     R"(matedialog --file-selection --save --confirm-overwrite --title="T")" + kSilent},
    {"qarmaOpenAttached",
     Backend::qarmaAttach,
     Kind::open,
     "T",
     "/tmp/",
     {},
     0,
     kNull,
     "qarma" + kAttach + R"( --file-selection --title="T" --filename="/tmp/")" + kSilent},
    {"qarmaFolder",
     Backend::qarma,
     Kind::folder,
     kNull,
     kNull,
     {},
     0,
     kNull,
     R"(qarma --file-selection --directory --title="")" + kSilent},

    // yad never attaches; it leaves out an absent title.
    {"yadSave",
     Backend::yad,
     Kind::save,
     "T",
     "/tmp/a.txt",
     {"*.txt", kNull, "*.md"},
     3,
     "Texts",
     R"(yad --file --save --confirm-overwrite --title="T" --filename="/tmp/a.txt")"
     " --file-filter='Texts | *.txt *.md'" +
         kAllFiles + kSilent},
    {"yadOpenMany",
     Backend::yad,
     Kind::openMany,
     kNull,
     kNull,
     {},
     0,
     kNull,
     "yad --file --multiple" + kSilent},
    {"yadOpenOne",
     Backend::yad,
     Kind::open,
     "T",
     "a.txt",
     {"*.c"},
     1,
     kNull,
     R"(yad --file --title="T" --filename="$PWD/a.txt" --file-filter=' *.c')" + kAllFiles +
         kSilent},
    {"yadFolder",
     Backend::yad,
     Kind::folder,
     "T",
     "/srv",
     {},
     0,
     kNull,
     R"(yad --file --directory --title="T" --filename="/srv")" + kSilent},

    // tkinter: the proposed path split; file types only for more than a lone "*".
    {"python3Save",
     Backend::python3,
     Kind::save,
     "T",
     "/tmp/a.txt",
     {"*.txt", "*.md"},
     2,
     "Texts",
     kPython3 +
         "res=filedialog.asksaveasfilename(title='T',initialdir='/tmp',initialfile='a.txt',"
         "filetypes=(('Texts',('*.txt','*.md',)),('All files','*'))" +
         kPrint3},
    {"python3SaveStar",
     Backend::python3,
     Kind::save,
     "T",
     kNull,
     {"*"},
     1,
     "All",
     kPython3 + "res=filedialog.asksaveasfilename(title='T'," + kPrint3},
    {"python3SaveFolderOnly",
     Backend::python3,
     Kind::save,
     kNull,
     "/tmp/",
     {},
     0,
     kNull,
     kPython3 + "res=filedialog.asksaveasfilename(initialdir='/tmp'," + kPrint3},
    {"python3OpenManyRelative",
     Backend::python3,
     Kind::openMany,
     kNull,
     "a.txt",
     {"*.c"},
     1,
     kNull,
     kPython3 +
         "lFiles=filedialog.askopenfilename(multiple=1,initialfile='a.txt',"
         "filetypes=(('',('*.c',)),('All files','*'))" +
         kPrintList3},
    {"python3OpenOne",
     Backend::python3,
     Kind::open,
     "T",
     kNull,
     {kNull},
     1,
     kNull,
     kPython3 + "lFiles=filedialog.askopenfilename(title='T'," + kPrintList3},
    {"python3Folder",
     Backend::python3,
     Kind::folder,
     "T",
     "/srv",
     {},
     0,
     kNull,
     kPython3 + "res=filedialog.askdirectory(title='T',initialdir='/srv'" + kPrint3},
    {"python3FolderBare",
     Backend::python3,
     Kind::folder,
     kNull,
     kNull,
     {},
     0,
     kNull,
     kPython3 + "res=filedialog.askdirectory(" + kPrint3},
    {"python2Save",
     Backend::python2,
     Kind::save,
     "T",
     kNull,
     {"*.txt", "*.md"},
     2,
     kNull,
     kPython2 +
         "res=tkFileDialog.asksaveasfilename(title='T',filetypes=(('',('*.txt','*.md',)),"
         "('All files','*'))" +
         ");\nif not isinstance(res, tuple):\n\tprint res \n\""},
    {"python2OpenOne",
     Backend::python2,
     Kind::open,
     kNull,
     "/tmp/a.txt",
     {},
     0,
     kNull,
     kPython2 + "lFiles=tkFileDialog.askopenfilename(initialdir='/tmp',initialfile='a.txt'," +
         kPrintList2},
    {"python2OpenMany",
     Backend::python2,
     Kind::openMany,
     "T",
     kNull,
     {},
     0,
     kNull,
     kPython2 + "lFiles=tkFileDialog.askopenfilename(multiple=1,title='T'," + kPrintList2},
    {"python2Folder",
     Backend::python2,
     Kind::folder,
     "T",
     "/srv",
     {},
     0,
     kNull,
     kPython2 + "print tkFileDialog.askdirectory(title='T',initialdir='/srv')\""},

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
    {"python3BeforeXdialogOpen",
     Backend::xdialogAndPython3,
     Kind::open,
     kNull,
     kNull,
     {},
     0,
     kNull,
     kPython3 + "lFiles=filedialog.askopenfilename(" + kPrintList3},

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

class FileDialogCommand : public ::testing::TestWithParam<CommandCase> {};

// The backend is installed before the call, since the command depends on which programs are found.
// The lambda needs no capture because GetParam() is static.
TEST_P(FileDialogCommand, IsExact) {
    FakeTools tools;
    fakes::install(tools, GetParam().backend);
    EXPECT_EQ(fakes::commandOf([] { call(GetParam()); }), GetParam().expected);
}

// Without this generator GoogleTest would number the cases; with it a row can be picked by name,
// as in Backends/FileDialogCommand.IsExact/yadSave.
std::string caseName(::testing::TestParamInfo<CommandCase> const& aInfo) {
    return aInfo.param.label;
}

INSTANTIATE_TEST_SUITE_P(Backends, FileDialogCommand, ::testing::ValuesIn(kCases), caseName);

// tovrik_silent off keeps the error streams of the zenity family and yad.
TEST(FileDialogCommandNoisy, ZenityAndYadKeepTheirErrorStream) {
    FakeTools tools;
    fakes::install(tools, Backend::yad);
    // The table rows for these programs end in kSilent and so rely on a non-zero value here. With
    // 0 the whole piece disappears, including its trailing space.
    tovrik_silent = 0;
    EXPECT_EQ(fakes::commandOf([] { tovrik_selectFolderDialog("T", nullptr); }),
              R"(yad --file --directory --title="T")");
    // The null title leaves out --title for yad, and the relative "a" is still placed under $PWD.
    EXPECT_EQ(fakes::commandOf([] { tovrik_saveFileDialog(nullptr, "a", 0, nullptr, nullptr); }),
              R"(yad --file --save --confirm-overwrite --filename="$PWD/a")");
}

TEST(FileDialogCommandNoisy, Zenity) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    tovrik_silent = 0;
    // The final 1 asks for several files and is what produces --multiple.
    EXPECT_EQ(fakes::commandOf([] { tovrik_openFileDialog("T", nullptr, 0, nullptr, nullptr, 1); }),
              R"(zenity --file-selection --multiple --title="T")");
}

// In this terminal the curses dialog joins its error stream and starts in
// the working folder.
struct TerminalCase {
    // Holds only what varies in a terminal; the title is fixed to "T" and no filter is passed.
    char const* label;
    Kind kind;
    char const* defaultPath;
    std::string expected;
};

void PrintTo(TerminalCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class FileDialogInTerminal : public ::testing::TestWithParam<TerminalCase> {};

// With no window in between, the answer needs no scratch file: 2>&1 moves it from the error stream
// to the command's output. The clear afterwards writes to /dev/tty, so its control codes do not
// mix with the path. Like the pieces above, this must be defined before the table that uses it.
std::string const kHereTail = " 0 60  >/dev/tty) 2>&1 ; clear >/dev/tty";

// Null and "" both lead to "./" here, where the window form starts from HOME. A folder gains a
// closing slash, so "docs" becomes "docs/", while a file name gets "./" in front.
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
    // The installed backend is the same as in the dialogWindow rows; the terminal on standard
    // output is what makes the expected command drop xterm.
    fakes::pretendTerminalOnStdout();
    fakes::install(tools, Backend::dialogWindow);
    // The label and the expected text stay blank because call() reads neither.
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
    // Double quotes do not keep the shell from expanding $(...), so this value copied into the
    // command would run touch. The last argument, 1, makes setenv replace a HOME that is already
    // set.
    setenv("HOME", "/home/$(touch x)", 1);
    EXPECT_EQ(fakes::commandOf([] { tovrik_selectFolderDialog(nullptr, nullptr); }),
              kXterm + "(dialog " + kBacktitle + R"(--dselect "./" 0 60  >/dev/tty) )" +
                  kWindowTail);
    // The window rows with an empty path expect "/home/tester/"; with no HOME only the closing
    // slash is left, hence "/".
    unsetenv("HOME");
    EXPECT_EQ(
        fakes::commandOf([] { tovrik_saveFileDialog(nullptr, nullptr, 0, nullptr, nullptr); }),
        kXterm + "(dialog " + kBacktitle + R"(--fselect "/" 0 60  >/dev/tty) )" + kWindowTail);
}

} // namespace
