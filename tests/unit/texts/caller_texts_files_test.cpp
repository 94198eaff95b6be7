// Caller texts of the file dialogs and the color chooser (titles, proposed
// paths, filter descriptions) reach the choosers as written: the fakes record
// their exact arguments, the stand-in tkinter under the real python3 its
// keyword arguments.
#include "fake_programs.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Backend = fakes::FileRoute;
using fakes::Kind;
using tovriktest::FakeTools;
using tovriktest::readFile;
using tovriktest::writeFile;
using Args = std::vector<std::string>;

// Each text serves as a title, a folder name and a file name, so none may hold a "/", which would
// move the split between folder and file. None holds a quote or a control character either,
// because pythonRepr handles only backslashes. The last literal is split because "\x9f" would
// otherwise take the "e" as another hex digit.
std::string const kTexts[] = {
    "Pay $5?",
    "$$ $1 $* $! $? $# $- $0 $@",
    "C:\\Users\\bob",
    "a\\tb \\x41 \\n",
    "--help",
    "-n",
    "100%",
    "Gr\xc3\xbc\xc3\x9f"
    "e",
};

// Stand-in choosers that record their keyword arguments (as Python's repr)
// and answer nothing.
void addRecordingChoosers(FakeTools& aTools) {
    // Recording the repr lets the filetypes tuple be compared as one string. The functions accept
    // keywords only, so a positional argument would raise a TypeError instead of being recorded.
    fakes::addRecordingModule(aTools, "filedialog", "repr",
                              "def asksaveasfilename(**kw):\n    record(kw)\n    return ''\n"
                              "def askopenfilename(**kw):\n    record(kw)\n    return ''\n"
                              "def askdirectory(**kw):\n    record(kw)\n    return ''\n");
    // A pair of None is what tkinter's color chooser gives on cancel.
    fakes::addRecordingModule(aTools, "colorchooser", "repr",
                              "def askcolor(**kw):\n    record(kw)\n    return (None, None)\n");
}

// Python's repr of a str without quotes of its own kind inside.
std::string pythonRepr(std::string const& aText) {
    std::string repr = "'";
    // Python prints each backslash of a string twice: a\tb, with a real backslash, becomes
    // 'a\\tb'.
    for (char c : aText)
        repr += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return repr + "'";
}

// Compares whole arguments, so a text that was split into words or gained a character does not
// match.
bool holds(Args const& aArgs, std::string const& aArg) {
    return std::find(aArgs.begin(), aArgs.end(), aArg) != aArgs.end();
}

// The argument right after aOption, or "" when there is none.
std::string after(Args const& aArgs, std::string const& aOption) {
    // The first match counts. In the python3 records the string values carry quotes, so a text
    // can't be mistaken for a bare keyword name.
    auto at = std::find(aArgs.begin(), aArgs.end(), aOption);
    return at == aArgs.end() || at + 1 == aArgs.end() ? "" : *(at + 1);
}

class FileDialogText : public ::testing::TestWithParam<std::tuple<Backend, Kind, std::string>> {};

