// What a message box and a save dialog cost: the time from the call to the
// window being managed by the window manager, for the first and the second
// call of a fresh process.  The library from C and from Java
// (Benchmark.java), zenity started directly with the arguments the library
// gives it, and Swing's JOptionPane for the box, all on a private desktop of the rig (Xvfb,
// openbox, a D-Bus bus) with the real zenity.  The modes take turns in each round, so that a
// machine that slows down slows all of them alike; each figure is the median
// of the rounds.
//
// Not a test: it prints figures and fails only when a dialog did not appear.
//   tovrikon_benchmark [rounds]
#include "desktop.h"
#include "tovrikon.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <set>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

char const kTitle[] = "tovrikon benchmark";
char const kText[] = "Measuring";
// A name in an existing folder: Return in the chooser answers it at once.
char const kSavePath[] = "/tmp/tovrikon-benchmark.txt";

double now() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

int runWait(std::vector<std::string> const& aArgv) {
    std::vector<char*> argv;
    for (std::string const& arg : aArgv)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return status;
}

// New top-level windows as the window manager lists them (_NET_CLIENT_LIST,
// through xprop -spy); the first new one is the box.
class Windows {
  public:
    Windows() {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        char const* argv[] = {"xprop", "-spy", "-root", "_NET_CLIENT_LIST", nullptr};
        int rc = posix_spawnp(&mPid, "xprop", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) throw std::runtime_error("xprop -spy did not start");
        mSpy = fdopen(fds[0], "r");
        mKnown = nextList();
    }
    ~Windows() {
        kill(mPid, SIGTERM);
        std::fclose(mSpy);
        while (waitpid(mPid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    // Blocks until a window appears that was not listed before; its id.
    std::string next() {
        for (;;) {
            std::set<std::string> ids = nextList();
            if (ids.empty() && std::feof(mSpy)) return "";
            std::string added;
            for (std::string const& id : ids)
                if (!mKnown.count(id)) added = id;
            mKnown = ids;
            if (!added.empty()) return added;
        }
    }

  private:
    std::set<std::string> nextList() {
        std::set<std::string> ids;
        char line[8192];
        if (!std::fgets(line, sizeof line, mSpy)) return ids;
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            if (!word.empty() && word.back() == ',') word.pop_back();
            if (word.rfind("0x", 0) == 0) ids.insert(word);
        }
        return ids;
    }
    pid_t mPid = -1;
    FILE* mSpy;
    std::set<std::string> mKnown;
};

// One process of the C modes: two boxes, each closed with Return as soon as
// its window is there; prints "first MS" and "second MS".
int child(std::string const& aMode) {
    Windows windows;
    if (aMode == "c-nocache") tovrik_setGlobalInt("tovrik_probeCache", 0);
    for (char const* call : {"first", "second"}) {
        std::atomic<double> mapped{0};
        double const start = now();
        std::thread closer([&] {
            std::string id = windows.next();
            mapped = now();
            if (!id.empty()) runWait({"xdotool", "windowactivate", "--sync", id, "key", "Return"});
        });
        // zenity started directly gets the arguments the library gives it.
        if (aMode == "zenity")
            runWait({"zenity", "--info", std::string("--title=") + kTitle, "--no-wrap",
                     std::string("--text=") + kText, "--icon-name=dialog-information"});
        else if (aMode == "zenity-save")
            runWait({"zenity", "--file-selection", "--save", "--confirm-overwrite",
                     std::string("--title=") + kTitle, std::string("--filename=") + kSavePath});
        else if (aMode == "c-save")
            tovrik_saveFileDialog(kTitle, kSavePath, 0, nullptr, nullptr);
        else
            tovrik_messageBox(kTitle, kText, "ok", "info", 1);
        closer.join();
        if (mapped == 0) return 1;
        std::printf("%s %.1f\n", call, mapped - start);
    }
    return 0;
}

struct Mode {
    char const* key;
    char const* label;
};

Mode const kModes[] = {
    {"c", "tovrikon from C"},
    {"c-nocache", "tovrikon from C, probe cache off"},
    {"zenity", "zenity started directly"},
    {"library", "tovrikon from Java"},
    {"swing", "Swing JOptionPane"},
    {"c-save", "save dialog: tovrikon from C"},
    {"zenity-save", "save dialog: zenity directly"},
    {"library-save", "save dialog: tovrikon from Java"},
};

// One fresh process of aMode; its two figures, or none when it failed.
bool measure(std::string const& aSelf, Mode const& aMode, double& aFirst, double& aSecond) {
    std::string command;
    if (!std::strcmp(aMode.key, "library") || !std::strcmp(aMode.key, "swing") ||
        !std::strcmp(aMode.key, "library-save"))
        command =
            std::string(TOVRIK_JAVA) + " -cp " + TOVRIK_BENCH_CLASSPATH + " Benchmark " + aMode.key;
    else
        command = aSelf + " --child " + aMode.key;
    FILE* out = popen((command + " 2>/dev/null").c_str(), "r");
    if (!out) return false;
    aFirst = aSecond = -1;
    char line[256];
    while (std::fgets(line, sizeof line, out)) {
        char word[32];
        double value;
        if (std::sscanf(line, "%31s %lf", word, &value) != 2) continue;
        if (!std::strcmp(word, "first")) aFirst = value;
        if (!std::strcmp(word, "second")) aSecond = value;
    }
    int status = pclose(out);
    return status == 0 && aFirst >= 0 && aSecond >= 0;
}

double median(std::vector<double> aValues) {
    if (aValues.empty()) return 0;
    std::sort(aValues.begin(), aValues.end());
    std::size_t n = aValues.size();
    return n % 2 ? aValues[n / 2] : (aValues[n / 2 - 1] + aValues[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && !std::strcmp(argv[1], "--child")) return child(argv[2]);
    int const rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    try {
        tovrikrig::Desktop desktop;
        desktop.exportToProcess();
        setenv("PATH", "/usr/local/bin:/usr/bin:/bin", 1);
        std::string const self = argv[0];

        // A user's machine has run the library before: one untimed round
        // fills the probe cache (of the rig's private cache folder) and the
        // system's file cache.
        double first, second;
        for (Mode const& mode : kModes)
            measure(self, mode, first, second);

        std::map<std::string, std::vector<double>> firsts, seconds;
        std::map<std::string, int> failures;
        // Each round starts with another mode: what one mode leaves behind
        // (a file cache filled, a session helper started) helps each of the
        // others equally often.
        std::size_t const count = sizeof kModes / sizeof kModes[0];
        for (int round = 0; round < rounds; ++round)
            for (std::size_t i = 0; i < count; ++i) {
                Mode const& mode = kModes[(i + static_cast<std::size_t>(round)) % count];
                if (measure(self, mode, first, second)) {
                    firsts[mode.key].push_back(first);
                    seconds[mode.key].push_back(second);
                } else {
                    ++failures[mode.key];
                }
            }

        std::printf("%d interleaved rounds, medians; call to the box's window managed by "
                    "openbox (Xvfb)\n",
                    rounds);
        std::printf("%-34s %12s %12s\n", "", "first call", "second call");
        for (Mode const& mode : kModes) {
            if (firsts[mode.key].empty()) {
                std::printf("%-34s not measured\n", mode.label);
                continue;
            }
            std::printf("%-34s %9.0f ms %9.0f ms", mode.label, median(firsts[mode.key]),
                        median(seconds[mode.key]));
            if (failures[mode.key]) std::printf("  (%d runs failed)", failures[mode.key]);
            std::printf("\n");
        }
        auto ratio = [&](char const* aWhat, std::map<std::string, std::vector<double>>& aOf,
                         char const* aMode, char const* aBase, char const* aBaseLabel) {
            double base = median(aOf[aBase]);
            if (base > 0 && !aOf[aMode].empty())
                std::printf("%-44s %5.2fx %s\n", aWhat, median(aOf[aMode]) / base, aBaseLabel);
        };
        std::printf("\nratios\n");
        ratio("C first call", firsts, "c", "zenity", "zenity's first");
        ratio("C second call", seconds, "c", "zenity", "zenity's second");
        ratio("C first call, probe cache off", firsts, "c-nocache", "zenity", "zenity's first");
        ratio("Java first call", firsts, "library", "swing", "Swing's first");
        ratio("Java second call", seconds, "library", "c", "C's second");
        ratio("save dialog, C first call", firsts, "c-save", "zenity-save", "zenity's first");
        ratio("save dialog, C second call", seconds, "c-save", "zenity-save", "zenity's second");
        ratio("save dialog, Java first call", firsts, "library-save", "c-save", "C's first");
        ratio("save dialog, Java second call", seconds, "library-save", "c-save", "C's second");
        int failed = 0;
        for (auto const& entry : failures)
            failed += entry.second;
        return failed ? 1 : 0;
    } catch (std::exception const& e) {
        std::fprintf(stderr, "benchmark: %s\n", e.what());
        return 1;
    }
}
