// The terminal backends for real: the curses programs dialog and whiptail in
// a terminal (tmux) and in a new xterm window opened by the library, the
// basic-input xterm window, and the console.  Keys go in as a person types
// them; the answers must come back unchanged.
#include "fake_tools.h"
#include "in_terminal.h"
#include "session.h"
#include "terminal.h"
#include "tovrikon.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>

using namespace tovrikrig;

namespace {

// Texts that the shell alters when a command hands them over unquoted.
char const* const kTypedTexts[] = {"a  b",        " lead", "trail ",     "*",
                                   "back\\slash", "$HOME", "héllo wörld"};

// Spells a C string that may be null: "T" and the text, or a bare "N" for null. The prefix keeps
// an empty text ("T") apart from none ("N"); answers of input boxes are compared in the same form.
std::string text(char const* aText) {
    return aText ? std::string("T") + aText : "N";
}

// ---------------------------------------------------------------- in tmux

struct CursesTool {
    // Also the program that SetUp asks for, the suffix of each test's name and the switch for the
    // few expectations that hold for dialog alone.
    std::string name;
    // Keys from the input field to the Cancel button, and from a menu's
    // list to its Cancel button.
    std::vector<std::string> toInputCancel, toMenuCancel;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CursesTool. It puts the name into messages in place of a dump of bytes.
void PrintTo(CursesTool const& aTool, std::ostream* aOut) {
    *aOut << aTool.name;
}

class CursesInTerminal : public InTerminal, public ::testing::WithParamInterface<CursesTool> {
  protected:
    void SetUp() override { use({GetParam().name}); }
    // Opens one message box and returns the answer as "R" and the button number: 1 for yes or
    // okay, 0 for Cancel and for the No of a two-button box, 2 for the No of yesnocancel. aShown
    // is both the message and the text expected on the screen before the keys go in.
    std::string message(char const* aType, int aDefault, std::vector<std::string> const& aKeys,
                        std::string const& aShown = "Keep the changes?") {
        return drive({"curses", "message", "TRig curses", text(aShown.c_str()), text(aType),
                      "Tquestion", std::to_string(aDefault)},
                     [&](Terminal& aTerminal) {
                         expectCurses(aTerminal, aShown);
                         aTerminal.keys(aKeys);
                     });
    }
};

TEST_P(CursesInTerminal, YesNoAnsweredYesThenNo) {
    // Yes is the default, so Enter alone gives 1; one Tab moves on to No, which is 0 here.
    EXPECT_EQ(message("yesno", 1, {"Enter"}), "R1");
    EXPECT_EQ(message("yesno", 1, {"Tab", "Enter"}), "R0");
}

TEST_P(CursesInTerminal, YesNoCancelMenuAnsweredNoThenCancel) {
    // Three choices come as a menu. Down moves from the default, yes, to No, which is 2 in this
    // box. Cancel is a button outside the list: one Tab away in dialog, two in whiptail.
    EXPECT_EQ(message("yesnocancel", 1, {"Down", "Enter"}), "R2");
    // A copy, because the parameter is const and shared by the tests; the added Enter presses the
    // button that the Tabs have reached.
    std::vector<std::string> cancel = GetParam().toMenuCancel;
    cancel.push_back("Enter");
    EXPECT_EQ(message("yesnocancel", 1, cancel), "R0");
}

// Every box with a choice, each of its defaults: Return alone answers it;
// Escape is Cancel.
TEST_P(CursesInTerminal, ReturnAnswersTheDefaultAndEscapeCancels) {
    // The expected answer is the default's own number: yesnocancel with default 2 must give "R2".
    for (DefaultCase const& c : kDefaults)
        EXPECT_EQ(message(c.type, c.defaultButton, {"Enter"}),
                  "R" + std::to_string(c.defaultButton))
            << c.type << " " << c.defaultButton;
    // The default is 1 in each of these boxes, so a 0 can only come from Escape and not from the
    // default button.
    for (char const* type : {"yesno", "okcancel", "yesnocancel"})
        EXPECT_EQ(message(type, 1, {"Escape"}), "R0") << type;
}

TEST_P(CursesInTerminal, TypedTextComesBackByteForByte) {
    for (std::string typed : kTypedTexts) {
        // The last "T" is an empty default: the field starts blank and only the typed text can
        // come back, so " lead" must return as "T lead".
        std::string got = drive({"curses", "input", "TRig curses", "TYour answer:", "T"},
                                [&](Terminal& aTerminal) {
                                    expectCurses(aTerminal, "Your answer:");
                                    // type() sends its text literally, whereas keys() hands its
                                    // strings to tmux as key names; a typed text must therefore
                                    // not go through keys().
                                    aTerminal.type(typed);
                                    aTerminal.keys({"Enter"});
                                });
        EXPECT_EQ(got, "T" + typed) << "typed [" << typed << "]";
    }
}

TEST_P(CursesInTerminal, PasswordIsNotShownAndCancelGivesNull) {
    std::string const secret = "s3cret wörd";
    std::string screen;
    // The "N" in the default's place is a null pointer, which asks for a password box; "T" would
    // ask for an ordinary one.
    std::string got =
        drive({"curses", "input", "TRig curses", "TPassword:", "N"}, [&](Terminal& aTerminal) {
            expectCurses(aTerminal, "Password:");
            aTerminal.type(secret);
            // Taken between the typing and Enter, while the field still holds the secret.
            screen = aTerminal.screen();
            aTerminal.keys({"Enter"});
        });
    EXPECT_EQ(got, "T" + secret);
    // The first word is enough to look for: it is plain ASCII and is found even when the rest is
    // cut off or drawn differently.
    EXPECT_EQ(screen.find("s3cret"), std::string::npos) << screen;

    // Two Tabs lead from the field to Cancel in both programs. The text typed before must be
    // dropped, and the answer must be null ("N"), not an empty string ("T").
    std::vector<std::string> cancel = GetParam().toInputCancel;
    cancel.push_back("Enter");
    EXPECT_EQ(drive({"curses", "input", "TRig curses", "TYour answer:", "T"},
                    [&](Terminal& aTerminal) {
                        expectCurses(aTerminal, "Your answer:");
                        aTerminal.type("not wanted");
                        aTerminal.keys(cancel);
                    }),
              "N");
}

// The values stand in the order of the fields: name, keys to an input's Cancel, keys to a menu's
// Cancel. The lambda makes the name the test suffix, as in YesNoAnsweredYesThenNo/dialog;
// GoogleTest wants such suffixes unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Programs, CursesInTerminal,
                         ::testing::Values(CursesTool{"dialog", {"Tab", "Tab"}, {"Tab"}},
                                           CursesTool{"whiptail", {"Tab", "Tab"}, {"Tab", "Tab"}}),
                         [](auto const& aInfo) { return aInfo.param.name; });

// The console: nothing on PATH but the basic utilities, standard output a terminal.
class Console : public InTerminal {
  protected:
    // With no curses program to find, the library is left with its plain prompts. The drive()
    // calls of this fixture also lack the leading "curses" word.
    void SetUp() override { use({}); }
};

// The letter counts at once, without Enter, and in either case. In the third row "x" is no choice,
// so the prompt must stay up for the "N" that follows and then give 2.
TEST_F(Console, MessageBoxReadsOneKeyAndAsksAgainForOthers) {
    struct {
        char const* type;
        std::vector<std::string> keys;
        char const* answer;
    } const cases[] = {{"yesno", {"y"}, "R1"},
                       {"yesno", {"n"}, "R0"},
                       {"yesnocancel", {"x", "N"}, "R2"},
                       {"yesnocancel", {"c"}, "R0"},
                       {"okcancel", {"O"}, "R1"}};
    for (auto const& c : cases) {
        std::string screen;
        std::string got =
            drive({"message", "TRig console", "TKeep the changes?", text(c.type), "Tquestion", "1"},
                  [&](Terminal& aTerminal) {
                      expectScreen(aTerminal, "Keep the changes?");
                      aTerminal.keys(c.keys);
                      // Goes into the failure message, to show how far the prompt got.
                      screen = aTerminal.screen();
                  });
        EXPECT_EQ(got, c.answer) << c.type << " " << c.keys.back() << "\n" << screen;
    }
}

// The capital letter in the prompt marks the default: yesno with default 0 shows "y/N", and Enter
// must then give 0. The rows refer to kDefaults by index, so a change of order in that table has
// to be followed here.
TEST_F(Console, ReturnAnswersTheDefaultThatThePromptShows) {
    struct {
        DefaultCase box;
        char const* prompt;
    } const cases[] = {{kDefaults[0], "Y/n"},
                       {kDefaults[1], "y/N"},
                       {kDefaults[2], "[O]kay/[c]ancel"},
                       {kDefaults[3], "[o]kay/[C]ancel"},
                       {kDefaults[4], "[Y]es/[n]o/[c]ancel"},
                       {kDefaults[5], "[y]es/[N]o/[c]ancel"},
                       {kDefaults[6], "[y]es/[n]o/[C]ancel"}};
    for (auto const& c : cases) {
        std::string got = drive({"message", "TRig console", "TKeep the changes?", text(c.box.type),
                                 "Tquestion", std::to_string(c.box.defaultButton)},
                                [&](Terminal& aTerminal) {
                                    expectScreen(aTerminal, c.prompt);
                                    aTerminal.keys({"Enter"});
                                });
        EXPECT_EQ(got, "R" + std::to_string(c.box.defaultButton)) << c.prompt;
    }
}

TEST_F(Console, InputBoxReturnsTheTypedLine) {
    for (std::string typed : kTypedTexts) {
        std::string got =
            drive({"input", "TRig console", "TYour answer:", "T"}, [&](Terminal& aTerminal) {
                // The first console box of a process names the missing programs first.
                expectScreen(aTerminal, "press enter to continue");
                aTerminal.keys({"Enter"});
                // The text may be typed only now. Sent earlier, it could be taken by the notice
                // that still waits for its Enter.
                expectScreen(aTerminal, "(esc+enter to cancel):");
                aTerminal.type(typed);
                aTerminal.keys({"Enter"});
            });
        EXPECT_EQ(got, "T" + typed) << "typed [" << typed << "]";
    }
}

TEST_F(Console, InputBoxHidesAPasswordAndEscapeCancels) {
    std::string const secret = "s3cret wörd";
    std::string screen;
    // Writes the screen into the variable outside, so that it can be searched after drive() has
    // returned.
    auto passwordUser = [&](Terminal& aTerminal) {
        expectScreen(aTerminal, "press enter to continue");
        aTerminal.keys({"Enter"});
        expectScreen(aTerminal, "(esc+enter to cancel):");
        aTerminal.type(secret);
        screen = aTerminal.screen();
        aTerminal.keys({"Enter"});
    };
    EXPECT_EQ(drive({"input", "TRig console", "TPassword:", "N"}, passwordUser), "T" + secret);
    EXPECT_EQ(screen.find("s3cret"), std::string::npos) << screen;

    EXPECT_EQ(drive({"input", "TRig console", "TYour answer:", "T"},
                    [&](Terminal& aTerminal) {
                        expectScreen(aTerminal, "press enter to continue");
                        aTerminal.keys({"Enter"});
                        expectScreen(aTerminal, "(esc+enter to cancel):");
                        aTerminal.type("not wanted");
                        // As the prompt says, Escape counts once Enter has sent the line. The
                        // words typed before it must not come back.
                        aTerminal.keys({"Escape", "Enter"});
                    }),
              "N");
}

// No color tool: the color chooser asks for "#rrggbb" text on the console,
// and only such a text is a color.
TEST_F(Console, ColorChooserTakesOnlyATypedHexColor) {
    // The answer joins the returned text and the color's three numbers with "|". "#12AbEf" gives
    // hex 12 = 18, ab = 171 and ef = 239, and its letters keep their case in the text. "12abef0"
    // is seven characters long like a good color but has no "#". A refused or cancelled entry
    // leaves 7,8,9, neither the typed color nor the 245, 202, 32 passed in.
    struct {
        char const* typed;
        std::vector<std::string> end;
        char const* answer;
    } const cases[] = {{"#12AbEf", {"Enter"}, "T#12AbEf|18,171,239"},
                       {"12abef0", {"Enter"}, "N|7,8,9"},
                       {"#12abef", {"Escape", "Enter"}, "N|7,8,9"}};
    for (auto const& c : cases) {
        std::string screen;
        std::string got =
            drive({"color", "TRig console", "N", "245", "202", "32"}, [&](Terminal& aTerminal) {
                expectScreen(aTerminal, "press enter to continue");
                aTerminal.keys({"Enter"});
                // The color in the prompt equals the default passed in: f5 = 245, ca = 202, 20 =
                // 32.
                expectScreen(aTerminal, "Enter hex rgb color (i.e. #f5ca20)");
                expectScreen(aTerminal, "(esc+enter to cancel):");
                aTerminal.type(c.typed);
                aTerminal.keys(c.end);
                screen = aTerminal.screen();
            });
        EXPECT_EQ(got, c.answer) << c.typed << "\n" << screen;
    }
}

// ------------------------------------------------------ new xterm window

// The library runs in this process with standard output in a file (so no
// terminal), and opens an xterm window titled "tovrikon" for the dialog.
class InXterm : public ::testing::Test {
  protected:
    // Checks the tools before it makes the Session, whose constructor throws for a missing one, so
    // that the test is skipped and not failed. GTEST_SKIP only returns from this function, so
    // SetUp must do nothing after the call; GoogleTest then leaves out the test body, which would
    // find session null.
    void use(std::vector<std::string> aTools, bool aCurses) {
        aTools.insert(aTools.end(), {"xterm", "bash"});
        for (std::string const& tool : aTools)
            if (installed(tool).empty())
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps installs it)";
        session = std::make_unique<Session>(aTools);
        // Set both ways and not just switched on, because the library lives in this process and a
        // value from an earlier test could still hold.
        tovrik_setGlobalInt("tovrik_allowCursesDialogs", aCurses ? 1 : 0);
        mCurses = aCurses;
        tovrik_setGlobalInt("tovrik_silent", 1);
    }
    // Only to be used after use() has made the session.
    Desktop& desktop() { return session->desktop; }