TEST_P(FileDialogText, ReachesTheChooserAsWritten) {
    auto const& [backend, kind, text] = GetParam();
    FakeTools tools;
    fakes::install(tools, backend);
    if (backend == Backend::python3) addRecordingChoosers(tools);
    std::string const folder = "/home/tester/" + text;
    // For "-n" the file kinds get /home/tester/-n/-n.txt and the folder kind gets /home/tester/-n.
    std::string const path = kind == Kind::folder ? folder : folder + "/" + text + ".txt";
    char const* const patterns[] = {"*.txt"};
    fakes::callDialog(kind, text.c_str(), path.c_str(), 1, patterns, text.c_str());
    // Compared with the result of holds, this also checks that a folder dialog passes no filter at
    // all.
    bool const filtered = kind != Kind::folder;
    switch (backend) {
    case Backend::kdialog: {
        Args args = tools.argv("kdialog");
        EXPECT_EQ(after(args, "--title"), text);
        EXPECT_TRUE(holds(args, path));
        // Pattern first, description second; zenity and yad take them the other way round.
        EXPECT_EQ(holds(args, "*.txt | " + text), filtered);
        break;
    }
    case Backend::zenity:
    case Backend::yad: {
        Args args = tools.argv(backend == Backend::zenity ? "zenity" : "yad");
        EXPECT_TRUE(holds(args, "--title=" + text));
        EXPECT_TRUE(holds(args, "--filename=" + path));
        EXPECT_EQ(holds(args, "--file-filter=" + text + " | *.txt"), filtered);
        break;
    }
    case Backend::python3: {
        Args kw = fakes::recorded(tools, "tk.kw");
        EXPECT_EQ(after(kw, "title"), pythonRepr(text));
        // Holds for every kind: a folder dialog starts in the whole path, a file dialog in the
        // part before the last "/".
        EXPECT_EQ(after(kw, "initialdir"), pythonRepr(folder));
        if (filtered) {
            EXPECT_EQ(after(kw, "initialfile"), pythonRepr(text + ".txt"));
            // The repr of nested tuples, including the comma of the one-element tuple: "100%"
            // gives (('100%', ('*.txt',)), ('All files', '*')).
            EXPECT_EQ(after(kw, "filetypes"),
                      "((" + pythonRepr(text) + ", ('*.txt',)), ('All files', '*'))");
        }
        break;
    }
    case Backend::xdialog:
    case Backend::dialogWindow: {
        Args args = tools.argv(backend == Backend::xdialog ? "Xdialog" : "dialog");
        // Only the title needs the trailing blank: the path starts with "/home/tester/", so it can
        // never equal an option word.
        std::string const shown =
            backend == Backend::dialogWindow && (text == "--help" || text == "--version")
                ? text + " "
                : text;
        EXPECT_EQ(after(args, "--title"), shown);
        std::string const box = kind == Kind::folder ? "--dselect" : "--fselect";
        // A folder is expected with a closing "/", as in /home/tester/-n/.
        EXPECT_EQ(after(args, box), kind == Kind::folder ? path + "/" : path);
        break;
    }
    default:
        FAIL() << "no expectation for " << fakes::name(backend);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choosers, FileDialogText,
    ::testing::Combine(::testing::Values(Backend::kdialog, Backend::zenity, Backend::yad,
                                         Backend::python3, Backend::xdialog, Backend::dialogWindow),
                       ::testing::Values(Kind::save, Kind::open, Kind::folder),
                       ::testing::ValuesIn(kTexts)),
    [](auto const& aInfo) {
        // The texts can't be part of a test name, which allows only letters, digits and
        // underscores. Combine varies its last generator fastest, so the remainder is the text's
        // position: zenity, open and text 4 have index 1*24 + 1*8 + 4 = 36, and 36 % 8 = 4. The
        // texts must therefore stay last in Combine.
        return std::string(fakes::name(std::get<0>(aInfo.param))) + "_" +
               fakes::kindName(std::get<1>(aInfo.param)) + "_" +
               std::to_string(aInfo.index % std::size(kTexts));
    });

// The color chooser's title.
class ColorChooserText
    : public ::testing::TestWithParam<std::tuple<fakes::InputRoute, std::string>> {};

TEST_P(ColorChooserText, TitleReachesTheChooserAsWritten) {
    auto const& [backend, text] = GetParam();
    FakeTools tools;
    fakes::installColorRoute(tools, backend);
    if (backend == fakes::InputRoute::python3) addRecordingChoosers(tools);
    unsigned char rgb[3] = {0, 0, 0};
    // The same color as "#010203", so the two starting values agree. The result is not checked,
    // only the arguments.
    unsigned char const start[3] = {1, 2, 3};
    tovrik_colorChooser(text.c_str(), "#010203", start, rgb);
    switch (backend) {
    case fakes::InputRoute::kdialog:
        EXPECT_EQ(after(tools.argv("kdialog"), "--title"), text);
        break;
    case fakes::InputRoute::zenity:
        EXPECT_TRUE(holds(tools.argv("zenity"), "--title=" + text));
        break;
    case fakes::InputRoute::yad:
        EXPECT_TRUE(holds(tools.argv("yad"), "--title=" + text));
        break;
    case fakes::InputRoute::xdialog:
        // Here the text is expected right after --colorsel, not after --title.
        EXPECT_EQ(after(tools.argv("Xdialog"), "--colorsel"), text);
        break;
    case fakes::InputRoute::python3:
        EXPECT_EQ(after(fakes::recorded(tools, "tk.kw"), "title"), pythonRepr(text));
        break;
    default:
        FAIL();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choosers, ColorChooserText,
    ::testing::Combine(::testing::Values(fakes::InputRoute::kdialog, fakes::InputRoute::zenity,
                                         fakes::InputRoute::yad, fakes::InputRoute::xdialog,
                                         fakes::InputRoute::python3),
                       ::testing::ValuesIn(kTexts)),
    [](auto const& aInfo) {
        // As above, with the texts last: index 13 is zenity with text 5.
        return std::string(fakes::name(std::get<0>(aInfo.param))) + "_" +
               std::to_string(aInfo.index % std::size(kTexts));
    });

} // namespace
