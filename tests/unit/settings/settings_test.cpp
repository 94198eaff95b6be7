/*
 * Exercises the settings that callers reach by name: whole numbers through tovrik_setGlobalInt and
 * tovrik_getGlobalInt, texts through tovrik_getGlobalChar, with direct reads of the globals behind
 * them where an accessor's answer alone would not settle the matter. The tests share those
 * process-wide globals and do not put them back. FreshProcessValues therefore needs a process in
 * which nothing has set them yet.
 */
#include "fake_tools.h"
#include "settings/settings.h"
#include "tovrikon.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Three tests loop over this list, so a name added here is checked for its starting value, for set
// and read back, and for being refused as a text.
char const* const kIntNames[] = {"tovrik_verbose",
                                 "tovrik_silent",
                                 "tovrik_allowCursesDialogs",
                                 "tovrik_forceConsole",
                                 "tovrik_assumeGraphicDisplay",
                                 "tovrik_probeCache"};

// A setting that starts at 1 must be named here; FreshProcessValues expects 0 from the rest.
bool startsOn(std::string const& aName) {
    return aName == "tovrik_silent" || aName == "tovrik_probeCache";
}

TEST(Settings, FreshProcessValues) {
    for (char const* name : kIntNames)
        EXPECT_EQ(tovrik_getGlobalInt(name), startsOn(name) ? 1 : 0) << name;
    ASSERT_NE(tovrik_getGlobalChar("tovrik_response"), nullptr);
    EXPECT_STREQ(tovrik_getGlobalChar("tovrik_response"), "");
    // Compares addresses, not characters: the getter must hand out the global's own storage.
    EXPECT_EQ(tovrik_getGlobalChar("tovrik_response"), tovrik_response);
    EXPECT_STREQ(tovrik_getGlobalChar("tovrik_version"), "3.15.1");
}

TEST(Settings, NeedsBannerIsExact) {
    std::string const expected = " ___________\n"
                                 "/           \\ \n"
                                 "|  tovrikon |\n"
                                 "|           |\n"
                                 "\\_____  ____/\n"
                                 "      \\|\n"
                                 "tovrikon on UNIX needs:\n"
                                 "   applescript or kdialog or yad or Xdialog\n"
                                 "or zenity (or matedialog or shellementary or qarma)\n"
                                 "or python (2 or 3) + tkinter + python-dbus (optional)\n"
                                 "or dialog (opens console if needed) ** Disabled by default **\n"
                                 "or xterm + bash (opens console for basic input)\n"
                                 "or existing console for basic input.";
    // With a std::string on one side this compares the characters, including the space that ends
    // the banner's second line.
    EXPECT_EQ(tovrik_getGlobalChar("tovrik_needs"), expected);
    EXPECT_EQ(std::strlen(gWarningTitle), 51u);
    EXPECT_EQ(gWarningShown, 0);
}

TEST(Settings, SetAndReadBackEveryInt) {
    // The values run from 5 to 10, so none equals a starting value of 0 or 1 and a write that was
    // dropped shows on reading back.
    int value = 5;
    for (char const* name : kIntNames) {
        EXPECT_EQ(tovrik_setGlobalInt(name, value), value) << name;
        EXPECT_EQ(tovrik_getGlobalInt(name), value) << name;
        ++value;
    }
    // -1 is stored like any value, although it reads like a failure.
    EXPECT_EQ(tovrik_setGlobalInt("tovrik_silent", -1), -1);
    // Read directly, because -1 from the getter would look the same as an unknown name.
    EXPECT_EQ(tovrik_silent, -1);
}

TEST(Settings, UnknownNamesChangeNothing) {
    // The null needs its cast, since a bare nullptr has another type than the literals and the
    // list's element type could not be deduced.
    for (char const* name :
         {"TOVRIK_VERBOSE", "tovrik_Silent", "tovrik_verbose ", "tovrik_verb", "tovrik_version",
          "tovrik_response", "", static_cast<char const*>(nullptr)}) {
        EXPECT_EQ(tovrik_setGlobalInt(name, 9), -1) << (name ? name : "NULL");
        EXPECT_EQ(tovrik_getGlobalInt(name), -1) << (name ? name : "NULL");
    }
    for (char const* name : kIntNames) {
        // 9 is the value the refused writes carried, so this tells something only if no setting
        // held 9 before.
        EXPECT_NE(tovrik_getGlobalInt(name), 9) << name;
        EXPECT_EQ(tovrik_getGlobalChar(name), nullptr) << name;
    }
    EXPECT_EQ(tovrik_getGlobalChar(""), nullptr);
    EXPECT_EQ(tovrik_getGlobalChar(nullptr), nullptr);
    EXPECT_EQ(tovrik_getGlobalChar("TOVRIK_VERSION"), nullptr);
    // One letter short here and one too many below: a name must match over its whole length.
    EXPECT_EQ(tovrik_getGlobalChar("tovrik_versio"), nullptr);
    EXPECT_EQ(tovrik_getGlobalChar("tovrik_version2"), nullptr);
}

TEST(Settings, AccessorsPrintNothingEvenWhenVerbose) {
    tovrik_setGlobalInt("tovrik_verbose", 1);
    // Capturing begins after verbose is switched on, so only the calls below are measured.
    tovriktest::StdoutCapture capture;
    capture.start();
    tovrik_getGlobalChar("nosuch");
    tovrik_getGlobalChar(nullptr);
    tovrik_getGlobalInt("nosuch");
    tovrik_setGlobalInt("nosuch", 3);
    tovrik_setGlobalInt("tovrik_silent", 0);
    tovrik_getGlobalChar("tovrik_version");
    EXPECT_EQ(capture.stop(), "");
}

TEST(Settings, ExtremeValuesAreStoredUnchanged) {
    // Both ends of the range, a value that 16 bits would cut to 0, and a negative other than the
    // failure answer.
    for (int value : {INT_MIN, INT_MAX, 0x10000, -2}) {
        EXPECT_EQ(tovrik_setGlobalInt("tovrik_assumeGraphicDisplay", value), value);
        EXPECT_EQ(tovrik_getGlobalInt("tovrik_assumeGraphicDisplay"), value);
    }
}

TEST(Settings, TextAddressesStayTheSame) {
    char const* version = tovrik_getGlobalChar("tovrik_version");
    char const* needs = tovrik_getGlobalChar("tovrik_needs");
    // Changing the response must not move any text, so pointers taken earlier stay equal to what
    // the getter returns.
    setResponse("zenity");
    EXPECT_EQ(tovrik_getGlobalChar("tovrik_version"), version);
    EXPECT_EQ(tovrik_getGlobalChar("tovrik_needs"), needs);
    EXPECT_EQ(tovrik_getGlobalChar("tovrik_response"), tovrik_response);
}

TEST(Settings, ResponseHoldsOnlyTheNewestName) {
    // The longer name goes first, so leftover characters or appending would show after "yad".
    setResponse("python3-tkinter");
    setResponse("yad");
    EXPECT_STREQ(tovrik_getGlobalChar("tovrik_response"), "yad");
}

} // namespace
