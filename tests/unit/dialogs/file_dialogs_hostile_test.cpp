// Hostile chosen names through the fake chooser of every backend: each call
// gives the path the user chose byte for byte, or NULL, and never another
// path.  Also: a chooser killed in the middle of its answer or exiting with
// a failure, and a link switched between a regular file and a FIFO while the
// open dialog checks it.
#include "fake_programs.h"
#include "routes/file_dialogs.h"
#include "tools/file_dialogs_cases.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Backend = fakes::FileRoute;
using fakes::Kind;
using fakes::show;
using tovriktest::FakeTools;
using tovriktest::writeFile;

void makeFolders(std::string const& aPath) {
    for (std::size_t at = 1; at <= aPath.size(); ++at)
        if (at == aPath.size() || aPath[at] == '/') mkdir(aPath.substr(0, at).c_str(), 0700);
}

// A path of exactly aLength bytes below aBase, whose folder exists: folders
// of 200-byte names, then a last name of what is left.  aMakeFolder: the
// last name is a folder, else a file.  Made relative to its folder, as the
// system takes no longer path whole.
std::string pathOfLength(std::string const& aBase, std::size_t aLength, bool aMakeFolder) {
    std::string folder = aBase;
    while (aLength - folder.size() > 250)
        folder += "/" + std::string(200, 'n');
    makeFolders(folder);
    std::string const name(aLength - folder.size() - 1, aMakeFolder ? 'd' : 'f');
    int const at = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (aMakeFolder) {
        mkdirat(at, name.c_str(), 0700);
    } else {
        int const fd = openat(at, name.c_str(), O_WRONLY | O_CREAT, 0600);
        if (fd >= 0) close(fd);
    }
    close(at);
    return folder + "/" + name;
}

struct Name {
    char const* label;
    std::string file;   // below $D: the file opened, and saved over
    std::string folder; // below $D: the folder chosen
    // What each dialog gives for a chooser that prints the path as it is:
    // the path exactly, or NULL.  A multiple choice is of this one file.
    bool save, open, openMany, selectFolder;
    bool saveTyped; // the input box's typed path skips the name check
};

void PrintTo(Name const& aName, std::ostream* aOut) {
    *aOut << aName.label;
}

// Names without a newline: every backend prints them on one line.
std::vector<Name> const& plainNames() {
    static std::vector<Name> const names = {
        // The save dialog's name check refuses "|" and quotes in a name.
        {"barInFileName", "p|q.txt", "p|q", false, true, false, true, true},
        // A multiple choice joins by "|": a name holding one cannot come
        // back in it.
        {"barInFolderName", "x|/v.txt", "x|", true, true, false, true, true},
        // Printed as a "|"-list, its pieces would be another existing file.
        {"barBeforeAnotherPath", "x|$D/a.txt", "x|$D", true, true, false, true, true},
        {"leadingDash", "-dash.txt", "-dash", true, true, true, true, true},
        {"quotes", "q'\"uote.txt", "q'\"uote", false, true, true, true, true},
        {"notUtf8", "\377\376.txt", "\377\376", true, true, true, true, true},
    };
    return names;
}

struct Chooser {
    Backend backend;
    // How it ends a printed path: "\n", or "" (the fake Tk returns a name,
    // the curses dialog prints its field bare).
    char const* end;
};

void PrintTo(Chooser const& aChooser, std::ostream* aOut) {
    *aOut << fakes::name(aChooser.backend);
}

std::vector<Chooser> const kChoosers = {
    {Backend::zenity, "\n"},  {Backend::qarma, "\n"},      {Backend::yad, "\n"},
    {Backend::kdialog, "\n"}, {Backend::python3, ""},      {Backend::python2, "\n"},
    {Backend::xdialog, "\n"}, {Backend::dialogWindow, ""}, {Backend::inputBox, ""},
};

class HostileName : public ::testing::TestWithParam<std::tuple<Chooser, Name>> {
  protected:
    void SetUp() override {
        fakes::install(tools, chooser().backend);
        folder = tools.path("files");
        mkdir(folder.c_str(), 0700);
        writeFile(folder + "/a.txt", "a");
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }
    Chooser const& chooser() const { return std::get<0>(GetParam()); }

    std::string at(std::string const& aBelow) const {
        return fdcases::expand(folder + "/" + aBelow, folder);
    }

    // What the call returns when the user chose aPath.
    std::string chosen(Kind aKind, std::string const& aPath) {
        if (chooser().backend == Backend::inputBox)
            fakes::typeForFallback(tools, aPath);
        else
            fakes::answer(tools, aPath + chooser().end);
        return show(fakes::callDialog(aKind, "T"));
    }

    void expect(Kind aKind, std::string const& aPath, bool aExact) {
        EXPECT_EQ(chosen(aKind, aPath), aExact ? aPath : "<NULL>") << fakes::kindName(aKind);
    }

    FakeTools tools;
    std::string folder;
};

