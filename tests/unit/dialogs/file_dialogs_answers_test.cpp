// What the file dialogs accept of what a chooser prints, whichever chooser
// prints it: the save path and its checks, the folder, the open dialog's one
// path and "|"-lists, kdialog's one path per line, and paths longer than any
// fixed line.  The dialog-style programs' error stream is in
// tools/dialog_style_test.cpp.
#include "fake_programs.h"
#include "tools/file_dialogs_cases.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Backend = fakes::FileRoute;
using fakes::show;
using fdcases::expand;
using fdcases::makeFolder;
using tovriktest::FakeTools;
using tovriktest::writeFile;

struct AnswerCase {
    char const* label;
    std::string printed;
    char const* expected; // NULL: the call gives NULL
};

void PrintTo(AnswerCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

std::string run(FakeTools& aTools, AnswerCase const& aCase,
                std::function<char const*()> const& aCall) {
    std::string const folder = makeFolder(aTools);
    // A relative answer would find the folder's files.
    EXPECT_EQ(chdir(folder.c_str()), 0);
    fakes::answer(aTools, expand(aCase.printed, folder));
    std::string const expected = aCase.expected ? expand(aCase.expected, folder) : "<NULL>";
    EXPECT_EQ(show(aCall()), expected);
    return folder;
}

// Save: the last line is the path; its folder must exist, its name be
// non-empty and free of the nine forbidden characters.
class SaveAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SaveAnswer, IsChecked) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    run(tools, GetParam(), [] { return tovrik_saveFileDialog("T", nullptr, 0, nullptr, nullptr); });
}

AnswerCase const kSave[] = {
    {"newFile", "$D/new.txt\n", "$D/new.txt"},
    {"existingFile", "$D/a.txt\n", "$D/a.txt"},
    {"withoutNewline", "$D/new.txt", "$D/new.txt"},
    {"edgeBlanksKept", "$D/my new.txt \n", "$D/my new.txt "},
    // A path that need not exist is taken only from a single line: of
    // several, no line is surely the user's.
    {"lastOfSeveralLines", "Gtk-Message: noise\n$D/new.txt\n", nullptr},
    // zenity prints absolute paths only ("(null)" for a name it cannot
    // show).
    {"relative", "new.txt\n", nullptr},
    {"nullForABadName", "(null)\n", nullptr},
    {"folderMissing", "$D/nothing/new.txt\n", nullptr},
    {"folderIsAFile", "$D/a.txt/new.txt\n", nullptr},
    {"existingFolder", "$D/sub\n", nullptr},
    {"existingFolderRelative", "sub\n", nullptr},
    {"endsInSlash", "$D/sub/\n", nullptr},
    {"colon", "$D/a:b\n", nullptr},
    {"question", "$D/a?b\n", nullptr},
    {"star", "$D/a*b\n", nullptr},
    {"bar", "$D/a|b\n", nullptr},
    {"less", "$D/a<b\n", nullptr},
    {"greater", "$D/a>b\n", nullptr},
    {"quote", "$D/a\"b\n", nullptr},
    {"backslash", "$D/a\\b\n", nullptr},
    {"nothing", "", nullptr},
    {"onlyNewline", "\n", nullptr},
    {"emptyLastLine", "$D/new.txt\n\n", nullptr},
    {"nulByte", std::string("$D/new.txt\0/x\n", 14), nullptr},
};

std::string caseName(::testing::TestParamInfo<AnswerCase> const& aInfo) {
    return aInfo.param.label;
}

INSTANTIATE_TEST_SUITE_P(Lines, SaveAnswer, ::testing::ValuesIn(kSave), caseName);

// Folder: the last line must open as a directory.
class FolderAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(FolderAnswer, IsChecked) {
    FakeTools tools;
    fakes::install(tools, Backend::yad);
    run(tools, GetParam(), [] { return tovrik_selectFolderDialog("T", nullptr); });
}

AnswerCase const kFolder[] = {
    {"folder", "$D/sub\n", "$D/sub"},
    {"trailingSlashKept", "$D/sub/\n", "$D/sub/"},
    {"noNewline", "$D/sub/", "$D/sub/"},
    {"lastOfSeveralLines", "noise\n$D\n", nullptr},
    {"relative", "sub\n", nullptr},
    {"missing", "$D/nothing\n", nullptr},
    {"regularFile", "$D/a.txt\n", nullptr},
    {"nothing", "", nullptr},
    {"nulByte", std::string("$D\0/x\n", 6), nullptr},
};

