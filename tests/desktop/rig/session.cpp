/*
 * Prepares the process for a real-tool test and plays the user beside the library call. The
 * constructor links each tool, activates the private path and then exports the desktop to this
 * process, where the library runs. runUser, on a thread of its own, turns an exception or a call
 * that does not return into a failure and aborts, so that playUser can join.
 */
#include "session.h"

#include "tovrikon.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tovrikrig {

// The folders are tried in this order and the first executable match wins.
std::string installed(std::string const& aName) {
    for (char const* dir : {"/usr/bin", "/bin", "/usr/sbin", "/sbin"}) {
        std::string candidate = std::string(dir) + "/" + aName;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

Session::Session(std::vector<std::string> const& aTools, Desktop::Options aOptions, bool aGraphic)
    : desktop(aOptions) {
    for (std::string const& tool : aTools) {
        std::string target = installed(tool);
        if (target.empty()) throw RigError(tool + " is not installed (scripts/install-deps)");
        path.link(tool, target);
    }
    path.activate();
    desktop.exportToProcess();
    // Comes after the export, so that a DISPLAY set there does not survive.
    if (!aGraphic) unsetenv("DISPLAY");
    // For a person looking into a failure by hand: the library's commands.
    if (std::getenv("TOVRIK_RIG_VERBOSE")) tovrik_setGlobalInt("tovrik_verbose", 1);
}

std::string Session::pathValue() const {
    return path.bin() + ":" + path.dir() + "/sys";
}

void runUser(Desktop& aDesktop, std::function<void()> const& aUser) {
    try {
        aUser();
        // The answer has been given: the dialog must go and the call return.
        if (!waitUntil([&] { return aDesktop.callDone(); }, 20, 0.05)) {
            aDesktop.screenshot(testName() + ".stuck");
            ADD_FAILURE() << "the dialog call did not return after the answer";
            aDesktop.abort();
        }
    } catch (std::exception const& error) {
        if (!aDesktop.callDone()) aDesktop.screenshot(testName() + ".failed");
        ADD_FAILURE() << error.what();
        aDesktop.abort();
    }
}

} // namespace tovrikrig
