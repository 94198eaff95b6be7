// The macOS routes of the file dialogs (uname reports Darwin here): the
// AppleScript choosers before and after 10.9 with their type list, the
// answers they print, and the Python 2 script with its macOS additions.
#include "fake_programs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace {

using fakes::show;
using tovriktest::FakeTools;

char const* const kNull = nullptr;

using fakes::Kind;

// A null or empty title gives no prompt clause. Patterns may hold a null entry, which still counts
// towards the number passed to the dialog.
struct AppleScriptCase {
    char const* label;
    char const* macosVersion;
    Kind kind;
    char const* title;
    char const* defaultPath;
    std::vector<char const*> patterns;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Without it a failing row would be printed as raw bytes.
void PrintTo(AppleScriptCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

// osascript answers the version probe and otherwise prints $FAKE_DIR/answer.
void installOsascript(FakeTools& aTools, char const* aVersion) {
    aTools.activate();
    // The probe branch exits before the recording part, so asking for the version leaves no trace
    // in the calls file; the query test relies on that. The version is pasted unquoted into the
    // shell script and so must be a plain word.
    aTools.add("osascript", std::string("case \"$*\" in *'system version'*) echo ") + aVersion +
                                "; exit 0;; esac\n" + fakes::answeringBytes("osascript"));
}

void call(Kind aKind, char const* aTitle, char const* aDefaultPath,
          std::vector<char const*> const& aPatterns) {
    // An empty list is passed as a null pointer with count 0, because data() of an empty vector
    // has no specified value.
    fakes::callDialog(aKind, aTitle, aDefaultPath, static_cast<int>(aPatterns.size()),
                      aPatterns.empty() ? nullptr : aPatterns.data(), "Some");
}

// Error -128 is AppleScript's "user cancelled". Catching it ends the try block quietly, so a
// cancel leaves an empty answer.
std::string const kEnd = "-e 'on error number -128' -e 'end try'";
// Starts inside the quoted 'set mylist to choose file' argument and closes it. The first path is
// taken alone and the loop starts at item 2, so three files give a|b|c and a single file gets no
// separator. The double space after "with" belongs to the expected text.
std::string const kMany =
    "multiple selections allowed true ' -e 'set mystring to POSIX path of item 1 of mylist' -e "
    "'repeat with  i from 2 to the count of mylist' -e 'set mystring to mystring & \"|\"' -e 'set "
    "mystring to mystring & POSIX path of item i of mylist' -e 'end repeat' -e 'mystring' ";

// The tell block appears for 10.8 and is gone at 10.9; 14.1 shows that the major number counts,
// since its minor number is below 9. Saving uses Finder in that block, the other dialogs System
// Events. Saving splits "/tmp/a.txt" into location "/tmp" and name "a.txt", opening keeps only
// "/tmp", and the folder dialog takes "/srv/x" whole. A bare "a.txt" therefore adds nothing when
// opening. Saving ignores its patterns.
AppleScriptCase const kCases[] = {
    {"saveSplitPath",
     "14.1",
     Kind::save,
     "T",
     "/tmp/a.txt",
     {"*.txt"},
     R"(osascript  -e 'try' -e 'POSIX path of ( choose file name with prompt "T" )"
     R"(default location "/tmp" default name "a.txt" )' )" +
         kEnd},
    {"saveRelativeName",
     "10.9",
     Kind::save,
     kNull,
     "doc.txt",
     {},
     R"(osascript  -e 'try' -e 'POSIX path of ( choose file name default name "doc.txt" )' )" +
         kEnd},
    {"saveBeforeMavericks",
     "10.8",
     Kind::save,
     "",
     kNull,
     {},
     R"(osascript  -e 'tell application "Finder"' -e 'Activate' -e 'try' -e 'POSIX path of )"
     R"(( choose file name )' )" +
         kEnd + " -e 'end tell'"},
    {"openTypes",
     "14.1",
     Kind::open,
     "T",
     "/tmp/a.txt",
     {"*.txt", "*.md"},
     R"(osascript  -e 'try' -e 'POSIX path of ( choose file with prompt "T" default location )"
     R"("/tmp" of type {"txt","md"} )' )" +
         kEnd},
    // Patterns too short to name a type are left out of the list.
    {"openManyShortPatterns",
     "14.1",
     Kind::openMany,
     kNull,
     "a.txt",
     {"*", "*.", kNull, "*.c"},
     "osascript  -e 'try' -e 'set mylist to choose file of type {\"c\"} " + kMany + kEnd},
    {"openOnlyShortPatterns",
     "14.1",
     Kind::open,
     kNull,
     kNull,
     {"*", "*."},
     "osascript  -e 'try' -e 'POSIX path of ( choose file )' " + kEnd},
    {"openBeforeMavericks",
     "10.8",
     Kind::openMany,
     "T",
     kNull,
     {},
     R"(osascript  -e 'tell application "System Events"' -e 'Activate' -e 'try' -e 'set mylist )"
     R"(to choose file with prompt "T" )" +
         kMany + kEnd + " -e 'end tell'"},
    {"folderWhole",
     "14.1",
     Kind::folder,
     "T",
     "/srv/x",
     {},
     R"(osascript  -e 'try' -e 'POSIX path of ( choose folder with prompt "T" default )"
     R"(location "/srv/x" )' )" +
         kEnd},
    {"folderBeforeMavericks",
     "10.8",
     Kind::folder,
     kNull,
     kNull,
     {},
     R"(osascript  -e 'tell application "System Events"' -e 'Activate' -e 'try' -e 'POSIX path )"
     R"(of ( choose folder )' )" +
         kEnd + " -e 'end tell'"},
};

class FileDialogAppleScript : public ::testing::TestWithParam<AppleScriptCase> {};

TEST_P(FileDialogAppleScript, IsExact) {
    FakeTools tools;
    installOsascript(tools, GetParam().macosVersion);
    AppleScriptCase const& c = GetParam();
    // Only the command is compared here; the dialog's own result is dropped.
    EXPECT_EQ(fakes::commandOf([&] { call(c.kind, c.title, c.defaultPath, c.patterns); }),
              c.expected);
}

// The labels become test names, so each has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Versions, FileDialogAppleScript, ::testing::ValuesIn(kCases),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// The multiple form joins the POSIX paths itself; a cancel prints nothing.
TEST(FileDialogAppleScriptAnswer, PathsComeBackChecked) {
    FakeTools tools;
    installOsascript(tools, "14.1");
    std::string const folder = tools.path("files");
    mkdir(folder.c_str(), 0700);
    tovriktest::writeFile(folder + "/a.txt", "x");
    tovriktest::writeFile(folder + "/b.txt", "x");

    // The middle path does not exist and is dropped, and the two others are joined again without
    // the final newline.
    fakes::answer(tools, folder + "/a.txt|" + folder + "/gone|" + folder + "/b.txt\n");
    EXPECT_EQ(show(tovrik_openFileDialog("T", nullptr, 0, nullptr, nullptr, 1)),
              folder + "/a.txt|" + folder + "/b.txt");
    // choose folder gives a POSIX path with a slash at its end.
    fakes::answer(tools, folder + "/\n");
    EXPECT_EQ(show(tovrik_selectFolderDialog("T", nullptr)), folder + "/");
    // new.txt is never created, yet its path comes back: a save may name a file that does not
    // exist yet.
    fakes::answer(tools, folder + "/new.txt\n");
    EXPECT_EQ(show(tovrik_saveFileDialog("T", nullptr, 0, nullptr, nullptr)), folder + "/new.txt");
    fakes::answer(tools, "");
    EXPECT_EQ(show(tovrik_saveFileDialog("T", nullptr, 0, nullptr, nullptr)), "<NULL>");
}

// A query asks the version, so that a later call runs its dialog only.
TEST(FileDialogAppleScriptQuery, AsksTheVersionOnly) {
    FakeTools tools;
    installOsascript(tools, "14.1");
    // On char const* this compares the pointers themselves, not text.
    EXPECT_EQ(tovrik_openFileDialog("tovrik_query", nullptr, 0, nullptr, nullptr, 1),
              fakes::kMarker);
    EXPECT_STREQ(tovrik_getGlobalChar("tovrik_response"), "applescript");
    EXPECT_FALSE(tovriktest::exists(tools.path("calls")));
    std::string printed =
        tovriktest::printedVerbosely([] { tovrik_selectFolderDialog("T", nullptr); });
    // rfind with position 0 tests for a prefix: the dialog's command has to be the first thing
    // printed, with no version probe ahead of it.
    EXPECT_EQ(printed.rfind("lDialogString: ", 0), 0u) << printed;
    EXPECT_EQ(tovriktest::readFile(tools.path("calls")), "osascript\n");
}

TEST(FileDialogPython2, BringsTheWindowForward) {
    FakeTools tools;
    tools.activate();
    // The script exits silently unless its arguments mention tkFileDialog, so earlier probes
    // succeed without being recorded. No osascript is added in this test, which leaves the Python
    // 2 route to be chosen.
    tools.add("python2", "case \"$*\" in *tkFileDialog*) ;; *) exit 0;; esac\n" +
                             fakes::answeringBytes("python2"));
    // The AppleScript's double quotes carry a backslash because the whole Python program sits
    // inside the shell's double quotes. The space before the closing ''' keeps it apart from the
    // single quote that ends the osascript argument.
    EXPECT_EQ(fakes::commandOf([] { tovrik_selectFolderDialog("T", "/srv"); }),
              "export PYTHONIOENCODING=utf-8;python2 -i -S -c \"import Tkinter,tkFileDialog;"
              "root=Tkinter.Tk();root.withdraw();import os;os.system('''/usr/bin/osascript -e "
              "'tell app \\\"Finder\\\" to set frontmost of process \\\"Python\\\" to true' "
              "''');print tkFileDialog.askdirectory(title='T',initialdir='/srv')\"");
}

} // namespace
