// Linked into every unit test: the scratch files have fixed names in /tmp,
// which every test process of every build would otherwise share, so each
// test process gets an empty /tmp of its own before the test creates
// anything there, and a probe cache of its own inside it.
#include "fake_tools.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class PrivateTmp : public ::testing::Environment {
  public:
    void SetUp() override {
        if (!tovriktest::privateDirectory("/tmp"))
            std::fprintf(stderr, "note: no private /tmp; the scratch files are shared\n");
        // The probe cache of each test process is its own: an answer kept by
        // one test (or by the user's own programs) must not decide another.
        char cache[] = "/tmp/tovrik-cache-XXXXXX";
        if (mkdtemp(cache)) setenv("XDG_CACHE_HOME", cache, 1);
    }
};

::testing::Environment* const gPrivateTmp = ::testing::AddGlobalTestEnvironment(new PrivateTmp);

} // namespace
