// DISPLAY still names a display after its X server has gone (a closed remote
// session, a stale environment in a service or a terminal multiplexer): the
// real tools cannot open it and exit at once.  No box appears, so no call
// may report an answer, none may wait, and nothing they start may stay.
#include "graphic_tools.h"
#include "process.h"
#include "session.h"
#include "tovrikon.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

using namespace tovrikrig;

namespace {

// How long a call may take: the tools give up within a fraction of a
// second, the first call adds the probes.
constexpr double kPromptSeconds = 5;

// A display number on which no server answers: high numbers, which the
// rig's servers (first free from 0) and the usual desktops never take.
std::string deadDisplay(Env const& aEnv) {
    for (int n = 700 + getpid() % 200; n < 1000; ++n) {
        std::string display = ":" + std::to_string(n);
        if (run({"/usr/bin/xprop", "-display", display, "-root", "-len", "0"}, aEnv, 5).status != 0)
            return display;
    }
    throw RigError("every display from :700 up answers");
}

class DeadDisplay : public GraphicToolTest {
  protected:
    Desktop::Options desktopOptions() const override { return bareDesktop(); }

    void SetUp() override {
        GraphicToolTest::SetUp();
        if (IsSkipped()) return;
        std::string display = deadDisplay(desktop().env());
        setenv("DISPLAY", display.c_str(), 1);
        // The library still takes the display for a live one and picks the
        // tool: its probes only look for the programs.
        ASSERT_EQ(tovrik_messageBox("tovrik_query", "", "ok", "info", 1), 1);
        ASSERT_STREQ(tovrik_getGlobalChar("tovrik_response"), tool().query.c_str());
    }

    // Runs aCall; fails the test when it takes longer than kPromptSeconds
    // (and then stops what it waits for) or when a process it started is
    // still running after it returned.
    template <class Call> auto promptly(std::string const& aWhat, Call aCall) {
        std::vector<pid_t> before = descendants();
        // The rig's own X server and bus run below the test: the listing works.
        EXPECT_GE(before.size(), 2u);
        std::mutex lock;
        std::condition_variable returned;
        bool done = false, late = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> hold(lock);
            if (!returned.wait_for(hold, std::chrono::duration<double>(kPromptSeconds),
                                   [&] { return done; })) {
                late = true;
                desktop().abort();
            }
        });
        double start = now();
        auto result = aCall();
        double took = now() - start;
        {
            std::lock_guard<std::mutex> hold(lock);
            done = true;
        }
        returned.notify_one();
        watchdog.join();
        EXPECT_FALSE(late) << aWhat << " was still running after " << kPromptSeconds << " s";
        EXPECT_LT(took, kPromptSeconds) << aWhat;

        std::vector<pid_t> left;
        auto leftOver = [&] {
            left.clear();
            for (pid_t pid : descendants())
                if (std::find(before.begin(), before.end(), pid) == before.end())
                    left.push_back(pid);
            return left.empty();
        };
        // A process that is ending already gets a moment to go.
        if (!waitUntil(leftOver, 2)) {
            std::string names;
            for (pid_t pid : left)
                names += "\n  " + std::to_string(pid) + ": " + commandLine(pid);
            ADD_FAILURE() << aWhat << " left running:" << names;
        }
        return result;
    }
};

class DeadDisplayMessageBox : public DeadDisplay {};
class DeadDisplayInputBox : public DeadDisplay {};

TEST_P(DeadDisplayMessageBox, EveryTypeGivesZero) {
    struct {
        char const* type;
        char const* icon;
        int defaultButton;
    } const cases[] = {{"ok", "info", 1},           {"okcancel", "warning", 1},
                       {"yesno", "question", 1},    {"yesno", "question", 0},
                       {"yesnocancel", "error", 1}, {"yesnocancel", "warning", 2},
                       {nullptr, nullptr, 0}};
    for (auto const& c : cases) {
        std::string what = std::string(c.type ? c.type : "NULL") + " box (default " +
                           std::to_string(c.defaultButton) + ")";
        int result = promptly(what, [&] {
            return tovrik_messageBox("Delete?", "Delete all files?", c.type, c.icon,
                                     c.defaultButton);
        });
        EXPECT_EQ(result, 0) << what;
    }
}

TEST_P(DeadDisplayInputBox, EveryKindGivesNull) {
    struct {
        char const* name;
        char const* defaultInput;
    } const cases[] = {{"text", "preset"}, {"empty", ""}, {"password", nullptr}};
    for (auto const& c : cases) {
        std::string what = std::string(c.name) + " input box";
        char const* result =
            promptly(what, [&] { return tovrik_inputBox("Name?", "Your name:", c.defaultInput); });
        EXPECT_EQ(result, nullptr) << what << " gave [" << (result ? result : "") << "]";
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, DeadDisplayMessageBox, ::testing::ValuesIn(messageBoxTools()),
                         [](auto const& aInfo) { return nameOf(aInfo.param); });
INSTANTIATE_TEST_SUITE_P(Tools, DeadDisplayInputBox, ::testing::ValuesIn(inputBoxTools()),
                         [](auto const& aInfo) { return nameOf(aInfo.param); });

} // namespace