INSTANTIATE_TEST_SUITE_P(Lines, FolderAnswer, ::testing::ValuesIn(kFolder), caseName);

// Open: only readable regular files survive, alone or in a list.
struct OpenCase {
    char const* label;
    Backend backend;
    bool multiple;
    std::string printed;
    char const* expected;
};

void PrintTo(OpenCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class OpenAnswer : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenAnswer, KeepsOnlyReadableFiles) {
    FakeTools tools;
    fakes::install(tools, GetParam().backend);
    bool const multiple = GetParam().multiple;
    run(tools, {GetParam().label, GetParam().printed, GetParam().expected},
        [multiple] { return tovrik_openFileDialog("T", nullptr, 0, nullptr, nullptr, multiple); });
}

OpenCase const kOpen[] = {
    {"one", Backend::zenity, false, "$D/a.txt\n", "$D/a.txt"},
    {"oneEmptyFile", Backend::zenity, false, "$D/empty\n", "$D/empty"},
    {"oneWithoutNewline", Backend::yad, false, "$D/a.txt", "$D/a.txt"},
    {"oneFolder", Backend::yad, false, "$D/sub\n", nullptr},
    {"oneFifo", Backend::yad, false, "$D/fifo\n", nullptr},
    {"oneDevice", Backend::zenity, false, "/dev/null\n", nullptr},
    {"oneRelative", Backend::zenity, false, "a.txt\n", nullptr},
    {"listDevice", Backend::zenity, true, "/dev/zero//$D/a.txt\n", "$D/a.txt"},
    {"oneDanglingLink", Backend::zenity, false, "$D/link\n", nullptr},
    {"oneMissing", Backend::zenity, false, "$D/nothing\n", nullptr},
    {"nothing", Backend::zenity, true, "", nullptr},
    {"onlyNewline", Backend::zenity, true, "\n", nullptr},
    // Without multiple selection the whole answer is the one path.
    {"separatorInOnePath", Backend::zenity, false, "$D/a.txt//$D/b.txt\n", nullptr},
    {"listOfOne", Backend::zenity, true, "$D/a.txt\n", "$D/a.txt"},
    {"listAll", Backend::zenity, true, "$D/a.txt//$D/b.txt//$D/c.log\n",
     "$D/a.txt|$D/b.txt|$D/c.log"},
    {"listMissingInside", Backend::zenity, true, "$D/a.txt//$D/nothing//$D/b.txt\n",
     "$D/a.txt|$D/b.txt"},
    {"listMissingLast", Backend::yad, true, "$D/a.txt//$D/b.txt//$D/nothing\n",
     "$D/a.txt|$D/b.txt"},
    {"listMissingFirst", Backend::yad, true, "$D/nothing//$D/b.txt\n", "$D/b.txt"},
    {"listFolderFifoLink", Backend::yad, true, "$D/sub//$D/a.txt//$D/fifo//$D/link\n", "$D/a.txt"},
    // zenity's "(null)" for a name it cannot show is no path.
    {"listNullName", Backend::zenity, true, "$D/a.txt//(null)\n", "$D/a.txt"},
    {"listNoneSurvives", Backend::zenity, true, "$D/nothing//$D/sub\n", nullptr},
    {"listNulByte", Backend::zenity, true, std::string("$D/a.txt//$D/b.txt\0//x\n", 23), nullptr},
    // The "|" of the result cannot be told from one inside a name: such a
    // name is left out of a list, however the chooser printed it.
    {"barInAName", Backend::zenity, true, "$D/c.log//$D/x|b.txt//$D/a.txt\n", "$D/c.log|$D/a.txt"},
    // kdialog prints one path per line.
    {"kdialogLines", Backend::kdialog, true, "$D/a.txt\n$D/b.txt\n", "$D/a.txt|$D/b.txt"},
    {"kdialogLinesMissingLast", Backend::kdialog, true, "$D/a.txt\n$D/b.txt\n$D/nothing\n",
     "$D/a.txt|$D/b.txt"},
    {"kdialogOneLine", Backend::kdialog, true, "$D/c.log\n", "$D/c.log"},
    {"kdialogRelativeLines", Backend::kdialog, true, "a.txt\nb.txt\n", nullptr},
    {"kdialogSingleTwoLines", Backend::kdialog, false, "$D/a.txt\n$D/b.txt\n", nullptr},
    // An empty line is the end of a name that holds a newline.
    {"kdialogEmptyLine", Backend::kdialog, true, "$D/a.txt\n\n$D/b.txt\n", nullptr},
    // Only kdialog's lines are a list.
    {"zenityTwoLines", Backend::zenity, true, "$D/a.txt\n$D/b.txt\n", nullptr},
    // Python 2's script joins by "|": an empty piece is the end of a name
    // that holds a "|", a relative piece the rest of one.
    {"python2List", Backend::python2, true, "$D/a.txt|$D/nothing|$D/b.txt\n", "$D/a.txt|$D/b.txt"},
    {"python2EmptyPiece", Backend::python2, true, "$D/a.txt||$D/b.txt\n", nullptr},
    {"python2RelativePiece", Backend::python2, true, "$D/x|b.txt|$D/a.txt\n", nullptr},
    // The fake Tk takes NUL-separated names for the tuple it returns.
    {"python3List", Backend::python3, true, std::string("$D/a.txt\0$D/nothing\0$D/b.txt", 28),
     "$D/a.txt|$D/b.txt"},
    {"python3One", Backend::python3, false, "$D/c.log", "$D/c.log"},
    {"python3OneRelative", Backend::python3, false, "c.log", nullptr},
    {"python3Cancel", Backend::python3, false, "", nullptr},
    {"python3ListCancel", Backend::python3, true, "", nullptr},
};

