// The tkinter scripts of python3 and python2, in every dialog: the exact
// commands and how the answers are read.
#include "color_chooser_cases.h"
#include "file_dialogs_cases.h"
#include "input_box_cases.h"
#include "message_box_cases.h"
#include "probe_cases.h"

#include <gtest/gtest.h>

// The message box.
namespace mbcases {

// Checks Python command lines and the reading of their replies by feeding tables to parameterised
// suites, grouped by dialog in namespaces, so a new case is usually one more row. A row names the
// tool or backend, then the dialog's arguments, then the exact text expected, where even one
// changed blank fails. The probe tests at the end run fake interpreters instead, two of them
// inside a pseudo-terminal child, where display and verbosity can be changed without touching the
// parent. Message box rows give title, message, dialog type, icon and default button in that
// order.
std::vector<CommandCase> const kMessageBoxCommands = {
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
};

// The rows above fix how the default button is named. For yesnocancel 1 gives YES, 2 NO and 0
// CANCEL, while 5 matches none and drops the argument; for yesno and okcancel 0 gives the refusing
// button, and the values 1 and 3 tried here the accepting one. A null or unknown icon becomes
// 'info'. Null and empty texts are left out, which can leave a trailing comma that Python accepts.
INSTANTIATE_TEST_SUITE_P(Tkinter, MessageBoxCommand, testing::ValuesIn(kMessageBoxCommands),
                         caseName);

} // namespace mbcases

// The input box: a password box (NULL default), an empty and a non-empty default.
namespace ibcases {

// The default decides the last argument: NULL gives show='*', "D" gives initialvalue='D', and an
// empty string adds nothing. Title and prompt vanish when null or empty, and a newline in the
// prompt becomes Python's two-character escape, so "a\nb" arrives as prompt='a\nb' on a single
// source line.
CommandCase const kInputBoxCommands[] = {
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
};

INSTANTIATE_TEST_SUITE_P(Tkinter, InputBoxCommand, testing::ValuesIn(kInputBoxCommands), caseName);

} // namespace ibcases

// The save, open (one and many) and folder dialogs, with and without title, with
// relative, absolute and empty proposed paths and with the filter variants.
namespace fdcases {

// Rows give the kind, title, proposed path, patterns, their count and the description.
// "/tmp/a.txt" splits into initialdir='/tmp' and initialfile='a.txt', "/tmp/" yields only the
// folder and "a.txt" only the file, but a folder dialog takes "/srv" whole. The comma in ('*.c',)
// matters: without it Python would see a plain string, not a tuple. A null description becomes ''.
// The python2 save prints its result only if it is not a tuple.
CommandCase const kFileDialogCommands[] = {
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
    {"python3BeforeXdialogOpen",
     Backend::xdialogAndPython3,
     Kind::open,
     kNull,
     kNull,
     {},
     0,
     kNull,
     kPython3 + "lFiles=filedialog.askopenfilename(" + kPrintList3},
};

INSTANTIATE_TEST_SUITE_P(Tkinter, FileDialogCommand, testing::ValuesIn(kFileDialogCommands),
                         caseName);

} // namespace fdcases

// The color chooser.
namespace cccases {

// A hex default wins over the bytes and keeps its letter case, as "#00FF7f" shows. Without one the
// bytes are written as two lower-case digits each: 245, 202, 32 become #f5ca20. A null or empty
// title is dropped along with its comma.
CommandCase const kColorChooserCommands[] = {
    {"python3", Backend::python3, "T", kNull, kYellow, python3("color='#f5ca20',title='T'")},
    {"python3NoTitle", Backend::python3, kNull, "#00FF7f", kYellow, python3("color='#00FF7f'")},
    {"python2", Backend::python2, "T", kNull, kSmall, python2("color='#010203',title='T'")},
    {"python2NoTitle", Backend::python2, "", kNull, kSmall, python2("color='#010203'")},
};

INSTANTIATE_TEST_SUITE_P(Tkinter, ColorChooserCommand, testing::ValuesIn(kColorChooserCommands),
                         caseName);

} // namespace cccases

// The color chooser's answer: the text, the bytes, and NULL with the caller's
// bytes untouched for anything that is no color.
namespace cccases {

// Rows give the printed line, then the text and bytes expected back. In "#00ff7f" the pairs 00, ff
// and 7f read as 0, 255 and 127.
AnswerCase const kColorChooserAnswers[] = {
    {"python3Hex", Route::python3, "#00ff7f", "#00ff7f", {0, 255, 127}},
    {"python3Cancelled", Route::python3, std::nullopt, nullptr, kBefore},
};

INSTANTIATE_TEST_SUITE_P(Tkinter, ColorChooserAnswer, testing::ValuesIn(kColorChooserAnswers),
                         labelOf<AnswerCase>);

} // namespace cccases