    // Waits for the library's xterm, lets it draw, and gives it aUser.
    void inWindow(std::function<void(std::string const&)> const& aUser) {
        // This runs on the user's thread, so trouble is thrown and not asserted: runUser catches
        // it, fails the test and aborts the call that the main thread is waiting in.
        std::string id = desktop().waitWindow("^tovrikon$");
        // Asked for while the window exists, since windowGone() needs it after the window may have
        // closed.
        std::string pid = desktop().windowPid(id);
        desktop().activate(id);
        desktop().waitDrawn(id);
        // The curses program is a child of the xterm, with the new terminal as its standard input;
        // keys sent before it has left canonical mode may be flushed. The basic-input script stays
        // in canonical mode, so this wait would run out there.
        if (mCurses) {
            std::string tty = childTerminal(std::atoi(pid.c_str()));
            if (tty.empty() || !waitUntil([&] { return terminalRaw(tty); }, 10, 0.05))
                throw RigError("the curses program in the xterm did not set up its terminal");
        }
        aUser(id);
        // The library's windows share one title. Unless this one is gone, a following inWindow()
        // could find it again in place of the next.
        if (!desktop().windowGone(id, 10, pid)) throw RigError("the xterm window stayed open");
    }

    // Holds standard output in a capture for the length of aCall, so that the library finds no
    // terminal there and opens a window. The result is kept until the capture has stopped, so
    // aCall must return a value.
    template <class Call> auto noTerminal(Call aCall) -> decltype(aCall()) {
        tovriktest::StdoutCapture capture;
        capture.start();
        auto result = aCall();
        std::string printed = capture.stop();
        if (std::getenv("TOVRIK_RIG_VERBOSE")) std::fprintf(stderr, "%s", printed.c_str());
        return result;
    }

