#include "fake_tools.h"
#include "shell/runner.h"
#include "shell/scratch.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using tovriktest::exists;
using tovriktest::readFile;
using tovriktest::writeFile;

namespace {

namespace fs = std::filesystem;

// nobody: a user other than the one running the tests (root here).
constexpr uid_t kOtherUser = 65534;

class ScratchFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tovrikfiles.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mDir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(mDir, ignored);
    }
    std::string at(char const* aName) const { return mDir + "/" + aName; }

    // A file that belongs to another user (the tests run as root, who can
    // give files away); skips the test when that is not possible.
    std::string foreignFile(char const* aName, std::string const& aContent) {
        std::string path = at(aName);
        writeFile(path, aContent);
        if (chown(path.c_str(), kOtherUser, kOtherUser) != 0) return {};
        return path;
    }

    std::string mDir;
};

struct stat statOf(std::string const& aPath) {
    struct stat info {};
    lstat(aPath.c_str(), &info);
    return info;
}

TEST_F(ScratchFiles, FileReadable) {
    writeFile(at("here"), "x");
    EXPECT_EQ(fileReadable(at("here").c_str()), 1);
    EXPECT_EQ(fileReadable(at("missing").c_str()), 0);
    EXPECT_EQ(fileReadable(""), 0);
}

TEST_F(ScratchFiles, ScrubOverwritesOwnFileInPlace) {
    for (std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{10000}}) {
        std::string path = at("secret");
        writeFile(path, std::string(size, 's'));
        ino_t inode = statOf(path).st_ino;
        scrubFile(path.c_str());
        EXPECT_EQ(readFile(path), std::string(size, 'A')) << size;
        EXPECT_EQ(statOf(path).st_ino, inode) << "scrubFile must not replace the file";
    }
}

TEST_F(ScratchFiles, ScrubLeavesAloneWhatIsNotOwnRegularFile) {
    scrubFile(at("missing").c_str());
    EXPECT_FALSE(exists(at("missing")));

    writeFile(at("target"), "keep");
    ASSERT_EQ(symlink(at("target").c_str(), at("link").c_str()), 0);
    scrubFile(at("link").c_str());
    EXPECT_EQ(readFile(at("target")), "keep");
    EXPECT_TRUE(S_ISLNK(statOf(at("link")).st_mode));

    ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);
    scrubFile(at("fifo").c_str()); // returns at once: nobody reads the FIFO
    EXPECT_TRUE(S_ISFIFO(statOf(at("fifo")).st_mode));

    std::string foreign = foreignFile("foreign", "theirs");
    if (foreign.empty()) GTEST_SKIP() << "cannot give a file to another user";
    scrubFile(foreign.c_str());
    EXPECT_EQ(readFile(foreign), "theirs");
}

TEST_F(ScratchFiles, PrepareCreatesAnEmptyPrivateFile) {
    // Even a umask that takes the owner's bits leaves the file writable.
    mode_t saved = umask(0277);
    bool prepared = prepareScratchFile(at("fresh").c_str());
    umask(saved);
    ASSERT_TRUE(prepared);
    struct stat info = statOf(at("fresh"));
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(info.st_size, 0);
}

TEST_F(ScratchFiles, PrepareReplacesAStaleFileOfOurs) {
    std::string path = at("stale");
    writeFile(path, "last answer");
    chmod(path.c_str(), 0644);
    ASSERT_TRUE(prepareScratchFile(path.c_str()));
    EXPECT_EQ(readFile(path), "");
    EXPECT_EQ(statOf(path).st_mode & 07777, 0600u);
}

