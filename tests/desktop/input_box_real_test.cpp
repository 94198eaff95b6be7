// tovrik_inputBox with each graphic dialog program for real: the rig types
// into the entry as a person would, and the call must return exactly what
// was typed.
#include "graphic_tools.h"
#include "session.h"
#include "tovrikon.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace tovrikrig;

namespace {

// Texts that the shell alters when a command hands them over unquoted.
char const* const kTypedTexts[] = {"a  b",        " lead", "trail ",     "*",
                                   "back\\slash", "$HOME", "héllo wörld"};

class InputBoxReal : public GraphicToolTest {
  protected:
    void SetUp() override {
        GraphicToolTest::SetUp();
        if (IsSkipped()) return;
        // The working folder holds files that a "*" would expand to.
        ASSERT_EQ(chdir(session->desktop.dir().c_str()), 0);
        ASSERT_EQ(tovrik_inputBox("tovrik_query", "", ""), reinterpret_cast<char const*>(1));
        ASSERT_STREQ(tovrik_getGlobalChar("tovrik_response"), tool().query.c_str());
    }

    // Shows an input box, lets aUser act on its window, and returns the
    // call's result (nullopt for NULL).
    std::optional<std::string> ask(std::string const& aCase, char const* aDefault,
                                   std::function<void(std::string const&)> const& aUser) {
        std::string title = "Rig-" + tool().name + "-" + aCase;
        char const* result = playUser(
            desktop(),
            [&] {
                std::string id = desktop().waitWindow("^" + title);
                desktop().activate(id);
                aUser(id);
            },
            [&] { return tovrik_inputBox(title.c_str(), "Your answer:", aDefault); });
        if (!result) return std::nullopt;
        return std::string(result);
    }
};

TEST_P(InputBoxReal, TypedTextComesBackByteForByte) {
    int n = 0;
    for (std::string text : kTypedTexts) {
        std::string shot = testName() + "." + std::to_string(++n);
        auto got = ask("typed" + std::to_string(n), "", [&](std::string const& aId) {
            desktop().type(text);
            desktop().screenshot(shot, aId);
            desktop().key(tool().accept);
        });
        EXPECT_EQ(got, text) << "typed [" << text << "]";
    }
}

TEST_P(InputBoxReal, DefaultTextAcceptedAsShown) {
    auto got = ask("default", "préfilled  text", [&](std::string const& aId) {
        desktop().screenshot(testName(), aId);
        desktop().key(tool().accept);
    });
    EXPECT_EQ(got, "préfilled  text");
}

TEST_P(InputBoxReal, EmptyEntryAcceptedGivesEmptyTextAndCancelGivesNull) {
    auto empty = ask("empty", "", [&](std::string const&) { desktop().key(tool().accept); });
    EXPECT_EQ(empty, "");
    auto cancelled = ask("cancel", "", [&](std::string const& aId) {
        desktop().type("not wanted");
        desktop().screenshot(testName() + ".cancel", aId);
        desktop().key(tool().cancel);
    });
    EXPECT_EQ(cancelled, std::nullopt);
}

// Hidden typing shows the same marks for any letters: the entry looks the
// same after eight W as after eight i, and differs when the letters show.
TEST_P(InputBoxReal, PasswordBoxHidesTheTypingAndReturnsIt) {
    // Not ending in "é": xdotool types a letter outside the keyboard map
    // through a key it maps for the moment, and a letter typed last can
    // reach the tool after that mapping is undone.
    std::string const secret = "s3cret é pass";
    long difference = -1;
    auto got = ask("password", nullptr, [&](std::string const& aId) {
        std::vector<std::string> erase(8, "BackSpace");
        desktop().type("WWWWWWWW");
        // GTK4 repaints a moment after the keys: the pictures wait for it.
        desktop().waitDrawn(aId);
        std::string wide = desktop().screenshot(testName() + ".wide", aId);
        desktop().key(erase);
        desktop().type("iiiiiiii");
        desktop().waitDrawn(aId);
        std::string narrow = desktop().screenshot(testName() + ".narrow", aId);
        desktop().key(erase);
        difference = desktop().pixelDifference(wide, narrow);
        desktop().type(secret);
        desktop().screenshot(testName(), aId);
        desktop().key(tool().accept);
    });
    EXPECT_EQ(got, secret);
    // A text cursor that blinks in one picture and not the other differs by
    // a few dozen pixels; eight letters of different width by hundreds.
    if (tool().hidesTyping)
        EXPECT_LT(difference, 120) << "the typed letters seem visible";
    else
        EXPECT_GT(difference, 120) << tool().name << " has no hidden entry, yet nothing showed";
}

TEST_P(InputBoxReal, ClosingTheWindowGivesNull) {
    auto got = ask("close", "", [&](std::string const&) {
        desktop().type("not wanted");
        desktop().key({"alt+F4"});
    });
    EXPECT_EQ(got, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Tools, InputBoxReal, ::testing::ValuesIn(inputBoxTools()),
                         [](auto const& aInfo) { return nameOf(aInfo.param); });

} // namespace
