#include "fake_tools.h"
#include "shell/scratch.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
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

// The wipe works on the two fixed names in /tmp, so this process gets a
// /tmp of its own: tests running at the same time keep theirs.
class Wipe : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tovriktest::privateDirectory("/tmp")) GTEST_SKIP() << "no private /tmp possible";
    }
};

TEST_F(Wipe, RemovesOurFilesOnly) {
    EXPECT_STREQ(gScratchFile, "/tmp/tovrik.txt");
    EXPECT_STREQ(gScratchFile0, "/tmp/tovrik0.txt");
    writeFile(gScratchFile, "password");
    writeFile(gScratchFile0, "0");
    wipeScratchFiles();
    EXPECT_FALSE(exists(gScratchFile));
    EXPECT_FALSE(exists(gScratchFile0));
    wipeScratchFiles(); // nothing there: nothing happens
    EXPECT_FALSE(exists(gScratchFile));
}

TEST_F(Wipe, LeavesPlantedFilesAlone) {
    writeFile("/tmp/victim", "precious");
    ASSERT_EQ(symlink("/tmp/victim", gScratchFile), 0);
    writeFile(gScratchFile0, "theirs");
    ASSERT_EQ(chown(gScratchFile0, kOtherUser, kOtherUser), 0);
    wipeScratchFiles();
    EXPECT_TRUE(S_ISLNK(statOf(gScratchFile).st_mode));
    EXPECT_EQ(readFile("/tmp/victim"), "precious");
    EXPECT_EQ(readFile(gScratchFile0), "theirs");

    std::remove(gScratchFile);
    ASSERT_EQ(mkfifo(gScratchFile, 0600), 0);
    wipeScratchFiles(); // must not wait for a writer
    EXPECT_TRUE(S_ISFIFO(statOf(gScratchFile).st_mode));
}

// Hard-link protection may be off: a scratch name that is a second name of
// another file must not carry the wipe into that file's content.
TEST_F(Wipe, AFileWithOtherNamesLosesOnlyTheScratchName) {
    for (char const* path : {gScratchFile, gScratchFile0}) {
        writeFile("/tmp/victim", "precious");
        ASSERT_EQ(link("/tmp/victim", path), 0);
        scrubFile(path);
        EXPECT_EQ(readFile("/tmp/victim"), "precious") << path;
        wipeScratchFiles();
        EXPECT_FALSE(exists(path));
        EXPECT_EQ(readFile("/tmp/victim"), "precious") << path;
        EXPECT_EQ(statOf("/tmp/victim").st_nlink, 1u);
    }
    // Its only name again: wiped as before.
    scrubFile("/tmp/victim");
    EXPECT_EQ(readFile("/tmp/victim"), "AAAAAAAA");
}

} // namespace
