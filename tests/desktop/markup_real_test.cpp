// zenity and yad read --text as Pango markup.  A caller's "Save & quit?" must
// be shown as written: no markup warning on the error stream, and the same
// picture as the well-formed markup "Save &amp; quit?", which both tools
// show as "Save & quit?".  (Passed as it is, the text makes zenity show its
// built-in question instead.)
#include "graphic_tools.h"
#include "session.h"
#include "tovrikon.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace tovrikrig;

namespace {

class MarkupReal : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (installed(GetParam()).empty())
            GTEST_SKIP() << GetParam() << " is not installed (scripts/install-deps installs it)";
        session = std::make_unique<Session>(std::vector<std::string>{GetParam(), "xprop"});
        tovrik_setGlobalInt("tovrik_silent", 0); // the warning must be seen
    }
    Desktop& desktop() { return session->desktop; }

    // Shows aMessage in a "yesno" box, takes its picture, answers Yes;
    // returns the picture and collects the error stream.
    std::string show(char const* aMessage, std::string const& aShot, std::string& aErrors) {
        StderrCapture errors;
        std::string picture;
        errors.start();
        int result = playUser(
            desktop(),
            [&] {
                std::string id = desktop().waitWindow("^Rig-markup$");
                desktop().activate(id);
                // GTK4 paints a moment after the window maps.
                desktop().waitDrawn(id);
                picture = desktop().screenshot(aShot, id);
                desktop().key({"Return"});
            },
            [&] { return tovrik_messageBox("Rig-markup", aMessage, "yesno", "question", 1); });
        aErrors = errors.stop();
        EXPECT_EQ(result, 1);
        return picture;
    }

    std::unique_ptr<Session> session;
};

TEST_P(MarkupReal, AmpersandIsShownAsWrittenWithoutWarning) {
    std::string rawErrors, markupErrors;
    std::string raw = show("Save & quit?", testName(), rawErrors);
    std::string markup = show("Save &amp; quit?", testName() + ".markup", markupErrors);
    EXPECT_EQ(rawErrors.find("Failed to set text"), std::string::npos) << rawErrors;
    EXPECT_EQ(markupErrors.find("Failed to set text"), std::string::npos) << markupErrors;
    EXPECT_EQ(desktop().pixelDifference(raw, markup), 0)
        << "the two boxes do not show the same text";
}

// The prompt must look as it does when the tool itself is given a text that
// it shows as "Use <file> & more:": zenity's entry prompt is plain text,
// yad's is markup and needs the entities.
TEST_P(MarkupReal, InputBoxPromptWithAngleBracketsAndAmpersand) {
    std::string const shown =
        GetParam() == "zenity" ? "Use <file> & more:" : "Use &lt;file&gt; &amp; more:";
    std::string reference;
    {
        Child tool(
            {installed(GetParam()), "--entry", "--title=Rig-markup-input", "--text=" + shown},
            desktop().env());
        std::string id = desktop().waitWindow("^Rig-markup-input$");
        desktop().activate(id);
        desktop().waitDrawn(id);
        reference = desktop().screenshot(testName() + ".reference", id, false);
    }
    ASSERT_TRUE(waitUntil([&] { return desktop().x11Windows("^Rig-markup-input$").empty(); }, 10));

    StderrCapture errors;
    std::string picture;
    errors.start();
    char const* got = playUser(
        desktop(),
        [&] {
            std::string id = desktop().waitWindow("^Rig-markup-input$");
            desktop().activate(id);
            desktop().waitDrawn(id);
            picture = desktop().screenshot(testName(), id, false);
            desktop().type("x < y & z");
            desktop().key({"Return"});
        },
        [&] { return tovrik_inputBox("Rig-markup-input", "Use <file> & more:", ""); });
    std::string text = errors.stop();
    EXPECT_EQ(text.find("Failed to set text"), std::string::npos) << text;
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(got, "x < y & z");
    long difference = desktop().pixelDifference(reference, picture);
    EXPECT_EQ(difference, 0) << "the prompt does not show as \"Use <file> & more:\"";
}

INSTANTIATE_TEST_SUITE_P(Tools, MarkupReal, ::testing::Values("zenity", "yad"),
                         [](auto const& aInfo) { return aInfo.param; });

} // namespace
