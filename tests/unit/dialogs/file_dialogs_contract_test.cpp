// What callers of the file dialogs rely on beyond the answers: screening of
// their texts, the input-box fallback and the number of commands a call
// runs.
#include "fake_programs.h"

#include "api/input_box.h"

#include <climits>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Backend = fakes::FileRoute;
using fakes::calls;
using fakes::kMarker;
using fakes::lineCount;
using fakes::show;
using tovriktest::exists;
using tovriktest::FakeTools;
using tovriktest::readFile;
using tovriktest::writeFile;

using fakes::callDialog;
using fakes::Kind;
using fakes::kindName;

// Runs the save, open and folder dialogs against fake choosers and checks the arguments they
// receive, the commands a call runs and the path it returns. A test first installs a backend's
// fakes in a FakeTools, then sets what the chooser prints or the user types, calls the dialog and
// reads the fakes' logs. Most of the checks are tables of rows run through one test body. The
// working folder, the environment, tovrik_verbose and /tmp/tovrik.txt belong to the process or the
// machine, so these tests must not run side by side in threads.
std::string cwd() {
    char folder[PATH_MAX];
    return getcwd(folder, sizeof folder) ? folder : "";
}

// Every text arrives as written: quotes, backquotes and expansions in the
// title, the proposed path, the filter's description and its patterns.
TEST(FileDialogScreening, TextsArriveAsWritten) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    char const* const good[] = {"*.txt", "*.md"};
    // The null entry counts toward the four patterns but must be skipped: the filter expected
    // below goes from *.txt straight to the backquoted one.
    char const* const quoted[] = {"*.txt", nullptr, "*.`rm x`", "Bob's*"};

    // The proposed path is relative, so it is expected below the working folder, with its $( )
    // unexpanded.
    fakes::commandOf([] { tovrik_saveFileDialog("it's", "$(rm x)", 0, nullptr, nullptr); });
    EXPECT_EQ(tools.args("zenity"), std::string("--file-selection\n--save\n--confirm-overwrite\n") +
                                        "--title=it's\n--filename=" + cwd() + "/$(rm x)\n");

    // An absolute proposed path is passed on unchanged, and a filter with a description gets the
    // catch-all "All files" filter after it.
    tovrik_saveFileDialog("T", "/tmp/Bob's notes.txt", 2, good, "Bob's \"files\"");
    EXPECT_EQ(tools.args("zenity"),
              std::string("--file-selection\n--save\n--confirm-overwrite\n--title=T\n") +
                  "--filename=/tmp/Bob's notes.txt\n" +
                  "--file-filter=Bob's \"files\" | *.txt *.md\n" + "--file-filter=All files | *\n");

    tovrik_openFileDialog("T", "/tmp/a", 4, quoted, "Texts", 1);
    EXPECT_EQ(tools.args("zenity"),
              std::string(
                  "--file-selection\n--multiple\n--separator=//\n--title=T\n--filename=/tmp/a\n") +
                  "--file-filter=Texts | *.txt *.`rm x` Bob's*\n--file-filter=All files | *\n");

    tovrik_selectFolderDialog("$HOME", "`pwd`");
    EXPECT_EQ(tools.args("zenity"), std::string("--file-selection\n--directory\n--title=$HOME\n") +
                                        "--filename=" + cwd() + "/`pwd`\n");
}

// Only the first filterCount patterns are used.
TEST(FileDialogScreening, PatternsPastTheCountAreIgnored) {
    FakeTools tools;
    fakes::install(tools, Backend::yad);
    char const* const patterns[] = {"*.c", "*.`x`"};
    // The count is 1 of 2, so the backquoted pattern must not appear. Without a description the
    // filter has no name and no bar, which leaves " *.c" with its leading blank.
    tovrik_openFileDialog("T", nullptr, 1, patterns, nullptr, 0);
    EXPECT_EQ(tools.args("yad"),
              "--file\n--title=T\n--file-filter= *.c\n--file-filter=All files | *\n");
}

