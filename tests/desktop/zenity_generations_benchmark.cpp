// Not a test: a zenity message box through the library with Debian 12's
// zenity 3.44 (GTK3) and Debian 13's zenity 4 (GTK4, from the root that
// scripts/trixie-root makes), side by side: from the call to the window
// mapped, and to its first painted picture.  Each generation runs in a
// process of its own (its first call pays for the probes), on a private rig
// desktop; the times are medians.
//
// The map is polled every few milliseconds; the paint by a screenshot at a
// time (about 40 ms each), so the paint times are that coarse.
#include "generation.h"
#include "session.h"
#include "tovrikon.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace tovrikrig;

namespace {

int const kCalls = 7;

double median(std::vector<double> aValues) {
    std::sort(aValues.begin(), aValues.end());
    return aValues.empty() ? 0 : aValues[aValues.size() / 2];
}

// More than the two colors of a window not yet drawn (black, or black and
// its frame).
bool painted(Desktop& aDesktop, std::string const& aId) {
    std::string const shot = aDesktop.dir() + "/paint.png";
    run({"/usr/bin/import", "-window", aId, shot}, aDesktop.env(), 10);
    RunResult colours =
        run({"/usr/bin/convert", shot, "-format", "%k", "info:"}, aDesktop.env(), 10);
    return std::atoi(colours.out.c_str()) > 2;
}

// One call: the milliseconds to the mapped window and to its picture.
std::pair<double, double> oneCall(Desktop& aDesktop, int aRound) {
    std::string const title = "Bench-zenity-" + std::to_string(aRound);
    double const start = now();
    std::thread call([&] { tovrik_messageBox(title.c_str(), "Ready?", "ok", "info", 1); });
    std::vector<std::string> found;
    waitUntil([&] { return !(found = aDesktop.x11Windows("^" + title + "$")).empty(); }, 20, 0.002);
    double const mapped = now();
    double drawn = mapped;
    if (!found.empty()) {
        waitUntil([&] { return painted(aDesktop, found.front()); }, 10, 0);
        drawn = now();
        aDesktop.activate(found.front());
        aDesktop.key({"Return"});
    } else {
        aDesktop.abort();
    }
    call.join();
    return {(mapped - start) * 1000, (drawn - start) * 1000};
}

// In the child: the times of one generation, as one table row.
int measure() {
    if (trixie()) {
        std::string error = enterTrixie();
        if (!error.empty()) {
            std::printf("| zenity (Debian 13) | skipped: %s | | |\n", error.c_str());
            return 0;
        }
    }
    Session session({"zenity", "xprop"});
    tovrik_setGlobalInt("tovrik_silent", 1);
    RunResult version = run({"/usr/bin/zenity", "--version"}, session.desktop.env(), 20);
    std::string shown = version.out.substr(0, version.out.find('\n'));
    std::pair<double, double> first = oneCall(session.desktop, 0);
    std::vector<double> mapped, drawn;
    for (int round = 1; round < kCalls; ++round) {
        std::pair<double, double> times = oneCall(session.desktop, round);
        mapped.push_back(times.first);
        drawn.push_back(times.second);
    }
    std::printf("| zenity %s (%s) | %.0f ms / %.0f ms | %.0f ms | %.0f ms |\n", shown.c_str(),
                generationName(), first.first, first.second, median(mapped), median(drawn));
    return 0;
}

} // namespace

int main(int aCount, char** aArgs) {
    try {
        if (aCount > 1 && std::strcmp(aArgs[1], "--one") == 0) return measure();
        std::printf("| | first call: mapped / painted | later calls: mapped | later calls: "
                    "painted |\n|---|---|---|---|\n");
        std::fflush(stdout);
        for (char const* generation : {"host", "trixie"}) {
            pid_t child = fork();
            if (child == 0) {
                setenv("TOVRIK_RIG_GENERATION", generation, 1);
                execl("/proc/self/exe", aArgs[0], "--one", static_cast<char*>(nullptr));
                _exit(127);
            }
            int status = 0;
            while (child > 0 && waitpid(child, &status, 0) < 0) {
            }
        }
        return 0;
    } catch (std::exception const& e) {
        std::fprintf(stderr, "benchmark: %s\n", e.what());
        return 1;
    }
}