    // The library is called on the test's thread while inWindow() works on the second one. Returns
    // the button number itself, without the "R" of the terminal tests.
    int message(char const* aType, int aDefault,
                std::function<void(std::string const&)> const& aUser,
                char const* aTitle = "Rig xterm", char const* aMessage = "Keep the changes?") {
        return playUser(
            desktop(), [&] { inWindow(aUser); },
            [&] {
                return noTerminal([&] {
                    return tovrik_messageBox(aTitle, aMessage, aType, "question", aDefault);
                });
            });
    }

    // A null aDefault asks for a password. With aWarningFirst a notice is expected before the
    // input window: Return dismisses it, and inWindow() sees it close before aUser gets its turn.
    std::optional<std::string> input(char const* aDefault,
                                     std::function<void(std::string const&)> const& aUser,
                                     bool aWarningFirst = false,
                                     char const* aMessage = "Your answer:") {
        char const* got = playUser(
            desktop(),
            [&] {
                if (aWarningFirst) inWindow([&](std::string const&) { desktop().key({"Return"}); });
                inWindow(aUser);
            },
            [&] {
                return noTerminal([&] { return tovrik_inputBox("Rig xterm", aMessage, aDefault); });
            });
        // Keeps a cancelled box (nullopt) apart from an empty answer, and copies the text so that
        // the result does not depend on how long the library's buffer lasts.
        if (!got) return std::nullopt;
        return std::string(got);
    }

