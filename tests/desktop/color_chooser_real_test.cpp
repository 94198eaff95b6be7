// tovrik_colorChooser with each real color tool: the rig accepts the default,
// types a color into the tool's own hexadecimal field and cancels, with the
// keyboard as a person would.  The default must come back exactly.
#include "session.h"
#include "tovrikon.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace tovrikrig;

namespace {

using Keys = std::vector<std::string>;

struct ColorTool {
    std::string name;                  // as in the test names
    std::string query;                 // the library's name for the route
    std::vector<std::string> programs; // linked into the private PATH
    bool kde;                          // needs XDG_SESSION_DESKTOP=KDE
    Keys accept;                       // the default button
    Keys toHexField;                   // from the opened window to its hexadecimal field, emptied
    Keys afterTyping;                  // from the typed field to the chosen color
};

void PrintTo(ColorTool const& aTool, std::ostream* aOut) {
    *aOut << aTool.name;
}

Keys const kEightBackSpaces(8, "BackSpace");

std::vector<ColorTool> const& colorTools() {
    static std::vector<ColorTool> const tools = {
        // The palette view: Select has the mnemonic s.  Steps back from the
        // buttons reach the custom row's "+", which opens the editor; Tab
        // enters its hexadecimal field with the text selected (GTK4: space
        // presses "+", and the field is the second stop), Return takes the
        // typed color.
        {"zenity",
         "zenity3",
         {"zenity", "xprop"},
         false,
         {"alt+s"},
         trixie() ? Keys{"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space", "Tab", "Tab"}
                  : Keys{"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "Return", "Tab"},
         {"Return", "alt+s"}},
        // The "Color name" field (alt+n) takes "#rrggbb"; OK is alt+o.
        {"yad",
         "yad",
         {"yad", "xprop"},
         false,
         {"alt+o"},
         {"alt+n", "ctrl+a"},
         {"Return", "alt+o"}},
        // The "HTML" field (alt+h); Return there accepts the dialog.
        {"kdialog",
         "kdialog",
         {"kdialog", "zenity", "xprop"},
         true,
         {"Return"},
         {"alt+h", "ctrl+a"},
         {"Return"}},
        // The "Selection" field (alt+s); ctrl+a is line start in Tk, so the
        // old text is erased from its end.
        {"python3tkinter",
         "python3-tkinter",
         {"python3", "xprop"},
         false,
         {"alt+o"},
         [] {
             Keys keys = {"alt+s", "End"};
             keys.insert(keys.end(), kEightBackSpaces.begin(), kEightBackSpaces.end());
             return keys;
         }(),
         {"Return", "alt+o"}},
    };
    return tools;
}

struct Chosen {
    bool shown = false; // the window appeared: a NULL is the user's cancel
    std::optional<std::string> text;
    std::vector<int> rgb;
};

class ColorChooserReal : public ::testing::TestWithParam<ColorTool> {
  protected:
    void SetUp() override {
        for (std::string const& program : tool().programs)
            if (installed(program).empty())
                GTEST_SKIP() << program << " is not installed (scripts/install-deps installs it)";
        session = std::make_unique<Session>(tool().programs);
        if (tool().kde) setenv("XDG_SESSION_DESKTOP", "KDE", 1);
        tovrik_setGlobalInt("tovrik_silent", 1);
        ASSERT_EQ(tovrik_colorChooser("tovrik_query", nullptr, kDefault, nullptr),
                  reinterpret_cast<char const*>(1));
        ASSERT_STREQ(tovrik_getGlobalChar("tovrik_response"), tool().query.c_str());
    }

    ColorTool const& tool() const { return GetParam(); }
    Desktop& desktop() { return session->desktop; }

    // Shows the chooser with the default 245, 202, 32, lets aUser act on its
    // window, and returns the call's result and bytes.
    Chosen choose(std::string const& aCase, std::function<void(std::string const&)> const& aUser) {
        std::string title = "Rig-" + tool().name + "-" + aCase;
        unsigned char rgb[3] = {7, 8, 9};
        Chosen chosen;
        char const* result = playUser(
            desktop(),
            [&] {
                std::string id = desktop().waitWindow("^" + title);
                chosen.shown = true;
                desktop().activate(id);
                // GTK4 takes keys only once it has painted.
                desktop().waitDrawn(id);
                aUser(id);
            },
            [&] { return tovrik_colorChooser(title.c_str(), nullptr, kDefault, rgb); });
        if (result) chosen.text = result;
        chosen.rgb = {rgb[0], rgb[1], rgb[2]};
        return chosen;
    }

    static constexpr unsigned char kDefault[3] = {245, 202, 32};
    std::unique_ptr<Session> session;
};

TEST_P(ColorChooserReal, DefaultComesBackExactly) {
    Chosen chosen = choose("default", [&](std::string const& aId) {
        desktop().screenshot(testName(), aId);
        desktop().key(tool().accept);
    });
    EXPECT_EQ(chosen.text, "#f5ca20");
    EXPECT_EQ(chosen.rgb, (std::vector<int>{245, 202, 32}));
}

TEST_P(ColorChooserReal, ColorTypedIntoItsHexField) {
    Chosen chosen = choose("typed", [&](std::string const& aId) {
        for (std::string const& key : tool().toHexField)
            desktop().key({key});
        desktop().type("#1A2b3C");
        desktop().screenshot(testName(), aId);
        desktop().key(tool().afterTyping);
    });
    EXPECT_EQ(chosen.text, "#1a2b3c");
    EXPECT_EQ(chosen.rgb, (std::vector<int>{26, 43, 60}));
}

TEST_P(ColorChooserReal, CancelGivesNullAndLeavesTheBytes) {
    Chosen chosen = choose("cancel", [&](std::string const&) { desktop().key({"Escape"}); });
    ASSERT_TRUE(chosen.shown);
    EXPECT_EQ(chosen.text, std::nullopt);
    EXPECT_EQ(chosen.rgb, (std::vector<int>{7, 8, 9}));
}

INSTANTIATE_TEST_SUITE_P(Tools, ColorChooserReal, ::testing::ValuesIn(colorTools()),
                         [](auto const& aInfo) { return aInfo.param.name; });

} // namespace
