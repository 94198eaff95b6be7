// AppleScript through osascript, in every dialog (uname reports Darwin here):
// the exact commands, the answers, the version and the remote-login probe.
#include "fake_programs.h"

#include "environment/environment.h"
#include "tools/applescript.h"
#include "tools/attach.h"
#include "tools/dialog_style.h"
#include "tools/kdialog.h"
#include "tools/notifiers.h"
#include "tools/tkinter.h"
#include "tools/xmessage.h"
#include "tools/yad.h"
#include "tools/zenity.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

// The message box.
namespace message_box {

using namespace fakes;

// One call and the whole command it must produce. The version is what the fake osascript reports,
// and it decides whether the script is wrapped in a tell block.
struct AppleCase {
    char const* label;
    char const* version;
    Box box;
    std::string expected;
};

void PrintTo(AppleCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class MessageBoxAppleScript : public testing::TestWithParam<AppleCase> {};

// Compares the complete command, spaces included, so any change to the script's wording has to be
// made in the constants below as well.
TEST_P(MessageBoxAppleScript, IsExact) {
    AppleCase const& c = GetParam();
    FakeTools tools;
    osascriptTool(tools, c.version);
    tools.activate();
    EXPECT_EQ(call(c.box).command, c.expected);
}

// Ends just after the opening quote of the message, so each case goes on with the message and its
// own closing quote, and kEnd then closes the parenthesis and the shell quote.
std::string const kTry = " -e 'try' -e 'set {vButton} to {button returned} of ( display dialog \"";
// Turns the button into the number the caller gets: Yes or OK is 1, No is 2. Error -128 is
// AppleScript's user cancel, which the cancel button raises, and it gives 0. In a yesno box "No"
// is the cancel button, so it ends as 0, and 2 is reached only in yesnocancel.
std::string const kEnd =
    ")' -e 'if vButton is \"Yes\" then' -e 'return 1' -e 'else if vButton is \"OK\" then' -e "
    "'return 1' -e 'else if vButton is \"No\" then' -e 'return 2' -e 'else' -e 'return 0' -e "
    "'end if' -e 'on error number -128' -e '0' -e 'end try'";
// Opens a block around the whole script, so a case that uses it must also add the "end tell" after
// kEnd.
std::string const kTell = " -e 'tell application \"System Events\"' -e 'Activate'";

// 10.8 and 10.9 sit on either side of the version limit. A null, "question" or unknown icon
// becomes note, "error" becomes stop and "warning" caution. In yesnocancel the default 1 is Yes, 2
// is No, 0 is Cancel, and 4 matches no button, so no default is named. An okcancel box lists no
// buttons and relies on AppleScript's own OK and Cancel.
AppleCase const kApple[] = {
    {"yesnoDefaultNo",
     "14.0",
     {"T", "M", "yesno", nullptr, 0},
     "osascript " + kTry +
         "M\" with title \"T\" with icon note buttons {\"No\", \"Yes\"} default button \"No\" "
         "cancel button \"No\"" +
         kEnd},
    {"yesnoDefaultYes",
     "10.9",
     {"T", "M", "yesno", "question", 1},
     "osascript " + kTry +
         "M\" with title \"T\" with icon note buttons {\"No\", \"Yes\"} default button \"Yes\" "
         "cancel button \"No\"" +
         kEnd},
    {"okcancelDefaultCancelBefore10_9",
     "10.8",
     {"T", "M", "okcancel", "error", 0},
     "osascript " + kTell + kTry +
         "M\" with title \"T\" with icon stop default button \"Cancel\" " + kEnd +
         " -e 'end tell'"},
    {"okcancelOwnButtons",
     "14.0",
     {"T", "M", "okcancel", "warning", 1},
     "osascript " + kTry + "M\" with title \"T\" with icon caution " + kEnd},
    {"yesnocancelDefaultYes",
     "14.0",
     {"T", "M", "yesnocancel", nullptr, 1},
     "osascript " + kTry +
         "M\" with title \"T\" with icon note buttons {\"No\", \"Yes\", \"Cancel\"} default "
         "button \"Yes\" cancel button \"Cancel\"" +
         kEnd},
    {"yesnocancelDefaultNo",
     "14.0",
     {"T", "M", "yesnocancel", nullptr, 2},
     "osascript " + kTry +
         "M\" with title \"T\" with icon note buttons {\"No\", \"Yes\", \"Cancel\"} default "
         "button \"No\" cancel button \"Cancel\"" +
         kEnd},
    {"yesnocancelDefaultCancel",
     "14.0",
     {"T", "M", "yesnocancel", nullptr, 0},
     "osascript " + kTry +
         "M\" with title \"T\" with icon note buttons {\"No\", \"Yes\", \"Cancel\"} default "
         "button \"Cancel\" cancel button \"Cancel\"" +
         kEnd},
    {"yesnocancelNoDefault",
     "14.0",
     {"T", "M", "yesnocancel", nullptr, 4},
     "osascript " + kTry +
         "M\" with title \"T\" with icon note buttons {\"No\", \"Yes\", \"Cancel\"} cancel "
         "button \"Cancel\"" +
         kEnd},
    {"singleButtonEmptyTexts",
     "14.0",
     {"", nullptr, nullptr, "bogus", 0},
     "osascript " + kTry + "\" with icon note buttons {\"OK\"} default button \"OK\" " + kEnd},
};

INSTANTIATE_TEST_SUITE_P(Commands, MessageBoxAppleScript, testing::ValuesIn(kApple),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

TEST(MessageBoxAppleScript, ReturnsWhatTheScriptReturns) {
    FakeTools tools;
    osascriptTool(tools, "14.0");
    tools.activate();
    Outcome query = call({"tovrik_query", nullptr, "ok", nullptr, 0});
    EXPECT_EQ(query.result, 1);
    EXPECT_STREQ(tovrik_response, "applescript");
    // The first element spells out its type because the loop's list type is deduced from it; the
    // plain braces after it could not supply one. The last case prints nothing at all, which must
    // count as 0 like a cancel.
    for (auto [printed, expected] : {std::pair{"2\n", 2}, {"1\n", 1}, {"0\n", 0}, {"", 0}}) {
        script(tools, "osascript", printed);
        EXPECT_EQ(call({"T", "M", "yesnocancel", nullptr, 1}).result, expected) << printed;
    }
}

} // namespace message_box

// The input box, before and after 10.9.
namespace input_box {

using fakes::inputBoxCommand;
using tovriktest::FakeTools;

char const* const kNull = nullptr;

struct AppleScriptCase {
    // The message is "M" in each case, so only the version, the title and the default input vary.
    char const* label;
    char const* macosVersion;
    // An empty title leaves the "with title" part out of the script.
    char const* title;
    // Null and empty differ here: null asks for a password with a hidden answer, while an empty
    // string gives an ordinary field with nothing in it.
    char const* defaultInput;
    std::string expected;
};

void PrintTo(AppleScriptCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

// The script puts "1" before the typed text and prints "0" on a cancel, so an empty answer,
// printed as "1", cannot be mistaken for a cancel. Raw literals keep the mix of single and double
// quotes readable.
std::string const kAnswer = R"(with icon note' -e '"1" & text returned of result' -e 'on error )"
                            R"(number -128' -e '0' -e 'end try')";

AppleScriptCase const kAppleScript[] = {
    {"password", "14.1", "T", kNull,
     R"(osascript  -e 'try' -e 'display dialog "M" default answer "" hidden answer true )"
     R"(with title "T" )" +
         kAnswer},
    {"empty", "14.1", "T", "",
     R"(osascript  -e 'try' -e 'display dialog "M" default answer "" with title "T" )" + kAnswer},
    {"text", "10.9", "", "D",
     R"(osascript  -e 'try' -e 'display dialog "M" default answer "D" )" + kAnswer},
    {"beforeMavericks", "10.8", "T", "D",
     R"(osascript  -e 'tell application "System Events"' -e 'Activate' -e 'try' -e 'display )"
     R"(dialog "M" default answer "D" with title "T" )" +
         kAnswer + " -e 'end tell'"},
};

class InputBoxAppleScript : public ::testing::TestWithParam<AppleScriptCase> {};

// Checks the command first and then the answer that the same call left in the storage.
TEST_P(InputBoxAppleScript, CommandAndAnswer) {
    FakeTools tools;
    tools.activate();
    // The version probe is recognised by its words and exits before "record", so only the dialog's
    // own arguments are recorded. The answer has two spaces in a row, which would shrink to one if
    // a shell split it into words.
    tools.add("osascript", std::string("case \"$*\" in *'system version'*) echo ") +
                               GetParam().macosVersion + "; exit 0;; esac\n" +
                               "record \"$@\"\nprintf '1%s\\n' 'typed  text'");
    EXPECT_EQ(inputBoxCommand(GetParam().title, "M", GetParam().defaultInput), GetParam().expected);
    // A call with three nulls opens no dialog and returns the storage itself, which still has the
    // leading "1" that the normal result skips.
    EXPECT_STREQ(tovrik_inputBox(nullptr, nullptr, nullptr), "1typed  text");
}

INSTANTIATE_TEST_SUITE_P(Versions, InputBoxAppleScript, ::testing::ValuesIn(kAppleScript),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

TEST(InputBoxAppleScript, QueryAnswersApplescript) {
    FakeTools tools;
    tools.activate();
    // Unlike the fake above, this one has no branch for the version and records every run, so the
    // probe itself becomes visible.
    tools.add("osascript", "record \"$@\"");
    // The query returns the number 1 disguised as a pointer. It must be compared as a pointer,
    // because reading it as a string would access address 1.
    EXPECT_EQ(tovrik_inputBox("tovrik_query", "M", nullptr), reinterpret_cast<char const*>(1));
    EXPECT_STREQ(tovrik_response, "applescript");
    // Only the version probe ran osascript, so that a later call runs just
    // its dialog; no dialog was shown.
    EXPECT_EQ(tools.args("osascript"), "-e\nset osver to system version of (system info)\n");
}

} // namespace input_box

// The file dialogs, before and after 10.9, with their type list and the answers
// the choosers print.
namespace file_dialogs {

using fakes::show;
using tovriktest::FakeTools;

char const* const kNull = nullptr;

using fakes::Kind;

// One file dialog call with the command it must give; the kind selects which of the dialogs is
// called.
struct AppleScriptCase {
    char const* label;
    char const* macosVersion;
    Kind kind;
    char const* title;
    char const* defaultPath;
    // May hold null entries, which have to be skipped like patterns that are too short.
    std::vector<char const*> patterns;
    std::string expected;
};

void PrintTo(AppleScriptCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

// osascript answers the version probe and otherwise prints $FAKE_DIR/answer.
void installOsascript(FakeTools& aTools, char const* aVersion) {
    aTools.activate();
    // The version branch exits before the part that logs the run, so the "calls" file counts
    // dialogs only. The query test further down depends on this.
    aTools.add("osascript", std::string("case \"$*\" in *'system version'*) echo ") + aVersion +
                                "; exit 0;; esac\n" + fakes::answeringBytes("osascript"));
}

// Passes a null list when there are no patterns, as a caller without filters would. The
// description "Some" appears in no expected command, since the script has no place for it.
void call(Kind aKind, char const* aTitle, char const* aDefaultPath,
          std::vector<char const*> const& aPatterns) {
    fakes::callDialog(aKind, aTitle, aDefaultPath, static_cast<int>(aPatterns.size()),
                      aPatterns.empty() ? nullptr : aPatterns.data(), "Some");
}

// The cancel branch holds no value, so a cancel prints nothing here, while the message box and
// input box scripts print 0.
std::string const kEnd = "-e 'on error number -128' -e 'end try'";
// Starts with the first path and adds "|" and the next one from item 2 on, so two files give
// "a|b". With a single file the loop does not run and no bar is added.
std::string const kMany =
    "multiple selections allowed true ' -e 'set mystring to POSIX path of item 1 of mylist' -e "
    "'repeat with  i from 2 to the count of mylist' -e 'set mystring to mystring & \"|\"' -e 'set "
    "mystring to mystring & POSIX path of item i of mylist' -e 'end repeat' -e 'mystring' ";

// Save splits "/tmp/a.txt" into a location and a name, open uses only the location, and a folder
// path is taken whole. A bare "doc.txt" gives save a name without a location, and gives open
// nothing. "*.txt" becomes the type "txt"; if no pattern is left, the "of type" part is dropped.
// Before 10.9 the save dialog is opened through Finder and the others through System Events.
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
    // The expected text covers the command alone; what comes back from the choosers is tested
    // separately below.
    EXPECT_EQ(fakes::commandOf([&] { call(c.kind, c.title, c.defaultPath, c.patterns); }),
              c.expected);
}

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

    // The middle path does not exist and is dropped from the list, while the two real files keep
    // their order and their separator.
    fakes::answer(tools, folder + "/a.txt|" + folder + "/gone|" + folder + "/b.txt\n");
    EXPECT_EQ(show(tovrik_openFileDialog("T", nullptr, 0, nullptr, nullptr, 1)),
              folder + "/a.txt|" + folder + "/b.txt");
    // choose folder gives a POSIX path with a slash at its end.
    fakes::answer(tools, folder + "/\n");
    EXPECT_EQ(show(tovrik_selectFolderDialog("T", nullptr)), folder + "/");
    // This file does not exist, which is normal for a save: the name is returned although there is
    // nothing to find on disk.
    fakes::answer(tools, folder + "/new.txt\n");
    EXPECT_EQ(show(tovrik_saveFileDialog("T", nullptr, 0, nullptr, nullptr)), folder + "/new.txt");
    // Empty output is what a cancel leaves, and the caller gets null, which show() turns into
    // "<NULL>".
    fakes::answer(tools, "");
    EXPECT_EQ(show(tovrik_saveFileDialog("T", nullptr, 0, nullptr, nullptr)), "<NULL>");
}

// The script joins by "|" and ends in a newline, both of which a name may
// hold: a list is taken only where no other reading names anything, and a
// save or folder answer only from one line.  A killed or failing osascript
// gives nothing.
TEST(FileDialogAppleScriptAnswer, HostileNamesExactlyOrNotAtAll) {
    FakeTools tools;
    installOsascript(tools, "14.1");
    std::string const folder = tools.path("files");
    // "x|" holds a copy of the folder's path down to a.txt: the one name
    // "$D/x|$D/a.txt", printed alone, splits into two existing files.
    std::string const inBar = folder + "/x|" + folder;
    // The single quotes keep the bar and the newline as plain characters of the folder names. Both
    // trees must exist before the files below can be written into them.
    ASSERT_EQ(std::system(("mkdir -p '" + inBar + "' '" + folder + "/e\nvil'").c_str()), 0);
    for (std::string const& file :
         {folder + "/a.txt", inBar + "/a.txt", folder + "/a\nb.txt", folder + "/p|q.txt"})
        tovriktest::writeFile(file, "x");
    // Adds the newline that ends the script's output, so each check states only the paths
    // themselves.
    auto open = [&](std::string const& aPrinted, int aMultiple) {
        fakes::answer(tools, aPrinted + "\n");
        return show(tovrik_openFileDialog("T", nullptr, 0, nullptr, nullptr, aMultiple));
    };
    // Read whole, the text names the file under inBar; split at the bar, its second half names
    // a.txt in the folder. Both readings name something, so the multiple form gives nothing. The
    // single form below has no separator to consider and returns the same text whole.
    EXPECT_EQ(open(inBar + "/a.txt", 1), "<NULL>");
    EXPECT_EQ(open(inBar + "/a.txt", 0), inBar + "/a.txt");
    EXPECT_EQ(open(folder + "/p|q.txt", 0), folder + "/p|q.txt");
    // The piece "q.txt" is not a full path, so the bar may just as well belong to a name. The
    // whole answer is refused, whereas the missing but full path in the test above was only
    // dropped.
    EXPECT_EQ(open(folder + "/a.txt|q.txt", 1), "<NULL>");
    // A newline inside a name does no harm in a list, where both pieces are existing files and
    // only the bar separates them.
    EXPECT_EQ(open(folder + "/a\nb.txt|" + folder + "/a.txt", 1),
              folder + "/a\nb.txt|" + folder + "/a.txt");
    // Taking just the last line would give a believable path that the user never chose, so two
    // lines are refused altogether.
    fakes::answer(tools, folder + "/evil\n" + folder + "/new.txt\n");
    EXPECT_EQ(show(tovrik_saveFileDialog("T", nullptr, 0, nullptr, nullptr)), "<NULL>");
    // The folder does exist, but its name spans two lines, and from the output alone that cannot
    // be told from two answers.
    fakes::answer(tools, folder + "/e\nvil/\n");
    EXPECT_EQ(show(tovrik_selectFolderDialog("T", nullptr)), "<NULL>");
    // The printed path is a real file that the single form would accept, so only the failing exit
    // status can explain the null. The status file stays in place, so this check has to come last.
    tovriktest::writeFile(tools.path("status"), "1");
    EXPECT_EQ(open(folder + "/a.txt", 0), "<NULL>");
}

// A query asks the version, so that a later call runs its dialog only.
TEST(FileDialogAppleScriptQuery, AsksTheVersionOnly) {
    FakeTools tools;
    installOsascript(tools, "14.1");
    EXPECT_EQ(tovrik_openFileDialog("tovrik_query", nullptr, 0, nullptr, nullptr, 1),
              fakes::kMarker);
    EXPECT_STREQ(tovrik_getGlobalChar("tovrik_response"), "applescript");
    // The query must not have opened a dialog; the version probe leaves no entry in this file.
    EXPECT_FALSE(tovriktest::exists(tools.path("calls")));
    std::string printed =
        tovriktest::printedVerbosely([] { tovrik_selectFolderDialog("T", nullptr); });
    // Searching backwards from position 0 can match only at the start, so this tests a prefix:
    // nothing, such as a version command, is printed ahead of the dialog's command.
    EXPECT_EQ(printed.rfind("lDialogString: ", 0), 0u) << printed;
    EXPECT_EQ(tovriktest::readFile(tools.path("calls")), "osascript\n");
}

} // namespace file_dialogs

// The color chooser, before and after 10.9.
namespace color_chooser {

using namespace fakes;
using Backend = fakes::InputRoute;

struct AppleScriptCase {
    char const* label;
    char const* macosVersion;
    std::string expected;
};

void PrintTo(AppleScriptCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

// Begins with the brace that closes the default color. Each component is divided by 256 to fit one
// byte, so 65535 becomes 255, and the three numbers are printed with spaces between them.
std::string const kScript =
    "}' -e 'set mystring to ((item 1 of mycolor) div 256 as integer) as string' -e 'repeat with "
    "i from 2 to the count of mycolor' -e 'set mystring to mystring & \" \" & ((item i of "
    "mycolor) div 256 as integer) as string' -e 'end repeat' -e 'mystring' -e 'on error number "
    "-128' -e 'end try'";

// From 10.9 on the script uses the one-line "tell ... to" form, which needs no "end tell"; the
// 10.8 form opens a block and has to close it. The default 1, 2, 3 appears multiplied by 256, as
// 256, 512 and 768.
AppleScriptCase const kAppleScript[] = {
    {"afterMountainLion", "10.9",
     "osascript -e 'try' -e 'tell app (path to frontmost application as Unicode text) to set "
     "mycolor to choose color default color {256,512,768" +
         kScript},
    {"mountainLion", "10.8",
     "osascript -e 'tell application \"System Events\"' -e 'Activate' -e 'try' -e 'set mycolor "
     "to choose color default color {256,512,768" +
         kScript + " -e 'end tell'"},
};

class ColorChooserAppleScript : public ::testing::TestWithParam<AppleScriptCase> {};

// The default 1, 2, 3 in AppleScript's 16-bit components; no title is shown.
TEST_P(ColorChooserAppleScript, CommandAndAnswer) {
    FakeTools tools;
    installOsascript(tools, GetParam().macosVersion);
    // AppleScript needs no X display, so the chooser must work without one.
    unsetenv("DISPLAY");
    type(tools, "245 202 32");
    ColorOutcome outcome = choose("Not shown", nullptr, {1, 2, 3});
    EXPECT_EQ(outcome.command, GetParam().expected);
    // The printed bytes in hexadecimal: 245 is f5, 202 is ca and 32 is 20.
    EXPECT_EQ(outcome.result, "#f5ca20");
    EXPECT_EQ(outcome.rgb, (Rgb{245, 202, 32}));
}

INSTANTIATE_TEST_SUITE_P(Versions, ColorChooserAppleScript, ::testing::ValuesIn(kAppleScript),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

TEST(ColorChooserAppleScriptCancel, PrintsNothing) {
    FakeTools tools;
    installOsascript(tools);
    ColorOutcome outcome = choose("T", "#0a0b0c", {1, 2, 3});
    // The hex default wins over the 1, 2, 3 passed beside it: 0a, 0b and 0c are 10, 11 and 12,
    // which times 256 give these three numbers.
    EXPECT_NE(outcome.command.find("default color {2560,2816,3072}"), std::string::npos)
        << outcome.command;
    EXPECT_EQ(outcome.result, "<NULL>");
    // These values are neither the hex default nor the 1, 2, 3 passed in, so a cancel must not
    // report either of those as a chosen color.
    EXPECT_EQ(outcome.rgb, (Rgb{7, 8, 9}));
}

} // namespace color_chooser

// The notification popup.
namespace notify_popup {

using namespace fakes;

struct AppleCase {
    char const* label;
    char const* version;
    Note note;
    std::string expected;
};

void PrintTo(AppleCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class NotifyPopupAppleScript : public testing::TestWithParam<AppleCase> {};

TEST_P(NotifyPopupAppleScript, IsExact) {
    AppleCase const& c = GetParam();
    FakeTools tools;
    osascriptTool(tools, c.version);
    // A second notifier is installed as well, so the expected command also shows that osascript is
    // preferred to it.
    addTool(tools, "notify-send");
    tools.activate();
    Outcome outcome = notify(c.note);
    EXPECT_EQ(outcome.command, c.expected);
    EXPECT_EQ(outcome.result, 1);
}

// The script adds a space after the message inside the quotes, so a null message still gives a
// non-empty " ". An empty or null title leaves out "with title", and the icon has no part in the
// command.
AppleCase const kApple[] = {
    {"titleAndMessage",
     "14.0",
     {"T", "M", "info"},
     "osascript  -e 'try' -e 'display notification \"M \" with title \"T\" ' -e 'end try'"},
    {"noTitle",
     "10.9",
     {"", "M", "info"},
     "osascript  -e 'try' -e 'display notification \"M \" ' -e 'end try'"},
    {"nullTextsBefore10_9",
     "10.8",
     {nullptr, nullptr, nullptr},
     "osascript  -e 'tell application \"System Events\"' -e 'Activate' -e 'try' -e 'display "
     "notification \" \" ' -e 'end try' -e 'end tell'"},
};

INSTANTIATE_TEST_SUITE_P(Versions, NotifyPopupAppleScript, testing::ValuesIn(kApple),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// A query asks the version too, so the next call runs only its notification.
TEST(NotifyPopupAppleScriptQuery, ThenOneCommand) {
    FakeTools tools;
    osascriptTool(tools, "14.0");
    tools.activate();
    Outcome query = notify({"tovrik_query", "M", nullptr});
    EXPECT_STREQ(tovrik_response, "applescript");
    EXPECT_EQ(query.result, 1);
    // ran() does not report the version probe, though runs() below counts it; that is why this is
    // false while the final count is 2.
    EXPECT_FALSE(tools.ran("osascript"));
    Outcome outcome = notify({"T", "M", nullptr});
    // The whole printed output is one line, which proves that the second call did not ask for the
    // version again.
    EXPECT_EQ(outcome.printed, "lDialogString: " + outcome.command + "\n");
    EXPECT_EQ(runs(tools, "osascript"), 2); // the version, then the notification
}

// Over SSH the Mac's own notifications are not where the user is.
TEST(NotifyPopupAppleScriptQuery, NotOverSsh) {
    FakeTools tools;
    osascriptTool(tools, "14.0");
    // Answers with the name of the notification server, so that the dunst route can recognise
    // itself and take over.
    addTool(tools, "dunstify", "printf 'name:dunst\\n'");
    tools.activate();
    // Marks the session as remote. The display set next lets a notifier other than osascript be
    // used.
    setenv("SSH_TTY", "/dev/pts/3", 1);
    setDisplay();
    notify({"tovrik_query", "M", nullptr});
    EXPECT_STREQ(tovrik_response, "dunst");
}

} // namespace notify_popup

// The probe: osascript is usable in a local session only.
namespace probes {

using tovriktest::FakeTools;

using DarwinProbes = fakes::DarwinSession;

TEST_F(DarwinProbes, OsascriptInALocalSession) {
    tools.add("osascript", "exit 0");
    EXPECT_EQ(osascriptUsable(), 1); // no DISPLAY needed
    EXPECT_EQ(gWarningShown, 0);
    // The first call has already succeeded, yet the next result changes with the variable, so
    // usability follows the current environment and is not fixed by the first answer.
    setenv("SSH_TTY", "/dev/ttys001", 1);
    EXPECT_EQ(osascriptUsable(), 0);
    EXPECT_EQ(gWarningShown, 0); // only the first run looks at the login
}

TEST_F(DarwinProbes, OsascriptInARemoteLogin) {
    tools.add("osascript", "exit 0");
    setenv("SSH_TTY", "/dev/ttys001", 1);
    EXPECT_EQ(osascriptUsable(), 0);
    // Here the very first run finds the remote login, and so the warning flag is set, unlike in
    // the test above where the login only became remote later.
    EXPECT_EQ(gWarningShown, 1);
    setenv("DISPLAY", ":0", 1); // an X server does not bring AppleScript to the remote user
    EXPECT_EQ(osascriptUsable(), 0);
}

} // namespace probes
