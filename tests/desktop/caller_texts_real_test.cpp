// zenity and yad for real: a caller's text with "$" signs and backslashes is
// the window title as written, the message looks as the tool shows that text
// when it is given in the tool's own escaped form, and an input box's default
// comes back unchanged when accepted.  (Given as they were, "Pay $5?"
// showed as "Pay ?", and zenity and yad turned "\b" and "\r" of a Windows
// path into control characters.)
#include "session.h"
#include "tovrikon.h"

#include <gtest/gtest.h>

using namespace tovrikrig;

namespace {

struct Shown {
    std::string text;
    std::string shot; // picture name
};

Shown const kShown[] = {{"Don't close yet: \"notes.txt\" has $HOME and `date` changes", "quotes"},
                        {"O'Brien \"Bob\" $x", "obrien"},
                        {"Pay $5?", "pay"},
                        {"C:\\Users\\bob\\report.txt", "path"},
                        {"$$ $1 $* $! $? $# $- $0 $@", "specials"},
                        {"a\\tb \\x41 \\n 100%", "escapes"}};

std::string regexFor(std::string const& aText) {
    std::string regex = "^";
    for (char c : aText) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) regex += '\\';
        regex += c;
    }
    return regex + "$";
}

// What zenity and yad show as aText in their --text: they undo C escapes.
std::string toolEscaped(std::string const& aText) {
    std::string escaped;
    for (char c : aText) {
        escaped += c;
        if (c == '\\') escaped += c;
    }
    return escaped;
}

class CallerTextsReal : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (installed(GetParam()).empty())
            GTEST_SKIP() << GetParam() << " is not installed (scripts/install-deps installs it)";
        // No xprop: no attach option, so the tool started by hand shows the
        // same window.
        session = std::make_unique<Session>(std::vector<std::string>{GetParam()});
        tovrik_setGlobalInt("tovrik_silent", 1);
    }
    Desktop& desktop() { return session->desktop; }
    bool zenity() const { return GetParam() == "zenity"; }

    // The tool started directly, without a shell, with aArgs; the picture
    // of its window.
    std::string reference(std::vector<std::string> aArgs, std::string const& aTitle,
                          std::string const& aShot) {
        aArgs.insert(aArgs.begin(), installed(GetParam()));
        std::string picture;
        // The window waits give up once a dialog call has returned; this
        // window belongs to no call.
        desktop().callStarted();
        {
            Child tool(aArgs, desktop().env());
            std::string id = desktop().waitWindow(regexFor(aTitle));
            desktop().activate(id);
            // GTK4 paints a moment after the window maps.
            desktop().waitDrawn(id);
            picture = desktop().screenshot(aShot, id);
        }
        EXPECT_TRUE(waitUntil([&] { return desktop().x11Windows(regexFor(aTitle)).empty(); }, 10));
        return picture;
    }

    // The library's window for a call: its title, and its picture.
    template <class Call>
    auto library(std::string const& aTitle, std::string const& aShot, std::string& aPicture,
                 std::string& aSeenTitle, Call aCall) -> decltype(aCall()) {
        return playUser(
            desktop(),
            [&] {
                std::string id = desktop().waitWindow(regexFor(aTitle));
                desktop().activate(id);
                aSeenTitle = desktop().title(id);
                desktop().waitDrawn(id);
                aPicture = desktop().screenshot(aShot, id);
                desktop().key({"Return"});
            },
            aCall);
    }

    std::unique_ptr<Session> session;
};