    // Closing the new window is no answer: Cancel, whatever the default.
    void closingIsCancel() {
        // The defaults here are button 1 and the text "kept", so neither a 0 nor a null can be the
        // default coming back.
        auto close = [&](std::string const& aId) { desktop().closeWindow(aId); };
        for (char const* type : {"yesno", "okcancel", "yesnocancel"})
            EXPECT_EQ(message(type, 1, close), 0) << type;
        EXPECT_EQ(input("kept", close), std::nullopt);
    }

    // Made in use() and not in a constructor, so that the check for missing tools comes first.
    // GoogleTest builds a new fixture for each test, which gives each its own desktop.
    std::unique_ptr<Session> session;
    // Tells inWindow() whether a curses program has to take over the terminal before keys may be
    // sent.
    bool mCurses = false;
};

class CursesInXterm : public InXterm, public ::testing::WithParamInterface<CursesTool> {
  protected:
    // Keys go through the desktop here and carry X names such as "Return", where the tmux tests
    // say "Enter".
    void SetUp() override { use({GetParam().name}, true); }
};

TEST_P(CursesInXterm, MessageBoxAnsweredNoInBothKinds) {
    // No has two numbers: 0 in the two-button box, reached with Tab, and 2 in the menu below,
    // reached with Down.
    EXPECT_EQ(message("yesno", 1,
                      [&](std::string const& aId) {
                          desktop().screenshot(testName() + ".yesno", aId);
                          desktop().key({"Tab", "Return"});
                      }),
              0);
    EXPECT_EQ(message("yesnocancel", 1,
                      [&](std::string const& aId) {
                          desktop().screenshot(testName() + ".yesnocancel", aId);
                          desktop().key({"Down", "Return"});
                      }),
              2);
}

