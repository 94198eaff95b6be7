// The yes/no/cancel menu of the dialog-style programs (gdialog, Xdialog,
// the curses dialog and whiptail, in this terminal or a new window) answers
// with its exit flag and the chosen tag, which travels through the scratch
// file.  A tag lost on the way (a full /tmp) must not turn into an answer:
// only "1Yes" is Yes and "1No" is No.
#include "fake_programs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using tovriktest::FakeTools;
using tovriktest::Pty;

enum class Form { graphic, terminal, window };

struct MenuCase {
    char const* label;
    char const* program; // the fake's name
    Form form;
};

void PrintTo(MenuCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

// A /tmp of its own for this process, small enough to fill at once.  False
// where no private mount is allowed.
bool smallPrivateTmp() {
    return unshare(CLONE_NEWNS) == 0 &&
           mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tovriktest", "/tmp", "tmpfs", 0, "size=1m,mode=1777") == 0;
}

// Takes every free block of /tmp (a scratch file left behind would free its
// block when the next command replaces it).
void fillTmp() {
    std::remove("/tmp/tovrik.txt");
    std::remove("/tmp/tovrik0.txt");
    int fd = open("/tmp/filler", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    static char block[65536];
    for (std::size_t size = sizeof block; size > 0; size /= 2)
        while (write(fd, block, size) > 0) {
        }
    close(fd);
}

// The menu program: prints the tag in $FAKE_DIR/tag on its error stream, as
// the real ones do, and exits 0 (a choice was made).
std::string menuBody() {
    return "[ \"$1\" = --version ] && exit 0\n"
           "[ -f \"$FAKE_DIR/tag\" ] && cat \"$FAKE_DIR/tag\" >&2\nexit 0";
}

void setTag(FakeTools& aTools, char const* aTag) {
    if (aTag)
        tovriktest::writeFile(aTools.path("tag"), aTag);
    else
        std::remove(aTools.path("tag").c_str());
}

void install(FakeTools& aTools, MenuCase const& aCase) {
    if (aCase.form == Form::window) {
        fakes::install(aTools, std::string(aCase.program) == "dialog"
                                   ? fakes::InputRoute::dialogWindow
                                   : fakes::InputRoute::whiptailWindow);
        tovriktest::writeFile(aTools.path("keys"), "");
    } else {
        aTools.activate();
        if (aCase.form == Form::graphic) fakes::setDisplay();
        tovrik_allowCursesDialogs = 1;
    }
    aTools.add(aCase.program, menuBody());
}

// One menu box; in the terminal form from a child on a pseudo-terminal,
// which the library then takes for its terminal.
int menu(MenuCase const& aCase) {
    if (aCase.form != Form::terminal)
        return fakes::call({"T", "M", "yesnocancel", nullptr, 1}).result;
    Pty pty([] {
        isTerminalRunning();
        return std::to_string(tovrik_messageBox("T", "M", "yesnocancel", nullptr, 1));
    });
    std::string answer = pty.finish();
    return answer.size() == 1 ? answer[0] - '0' : -1;
}

class DialogStyleMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(DialogStyleMenu, OnlyAChosenTagAnswers) {
    FakeTools tools;
    install(tools, GetParam());
    struct {
        char const* tag;
        int expected;
    } const answers[] = {{"Yes", 1},   {"No", 2}, {nullptr, 0}, {"", 0},
                         {"Maybe", 0}, {"2", 0},  {"No\n", 2}};
    for (auto const& a : answers) {
        setTag(tools, a.tag);
        EXPECT_EQ(menu(GetParam()), a.expected) << (a.tag ? a.tag : "<no tag>");
    }
}

// The real case of a lost tag: /tmp is full, so the program's choice never
// reaches the file, while the program itself ended well.
TEST_P(DialogStyleMenu, AFullTmpLosesTheChoiceAndAnswersNothing) {
    if (!smallPrivateTmp()) GTEST_SKIP() << "no private /tmp possible";
    auto tools = std::make_unique<FakeTools>();
    install(*tools, GetParam());
    setTag(*tools, "No");
    ASSERT_EQ(menu(GetParam()), 2) << "the fakes do not answer, so the test shows nothing";
    fillTmp();
    EXPECT_EQ(menu(GetParam()), 0);
    std::remove("/tmp/filler");
    EXPECT_EQ(menu(GetParam()), 2);
}

MenuCase const kMenus[] = {
    {"gdialog", "gdialog", Form::graphic},
    {"xdialog", "Xdialog", Form::graphic},
    {"dialogInTerminal", "dialog", Form::terminal},
    {"whiptailInTerminal", "whiptail", Form::terminal},
    {"dialogInWindow", "dialog", Form::window},
    {"whiptailInWindow", "whiptail", Form::window},
};

INSTANTIATE_TEST_SUITE_P(Programs, DialogStyleMenu, ::testing::ValuesIn(kMenus),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// The routes that print their answer digit themselves keep the digit rule:
// a kdialog Yes is "1".
TEST(DigitMenus, KeepTheDigitRule) {
    FakeTools tools;
    fakes::kdialogTool(tools, false);
    tools.activate();
    fakes::setDisplay();
    fakes::script(tools, "kdialog", "", 0);
    EXPECT_EQ(fakes::call({"T", "M", "yesnocancel", nullptr, 1}).result, 1);
    fakes::script(tools, "kdialog", "", 1);
    EXPECT_EQ(fakes::call({"T", "M", "yesnocancel", nullptr, 1}).result, 2);
}

} // namespace
