// The real curses programs when their answer cannot reach the scratch file
// (a full /tmp): the yes/no/cancel menu must then answer nothing, never Yes.
// Both end with status 0 although their choice never reached the file.
#include "in_terminal.h"

#include <gtest/gtest.h>

using namespace tovrikrig;

namespace {

class LostMenuChoice : public InTerminal, public ::testing::WithParamInterface<char const*> {
  protected:
    void SetUp() override { use({GetParam()}); }
    std::string menu(bool aFullTmp, std::vector<std::string> const& aKeys) {
        std::vector<std::string> args = {"curses"};
        if (aFullTmp) args.push_back("fulltmp");
        args.insert(args.end(), {"message", "TRig curses", "TKeep the changes?", "Tyesnocancel",
                                 "Tquestion", "1"});
        return drive(args, [&](Terminal& aTerminal) {
            expectCurses(aTerminal, "Keep the changes?");
            aTerminal.keys(aKeys);
        });
    }
};

TEST_P(LostMenuChoice, AFullTmpGivesNoAnswer) {
    ASSERT_EQ(menu(false, {"Down", "Enter"}), "R2") << "No, with room in /tmp";
    EXPECT_EQ(menu(true, {"Down", "Enter"}), "R0");
    EXPECT_EQ(menu(true, {"Enter"}), "R0");
}

INSTANTIATE_TEST_SUITE_P(Programs, LostMenuChoice, ::testing::Values("whiptail", "dialog"),
                         [](auto const& aInfo) { return std::string(aInfo.param); });

} // namespace