// A query never shows a dialog, whatever its patterns hold.
TEST(FileDialogScreening, QueryWithAQuotedPatternStaysAQuery) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    char const* const bad[] = {"*.'x'"};
    // Both sides are pointers, so this asks for the marker itself and not for a string with equal
    // text.
    EXPECT_EQ(tovrik_saveFileDialog("tovrik_query", nullptr, 1, bad, nullptr), kMarker);
    EXPECT_STREQ(tovrik_getGlobalChar("tovrik_response"), "zenity");
    EXPECT_EQ(tovrik_openFileDialog("tovrik_query", "$(x)", 1, bad, "`d`", 1), kMarker);
    // The fakes create this log when a dialog is run, so its absence shows that neither query
    // opened one.
    EXPECT_FALSE(exists(tools.path("calls")));
}

// After the first call of a process (a query or a real one), every call of
// the same dialog runs one command: the dialog itself, no probe.
struct RunsCase {
    Backend backend;
    int fakesPerDialog; // a window and the program in it both log
};

void PrintTo(RunsCase const& aCase, std::ostream* aOut) {
    *aOut << fakes::name(aCase.backend);
}

// The parameters are the backend row, the kind of dialog, and whether the uncounted first call is
// a query.
class FileDialogRuns : public ::testing::TestWithParam<std::tuple<RunsCase, Kind, bool>> {};

// Gives an answer that passes the checks of the given kind. A save path need not exist, only its
// folder; an open path must be the a.txt the tests write; a folder answer is the folder itself.
std::string answerFor(Kind aKind, std::string const& aFolder) {
    switch (aKind) {
    case Kind::save:
        return aFolder + "/new.txt";
    case Kind::open:
    case Kind::openMany:
        return aFolder + "/a.txt";
    case Kind::folder:
        return aFolder;
    }
    return "";
}

TEST_P(FileDialogRuns, OneCommandAfterTheFirstCall) {
    auto const [runs, kind, queryFirst] = GetParam();
    FakeTools tools;
    fakes::install(tools, runs.backend);
    setenv("DISPLAY", ":7", 1); // for the window row's input box, if any
    std::string const folder = tools.path("files");
    mkdir(folder.c_str(), 0700);
    writeFile(folder + "/a.txt", "x");
    std::string const expected = answerFor(kind, folder);
    // python3's fake chooser returns the text as it is, and print() ends it.
    fakes::answer(tools, expected);
    // The answer is set both for choosers and for the input box, so one test body serves every
    // backend row.
    fakes::typeForFallback(tools, expected);

    // This first call may probe for programs, so it is left out of the counts below.
    if (queryFirst)
        callDialog(kind, "tovrik_query");
    else
        ASSERT_EQ(show(callDialog(kind, "T")), expected);
    // Two rounds show that the count stays the same from call to call, not just once after the
    // first.
    for (int round = 0; round < 2; ++round) {
        // The log keeps growing, so each round counts only the lines added since this copy.
        std::string const before = calls(tools);
        // Verbose mode prints each command after "lDialogString: " and names detectPresence when
        // it probes, which is what the checks below search for. It is switched off again before
        // any check can print.
        tovrik_verbose = 1;
        tovriktest::StdoutCapture capture;
        capture.start();
        char const* result = callDialog(kind, "T");
        std::string const printed = capture.stop();
        tovrik_verbose = 0;
        EXPECT_EQ(show(result), expected);
        // rfind with position 0 can match only at the very start, so the command must be the first
        // thing printed.
        EXPECT_EQ(printed.rfind("lDialogString: ", 0), 0u) << printed;
        // Searching from position 1 skips that first match, so any hit would be a second command.
        EXPECT_EQ(printed.find("lDialogString: ", 1), std::string::npos) << printed;
        EXPECT_EQ(printed.find("detectPresence"), std::string::npos) << printed;
        EXPECT_EQ(lineCount(calls(tools)) - lineCount(before), runs.fakesPerDialog) << calls(tools);
    }
}