TEST_F(ScratchFiles, PrepareRefusesWhatSomeoneElsePlanted) {
    writeFile(at("victim"), "precious");
    ASSERT_EQ(symlink(at("victim").c_str(), at("link").c_str()), 0);
    ASSERT_EQ(symlink(at("nowhere").c_str(), at("dangling").c_str()), 0);
    ASSERT_EQ(mkdir(at("dir").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);

    EXPECT_FALSE(prepareScratchFile(at("link").c_str()));
    EXPECT_TRUE(S_ISLNK(statOf(at("link")).st_mode));
    EXPECT_EQ(readFile(at("victim")), "precious");

    EXPECT_FALSE(prepareScratchFile(at("dangling").c_str()));
    EXPECT_FALSE(exists(at("nowhere"))) << "a dangling link must not create its target";

    EXPECT_FALSE(prepareScratchFile(at("dir").c_str()));
    EXPECT_TRUE(S_ISDIR(statOf(at("dir")).st_mode));
    EXPECT_FALSE(prepareScratchFile(at("fifo").c_str()));
    EXPECT_TRUE(S_ISFIFO(statOf(at("fifo")).st_mode));

    std::string foreign = foreignFile("foreign", "theirs");
    if (foreign.empty()) GTEST_SKIP() << "cannot give a file to another user";
    EXPECT_FALSE(prepareScratchFile(foreign.c_str()));
    EXPECT_EQ(readFile(foreign), "theirs");
    EXPECT_EQ(statOf(foreign).st_uid, kOtherUser);
}

// The scratch folder: made under this process's own /tmp, so that tests
// running at the same time keep theirs.
class Folder : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tovriktest::privateDirectory("/tmp")) GTEST_SKIP() << "no private /tmp possible";
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("TMPDIR");
    }
};

std::string folderOf(char const* aPath) {
    std::string const path = aPath;
    return path.substr(0, path.rfind('/'));
}

TEST_F(Folder, FreshPrivateAndGoneWithAllItHolds) {
    mode_t saved = umask(0);
    std::string const folder = folderOf(scratchFile());
    umask(saved);
    EXPECT_EQ(folder.rfind("/tmp/tovrik-", 0), 0u) << folder;
    EXPECT_EQ(folder.size(), std::strlen("/tmp/tovrik-XXXXXX"));
    EXPECT_EQ(std::string(scratchFile()), folder + "/tovrik.txt");
    EXPECT_EQ(std::string(scratchFile0()), folder + "/tovrik0.txt");
    struct stat info = statOf(folder);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_TRUE(scratchFolderReady());

    writeFile(scratchFile(), "password");
    writeFile(scratchFile0(), "1password");
    ASSERT_EQ(mkfifo((folder + "/fifo").c_str(), 0600), 0);
    removeScratchFolder(); // must not wait for a writer of the FIFO
    EXPECT_FALSE(exists(folder));
    EXPECT_FALSE(scratchFolderReady());
    removeScratchFolder(); // nothing there: nothing happens

    // The next command gets a folder of its own.
    std::string const next = folderOf(scratchFile());
    EXPECT_NE(next, folder);
    EXPECT_TRUE(scratchFolderReady());
    removeScratchFolder();
}

// A umask that takes the owner's own bits (set by a careless launcher)
// leaves a folder that the commands can still write into.
TEST_F(Folder, IsTheOwnersWhateverTheUmask) {
    mode_t saved = umask(0277);
    std::string const folder = folderOf(scratchFile());
    umask(saved);
    EXPECT_EQ(statOf(folder).st_mode & 07777, 0700u);
    removeScratchFolder();
    EXPECT_FALSE(exists(folder));
}

// Hard-link protection may be off: a file of the folder that is a second
// name of another file must not carry the wipe into that file's content.
TEST_F(Folder, AFileWithOtherNamesLosesOnlyItsScratchName) {
    writeFile("/tmp/victim", "precious");
    ASSERT_EQ(link("/tmp/victim", scratchFile()), 0);
    writeFile(scratchFile0(), "secret");
    std::string const copy = scratchFile0();
    ASSERT_EQ(link(copy.c_str(), "/tmp/copy-outside"), 0);
    ASSERT_EQ(unlink("/tmp/copy-outside"), 0); // its only name again
    removeScratchFolder();
    EXPECT_EQ(readFile("/tmp/victim"), "precious");
    EXPECT_EQ(statOf("/tmp/victim").st_nlink, 1u);
}

