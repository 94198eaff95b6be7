// kdialog, zenity and qarma are attached to the active window only when
// xprop names one.  The commands run through the real shell, with an xprop
// that prints what the real one prints in each situation and a tool that
// records its arguments and, like zenity, refuses to start with an attach
// value that is no window id.
#include "fake_tools.h"

#include "probe_cases.h"
#include "settings/settings.h"
#include "tovrikon.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace {

using tovriktest::FakeTools;
using tovriktest::readFile;
using tovriktest::writeFile;

struct XpropCase {
    char const* label;
    char const* printed; // xprop's standard output
    int status;
    char const* attach; // the tool's expected first argument, "" for none
};

// Given a format, xprop ends the value with no newline; its sentences end
// with one.
XpropCase const kXpropCases[] = {
    {"windowId", "_NET_ACTIVE_WINDOW(WINDOW)\t0x3a00007", 0, "--attach=0x3a00007"},
    {"noActiveWindow", "_NET_ACTIVE_WINDOW(WINDOW)\t0x0", 0, ""},
    {"noSuchAtom", "_NET_ACTIVE_WINDOW:  no such atom on any window.\n", 0, ""},
    {"notFound", "_NET_ACTIVE_WINDOW:  not found.\n", 0, ""},
    // No display to ask: a message on the error stream only.
    {"nothing", "", 1, ""},
};

struct ToolCase {
    char const* name;
    char const* query;
};

ToolCase const kToolCases[] = {{"kdialog", "kdialog"}, {"zenity", "zenity"}, {"qarma", "qarma"}};

enum class Dialog { messageBox, inputBox };

void PrintTo(XpropCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}
void PrintTo(ToolCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}
void PrintTo(Dialog aDialog, std::ostream* aOut) {
    *aOut << (aDialog == Dialog::messageBox ? "messageBox" : "inputBox");
}

// The tool: answers the probes, records the arguments of the dialog run and
// exits 0, or 255 for an attach option that is not "--attach=0x<hex>".
void addTool(FakeTools& aTools, std::string const& aName) {
    aTools.add(aName, "case \"$1\" in\n"
                      "  --version) echo 3.44.0; exit 0;;\n"
                      "  --attach|--passivepopup) echo 'usage: kdialog'; exit 0;;\n"
                      "esac\n"
                      "record \"$@\"\n"
                      "for a; do case \"$a\" in\n"
                      "  --attach=0x*[!0-9a-f]*|--attach=0x) exit 255;;\n"
                      "  --attach=0x*) ;;\n"
                      "  --attach*) exit 255;;\n"
                      "esac; done\n"
                      "exit 0");
}

void addXprop(FakeTools& aTools, XpropCase const& aCase) {
    writeFile(aTools.path("xprop.out"), aCase.printed);
    aTools.add("xprop", "printf '%s\\n' \"$@\" > \"$FAKE_DIR/xprop.args\"\n"
                        "cat \"$FAKE_DIR/xprop.out\"\n"
                        "[ " +
                            std::to_string(aCase.status) +
                            " = 0 ] || echo 'xprop:  unable to open display' >&2\n"
                            "exit " +
                            std::to_string(aCase.status));
}

class AttachOption : public testing::TestWithParam<std::tuple<ToolCase, Dialog, XpropCase>> {};

TEST_P(AttachOption, OnlyAWindowIdGivesOne) {
    auto const& [tool, dialog, xprop] = GetParam();
    FakeTools tools;
    addTool(tools, tool.name);
    addXprop(tools, xprop);
    tools.activate();
    setenv("DISPLAY", ":99", 1);
    if (std::string(tool.name) == "kdialog") setenv("XDG_SESSION_DESKTOP", "KDE", 1);
    tovrik_silent = 1;

    std::string rest;
    if (dialog == Dialog::messageBox) {
        ASSERT_EQ(tovrik_messageBox("tovrik_query", "", "ok", nullptr, 1), 1);
        ASSERT_STREQ(tovrik_response, tool.query);
        EXPECT_EQ(tovrik_messageBox("T", "M", "yesno", "question", 1), 1);
        rest = tool.name == std::string("kdialog") ? "--yesno\nM\n--title\nT\n"
                                                   : "--question\n--title=T\n--no-wrap\n--text=M\n"
                                                     "--icon-name=dialog-question\n";
    } else {
        ASSERT_EQ(tovrik_inputBox("tovrik_query", "", ""), reinterpret_cast<char const*>(1));
        ASSERT_STREQ(tovrik_response, tool.query);
        char const* typed = tovrik_inputBox("T", "M", "D");
        ASSERT_NE(typed, nullptr);
        EXPECT_STREQ(typed, "");
        rest = tool.name == std::string("kdialog")
                   ? "--inputbox\nM\nD\n--title\nT\n"
                   : "--entry\n--title=T\n--text=M\n--entry-text=D\n";
    }
    std::string attach = xprop.attach;
    EXPECT_EQ(tools.args(tool.name), (attach.empty() ? "" : attach + "\n") + rest);
    EXPECT_EQ(readFile(tools.path("xprop.args")), "-root\n32x\n\t$0\n_NET_ACTIVE_WINDOW\n");
}

INSTANTIATE_TEST_SUITE_P(Tools, AttachOption,
                         testing::Combine(testing::ValuesIn(kToolCases),
                                          testing::Values(Dialog::messageBox, Dialog::inputBox),
                                          testing::ValuesIn(kXpropCases)),
                         [](auto const& aInfo) {
                             return std::string(std::get<0>(aInfo.param).name) +
                                    (std::get<1>(aInfo.param) == Dialog::messageBox
                                         ? "_messageBox_"
                                         : "_inputBox_") +
                                    std::get<2>(aInfo.param).label;
                         });

} // namespace

// The probes.
namespace probecases {

INSTANTIATE_TEST_SUITE_P(Attach, PlainProbe, ::testing::Values(kPlainProbes[7]), plainName);

} // namespace probecases