// The menu in the new window: No, or Cancel, focused.
TEST_P(CursesInXterm, ReturnAnswersTheMenuDefault) {
    for (int defaultButton : {2, 0})
        EXPECT_EQ(message("yesnocancel", defaultButton,
                          [&](std::string const& aId) {
                              desktop().screenshot(testName() + "." + std::to_string(defaultButton),
                                                   aId);
                              desktop().key({"Return"});
                          }),
                  defaultButton);
}

TEST_P(CursesInXterm, TypedTextComesBackByteForByte) {
    int n = 0;
    for (std::string typed : kTypedTexts) {
        // Numbered, because the texts hold blanks, "*" and backslashes that would make awkward
        // file names.
        std::string shot = testName() + "." + std::to_string(++n);
        auto got = input("", [&](std::string const& aId) {
            desktop().type(typed);
            desktop().screenshot(shot, aId);
            desktop().key({"Return"});
        });
        // An empty optional equals no string, so a box that was cancelled by mistake fails here
        // too.
        EXPECT_EQ(got, typed) << "typed [" << typed << "]";
    }
}

TEST_P(CursesInXterm, ClosingTheWindowIsCancel) {
    closingIsCancel();
}

// The window tests use only the name; the key lists matter to the tmux tests.
INSTANTIATE_TEST_SUITE_P(Programs, CursesInXterm,
                         ::testing::Values(CursesTool{"dialog", {"Tab", "Tab"}, {"Tab"}},
                                           CursesTool{"whiptail", {"Tab", "Tab"}, {"Tab", "Tab"}}),
                         [](auto const& aInfo) { return aInfo.param.name; });

// The basic-input window: no dialog program, only xterm and bash.
class BasicInputXterm : public InXterm {
  protected:
    // The empty list still means xterm and bash, which use() adds. Curses dialogs are switched off
    // besides.
    void SetUp() override { use({}, false); }
};

// The key "n" must give 0 in the two-button box but 2 in the three-button one.
TEST_F(BasicInputXterm, MessageBoxReadsTheAnswerKey) {
    struct {
        char const* type;
        char const* key;
        int result;
    } const cases[] = {
        {"yesno", "y", 1}, {"yesno", "n", 0}, {"yesnocancel", "n", 2}, {"yesnocancel", "c", 0}};
    // The script leaves the terminal in canonical mode (stty sane), so the
    // letter arrives only with Return; echo is off, it does not show.
    for (auto const& c : cases)
        EXPECT_EQ(message(c.type, 1,
                          [&](std::string const& aId) {
                              desktop().screenshot(testName() + "." + c.type + "." + c.key, aId);
                              desktop().key({c.key, "Return"});
                          }),
                  c.result)
            << c.type << " " << c.key;
}

