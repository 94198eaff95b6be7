// A soak: 10,000 dialog calls of every kind in one process must leave no
// descriptor open, no child unwaited for and no memory behind.  What was
// measured is printed; the bounds are generous, as the allocator keeps some
// memory for reuse.
#include "fake_tools.h"
#include "tovrikon.h"

#include "settings/settings.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using tovriktest::FakeTools;
using tovriktest::writeFile;

int openDescriptors() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (dirent* entry = readdir(dir))
            count += entry->d_name[0] != '.';
        closedir(dir);
    }
    return count - 1; // the directory's own descriptor
}

// Children of this process that still exist, zombies included.
int children() {
    std::ifstream in("/proc/self/task/" + std::to_string(getpid()) + "/children");
    int count = 0;
    for (std::string pid; in >> pid;)
        ++count;
    return count;
}

long residentKiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// One zenity for every dialog: it answers what each kind of box asks for.
void installZenity(FakeTools& aTools) {
    writeFile("/tmp/soak-file.txt", "x");
    aTools.add("zenity", "case \"$*\" in\n"
                         "  --version*) echo 3.44.0;;\n"
                         "  *--entry*) echo typed;;\n"
                         "  *--file-selection*--directory*) echo /tmp;;\n"
                         "  *--file-selection*) echo /tmp/soak-file.txt;;\n"
                         "  *--color-selection*) echo 'rgb(1,2,3)';;\n"
                         "esac\nexit 0");
    aTools.activate();
    setenv("DISPLAY", ":7", 1);
}

int gCalls = 0;

// One round of every dialog; false when one of them gave a wrong answer.
bool round() {
    char const* const patterns[] = {"*.txt"};
    unsigned char rgb[3] = {0, 0, 0};
    bool ok = true;
    ok &= tovrik_messageBox("T", "M", "yesno", "question", 1) == 1;
    char const* typed = tovrik_inputBox("T", "M", "D");
    ok &= typed && std::string(typed) == "typed";
    typed = tovrik_inputBox("T", "M", nullptr);
    ok &= typed && std::string(typed) == "typed";
    char const* path = tovrik_saveFileDialog("T", "/tmp/", 1, patterns, "text");
    ok &= path && std::string(path) == "/tmp/soak-file.txt";
    path = tovrik_openFileDialog("T", "/tmp/", 1, patterns, "text", 0);
    ok &= path && std::string(path) == "/tmp/soak-file.txt";
    path = tovrik_selectFolderDialog("T", "/tmp");
    ok &= path && std::string(path) == "/tmp";
    char const* color = tovrik_colorChooser("T", "#000000", nullptr, rgb);
    ok &= color && std::string(color) == "#010203";
    tovrik_notifyPopup("T", "M", "info");
    gCalls += 8;
    return ok;
}

TEST(Soak, TenThousandCallsLeaveNothingBehind) {
    FakeTools tools;
    installZenity(tools);
    tovrik_silent = 1;
    int const calls =
        std::getenv("TOVRIK_SOAK_CALLS") ? std::atoi(std::getenv("TOVRIK_SOAK_CALLS")) : 10000;
    // A warm-up: probes, caches and the allocator's first pools.
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(round());
    int const descriptors = openDescriptors();
    int const childrenBefore = children();
    long const memory = residentKiB();
    auto const start = std::chrono::steady_clock::now();
    int wrong = 0;
    gCalls = 0;
    while (gCalls < calls)
        wrong += !round();
    double const seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int const descriptorsAfter = openDescriptors();
    int const childrenAfter = children();
    long const memoryAfter = residentKiB();
    std::printf("soak: %d calls in %.1f s; descriptors %d -> %d, children %d -> %d, "
                "resident memory %ld -> %ld KiB\n",
                gCalls, seconds, descriptors, descriptorsAfter, childrenBefore, childrenAfter,
                memory, memoryAfter);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(descriptorsAfter, descriptors);
    EXPECT_EQ(childrenAfter, 0);
    // Far below what one leaked command text per call would hold; a
    // sanitized build keeps freed memory in quarantine, and finds leaks
    // itself.
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(memoryAfter - memory, 512 * 1024);
#else
    EXPECT_LT(memoryAfter - memory, 8 * 1024);
#endif
}

} // namespace