TEST_P(HostileName, ComesBackExactlyOrNotAtAll) {
    Name const& name = std::get<1>(GetParam());
    std::string const file = at(name.file);
    std::string const chosenFolder = at(name.folder);
    makeFolders(chosenFolder);
    makeFolders(file.substr(0, file.rfind('/')));
    writeFile(file, "chosen");

    bool const typed = chooser().backend == Backend::inputBox;
    expect(Kind::save, file, typed ? name.saveTyped : name.save);
    expect(Kind::open, file, name.open);
    // The curses dialog and the input box give one path, which a multiple
    // choice takes as its list of one.
    expect(Kind::openMany, file, name.openMany);
    expect(Kind::folder, chosenFolder, name.selectFolder);
}

INSTANTIATE_TEST_SUITE_P(Backends, HostileName,
                         ::testing::Combine(::testing::ValuesIn(kChoosers),
                                            ::testing::ValuesIn(plainNames())),
                         [](auto const& aInfo) {
                             return std::string(fakes::name(std::get<0>(aInfo.param).backend)) +
                                    "_" + std::get<1>(aInfo.param).label;
                         });

// The longest path the system takes, 4,095 bytes, comes back whole; one byte
// more is no path, though a file of that name exists.
class LongName : public HostileName {};

TEST_P(LongName, LongestIsKeptOneMoreIsRefused) {
    for (std::size_t length : {std::size_t(4095), std::size_t(4096)}) {
        SCOPED_TRACE(length);
        std::string const file = pathOfLength(folder + "/long", length, false);
        std::string const longFolder = pathOfLength(folder + "/longer", length, true);
        ASSERT_EQ(file.size(), length);
        bool const fits = length < 4096;
        expect(Kind::save, file, fits);
        expect(Kind::open, file, fits);
        expect(Kind::openMany, file, fits);
        expect(Kind::folder, longFolder, fits);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, LongName,
                         ::testing::Combine(::testing::ValuesIn(kChoosers),
                                            ::testing::Values(plainNames()[0])),
                         [](auto const& aInfo) {
                             return std::string(fakes::name(std::get<0>(aInfo.param).backend));
                         });

// A newline in a name: a line-printing chooser's save or folder answer of
// two lines is in doubt (its path need not exist), while the open dialog's
// file must exist and comes back whole; Python 3 ends each path with a NUL,
// so nothing is in doubt there; kdialog's list is one path per line, and the
// dialog-style field is one line.  The input box takes no newline.
struct NewlineCase {
    Backend backend;
    char const* end;
    bool save, open, openMany, selectFolder;
};

void PrintTo(NewlineCase const& aCase, std::ostream* aOut) {
    *aOut << fakes::name(aCase.backend);
}

class NewlineName : public ::testing::TestWithParam<NewlineCase> {};

TEST_P(NewlineName, ComesBackExactlyOrNotAtAll) {
    FakeTools tools;
    fakes::install(tools, GetParam().backend);
    std::string const folder = tools.path("files");
    // "evil\n$D/new.txt": its last line names a file in an existing folder.
    std::string const file = folder + "/a\nb.txt";
    std::string const chosenFolder = folder + "/e\nvil";
    std::string const save = folder + "/evil\n" + folder + "/new.txt";
    makeFolders(chosenFolder);
    makeFolders(folder + "/evil\n" + folder);
    writeFile(file, "chosen");
    writeFile(folder + "/b.txt", "another");
    ASSERT_EQ(chdir(folder.c_str()), 0);

    auto expect = [&](Kind aKind, std::string const& aPath, bool aExact) {
        fakes::answer(tools, aPath + GetParam().end);
        EXPECT_EQ(show(fakes::callDialog(aKind, "T")), aExact ? aPath : "<NULL>")
            << fakes::kindName(aKind);
    };
    expect(Kind::save, save, GetParam().save);
    expect(Kind::save, file, GetParam().save);
    expect(Kind::open, file, GetParam().open);
    expect(Kind::openMany, file, GetParam().openMany);
    expect(Kind::folder, chosenFolder, GetParam().selectFolder);
}

NewlineCase const kNewline[] = {
    {Backend::zenity, "\n", false, true, true, false},
    {Backend::yad, "\n", false, true, true, false},
    {Backend::kdialog, "\n", false, true, false, false},
    {Backend::python3, "", true, true, true, true},
    {Backend::python2, "\n", false, true, true, false},
    {Backend::xdialog, "\n", false, false, false, false},
    {Backend::dialogWindow, "", false, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Backends, NewlineName, ::testing::ValuesIn(kNewline),
                         [](auto const& aInfo) { return fakes::name(aInfo.param.backend); });

// A chooser that dies in the middle of its answer has printed the start of
// a path, which may name another file ($D/a for $D/a.txt); one that exits
// with a failure may have printed anything.  Neither is an answer.
class EndOfChooser : public ::testing::TestWithParam<Backend> {};

TEST_P(EndOfChooser, OnlyAGoodEndGivesTheAnswer) {
    FakeTools tools;
    fakes::install(tools, GetParam());
    std::string const folder = tools.path("files");
    makeFolders(folder + "/sub");
    makeFolders(folder + "/s");
    for (char const* name : {"a", "a.txt", "b.txt"})
        writeFile(folder + "/" + name, "x");
    ASSERT_EQ(chdir(folder.c_str()), 0);
    bool const python3 = GetParam() == Backend::python3;
    char const* const end = python3 ? "" : "\n";
    // Xdialog chooses one file only.
    Backend const tool = GetParam();
    std::string const a = folder + "/a.txt";
    std::string const b = folder + "/b.txt";
    std::string const many = tool == Backend::python3   ? a + '\0' + b
                             : tool == Backend::kdialog ? a + "\n" + b
                             : tool == Backend::python2 ? a + "|" + b
                             : tool == Backend::xdialog ? a
                                                        : a + "//" + b;
    std::string const manyKept = tool == Backend::xdialog ? a : a + "|" + b;
    struct Call {
        Kind kind;
        std::string answer;
        std::string whole; // what a good end gives
        std::size_t cut;   // the bytes printed before it dies
    };
    std::vector<Call> const calls = {
        {Kind::save, folder + "/a.txt", folder + "/a.txt", folder.size() + 2},
        {Kind::open, folder + "/a.txt", folder + "/a.txt", folder.size() + 2},
        {Kind::openMany, many, manyKept, folder.size() + 7},
        {Kind::folder, folder + "/sub", folder + "/sub", folder.size() + 2},
    };
    for (Call const& call : calls) {
        SCOPED_TRACE(fakes::kindName(call.kind));
        fakes::answer(tools, call.answer + end);
        EXPECT_EQ(show(fakes::callDialog(call.kind, "T")), call.whole) << "a good end";
        writeFile(tools.path("status"), "1");
        EXPECT_EQ(show(fakes::callDialog(call.kind, "T")), "<NULL>") << "a failure";
        unlink(tools.path("status").c_str());
        writeFile(tools.path("die"), std::to_string(call.cut));
        EXPECT_EQ(show(fakes::callDialog(call.kind, "T")), "<NULL>") << "killed mid-answer";
        unlink(tools.path("die").c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, EndOfChooser,
                         ::testing::Values(Backend::zenity, Backend::yad, Backend::kdialog,
                                           Backend::python3, Backend::python2, Backend::xdialog),
                         [](auto const& aInfo) { return fakes::name(aInfo.param); });

// A link switched between a regular file and a FIFO while the open dialog's
// check runs: the check may find either, but it never opens the FIFO (a
// writer waiting on it would go on) and accepts only the regular file.
TEST(ReadableRegularFile, NeverOpensWhatALinkIsSwitchedTo) {
    FakeTools tools;
    std::string const folder = tools.path("switch");
    makeFolders(folder);
    std::string const file = folder + "/file";
    std::string const fifo = folder + "/fifo";
    std::string const link = folder + "/link";
    std::string const opened = folder + "/opened";
    writeFile(file, "content");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(symlink("file", (folder + "/to-file").c_str()), 0);
    ASSERT_EQ(symlink("fifo", (folder + "/to-fifo").c_str()), 0);
    ASSERT_EQ(symlink("file", link.c_str()), 0);

    // Writes the mark the moment anyone opens the FIFO for reading.
    pid_t const writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        int const fd = open(fifo.c_str(), O_WRONLY);
        if (fd >= 0) writeFile(opened, "");
        _exit(0);
    }
    // Switches the link back and forth, each switch one rename.
    pid_t const switcher = fork();
    ASSERT_GE(switcher, 0);
    if (switcher == 0) {
        for (;;) {
            symlink("file", (folder + "/next").c_str());
            rename((folder + "/next").c_str(), link.c_str());
            symlink("fifo", (folder + "/next").c_str());
            rename((folder + "/next").c_str(), link.c_str());
        }
    }
    int accepted = 0;
    for (int i = 0; i < 3000; ++i)
        accepted += readableRegularFile(link.c_str());
    kill(switcher, SIGKILL);
    waitpid(switcher, nullptr, 0);
    EXPECT_FALSE(tovriktest::exists(opened)) << "the check opened the FIFO";
    // The FIFO itself, checked directly, is refused without being opened.
    EXPECT_FALSE(readableRegularFile(fifo.c_str()));
    EXPECT_FALSE(tovriktest::exists(opened)) << "the check opened the FIFO";
    EXPECT_TRUE(readableRegularFile((folder + "/to-file").c_str())) << "a link to a file";
    RecordProperty("accepted", accepted);
    int const fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK); // lets the writer end
    waitpid(writer, nullptr, 0);
    if (fd >= 0) close(fd);
}

} // namespace