// With three kinds and two ways to begin, each row gives six tests. Kind::open is not among them;
// the mixed runs below cover it.
RunsCase const kRuns[] = {
    {Backend::kdialogAttach, 1}, {Backend::zenityAttach, 1}, {Backend::qarmaAttach, 1},
    {Backend::yad, 1},           {Backend::python3, 1},      {Backend::python2, 1},
    {Backend::xdialog, 1},       {Backend::dialogWindow, 2}, {Backend::inputBox, 1},
};

// The suffix keeps the two runs of each backend and kind apart, as gtest refuses duplicate names.
std::string runsName(::testing::TestParamInfo<std::tuple<RunsCase, Kind, bool>> const& aInfo) {
    return std::string(fakes::name(std::get<0>(aInfo.param).backend)) + "_" +
           kindName(std::get<1>(aInfo.param)) + (std::get<2>(aInfo.param) ? "_afterQuery" : "");
}

INSTANTIATE_TEST_SUITE_P(Backends, FileDialogRuns,
                         ::testing::Combine(::testing::ValuesIn(kRuns),
                                            ::testing::Values(Kind::save, Kind::openMany,
                                                              Kind::folder),
                                            ::testing::Bool()),
                         runsName);

// The rule holds across the dialogs: after the first file dialog call, a
// call of any of them runs one command, whichever came first.
struct MixedCase {
    Backend backend;
    Kind first;
    bool query;
    int fakesPerDialog;
};

void PrintTo(MixedCase const& aCase, std::ostream* aOut) {
    *aOut << fakes::name(aCase.backend) << "_" << kindName(aCase.first);
}

// Each row is one backend with one choice of first call; the test then goes through all four kinds
// in the same process.
class FileDialogMixedRuns : public ::testing::TestWithParam<MixedCase> {};

TEST_P(FileDialogMixedRuns, OneCommandForEachLaterDialog) {
    MixedCase const& c = GetParam();
    FakeTools tools;
    fakes::install(tools, c.backend);
    std::string const folder = tools.path("files");
    mkdir(folder.c_str(), 0700);
    writeFile(folder + "/a.txt", "x");
    // No answer has been set yet, so the result is ignored. The call is there only to be the first
    // one.
    callDialog(c.first, c.query ? "tovrik_query" : "T");
    for (Kind kind : {Kind::save, Kind::openMany, Kind::folder, Kind::open}) {
        std::string const expected = answerFor(kind, folder);
        // The answer changes with each kind, because a folder is no valid answer for the open
        // dialog, nor a file for the folder dialog.
        fakes::answer(tools, expected);
        fakes::typeForFallback(tools, expected);
        std::string const before = calls(tools);
        char const* result = nullptr;
        // printedVerbosely returns the printed text, so the dialog's result comes out through the
        // captured variable.
        std::string const printed =
            tovriktest::printedVerbosely([&] { result = callDialog(kind, "T"); });
        EXPECT_EQ(show(result), expected) << kindName(kind);
        EXPECT_EQ(printed.rfind("lDialogString: ", 0), 0u) << kindName(kind) << ": " << printed;
        EXPECT_EQ(printed.find("lDialogString: ", 1), std::string::npos) << printed;
        EXPECT_EQ(lineCount(calls(tools)) - lineCount(before), c.fakesPerDialog)
            << kindName(kind) << ": " << calls(tools);
    }
}

