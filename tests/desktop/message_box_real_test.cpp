// tovrik_messageBox with each graphic dialog program for real: the box
// appears on the private desktop, the rig answers it with the keyboard as a
// person would, and the call must return that answer.
#include "graphic_tools.h"
#include "session.h"
#include "tovrikon.h"

#include <gtest/gtest.h>
#include <memory>

using namespace tovrikrig;

namespace {

class MessageBoxReal : public GraphicToolTest {
  protected:
    void SetUp() override {
        GraphicToolTest::SetUp();
        if (IsSkipped()) return;
        // The private PATH must make this tool the library's choice.
        tovrik_messageBox("tovrik_query", "", "ok", "info", 1);
        ASSERT_STREQ(tovrik_getGlobalChar("tovrik_response"), tool().query.c_str());
    }

    std::string title(std::string const& aCase) const { return "Rig-" + tool().name + "-" + aCase; }

    // The default button while keys() press aAnswer: the first button where
    // the keys move the focus there, else the answer's own.
    int focusFor(Answer aAnswer, bool aThree) const {
        return tool().navigates ? 1 : defaultButtonFor(aAnswer, aThree);
    }

    // Shows a box titled aTitle (its ASCII start aSearch finds the window),
    // presses aKeys in it and returns the call's result.
    int answer(std::string const& aTitle, char const* aMessage, char const* aType,
               char const* aIcon, int aDefault, std::vector<std::string> const& aKeys,
               std::string const& aShot, std::string* aShownTitle = nullptr) {
        std::string search = aTitle.substr(0, aTitle.find(' '));
        return playUser(
            desktop(),
            [&] {
                std::string id = desktop().waitWindow("^" + search);
                desktop().activate(id);
                // On a busy machine a key that comes before the box is
                // drawn can be lost (xmessage's two colours never look
                // drawn to the rig; it takes its keys at once).
                if (tool().name != "xmessage") desktop().waitDrawn(id);
                if (aShownTitle) *aShownTitle = desktop().title(id);
                desktop().screenshot(aShot, id);
                if (aKeys == std::vector<std::string>{"alt+F4"})
                    desktop().closeWindow(id);
                else
                    desktop().key(aKeys);
            },
            [&] { return tovrik_messageBox(aTitle.c_str(), aMessage, aType, aIcon, aDefault); });
    }
};

TEST_P(MessageBoxReal, OkBoxClosedWithItsButtonGivesOne) {
    EXPECT_EQ(answer(title("ok"), "The job is done.", "ok", "info", 1,
                     tool().keys(Answer::Ok, false), testName()),
              1);
}

TEST_P(MessageBoxReal, YesNoAnsweredYesThenNo) {
    struct {
        Answer answer;
        int result;
    } const cases[] = {{Answer::Yes, 1}, {Answer::No, 0}};
    for (auto const& c : cases) {
        std::string name = c.answer == Answer::Yes ? "yes" : "no";
        EXPECT_EQ(answer(title("yesno-" + name), "Keep the changes?", "yesno", "question",
                         focusFor(c.answer, false), tool().keys(c.answer, false),
                         testName() + "." + name),
                  c.result)
            << "answered " << name;
    }
}

TEST_P(MessageBoxReal, YesNoCancelAnsweredNoThenCancelThenYes) {
    struct {
        Answer answer;
        char const* name;
        int result;
    } const cases[] = {
        {Answer::No, "no", 2}, {Answer::Cancel, "cancel", 0}, {Answer::Yes, "yes", 1}};
    for (auto const& c : cases)
        EXPECT_EQ(answer(title(std::string("yesnocancel-") + c.name), "Save before closing?",
                         "yesnocancel", "warning", focusFor(c.answer, true),
                         tool().keys(c.answer, true), testName() + "." + c.name),
                  c.result)
            << "answered " << c.name;
}

TEST_P(MessageBoxReal, NonAsciiTitleAndTwoLineMessageAreShown) {
    std::string const shownTitle = title("utf8") + " Grüße – Ελλάδα – Москва";
    std::string got;
    EXPECT_EQ(answer(shownTitle, "Première ligne: äöü ß €\nSecond line: naïve café", "ok", "info",
                     1, tool().keys(Answer::Ok, false), testName(), &got),
              1);
    EXPECT_EQ(got, shownTitle + tool().titleSuffix);
}

// The window manager's close button (alt+F4 in openbox) is no answer.
TEST_P(MessageBoxReal, ClosingAYesNoWindowGivesZero) {
    EXPECT_EQ(answer(title("close"), "Close me?", "yesno", "question", 1, {"alt+F4"}, testName()),
              0);
}

// Return alone, as a user presses it out of habit, answers the button the
// caller chose as the default, in every box with a choice.
TEST_P(MessageBoxReal, ReturnAnswersTheDefaultButton) {
    for (DefaultCase const& c : kDefaults) {
        std::string const name = std::string(c.type) + "-" + std::to_string(c.defaultButton);
        EXPECT_EQ(answer(title("return-" + name), "Delete everything?", c.type, "warning",
                         c.defaultButton, {"Return"}, testName() + "." + name),
                  returnAnswer(tool(), c.type, c.defaultButton))
            << name;
    }
}

// Escape and the window manager's close (alt+F4 in openbox, which asks the
// window to close) are Cancel, 0, whatever has the focus.
TEST_P(MessageBoxReal, EscapeAndCloseAreCancel) {
    for (char const* type : {"yesno", "okcancel", "yesnocancel"}) {
        for (std::string key : {"Escape", "alt+F4"}) {
            if (key == "Escape" && !tool().escapes) continue;
            std::string const name = std::string(type) + (key == "Escape" ? "-escape" : "-close");
            EXPECT_EQ(answer(title("leave-" + name), "Delete everything?", type, "question", 1,
                             {key}, testName() + "." + name),
                      0)
                << name;
        }
    }
}

// A picture of the focused No, for the README: the keys make the focus
// ring show without moving it.
TEST_P(MessageBoxReal, FocusedNoIsShown) {
    if (tool().name != "zenity" && tool().name != "kdialog") GTEST_SKIP() << "no picture needed";
    std::string const search = title("focusedNo");
    int const result = playUser(
        desktop(),
        [&] {
            std::string id = desktop().waitWindow("^" + search);
            desktop().activate(id);
            desktop().key({"Tab", "shift+Tab"});
            desktop().screenshot(testName(), id);
            desktop().key({"Return"});
        },
        [&] {
            return tovrik_messageBox(search.c_str(), "Delete everything?", "yesno", "warning", 0);
        });
    EXPECT_EQ(result, 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, MessageBoxReal, ::testing::ValuesIn(messageBoxTools()),
                         [](auto const& aInfo) { return nameOf(aInfo.param); });

} // namespace