TEST_F(BasicInputXterm, ReturnAloneAnswersTheDefault) {
    // mCurses is false, so Return is sent as soon as the window has been drawn, without a wait for
    // raw mode.
    for (DefaultCase const& c : kDefaults)
        EXPECT_EQ(message(c.type, c.defaultButton,
                          [&](std::string const& aId) {
                              desktop().screenshot(testName() + "." + c.type + "." +
                                                       std::to_string(c.defaultButton),
                                                   aId);
                              desktop().key({"Return"});
                          }),
                  c.defaultButton)
            << c.type << " " << c.defaultButton;
}

TEST_F(BasicInputXterm, ClosingTheWindowIsCancel) {
    closingIsCancel();
}

TEST_F(BasicInputXterm, TypedTextComesBackByteForByte) {
    // Names the pictures and marks the first pass, the only one with a notice, since the library
    // keeps running in this process. Expecting a notice in a later pass would press Return in the
    // input window itself. This counts on no earlier box having used up the notice in the same
    // process.
    int n = 0;
    for (std::string typed : kTypedTexts) {
        std::string shot = testName() + "." + std::to_string(++n);
        // The first window of the process names the missing programs.
        auto got = input(
            "",
            [&](std::string const& aId) {
                desktop().type(typed);
                desktop().screenshot(shot, aId);
                desktop().key({"Return"});
            },
            n == 1);
        EXPECT_EQ(got, typed) << "typed [" << typed << "]";
    }
}

TEST_F(BasicInputXterm, PasswordTypingIsHiddenAndEscapeCancels) {
    std::string const secret = "s3cret wörd";
    // Starts at -1, so that a user function that throws before the comparison cannot pass for a
    // difference of 0.
    long difference = -1;
    auto got = input(
        nullptr,
        [&](std::string const& aId) {
            // Two entries of equal length but quite different letters are photographed. Echoed
            // typing would make the pictures differ; whatever depends on the length alone would
            // not.
            desktop().type("WWWWWWWW");
            std::string wide = desktop().screenshot(testName() + ".wide", aId);
            // Takes back the eight letters, so that the second entry starts from the same empty
            // line. The same is done after it, or the letters would come back in front of the
            // secret.
            desktop().key(std::vector<std::string>(8, "BackSpace"));
            desktop().type("iiiiiiii");
            std::string narrow = desktop().screenshot(testName() + ".narrow", aId);
            desktop().key(std::vector<std::string>(8, "BackSpace"));
            difference = desktop().pixelDifference(wide, narrow);
            desktop().type(secret);
            desktop().key({"Return"});
        },
        true);
    EXPECT_EQ(got, secret);
    EXPECT_EQ(difference, 0) << "the typing showed in the window";

    // The call above has used up the notice, so none is expected now. Escape has to discard the
    // text in front of it once Return sends the line.
    EXPECT_EQ(input("",
                    [&](std::string const&) {
                        desktop().type("not wanted");
                        desktop().key({"Escape", "Return"});
                    }),
              std::nullopt);
}

// ------------------------------------------- caller texts, as written

// Texts the curses programs would read as their options, and texts that the
// shell would expand or a tool unescape: each must be shown, and answered,
// as written.
class CursesCallerTexts : public CursesInTerminal {
  protected:
    // Overlapping finds count as well, because the search goes on one character further: "--" is
    // found twice in "---".
    static int count(std::string const& aScreen, std::string const& aText) {
        int found = 0;
        for (std::size_t at = aScreen.find(aText); at != std::string::npos;
             at = aScreen.find(aText, at + 1))
            ++found;
        return found;
    }
    // Shows aText as title and message of a box of aType, checks that both
    // are on the screen, and presses aKeys.
    std::string box(std::string const& aText, char const* aType,
                    std::vector<std::string> const& aKeys) {
        return drive({"curses", "message", "T" + aText, "T" + aText, text(aType), "Tquestion", "1"},
                     [&](Terminal& aTerminal) {
                         // The frame's left bar and a blank stand before the message, not before
                         // the title, so the title alone does not satisfy the wait.
                         expectCurses(aTerminal, "\u2502 " + aText);
                         std::string screen = aTerminal.screen();
                         // One find for the title and one for the message; a short text such as
                         // "-n" may turn up elsewhere too, hence no exact number.
                         EXPECT_GE(count(screen, aText), 2) << screen;
                         aTerminal.keys(aKeys);
                     });
    }
    // An input box with aText as title, prompt and default, accepted as it
    // is.
    std::string accepted(std::string const& aText) {
        // Enter takes the default untouched, so a difference in the answer comes from the way to
        // the program and back, not from typing.
        return drive({"curses", "input", "T" + aText, "T" + aText, "T" + aText},
                     [&](Terminal& aTerminal) {
                         expectCurses(aTerminal, "\u2502 " + aText);
                         aTerminal.keys({"Enter"});
                     });
    }
};

