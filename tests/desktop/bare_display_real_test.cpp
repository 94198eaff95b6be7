// An X server without a window manager (a bare server, some kiosk and remote
// setups): no window is ever active, so zenity and kdialog get no attach
// option, and their boxes must still appear and answer.  And zenity's
// yes/no/cancel list, left without a chosen row, is no Yes.
#include "graphic_tools.h"
#include "process.h"
#include "session.h"
#include "tovrikon.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/wait.h>

using namespace tovrikrig;

namespace {

std::vector<GraphicTool> attachingTools() {
    std::vector<GraphicTool> tools;
    for (GraphicTool const& tool : messageBoxTools())
        if (tool.name == "zenity" || tool.name == "kdialog") tools.push_back(tool);
    return tools;
}

class BareDisplay : public GraphicToolTest {
  protected:
    Desktop::Options desktopOptions() const override { return bareDesktop(); }

    void SetUp() override {
        GraphicToolTest::SetUp();
        if (IsSkipped()) return;
        // What xprop says here is what the attach option must cope with.
        RunResult xprop =
            run({"/usr/bin/xprop", "-root", "32x", "\t$0", "_NET_ACTIVE_WINDOW"}, desktop().env());
        ASSERT_EQ(xprop.out, "_NET_ACTIVE_WINDOW:  no such atom on any window.\n");
        ASSERT_EQ(tovrik_messageBox("tovrik_query", "", "ok", "info", 1), 1);
        ASSERT_STREQ(tovrik_getGlobalChar("tovrik_response"), tool().query.c_str());
    }

    std::string title(std::string const& aCase) const {
        return "Bare-" + tool().name + "-" + aCase;
    }

    // Waits for the window titled aTitle, focuses it (there is no window
    // manager to activate it) and lets aUser act.
    template <class Call>
    auto answer(std::string const& aTitle, std::function<void(std::string const&)> const& aUser,
                Call aCall) {
        return playUser(
            desktop(),
            [&] {
                std::string id = desktop().waitWindow("^" + aTitle);
                desktop().focus(id);
                aUser(id);
            },
            aCall);
    }
};

TEST_P(BareDisplay, MessageBoxesAppearAndAnswer) {
    struct {
        char const* name;
        char const* type;
        Answer answer;
        int result;
    } const cases[] = {{"ok", "ok", Answer::Ok, 1},
                       {"yes", "yesno", Answer::Yes, 1},
                       {"no", "yesno", Answer::No, 0},
                       {"okcancel", "okcancel", Answer::Ok, 1}};
    for (auto const& c : cases) {
        std::string shown = title(c.name);
        int result = answer(
            shown,
            [&](std::string const& aId) {
                desktop().screenshot(testName() + "." + c.name, aId, false);
                desktop().key(tool().keys(c.answer, false));
            },
            [&] {
                return tovrik_messageBox(shown.c_str(), "No window manager here.", c.type,
                                         "question",
                                         tool().navigates ? 1 : defaultButtonFor(c.answer, false));
            });
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST_P(BareDisplay, InputBoxesAppearAndAnswer) {
    struct {
        char const* name;
        char const* defaultInput;
        char const* typed;
        std::vector<std::string> keys;
        std::optional<std::string> result;
    } const cases[] = {{"text", "", "typed on a bare server", {"Return"}, "typed on a bare server"},
                       {"password", nullptr, "s3cret", {"Return"}, "s3cret"},
                       {"cancel", "", "not wanted", {"Escape"}, std::nullopt}};
    for (auto const& c : cases) {
        std::string shown = title(c.name);
        char const* result = answer(
            shown,
            [&](std::string const& aId) {
                desktop().type(c.typed);
                desktop().screenshot(testName() + "." + c.name, aId, false);
                desktop().key(c.keys);
            },
            [&] { return tovrik_inputBox(shown.c_str(), "Your answer:", c.defaultInput); });
        std::optional<std::string> got;
        if (result) got = result;
        EXPECT_EQ(got, c.result) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, BareDisplay, ::testing::ValuesIn(attachingTools()),
                         [](auto const& aInfo) { return nameOf(aInfo.param); });

std::vector<std::string> lines(std::string const& aText) {
    std::vector<std::string> all;
    std::istringstream in(aText);
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    return all;
}

// The list starts with no row chosen; OK then prints nothing and exits 0.
// From the list, Tab reaches Cancel and then OK.
std::vector<std::string> const kOkWithoutARow = {"Tab", "Tab", "Return"};

// The list is the yes/no/cancel box of a zenity before 3.18: the real one,
// saying it is 3.16.2.
TEST(ZenityList, OkWithNoRowChosenGivesZero) {
    if (installed("zenity").empty()) GTEST_SKIP() << "zenity is not installed";
    if (trixie())
        GTEST_SKIP() << "zenity 4's list starts with its first row chosen: there is no OK "
                        "without a row";
    Session session({"xprop"});
    session.path.add("zenity", "[ \"$1\" = --version ] && { echo 3.16.2; exit 0; }\nexec " +
                                   installed("zenity") + " \"$@\"");
    Desktop& desktop = session.desktop;
    tovrik_setGlobalInt("tovrik_silent", 1);
    ASSERT_EQ(tovrik_messageBox("tovrik_query", "", "yesnocancel", "info", 1), 1);
    ASSERT_STREQ(tovrik_getGlobalChar("tovrik_response"), "zenity");

    // The keys press OK: zenity itself, shown the same list, says so.
    std::string log = desktop.dir() + "/list.out";
    Child zenity({installed("zenity"), "--list", "--column", "", "--hide-header", "Yes", "No",
                  "--title=Rig list control", "--text=Save before closing?"},
                 desktop.env(), log);
    std::string id = desktop.waitWindow("^Rig list control$");
    desktop.activate(id);
    desktop.key(kOkWithoutARow);
    int wait = 0;
    ASSERT_TRUE(
        waitUntil([&] { return waitpid(zenity.pid(), &wait, WNOHANG) == zenity.pid(); }, 10));
    ASSERT_TRUE(WIFEXITED(wait));
    ASSERT_EQ(WEXITSTATUS(wait), 0) << "the keys did not press OK";
    for (std::string const& line : lines(tovriktest::readFile(log)))
        ASSERT_TRUE(line != "Yes" && line != "No") << "the keys chose a row";

    int result = playUser(
        desktop,
        [&] {
            std::string box = desktop.waitWindow("^Rig-zenity-list$");
            desktop.activate(box);
            desktop.screenshot(testName(), box);
            desktop.key(kOkWithoutARow);
        },
        [&] {
            return tovrik_messageBox("Rig-zenity-list", "Save before closing?", "yesnocancel",
                                     "warning", 1);
        });
    EXPECT_EQ(result, 0);
}

} // namespace
