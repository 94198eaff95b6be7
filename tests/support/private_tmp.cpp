// Linked into every unit test: the scratch files have fixed names in /tmp,
// which every test process of every build would otherwise share, so each
// test process gets an empty /tmp of its own before the test creates
// anything there, and a probe cache of its own inside it.
#include "fake_tools.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sched.h>

namespace {

class PrivateTmp : public ::testing::Environment {
  public:
    void SetUp() override {
        if (!tovriktest::privateDirectory("/tmp"))
            std::fprintf(stderr, "note: no private /tmp; the scratch files are shared\n");
        // No X server of the machine is reachable (by its abstract socket
        // or by TCP): the tests' DISPLAY names fake ones, and the attach
        // option would otherwise name a window of whatever desktop runs.
        if (unshare(CLONE_NEWNET) != 0)
            std::fprintf(stderr, "note: no private network; a real X server may answer\n");
        // The probe cache of each test process is its own: an answer kept by
        // one test (or by the user's own programs) must not decide another.
        char cache[] = "/tmp/tovrik-cache-XXXXXX";
        if (mkdtemp(cache)) setenv("XDG_CACHE_HOME", cache, 1);
    }
};

::testing::Environment* const gPrivateTmp = ::testing::AddGlobalTestEnvironment(new PrivateTmp);

} // namespace