// The backend with both Xdialog and python3 is tried with each of the four kinds first, two of
// them as queries.
MixedCase const kMixed[] = {
    {Backend::xdialogAndPython3, Kind::save, false, 1},
    {Backend::xdialogAndPython3, Kind::folder, true, 1},
    {Backend::xdialogAndPython3, Kind::open, false, 1},
    {Backend::xdialogAndPython3, Kind::openMany, true, 1},
    {Backend::xdialog, Kind::save, true, 1},
    {Backend::python3, Kind::open, true, 1},
    {Backend::zenityAttach, Kind::folder, true, 1},
    {Backend::dialogWindow, Kind::save, true, 2},
    {Backend::inputBox, Kind::open, true, 1},
};

std::string mixedName(::testing::TestParamInfo<MixedCase> const& aInfo) {
    return std::string(fakes::name(aInfo.param.backend)) + "_" + kindName(aInfo.param.first) +
           (aInfo.param.query ? "Query" : "") + "First";
}

INSTANTIATE_TEST_SUITE_P(Backends, FileDialogMixedRuns, ::testing::ValuesIn(kMixed), mixedName);

// The fallback: the path typed into the input box, checked like a chooser's
// answer but without the character check, and the input box's earlier
// answer put back.
struct FallbackCase {
    char const* label;
    Kind kind;
    char const* typed; // "$D": a folder of the test's own with the file a.txt
    // Null means the typed path is refused and the dialog returns NULL.
    char const* expected;
};

void PrintTo(FallbackCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class FileDialogFallback : public ::testing::TestWithParam<FallbackCase> {};

// Replaces each "$D", so "$D/a.txt|$D/b.txt" gets the folder twice. The search restarts at the
// beginning each time, so a folder whose own path held "$D" would keep the loop going forever.
std::string expand(std::string aText, std::string const& aFolder) {
    for (std::size_t at; (at = aText.find("$D")) != std::string::npos;)
        aText.replace(at, 2, aFolder);
    return aText;
}

TEST_P(FileDialogFallback, TakesTheTypedPath) {
    FakeTools tools;
    fakes::install(tools, Backend::inputBox);
    std::string const folder = tools.path("files");
    mkdir(folder.c_str(), 0700);
    mkdir((folder + "/sub").c_str(), 0700);
    writeFile(folder + "/a.txt", "x");
    writeFile(folder + "/b.txt", "x");
    // Rows with a relative path such as "a.txt" need this folder as the working folder, and the
    // prompt checked below names it.
    ASSERT_EQ(chdir(folder.c_str()), 0);

    fakes::typeForFallback(tools, "earlier");
    // The pointer is kept, not a copy of the text, so the later check sees whether the dialog's
    // own use of the input box changed what an earlier caller still holds.
    char const* earlier = tovrik_inputBox("T", "M", "");
    ASSERT_EQ(show(earlier), "earlier");

    fakes::typeForFallback(tools, expand(GetParam().typed, folder));
    char const* result = callDialog(GetParam().kind, "T");
    EXPECT_EQ(show(result),
              GetParam().expected ? expand(GetParam().expected, folder) : std::string("<NULL>"));
    EXPECT_EQ(show(earlier), "earlier");

    // Both open kinds share the last prompt, as the input box takes a single path either way.
    char const* prompt = GetParam().kind == Kind::save     ? "Save file in "
                         : GetParam().kind == Kind::folder ? "Select folder from "
                                                           : "Open file from ";
    EXPECT_NE(tools.args("gxmessage").find(prompt + folder), std::string::npos)
        << tools.args("gxmessage");
}

// Relative answers come back as typed, unlike a chooser's, which are refused. "openListIsOnePath"
// has two existing files joined by "|", but the whole text is taken as one name, and no such file
// exists.
FallbackCase const kFallback[] = {
    {"saveName", Kind::save, "notes.txt", "notes.txt"},
    {"saveForbiddenCharactersAllowed", Kind::save, "$D/a?b", "$D/a?b"},
    {"saveFolderMissing", Kind::save, "$D/nothing/a", nullptr},
    {"saveNoName", Kind::save, "$D/sub/", nullptr},
    {"saveFolder", Kind::save, "$D/sub", nullptr},
    {"saveEmpty", Kind::save, "", nullptr},
    {"openFile", Kind::open, "$D/a.txt", "$D/a.txt"},
    {"openRelative", Kind::openMany, "a.txt", "a.txt"},
    {"openFolder", Kind::open, "$D/sub", nullptr},
    {"openMissing", Kind::open, "$D/nothing", nullptr},
    {"openListIsOnePath", Kind::openMany, "$D/a.txt|$D/b.txt", nullptr},
    {"folder", Kind::folder, "$D/sub", "$D/sub"},
    {"folderMissing", Kind::folder, "$D/nothing", nullptr},
    {"folderIsAFile", Kind::folder, "$D/a.txt", nullptr},
    {"folderEmpty", Kind::folder, "", nullptr},
};

std::string fallbackName(::testing::TestParamInfo<FallbackCase> const& aInfo) {
    return aInfo.param.label;
}

INSTANTIATE_TEST_SUITE_P(Typed, FileDialogFallback, ::testing::ValuesIn(kFallback), fallbackName);

// A typed path longer than the result is refused, not cut.
TEST(FileDialogFallbackSize, TooLongTypedPathIsRefused) {
    FakeTools tools;
    fakes::install(tools, Backend::inputBox);
    // Repeated slashes count as one, so by its spelling this is the existing folder /tmp. Only its
    // length gives a reason to refuse it.
    fakes::typeForFallback(tools, std::string(PATH_MAX + 10, '/') + "tmp");
    EXPECT_EQ(tovrik_selectFolderDialog("T", nullptr), nullptr);
    // The same for save: the folder part is again /tmp, so a missing folder cannot be the reason
    // for the NULL.
    fakes::typeForFallback(tools, std::string(PATH_MAX + 10, '/') + "tmp/x");
    EXPECT_EQ(tovrik_saveFileDialog("T", nullptr, 0, nullptr, nullptr), nullptr);
}

} // namespace