TEST_P(CallerTextsReal, MessageBoxShowsTheTextAsWritten) {
    for (Shown const& shown : kShown) {
        SCOPED_TRACE(shown.text);
        std::string const& t = shown.text;
        std::vector<std::string> args =
            zenity() ? std::vector<std::string>{"--info", "--title=" + t, "--no-wrap",
                                                "--text=" + toolEscaped(t),
                                                "--icon-name=dialog-information"}
                     : std::vector<std::string>{"--button=Ok:1", "--title=" + t,
                                                "--text=" + toolEscaped(t),
                                                "--image=dialog-information"};
        std::string expected = reference(args, t, GetParam() + "-" + shown.shot + ".reference");
        std::string picture, title;
        int result = library(t, GetParam() + "-" + shown.shot, picture, title, [&] {
            return tovrik_messageBox(t.c_str(), t.c_str(), "ok", nullptr, 0);
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(title, t);
        EXPECT_EQ(desktop().pixelDifference(expected, picture), 0)
            << "the message does not show as written";
        if (t.find('\\') != std::string::npos) {
            // The tool really unescapes: the text given as it is looks
            // different.
            args[zenity() ? 3 : 2] = "--text=" + t;
            std::string raw = reference(args, t, GetParam() + "-" + shown.shot + ".raw");
            EXPECT_GT(desktop().pixelDifference(raw, picture), 0);
        }
    }
}

TEST_P(CallerTextsReal, InputBoxGivesBackTheDefaultAsWritten) {
    for (Shown const& shown : kShown) {
        SCOPED_TRACE(shown.text);
        std::string const& t = shown.text;
        std::string expected =
            reference({"--entry", "--title=" + t, "--text=" + toolEscaped(t), "--entry-text=" + t},
                      t, GetParam() + "-input-" + shown.shot + ".reference");
        std::string picture, title;
        char const* got = library(t, GetParam() + "-input-" + shown.shot, picture, title,
                                  [&] { return tovrik_inputBox(t.c_str(), t.c_str(), t.c_str()); });
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(std::string(got), t);
        EXPECT_EQ(title, t);
        EXPECT_EQ(desktop().pixelDifference(expected, picture), 0)
            << "the prompt does not show as written";
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, CallerTextsReal, ::testing::Values("zenity", "yad"),
                         [](auto const& aInfo) { return aInfo.param; });

// kdialog reads an input box's default that begins with "-" as its option
// (for "--version" it printed its version and exited 0, which answered the
// box with that text): the default must come back as it was shown.
TEST(CallerTextsKdialog, OptionLikeDefaultsComeBack) {
    if (installed("kdialog").empty())
        GTEST_SKIP() << "kdialog is not installed (scripts/install-deps installs it)";
    Session session({"kdialog"});
    setenv("XDG_SESSION_DESKTOP", "KDE", 1);
    for (std::string const shown : {"--version", "-n", "--help", "- 5 degrees"}) {
        SCOPED_TRACE(shown);
        std::string title;
        char const* got = playUser(
            session.desktop,
            [&] {
                std::string id = session.desktop.waitWindow("^Rig kdialog");
                session.desktop.activate(id);
                session.desktop.waitDrawn(id);
                session.desktop.key({"Return"});
            },
            [&] { return tovrik_inputBox("Rig kdialog", "Your answer:", shown.c_str()); });
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(std::string(got), shown);
    }
}

// The real tkinter under the real python3: Python string literals keep
// backslashes and "$" signs (a Windows path was a SyntaxError, and no window
// came), and the title is the window's name.
TEST(CallerTextsTkinter, TitleAndDefaultAsWritten) {
    if (installed("python3").empty())
        GTEST_SKIP() << "python3 is not installed (scripts/install-deps installs it)";
    Session session({"python3"});
    for (Shown const& shown : kShown) {
        SCOPED_TRACE(shown.text);
        std::string const& t = shown.text;
        std::string title;
        char const* got = playUser(
            session.desktop,
            [&] {
                std::string id = session.desktop.waitWindow(regexFor(t));
                session.desktop.activate(id);
                session.desktop.waitDrawn(id);
                title = session.desktop.title(id);
                session.desktop.key({"Return"});
            },
            [&] { return tovrik_inputBox(t.c_str(), t.c_str(), t.c_str()); });
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(std::string(got), t);
        EXPECT_EQ(title, t);
        int result = playUser(
            session.desktop,
            [&] {
                std::string id = session.desktop.waitWindow(regexFor(t));
                session.desktop.activate(id);
                session.desktop.waitDrawn(id);
                session.desktop.key({"Return"});
            },
            [&] { return tovrik_messageBox(t.c_str(), t.c_str(), "yesno", nullptr, 1); });
        EXPECT_EQ(result, 1);
    }
}

// gxmessage took a message "--help" for its option, printed its usage and
// showed nothing; such a message now comes on its standard input.
TEST(CallerTextsGxmessage, OptionLikeMessagesAreShown) {
    if (installed("gxmessage").empty())
        GTEST_SKIP() << "gxmessage is not installed (scripts/install-deps installs it)";
    Session session({"gxmessage"});
    int n = 0;
    for (std::string const shown : {"--help", "-n", "- 5 degrees"}) {
        SCOPED_TRACE(shown);
        std::string const shot = testName() + "." + std::to_string(++n);
        std::string picture;
        int result = playUser(
            session.desktop,
            [&] {
                std::string id = session.desktop.waitWindow("^Rig gxmessage$");
                session.desktop.activate(id);
                session.desktop.waitDrawn(id);
                picture = session.desktop.screenshot(shot, id);
                session.desktop.key({"Return"});
            },
            [&] { return tovrik_messageBox("Rig gxmessage", shown.c_str(), "ok", nullptr, 1); });
        EXPECT_EQ(result, 1);
        char const* got = playUser(
            session.desktop,
            [&] {
                std::string id = session.desktop.waitWindow("^Rig gxmessage$");
                session.desktop.activate(id);
                session.desktop.waitDrawn(id);
                // Return in the entry does nothing: Tab reaches Ok.
                session.desktop.key({"Tab", "Return"});
            },
            [&] { return tovrik_inputBox("Rig gxmessage", shown.c_str(), shown.c_str()); });
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(std::string(got), shown);
    }
}

} // namespace
