// The box is attached to the active window, which the library asks the X
// server for itself: the command names the window id as it is, and runs no
// xprop.  Two boxes in a row: the second is attached to the window that is
// active after the first has closed, never to the first box's window.
#include "graphic_tools.h"
#include "process.h"
#include "session.h"
#include "settings/settings.h"
#include "tovrikon.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using namespace tovrikrig;

namespace {

std::vector<GraphicTool> attachingTools() {
    std::vector<GraphicTool> tools;
    for (GraphicTool const& tool : messageBoxTools())
        if (tool.name == "zenity" || tool.name == "kdialog") tools.push_back(tool);
    return tools;
}

class AttachReal : public GraphicToolTest {
  protected:
    // The active window as xdotool sees it, in the form of an attach option.
    std::string activeWindowOption() {
        RunResult active = run({"/usr/bin/xdotool", "getactivewindow"}, desktop().env());
        unsigned long id = std::stoul(active.out);
        char option[40];
        std::snprintf(option, sizeof option, " --attach=0x%lx ", id);
        return option;
    }

    // One box answered at once; its command, and the id of its window.
    std::string box(std::string const& aTitle, std::string& aWindow) {
        tovrik_verbose = 1;
        StdoutCaptureLines capture;
        int result = playUser(
            desktop(),
            [&] {
                aWindow = desktop().waitWindow("^" + aTitle);
                desktop().activate(aWindow);
                desktop().key(tool().keys(Answer::Ok, false));
            },
            [&] { return tovrik_messageBox(aTitle.c_str(), "Attached?", "ok", "info", 1); });
        tovrik_verbose = 0;
        EXPECT_EQ(result, 1);
        return capture.command();
    }

    struct StdoutCaptureLines {
        StdoutCaptureLines() { capture.start(); }
        std::string command() {
            std::string printed = capture.stop();
            std::size_t at = printed.rfind("lDialogString: ");
            if (at == std::string::npos) return "";
            std::size_t end = printed.find('\n', at);
            return printed.substr(at + 15, end == std::string::npos ? end : end - at - 15);
        }
        tovriktest::StdoutCapture capture;
    };
};

TEST_P(AttachReal, TheActiveWindowIsNamedInTheCommand) {
    std::string const expected = activeWindowOption();
    std::string firstWindow;
    std::string const first = box("Attach-" + tool().name + "-first", firstWindow);
    EXPECT_NE(first.find(expected), std::string::npos) << first << "\nexpected" << expected;
    EXPECT_EQ(first.find("xprop"), std::string::npos) << first;
    EXPECT_EQ(first.find("sleep"), std::string::npos) << first;

    // At once the next: the first box's window is gone, and is not named.
    std::string secondWindow;
    std::string const second = box("Attach-" + tool().name + "-second", secondWindow);
    char gone[40];
    std::snprintf(gone, sizeof gone, "--attach=0x%lx ", std::stoul(firstWindow));
    EXPECT_EQ(second.find(gone), std::string::npos) << second;
    EXPECT_NE(second.find(" --attach=0x"), std::string::npos) << second;
}

INSTANTIATE_TEST_SUITE_P(Tools, AttachReal, ::testing::ValuesIn(attachingTools()),
                         [](auto const& aInfo) { return nameOf(aInfo.param); });

} // namespace
