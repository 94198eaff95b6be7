// Linked into every unit test: the scratch files have fixed names in /tmp,
// which every test process of every build would otherwise share, so each
// test process gets an empty /tmp of its own before the test creates
// anything there.
#include "fake_tools.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

class PrivateTmp : public ::testing::Environment {
  public:
    void SetUp() override {
        if (!tovriktest::privateDirectory("/tmp"))
            std::fprintf(stderr, "note: no private /tmp; the scratch files are shared\n");
    }
};

::testing::Environment* const gPrivateTmp = ::testing::AddGlobalTestEnvironment(new PrivateTmp);

} // namespace