std::string openName(::testing::TestParamInfo<OpenCase> const& aInfo) {
    return aInfo.param.label;
}

INSTANTIATE_TEST_SUITE_P(Lines, OpenAnswer, ::testing::ValuesIn(kOpen), openName);

// A file the user may not read is dropped.  Root reads every file whatever
// its mode, so as root the dialog runs in a child that has become nobody.
TEST(OpenAnswerPermission, UnreadableFileIsDropped) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    std::string const folder = makeFolder(tools);
    std::string const list = folder + "/a.txt//" + folder + "/b.txt\n";
    chmod((folder + "/b.txt").c_str(), 0);
    auto check = [&] {
        int failures = 0;
        fakes::answer(tools, list);
        char const* kept = tovrik_openFileDialog("T", nullptr, 0, nullptr, nullptr, 1);
        failures += show(kept) != folder + "/a.txt";
        fakes::answer(tools, folder + "/b.txt\n");
        failures += tovrik_openFileDialog("T", nullptr, 0, nullptr, nullptr, 0) != nullptr;
        return failures;
    };
    if (geteuid() != 0) {
        EXPECT_EQ(check(), 0);
        return;
    }
    // Everything but b.txt open to nobody: it must run the fakes and write
    // their logs.
    namespace fs = std::filesystem;
    for (auto const& entry : fs::recursive_directory_iterator(tools.dir()))
        if (!entry.is_symlink() && entry.path() != folder + "/b.txt")
            chmod(entry.path().c_str(), entry.is_directory() ? 0777 : 0755);
    chmod(tools.dir().c_str(), 0777);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        _exit(check() == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot become nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unreadable file was kept, or a readable one lost";
}

// What is not a regular file is never even opened: opening a device can do
// something (a tape rewinds).  A FIFO shows it: a writer waiting for a reader
// would go on the moment the dialog opened it.
TEST(OpenAnswerSpecialFile, IsNotOpened) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    std::string const folder = makeFolder(tools);
    std::string const fifo = folder + "/fifo";
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        int fd = open(fifo.c_str(), O_WRONLY); // waits for a reader
        if (fd >= 0) writeFile(folder + "/opened", "");
        _exit(0);
    }
    fakes::answer(tools, fifo + "//" + folder + "/a.txt\n");
    EXPECT_EQ(show(tovrik_openFileDialog("T", nullptr, 0, nullptr, nullptr, 1)), folder + "/a.txt");
    usleep(100000);
    EXPECT_FALSE(tovriktest::exists(folder + "/opened")) << "the dialog opened the FIFO";
    int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK); // lets the writer end
    waitpid(writer, nullptr, 0);
    close(fd);
}