// Tools that fail print nothing on standard output: no color.
namespace cccases {

// The last field is the tool's name followed by the shell lines it runs. The traceback goes to
// standard error, so standard output stays empty and must not be taken for a color.
FailureCase const kColorChooserFailures[] = {
    {"python3Traceback", Route::python3,
     "python3 echo 'Traceback (most recent call last):' >&2; exit 1"},
};

INSTANTIATE_TEST_SUITE_P(Tkinter, ColorChooserFailure, testing::ValuesIn(kColorChooserFailures),
                         labelOf<FailureCase>);

} // namespace cccases

// The probes.
namespace probecases {

// Walks through no interpreter, one lacking the module and one having it. Each round gets its own
// tools and its own child, so an answer remembered in one round cannot leak into the next.
TEST(ProbesInChild, Tkinter3) {
    for (Py state : {Py::absent, Py::withoutModule, Py::withModule}) {
        FakeTools own;
        own.activate();
        // The fake stands in for the result of the probe script: it prints 0 where the import
        // would fail and nothing where it would succeed. Silence therefore means the module is
        // there.
        if (state != Py::absent)
            own.add("python3", "record \"$@\"\n" +
                                   std::string(state == Py::withoutModule ? "echo 0" : "exit 0"));
        int const expected = state == Py::withModule;
        Pty pty([] {
            tovrik_verbose = 1;
            // Asked before DISPLAY is set, this must give 0 without fixing that answer for the
            // later call.
            std::string first = std::to_string(tkinter3Usable());
            setenv("DISPLAY", ":0", 1);
            return first + std::to_string(tkinter3Usable());
        });
        // The two answers are joined, so "01" is expected with the module and "00" in the other
        // two states.
        EXPECT_EQ(pty.finish(), "0" + std::to_string(expected));
        // The terminal turns the newline into a carriage return and newline, hence the \r\n in the
        // searched text.
        EXPECT_NE(pty.screen().find("lTkinter3Present " + std::to_string(expected) + "\r\n"),
                  std::string::npos)
            << pty.screen();
        // Without a fake there are no recorded arguments to compare.
        if (state != Py::absent) {
            EXPECT_EQ(own.args("python3"),
                      "-S\n-c\ntry:\n\timport tkinter;\nexcept:\n\tprint(0);\n");
        }
    }
}

// Same three states for python2, but asked only once, with the display already set. The script
// differs too: the module is spelled Tkinter and print is a statement.
TEST(ProbesInChild, Tkinter2) {
    for (Py state : {Py::absent, Py::withoutModule, Py::withModule}) {
        FakeTools own;
        own.activate();
        if (state != Py::absent)
            own.add("python2", "record \"$@\"\n" +
                                   std::string(state == Py::withoutModule ? "echo 0" : "exit 0"));
        int const expected = state == Py::withModule;
        Pty pty([] {
            setenv("DISPLAY", ":0", 1);
            tovrik_verbose = 1;
            return std::to_string(tkinter2Usable());
        });
        EXPECT_EQ(pty.finish(), std::to_string(expected));
        // The blank before the line end belongs to the logged text and has to stay in the
        // comparison.
        EXPECT_NE(pty.screen().find("lTkinter2Present " + std::to_string(expected) +
                                    " graphicMode 1 \r\n"),
                  std::string::npos)
            << pty.screen();
        if (state != Py::absent) {
            EXPECT_EQ(own.args("python2"),
                      "-S\n-c\ntry:\n\timport Tkinter;\nexcept:\n\tprint 0;\n");
        }
    }
}

// Both interpreters are found once and then reused, by the D-Bus probe as well as by a repeated
// tkinter probe. The fakes print nothing, so their modules count as present.
TEST_F(Probes, InterpreterPresenceIsShared) {
    tools.add("python3", "exit 0");
    tools.add("python2", "exit 0");
    setenv("DISPLAY", ":0", 1);
    Lines lines = searched([] {
        EXPECT_EQ(tkinter3Usable(), 1);
        EXPECT_EQ(tkinter2Usable(), 1);
        EXPECT_EQ(pythonDbusUsable(), 1);
        EXPECT_EQ(tkinter3Usable(), 1);
    });
    // Four probe calls may cause only these two searches, in this order.
    EXPECT_EQ(lines, (Lines{"python3 1", "python2 1"}));
    EXPECT_STREQ(gPython2Name, "python2");
    EXPECT_STREQ(gPython3Name, "python3");
    // With both interpreters at hand the common name ends up as python2, while the two
    // version-specific names keep their own values.
    EXPECT_STREQ(gPythonName, "python2");
}

} // namespace probecases
