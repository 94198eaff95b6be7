// AppleScript through osascript, in every dialog, where no macOS is needed: the
// exact commands and how the answers are read.
#include "color_chooser_cases.h"
#include "probe_cases.h"

#include <gtest/gtest.h>

// The color chooser's answer: the text, the bytes, and NULL with the caller's
// bytes untouched for anything that is no color.
namespace cccases {

AnswerCase const kColorChooserAnswers[] = {
    // Decimal: AppleScript, and Xdialog through its error stream.
    {"appleScriptDecimal", Route::applescript, "245 202 32", "#f5ca20", {245, 202, 32}},
    {"appleScriptExtremes", Route::applescript, "0 255 0", "#00ff00", {0, 255, 0}},
    {"appleScriptCancelled", Route::applescript, std::nullopt, nullptr, kBefore},
    // Only three numbers in range, one blank between them, are a color.
    {"decimalTwoOfThree", Route::applescript, "245 202", nullptr, kBefore},
    {"decimalOneThenText", Route::applescript, "12 abc", nullptr, kBefore},
    {"decimalNoNumberAtAll", Route::applescript, "execution error", nullptr, kBefore},
    {"decimalOutOfRange", Route::applescript, "300 0 0", nullptr, kBefore},
    {"decimalFourNumbers", Route::applescript, "1 2 3 4", nullptr, kBefore},
    {"decimalFraction", Route::applescript, "1.5 2 3", nullptr, kBefore},
    {"decimalCommas", Route::applescript, "1, 2, 3", nullptr, kBefore},
};

INSTANTIATE_TEST_SUITE_P(AppleScript, ColorChooserAnswer, testing::ValuesIn(kColorChooserAnswers),
                         labelOf<AnswerCase>);

} // namespace cccases

// The probes.
namespace probecases {

TEST_F(Probes, OsascriptInARemoteLogin) {
    tools.add("osascript", "exit 0");
    setenv("DISPLAY", ":0", 1);
    setenv("SSH_TTY", "/dev/pts/3", 1);
    EXPECT_EQ(osascriptUsable(), 0);
    EXPECT_EQ(gWarningShown, 1);
    unsetenv("SSH_TTY"); // the presence is kept, the login is read again
    EXPECT_EQ(searched([&] { EXPECT_EQ(osascriptUsable(), 1); }), Lines{});
}

TEST_F(Probes, OsascriptMissingInARemoteLoginStillSilencesTheWarning) {
    setenv("SSH_TTY", "/dev/pts/3", 1);
    EXPECT_EQ(osascriptUsable(), 0);
    EXPECT_EQ(gWarningShown, 1);
}

TEST_F(Probes, OsascriptLocally) {
    tools.add("osascript", "exit 0");
    tools.add("xterm", "exit 0");
    tools.add("bash", "exit 0");
    EXPECT_EQ(osascriptUsable(), 0); // Linux without a display
    EXPECT_EQ(gWarningShown, 0);
    tovrik_assumeGraphicDisplay = 1;
    EXPECT_EQ(osascriptUsable(), 1);
    tovrik_forceConsole = 1;
    EXPECT_EQ(osascriptUsable(), 0);
    EXPECT_EQ(osascriptPresent(), 1);
}

struct MacosCase {
    char const* name;
    char const* prints;
    int result;
    char const* verboseLine;
};

class MacosVersion : public Probes, public ::testing::WithParamInterface<MacosCase> {};

TEST_P(MacosVersion, After10_8) {
    logged("osascript", std::string("printf '") + GetParam().prints + "'");
    int result = -1;
    std::string out = verbose([&] { result = macosAfter10_8(); });
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(linesStartingWith(out, "Osx10 = "), Lines{GetParam().verboseLine});
    EXPECT_EQ(tools.args("osascript"), "-e\nset osver to system version of (system info)\n");
    EXPECT_EQ(macosAfter10_8(), GetParam().result);
    EXPECT_EQ(calls("osascript"), "-e set osver to system version of (system info)\n");
}

INSTANTIATE_TEST_SUITE_P(Probe, MacosVersion,
                         ::testing::Values(MacosCase{"v10_8", "10.8\\n", 0, "0, 1008 = 10.8"},
                                           MacosCase{"v10_9", "10.9\\n", 1, "1, 1009 = 10.9"},
                                           MacosCase{"v11_0", "11.0\\n", 1, "1, 1100 = 11.0"},
                                           MacosCase{"v14_2_1", "14.2.1\\n", 1, "1, 1402 = 14.2.1"},
                                           MacosCase{"v10", "10\\n", 0, "0, 0 = 10"},
                                           MacosCase{"nothing", "", 0, "0, 0 = "}),
                         [](auto const& aInfo) { return std::string(aInfo.param.name); });

} // namespace probecases