// A folder path far longer than any fixed line: deep folders of long names.
std::string deepFolder(FakeTools const& aTools, std::size_t aLength) {
    std::string path = aTools.path("deep");
    mkdir(path.c_str(), 0700);
    std::string const name(200, 'n');
    while (path.size() + name.size() + 1 < aLength) {
        path += "/" + name;
        if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return "";
    }
    return path;
}

TEST(FileDialogLongPath, IsReturnedWhole) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    std::string const folder = deepFolder(tools, 3900);
    ASSERT_GT(folder.size(), 3600u);
    std::string const file = folder + "/" + std::string(150, 'f');
    writeFile(file, "x");

    fakes::answer(tools, file + "\n");
    EXPECT_EQ(show(tovrik_saveFileDialog("T", nullptr, 0, nullptr, nullptr)), file);
    EXPECT_EQ(show(tovrik_openFileDialog("T", nullptr, 0, nullptr, nullptr, 0)), file);
    fakes::answer(tools, folder + "\n");
    EXPECT_EQ(show(tovrik_selectFolderDialog("T", nullptr)), folder);
}

// A path that does not fit the result is refused, never cut into another.
TEST(FileDialogLongPath, TooLongIsRefused) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    std::string const tooLong = "/" + std::string(5000, 'x');
    // Its last pieces name an existing folder and file.
    fakes::answer(tools, tooLong + "/tmp/new.txt\n");
    EXPECT_EQ(show(tovrik_saveFileDialog("T", nullptr, 0, nullptr, nullptr)), "<NULL>");
    fakes::answer(tools, std::string(5000, '/') + "tmp\n");
    EXPECT_EQ(show(tovrik_selectFolderDialog("T", nullptr)), "<NULL>");
}

// Many long paths in one answer all come back.
TEST(FileDialogLongPath, LongListIsKeptWhole) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    std::string const folder = deepFolder(tools, 1500);
    std::string list, printed;
    for (int i = 0; i < 400; ++i) {
        std::string const file = folder + "/" + std::to_string(i) + std::string(100, 'f');
        writeFile(file, "x");
        list += (i ? "|" : "") + file;
        printed += (i ? "//" : "") + file;
    }
    ASSERT_GT(list.size(), 600000u);
    fakes::answer(tools, printed + "\n");
    EXPECT_EQ(show(tovrik_openFileDialog("T", nullptr, 0, nullptr, nullptr, 1)), list);
}

// The open dialog's result is the caller's only until the next call: a
// query, or a call that ends with NULL, gives its memory back.
#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator replaces malloc's own statistics.
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 const info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

TEST(OpenResult, TheNextCallFreesIt) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    std::string const folder = makeFolder(tools);
    std::string list = folder + "/a.txt";
    std::string printed = list;
    while (list.size() < 500000) {
        list += "|" + folder + "/a.txt";
        printed += "//" + folder + "/a.txt";
    }

    for (bool query : {true, false}) {
        fakes::answer(tools, printed + "\n");
        ASSERT_EQ(show(tovrik_openFileDialog("T", nullptr, 0, nullptr, nullptr, 1)), list);
        std::size_t const held = heapInUse();
        fakes::answer(tools, "");
        EXPECT_EQ(
            tovrik_openFileDialog(query ? "tovrik_query" : "T", nullptr, 0, nullptr, nullptr, 1),
            query ? fakes::kMarker : nullptr);
        EXPECT_GE(held - heapInUse(), list.size()) << (query ? "query" : "cancelled call");
    }
}

// A runaway chooser that prints without end is cut off and answers nothing.
TEST(FileDialogLongPath, EndlessOutputGivesNull) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    tools.add("zenity", "if [ \"$1\" = --version ]; then echo 3.44.0; exit 0; fi\n"
                        "exec /usr/bin/yes /tmp/a");
    tools.link("yes", "/usr/bin/yes");
    EXPECT_EQ(show(tovrik_openFileDialog("T", nullptr, 0, nullptr, nullptr, 1)), "<NULL>");
    EXPECT_EQ(show(tovrik_saveFileDialog("T", nullptr, 0, nullptr, nullptr)), "<NULL>");
}

} // namespace