// Words that look like switches, long and short, and two ordinary texts that merely begin with a
// dash.
char const* const kOptionLike[] = {"--help", "--version", "--stdout",    "--clear",
                                   "-n",     "-e",        "- 5 degrees", "--- Report ---"};

TEST_P(CursesCallerTexts, OptionLikeTextsAreShownAndNoIsNo) {
    for (std::string shown : kOptionLike) {
        // Both answers are tried. A program that took the text for an option and ended at once
        // might happen to give one of them, but not both.
        EXPECT_EQ(box(shown, "yesno", {"Tab", "Enter"}), "R0") << shown;
        EXPECT_EQ(box(shown, "yesno", {"Enter"}), "R1") << shown;
    }
}

TEST_P(CursesCallerTexts, OptionLikeDefaultsComeBack) {
    for (std::string shown : kOptionLike) {
        // The curses dialog takes these words wherever they stand: they reach
        // it with a trailing blank, which the field keeps.
        bool const blank = GetParam().name == "dialog" &&
                           (shown == "--help" || shown == "--version" || shown == "--stdout");
        // For "--help" dialog must give "T--help " with the blank, whiptail "T--help". "--clear"
        // comes back without a blank from both.
        EXPECT_EQ(accepted(shown), "T" + shown + (blank ? " " : "")) << shown;
    }
}

TEST_P(CursesCallerTexts, ShellAndEscapeTextsAreShownAsWritten) {
    // A doubled backslash in these literals is a single one in the text: "a\\tb" is the four
    // characters a, backslash, t and b, and must not turn into a tab.
    std::vector<std::string> texts = {"Pay $5?", "$$ $1 $* $! $? $# $- $0 $@",
                                      "C:\\Users\\bob\\report.txt", "a\\tb \\x41",
                                      "100% Gr\u00fc\u00dfe \u65e5\u672c"};
    // whiptail shows a backslash and an "n" as a line break, and has no
    // option against it; the curses dialog is told not to.
    if (GetParam().name == "dialog") texts.push_back("two \\n characters");
    for (std::string const& shown : texts) {
        // With a single button the answer says little; the check that matters is the one inside
        // box(), which looks for the text on the screen.
        EXPECT_EQ(box(shown, "ok", {"Enter"}), "R1") << shown;
        EXPECT_EQ(accepted(shown), "T" + shown) << shown;
    }
}

// GoogleTest ties parameters to the fixture named in TEST_P, so the derived fixture needs values
// of its own. The tests of CursesInTerminal are not run again by this.
INSTANTIATE_TEST_SUITE_P(Programs, CursesCallerTexts,
                         ::testing::Values(CursesTool{"dialog", {"Tab", "Tab"}, {"Tab"}},
                                           CursesTool{"whiptail", {"Tab", "Tab"}, {"Tab", "Tab"}}),
                         [](auto const& aInfo) { return aInfo.param.name; });

// ------------------------------------------- quotes, "$" and backquotes

char const kSentence[] = "Don't close yet: \"notes.txt\" has $HOME and `date` changes";
// A lone apostrophe, double quotes and a "$" together: neither single nor double quotes alone
// carry this through a shell unchanged.
char const kQuotedDefault[] = "O'Brien \"Bob\" $x";

