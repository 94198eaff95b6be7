// How the open file dialog's answer handling grows with the answer: a fake
// yad prints a "|"-list of existing files of about 100 KiB and of about
// 10 MiB, and the time spent on it is compared.  Linear handling gives a
// ratio near 100.
//
// Each size is timed several times and the best run kept; the time of a run
// whose fake prints nothing (starting the shell and the fake) is taken off,
// so what is compared is reading, splitting and checking the paths.
#include "tovrikon.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string gDir;

void writeFile(std::string const& aPath, std::string const& aContent) {
    std::ofstream(aPath, std::ios::binary | std::ios::trunc) << aContent;
}

// About aBytes of paths of the 1000 files, cycling through them.
std::string listOf(std::size_t aBytes) {
    std::string list;
    for (int i = 0; list.size() < aBytes; i = (i + 1) % 1000) {
        if (!list.empty()) list += '|';
        list += gDir + "/files/file-" + std::to_string(i) + ".txt";
    }
    return list;
}

std::size_t pathCount(std::string const& aList) {
    std::size_t count = 1;
    for (char c : aList)
        count += c == '|';
    return count;
}

// The best of aRuns times of one multiple open dialog, in seconds.
double bestTime(std::string const& aList, int aRuns) {
    writeFile(gDir + "/answer", aList + "\n");
    double best = 1e9;
    for (int run = 0; run < aRuns; ++run) {
        auto start = std::chrono::steady_clock::now();
        char const* result = tovrik_openFileDialog("bench", nullptr, 0, nullptr, nullptr, 1);
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        bool const same = aList.empty() ? result == nullptr : result && result == aList;
        if (!same) {
            std::fprintf(stderr, "the answer of %zu bytes did not come back whole\n", aList.size());
            std::exit(1);
        }
        if (took.count() < best) best = took.count();
    }
    return best;
}

} // namespace

int main() {
    char pattern[] = "/tmp/tovrikbench.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    gDir = pattern;
    mkdir((gDir + "/files").c_str(), 0700);
    for (int i = 0; i < 1000; ++i)
        writeFile(gDir + "/files/file-" + std::to_string(i) + ".txt", "x");
    writeFile(gDir + "/yad", "#!/bin/sh\nexec /bin/cat \"" + gDir + "/answer\"\n");
    chmod((gDir + "/yad").c_str(), 0700);
    // Only the fake on the PATH, so that no real chooser comes first.
    setenv("PATH", gDir.c_str(), 1);
    setenv("DISPLAY", ":0", 1);
    unsetenv("XDG_SESSION_DESKTOP");

    bestTime("", 3); // the probes, once
    double const start = bestTime("", 20);
    std::string const small = listOf(100 * 1024);
    std::string const large = listOf(10 * 1024 * 1024);
    double const smallTime = bestTime(small, 20) - start;
    double const largeTime = bestTime(large, 5) - start;

    std::printf("starting the fake chooser: %.3f ms\n", start * 1e3);
    std::printf("%8zu bytes, %6zu paths: %9.3f ms\n", small.size(), pathCount(small),
                smallTime * 1e3);
    std::printf("%8zu bytes, %6zu paths: %9.3f ms\n", large.size(), pathCount(large),
                largeTime * 1e3);
    std::printf("ratio of the times: %.1f (sizes: %.1f)\n", largeTime / smallTime,
                double(large.size()) / double(small.size()));

    std::string cleanup = "/bin/rm -rf '" + gDir + "'";
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