namespace {

// The command grows to fit long texts and many patterns; one too long for
// the shell is refused before anything runs.
TEST(FileDialogSize, LongTextsAndManyPatternsGiveTheWholeCommand) {
    FakeTools tools;
    fakes::install(tools, Backend::yad);
    std::string const title(20000, 't');
    std::string const path = "/tmp/" + std::string(3000, 'p');
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.push_back("*.e" + std::to_string(i));
    std::vector<char const*> patterns;
    std::string joined;
    // The pointers are taken in a second loop, once names is complete. A vector that grows moves
    // its strings, and short ones keep their text inside the object, so pointers taken earlier
    // would dangle.
    for (auto const& name : names) {
        patterns.push_back(name.c_str());
        // Each name brings its own leading blank, so "D |" followed by joined reads "D | *.e0
        // *.e1" and so on.
        joined += " " + name;
    }
    tovrik_openFileDialog(title.c_str(), path.c_str(), 300, patterns.data(), "D", 1);
    EXPECT_EQ(tools.args("yad"), "--file\n--multiple\n--separator=//\n--title=" + title +
                                     "\n--filename=" + path + "\n--file-filter=D |" + joined +
                                     "\n--file-filter=All files | *\n");

    // The shell receives the command as one argument, and Linux limits a single argument to 131072
    // bytes with its usual page size, so this title alone is too long.
    std::string const huge(140000, 'h');
    // The yad call above has already written the log; it has to go for its absence below to mean
    // anything.
    std::remove(tools.path("calls").c_str());
    EXPECT_EQ(tovrik_saveFileDialog(huge.c_str(), nullptr, 0, nullptr, nullptr), nullptr);
    EXPECT_FALSE(exists(tools.path("calls")));
}

// The new window's answer travels through /tmp/tovrik.txt: only a fresh file
// of ours is used, and it is gone afterwards.
TEST(FileDialogScratch, NewWindowUsesAFreshFileOfOursOnly) {
    FakeTools tools;
    fakes::install(tools, Backend::dialogWindow);
    std::string const folder = tools.path("files");
    mkdir(folder.c_str(), 0700);
    fakes::answer(tools, folder);

    // The leftover names a real folder, so it would pass the folder check if it were read. Getting
    // the fake's folder back shows that the old content was not used.
    writeFile("/tmp/tovrik.txt", "/etc\n");
    EXPECT_EQ(show(tovrik_selectFolderDialog("T", nullptr)), folder);
    EXPECT_FALSE(exists("/tmp/tovrik.txt"));

    // Something else at the name: the dialog does not run.
    ASSERT_EQ(symlink("/etc/passwd", "/tmp/tovrik.txt"), 0);
    // Clears the log of the first dialog, so that a log found afterwards could only come from the
    // second.
    std::remove(tools.path("calls").c_str());
    EXPECT_EQ(tovrik_selectFolderDialog("T", nullptr), nullptr);
    EXPECT_FALSE(exists(tools.path("calls")));
}

} // namespace