// The screen with the boxes' frames and every run of blanks and line ends
// made one blank, so that a text the program wrapped reads whole again.
std::string unwrapped(std::string const& aScreen) {
    // Where a line wraps, "has", a blank, a bar, a line end, a bar, a blank and "$HOME" come out
    // as "has $HOME". The five characters between become one blank, because a blank is added only
    // when flat does not end in one.
    std::string flat;
    for (std::size_t i = 0; i < aScreen.size();) {
        bool blank = aScreen[i] == ' ' || aScreen[i] == '\n';
        // Counted in bytes: a frame character takes three in UTF-8 and has to be passed over
        // whole, or its last two bytes would be copied as text.
        std::size_t width = 1;
        // The vertical and horizontal lines and the two tees. Corners are not listed and are
        // copied like text.
        for (char const* frame : {"\u2502", "\u2500", "\u2524", "\u251c"})
            if (aScreen.compare(i, std::strlen(frame), frame) == 0) {
                blank = true;
                width = std::strlen(frame);
            }
        if (blank) {
            // empty() has to be asked first, as back() must not be called on an empty string.
            if (flat.empty() || flat.back() != ' ') flat += ' ';
        } else {
            flat += aScreen[i];
        }
        i += width;
    }
    return flat;
}

TEST_P(CursesCallerTexts, SentenceWithQuotesIsShownAndAQuotedDefaultComesBack) {
    std::string screen;
    EXPECT_EQ(drive({"curses", "message", "TRig curses", std::string("T") + kSentence, "Tok",
                     "Tinfo", "1"},
                    [&](Terminal& aTerminal) {
                        // Waits for a piece without blanks, because the sentence may be wrapped
                        // inside the box; unwrapped() then makes the whole of it searchable.
                        expectCurses(aTerminal, "notes.txt");
                        screen = aTerminal.screen();
                        aTerminal.keys({"Enter"});
                    }),
              "R1");
    EXPECT_NE(unwrapped(screen).find(kSentence), std::string::npos) << screen;
    EXPECT_EQ(
        drive({"curses", "input", "TRig curses", "TYour name:", std::string("T") + kQuotedDefault},
              [&](Terminal& aTerminal) {
                  expectCurses(aTerminal, kQuotedDefault);
                  aTerminal.keys({"Enter"});
              }),
        std::string("T") + kQuotedDefault);
}

TEST_F(Console, ShowsASentenceWithQuotesAsWritten) {
    std::string screen;
    EXPECT_EQ(
        drive({"message", "TRig console", std::string("T") + kSentence, "Tyesno", "Tquestion", "1"},
              [&](Terminal& aTerminal) {
                  // The prompt is awaited first, so that the captured screen also holds the
                  // message. The sentence has 57 characters and the pane 100 columns, so it is
                  // searched for without unwrapped().
                  expectScreen(aTerminal, "Y/n");
                  screen = aTerminal.screen();
                  aTerminal.keys({"y"});
              }),
        "R1");
    EXPECT_NE(screen.find(kSentence), std::string::npos) << screen;
}

TEST_P(CursesInXterm, SentenceWithQuotesAndAQuotedDefault) {
    // How the sentence looks is left to the picture. What is asserted is that its quotes, as title
    // and as message, do not keep the box from opening and returning 1.
    EXPECT_EQ(message(
                  "ok", 1,
                  [&](std::string const& aId) {
                      desktop().screenshot("quoted-" + GetParam().name + "-xterm", aId);
                      desktop().key({"Return"});
                  },
                  kSentence, kSentence),
              1);
    auto got = input(kQuotedDefault, [&](std::string const& aId) {
        desktop().screenshot("quoted-" + GetParam().name + "-xterm-input", aId);
        desktop().key({"Return"});
    });
    EXPECT_EQ(got, std::string(kQuotedDefault));
}

// The basic-input window prints the texts; a line typed there comes back.
TEST_F(BasicInputXterm, SentenceWithQuotesIsPrinted) {
    EXPECT_EQ(message(
                  "yesno", 1,
                  [&](std::string const& aId) {
                      desktop().screenshot("quoted-basicinput-xterm", aId);
                      desktop().key({"y", "Return"});
                  },
                  kSentence, kSentence),
              1);
    // The message box above was opened first, so no notice is expected here. The default is empty,
    // so the quoted text has to be typed, where the curses test gets it back as the default.
    auto got = input(
        "",
        [&](std::string const& aId) {
            desktop().screenshot("quoted-basicinput-xterm-input", aId);
            desktop().type(kQuotedDefault);
            desktop().key({"Return"});
        },
        false, kSentence);
    EXPECT_EQ(got, std::string(kQuotedDefault));
}

} // namespace
