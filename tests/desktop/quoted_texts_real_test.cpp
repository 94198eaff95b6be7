// A sentence with an apostrophe, double quotes, "$HOME" and backquotes
// through the real kdialog, gxmessage, xmessage and tkinter: each box looks
// exactly as the same program shows it when started directly with the
// sentence as its argument (no shell between), and an input box's default
// with quotes and a "$" comes back unchanged when accepted.  (These texts
// were replaced by a warning text before.)  zenity and yad are compared the
// same way in caller_texts_real_test.
#include "session.h"
#include "tovrikon.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace tovrikrig;

namespace {

char const kSentence[] = "Don't close yet: \"notes.txt\" has $HOME and `date` changes";
char const kDefault[] = "O'Brien \"Bob\" $x";

// A regular expression for a window name that begins with aText.
std::string startingWith(std::string const& aText) {
    std::string regex = "^";
    for (char c : aText) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) regex += '\\';
        regex += c;
    }
    return regex;
}

struct Tool {
    std::string name;
    std::vector<std::string> programs;
    // The program's own arguments for an "ok" box of aText as title and
    // message, as the library's command hands them on.
    std::function<std::vector<std::string>(std::string const&)> box;
    std::vector<std::string> acceptInput; // keys that accept an input box's field
};

void PrintTo(Tool const& aTool, std::ostream* aOut) {
    *aOut << aTool.name;
}

std::vector<std::string> xmessageBox(std::string const& aProgram, std::string const& aText) {
    return {installed(aProgram), "-buttons", "Ok:101", "-default", "Ok",
            "-center",           aText,      "-title", aText};
}

std::vector<Tool> tools() {
    return {
        {"kdialog",
         {"kdialog"},
         [](std::string const& t) {
             return std::vector<std::string>{installed("kdialog"), "--msgbox", t, "--title", t};
         },
         {"Return"}},
        {"gxmessage",
         {"gxmessage"},
         [](std::string const& t) { return xmessageBox("gxmessage", t); },
         {"Tab", "Return"}},
        {"xmessage",
         {"xmessage"},
         [](std::string const& t) { return xmessageBox("xmessage", t); },
         {}},
        {"tkinter",
         {"python3"},
         [](std::string const& t) {
             return std::vector<std::string>{
                 installed("python3"), "-S", "-c",
                 "import sys,tkinter;from tkinter import messagebox;root=tkinter.Tk();"
                 "root.withdraw();messagebox.showinfo(icon='info',title=sys.argv[1],"
                 "message=sys.argv[1])",
                 t};
         },
         {"Return"}},
    };
}

class QuotedTextsReal : public ::testing::TestWithParam<Tool> {
  protected:
    void SetUp() override {
        for (std::string const& program : GetParam().programs)
            if (installed(program).empty())
                GTEST_SKIP() << program << " is not installed (scripts/install-deps installs it)";
        session = std::make_unique<Session>(GetParam().programs);
        if (GetParam().name == "kdialog") setenv("XDG_SESSION_DESKTOP", "KDE", 1);
        tovrik_setGlobalInt("tovrik_silent", 1);
    }
    Desktop& desktop() { return session->desktop; }

    // Waits until the window is drawn.  xmessage draws in two colours only,
    // which the rig's wait takes for a blank window: for it, two pictures in
    // a row that are the same.
    void drawn(std::string const& aId) {
        if (GetParam().name != "xmessage") {
            // A busy machine gives the focus (Tk's ring around the default
            // button) after the window first looks drawn.
            desktop().waitDrawn(aId);
            sleepFor(0.5);
            desktop().waitDrawn(aId);
            return;
        }
        std::string previous;
        for (int round = 0; round < 40; ++round) {
            std::string shot = desktop().screenshot("settle" + std::to_string(round % 2), aId);
            if (!previous.empty() && desktop().pixelDifference(previous, shot) == 0) return;
            previous = shot;
            usleep(150000);
        }
        throw RigError("window " + aId + " did not settle");
    }

    // The window of a program started directly with aArgv: its picture.
    std::string reference(std::vector<std::string> const& aArgv, std::string const& aShot) {
        std::string picture;
        desktop().callStarted();
        {
            Child tool(aArgv, desktop().env());
            std::string id = desktop().waitWindow(startingWith(kSentence));
            desktop().activate(id);
            drawn(id);
            picture = desktop().screenshot(aShot, id, false);
        }
        EXPECT_TRUE(
            waitUntil([&] { return desktop().x11Windows(startingWith(kSentence)).empty(); }, 10));
        return picture;
    }

    std::unique_ptr<Session> session;
};

TEST_P(QuotedTextsReal, MessageBoxShowsTheSentenceAsWritten) {
    std::string const shot = "quoted-" + GetParam().name;
    std::string const expected = reference(GetParam().box(kSentence), shot + ".reference");
    std::string picture, title;
    int result = playUser(
        desktop(),
        [&] {
            std::string id = desktop().waitWindow(startingWith(kSentence));
            desktop().activate(id);
            drawn(id);
            title = desktop().title(id);
            picture = desktop().screenshot(shot, id, false);
            desktop().key({"Return"});
        },
        [&] { return tovrik_messageBox(kSentence, kSentence, "ok", nullptr, 0); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(title.rfind(kSentence, 0), 0u) << title;
    EXPECT_EQ(desktop().pixelDifference(expected, picture), 0)
        << "the box does not look as with the sentence given directly";
}

TEST_P(QuotedTextsReal, InputBoxGivesBackAQuotedDefault) {
    if (GetParam().acceptInput.empty()) GTEST_SKIP() << GetParam().name << " has no input box";
    char const* got = playUser(
        desktop(),
        [&] {
            std::string id = desktop().waitWindow(startingWith(kDefault));
            desktop().activate(id);
            desktop().waitDrawn(id);
            desktop().screenshot("quoted-" + GetParam().name + "-input", id);
            desktop().key(GetParam().acceptInput);
        },
        [&] { return tovrik_inputBox(kDefault, kSentence, kDefault); });
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(std::string(got), kDefault);
}

INSTANTIATE_TEST_SUITE_P(Tools, QuotedTextsReal, ::testing::ValuesIn(tools()),
                         [](auto const& aInfo) { return aInfo.param.name; });

} // namespace