namespace {

// A relative proposed path reaches the chooser below the working folder, as
// one argument even when the folder's name holds blanks.
struct ProposedCase {
    Backend backend;
    char const* program;
    Kind kind;
    // For zenity and qarma this includes an empty --title= although the title is null; yad and
    // kdialog get no title line at all.
    char const* before; // the argument lines before the path
    // Empty for kdialog, which takes the path as a plain argument.
    char const* prefix; // the path's own option, if any
};

void PrintTo(ProposedCase const& aCase, std::ostream* aOut) {
    *aOut << fakes::name(aCase.backend) << "_" << kindName(aCase.kind);
}

class FileDialogProposedPath : public ::testing::TestWithParam<ProposedCase> {};

TEST_P(FileDialogProposedPath, RelativeIsBelowTheWorkingFolder) {
    FakeTools tools;
    fakes::install(tools, GetParam().backend);
    // The blank in this name, and the one in "sub dir" below, would split the path into several
    // arguments if it were not quoted.
    std::string const folder = tools.path("my files");
    mkdir(folder.c_str(), 0700);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    callDialog(GetParam().kind, nullptr, "sub dir/draft.txt");
    std::string const expected =
        std::string(GetParam().before) + GetParam().prefix + folder + "/sub dir/draft.txt\n";
    // Only the start is compared, so arguments after the path do not matter. If the log is
    // shorter, substr returns what there is and the comparison fails.
    EXPECT_EQ(tools.args(GetParam().program).substr(0, expected.size()), expected)
        << tools.args(GetParam().program);
}

ProposedCase const kProposed[] = {
    {Backend::zenity, "zenity", Kind::save,
     "--file-selection\n--save\n--confirm-overwrite\n--title=\n", "--filename="},
    {Backend::zenity, "zenity", Kind::folder, "--file-selection\n--directory\n--title=\n",
     "--filename="},
    {Backend::qarma, "qarma", Kind::openMany,
     "--file-selection\n--multiple\n--separator=//\n--title=\n", "--filename="},
    {Backend::yad, "yad", Kind::open, "--file\n", "--filename="},
    {Backend::yad, "yad", Kind::folder, "--file\n--directory\n", "--filename="},
    {Backend::kdialog, "kdialog", Kind::save, "--getsavefilename\n", ""},
    {Backend::kdialog, "kdialog", Kind::folder, "--getexistingdirectory\n", ""},
};

// The name is built from backend and kind alone, so a second row with the same pair would clash.
std::string proposedName(::testing::TestParamInfo<ProposedCase> const& aInfo) {
    return std::string(fakes::name(aInfo.param.backend)) + "_" + kindName(aInfo.param.kind);
}

INSTANTIATE_TEST_SUITE_P(Backends, FileDialogProposedPath, ::testing::ValuesIn(kProposed),
                         proposedName);

} // namespace
