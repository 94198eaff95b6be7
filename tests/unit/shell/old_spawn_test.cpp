// Under a C library older than 2.26, which knows no session flag and refuses
// any set of spawn flags that holds it, a notifier still starts with the
// signals reset: none blocked, SIGPIPE at its default.  This test process
// plays that library: its posix_spawnattr_setflags, which the library's
// static core links to, refuses the session flag as the old one did.
#include "fake_programs.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>

extern "C" int posix_spawnattr_setflags(posix_spawnattr_t* aAttr, short aFlags) {
    if (aFlags & POSIX_SPAWN_SETSID) return EINVAL;
    using Real = int (*)(posix_spawnattr_t*, short);
    static Real const real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "posix_spawnattr_setflags"));
    return real(aAttr, aFlags);
}

namespace {

// A signal set of /proc/PID/status ("SigBlk:\t0000000000000800"), as bits.
unsigned long long signalSet(std::string const& aStatus, std::string const& aName) {
    std::size_t const at = aStatus.find(aName + ":\t");
    if (at == std::string::npos) return ~0ull;
    return std::strtoull(aStatus.c_str() + at + aName.size() + 2, nullptr, 16);
}

TEST(OldSpawn, ANotifierStartsWithTheSignalsReset) {
    fakes::FakeTools tools;
    // What the notifier's own process has of its signals.
    fakes::addTool(tools, "notify-send", "exec cat /proc/self/status > \"$FAKE_DIR/status\"");
    tools.activate();
    fakes::setDisplay();
    sigset_t usr2;
    sigemptyset(&usr2);
    sigaddset(&usr2, SIGUSR2);
    ASSERT_EQ(sigprocmask(SIG_BLOCK, &usr2, nullptr), 0);
    std::signal(SIGPIPE, SIG_IGN);

    EXPECT_EQ(fakes::notify({"T", "M", nullptr}).result, 1);

    std::string const status = tovriktest::readFile(tools.path("status"));
    ASSERT_NE(status, "") << "the notifier did not run";
    unsigned long long const bit = 1;
    EXPECT_EQ(signalSet(status, "SigBlk") & (bit << (SIGUSR2 - 1)), 0u) << status;
    EXPECT_EQ(signalSet(status, "SigIgn") & (bit << (SIGPIPE - 1)), 0u) << status;
}

} // namespace