// Where the folder goes: the runtime folder only when it is the user's own
// and closed to others, TMPDIR only where nobody else can move what is made
// there, and only names that stand unquoted in a command.
struct BaseCase {
    char const* label;
    char const* runtime; // XDG_RUNTIME_DIR, made with runtimeMode/runtimeOwner; NULL: unset
    mode_t runtimeMode;
    uid_t runtimeOwner;
    char const* tmpdir; // TMPDIR, made with tmpdirMode; NULL: unset
    mode_t tmpdirMode;
    char const* expected; // the base the folder is made in
};

void PrintTo(BaseCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class FolderBase : public Folder, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(FolderBase, IsChosenSafely) {
    BaseCase const& c = GetParam();
    uid_t const me = geteuid();
    if (c.runtime) {
        ASSERT_EQ(mkdir(c.runtime, 0700), 0);
        ASSERT_EQ(chmod(c.runtime, c.runtimeMode), 0);
        ASSERT_EQ(chown(c.runtime, c.runtimeOwner ? c.runtimeOwner : me, 0), 0);
        setenv("XDG_RUNTIME_DIR", c.runtime, 1);
    }
    if (c.tmpdir) {
        ASSERT_EQ(mkdir(c.tmpdir, 0700), 0);
        ASSERT_EQ(chmod(c.tmpdir, c.tmpdirMode), 0);
        setenv("TMPDIR", c.tmpdir, 1);
    }
    std::string const folder = folderOf(scratchFile());
    EXPECT_EQ(folderOf(folder.c_str()), c.expected);
    EXPECT_EQ(statOf(folder).st_mode & 07777, 0700u);
    removeScratchFolder();
    EXPECT_FALSE(exists(folder));
}

BaseCase const kBases[] = {
    {"runtimeFolder", "/tmp/run", 0700, 0, "/tmp/t", 0700, "/tmp/run"},
    {"runtimeOpenToOthers", "/tmp/run", 0755, 0, "/tmp/t", 0700, "/tmp/t"},
    {"runtimeOfAnotherUser", "/tmp/run", 0700, 65534, nullptr, 0, "/tmp"},
    {"runtimeNameWithQuote", "/tmp/it's", 0700, 0, nullptr, 0, "/tmp"},
    {"tmpdir", nullptr, 0, 0, "/tmp/t", 0700, "/tmp/t"},
    {"tmpdirSticky", nullptr, 0, 0, "/tmp/t", 01777, "/tmp/t"},
    {"tmpdirWritableByAll", nullptr, 0, 0, "/tmp/t", 0777, "/tmp"},
    {"tmpdirWithBlank", nullptr, 0, 0, "/tmp/a b", 0700, "/tmp"},
    {"none", nullptr, 0, 0, nullptr, 0, "/tmp"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FolderBase, ::testing::ValuesIn(kBases),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// Without any folder to make one in, the names lead nowhere and a command
// that would write them does not run.
TEST_F(Folder, NoFolderMeansNoCommand) {
    ASSERT_EQ(chown("/tmp", kOtherUser, kOtherUser), 0);
    ASSERT_EQ(chmod("/tmp", 0755), 0);
    EXPECT_EQ(std::string(scratchFile()), "/dev/null/tovrik.txt");
    EXPECT_FALSE(scratchFolderReady());
    std::string answer;
    EXPECT_FALSE(runDialogCommand("echo ran", answer, ScratchUse::answer));
    EXPECT_EQ(answer, "");
    EXPECT_TRUE(runDialogCommand("echo ran", answer, ScratchUse::none));
    EXPECT_EQ(answer, "ran");
}

} // namespace
