// Not a test: how long tovrik_notifyPopup keeps its caller on each route,
// with a notification service (dunst) on the private bus and without one
// (build/tests/desktop/tovrikon_notify_benchmark).  Each route runs in a
// process of its own, since the library keeps what it found for the life of
// the process; the query that runs the probes, and the first call after
// it, are shown apart from the median of the next ones.
#include "session.h"
#include "tovrikon.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace tovrikrig;

namespace {

struct Route {
    char const* label;
    std::vector<std::string> programs;
    bool service;
};

double timedCall() {
    double const start = now();
    tovrik_notifyPopup("Benchmark", "A notification", "dialog-information");
    return now() - start;
}

void measure(Route const& aRoute) {
    for (std::string const& program : aRoute.programs)
        if (installed(program).empty()) {
            std::printf("%-31s %s is not installed\n", aRoute.label, program.c_str());
            return;
        }
    Session session(aRoute.programs, {.notifications = aRoute.service});
    double const start = now();
    tovrik_notifyPopup("tovrik_query", nullptr, nullptr);
    double const probes = now() - start;
    std::string const route = tovrik_getGlobalChar("tovrik_response");
    double const first = timedCall();
    std::vector<double> later;
    for (int i = 0; i < 7; ++i) {
        sleepFor(0.3);
        later.push_back(timedCall());
    }
    std::sort(later.begin(), later.end());
    std::printf("%-31s %-12s probes %6.1f ms, first %5.1f ms, then median %5.1f ms, at most "
                "%5.1f ms\n",
                aRoute.label, route.c_str(), probes * 1000, first * 1000,
                later[later.size() / 2] * 1000, later.back() * 1000);
    // The detached notifiers end by themselves (yad's and kdialog's after
    // their timeout); the desktop goes when this process ends.
    sleepFor(6);
}

} // namespace

int main() {
    std::vector<Route> const routes = {
        {"notify-send, service", {"notify-send"}, true},
        {"python D-Bus, service", {"python3"}, true},
        {"perl Net::DBus, service", {"perl"}, true},
        {"kdialog, service", {"kdialog"}, true},
        {"zenity, service", {"zenity"}, true},
        {"yad and notify-send, service", {"yad", "notify-send", "dbus-send"}, true},
        {"yad and notify-send, no service", {"yad", "notify-send", "dbus-send"}, false},
        {"kdialog, no service", {"kdialog"}, false},
        {"yad, no service", {"yad"}, false},
        {"zenity, no service", {"zenity"}, false},
    };
    for (Route const& route : routes) {
        std::fflush(stdout);
        pid_t child = fork();
        if (child == 0) {
            try {
                measure(route);
            } catch (std::exception const& e) {
                std::printf("%-28s failed: %s\n", route.label, e.what());
            }
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        while (child > 0 && waitpid(child, &status, 0) < 0) {
        }
    }
    return 0;
}
