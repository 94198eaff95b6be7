// The exact command of each color route, with and without a title, and the
// default color each one receives.
#include "fake_programs.h"

#include <gtest/gtest.h>

namespace {

using namespace fakes;
using Backend = fakes::InputRoute;

// The shell text that attaches a dialog to the active window. The "\t" is a real tab in the
// command, and cut takes the field after it, the window's number. For 0x3a00007 the outer $(...)
// becomes --attach=0x3a00007; for 0x, 0x0 or an empty answer it becomes nothing. The leading space
// lets it follow the program's name directly.
std::string const kAttach = " $(w=$(xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);"
                            "case \"$w\" in 0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)";
// Differs from kAttach only by the short sleep before xprop. Of the attached cases below only
// zenity expects it; kdialog and qarma expect kAttach.
std::string const kZenityAttach =
    " $(w=$(sleep .01;xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);"
    "case \"$w\" in 0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)";
// Both spaces belong to the expected text, since commands are compared character by character.
std::string const kSilent = " 2>/dev/null ";

struct CommandCase {
    char const* label;
    Backend backend;
    char const* title;
    // When this is a valid color it wins over defaultRgb; otherwise the command is built from the
    // bytes.
    char const* defaultHex;
    Rgb defaultRgb;
    std::string expected;
};

void PrintTo(CommandCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class ColorChooserCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ColorChooserCommand, IsExact) {
    CommandCase const& c = GetParam();
    FakeTools tools;
    installColorRoute(tools, c.backend);
    EXPECT_EQ(choose(c.title, c.defaultHex, c.defaultRgb).command, c.expected);
}

// aArguments are the keyword arguments of askcolor. The "\n" and "\t" are a real newline and tab
// in the command: Python does not accept an if statement after a semicolon, so it needs a line of
// its own. On cancel res[1] is None and nothing is printed, which the library reads as no color.
std::string python3(std::string const& aArguments) {
    return "python3 -S -c \"import tkinter;from tkinter import colorchooser;root=tkinter.Tk();"
           "root.withdraw();res=colorchooser.askcolor(" +
           aArguments + ");\nif res[1] is not None:\n\tprint(res[1])\"";
}

// Neither -i nor the macOS window step outside macOS.
std::string python2(std::string const& aArguments) {
    // Python 2 has other module names and a print statement without parentheses, so the text
    // cannot be shared with python3 above.
    return "export PYTHONIOENCODING=utf-8;python2 -S -c \"import Tkinter,tkColorChooser;"
           "root=Tkinter.Tk();root.withdraw();res=tkColorChooser.askcolor(" +
           aArguments + ");\nif res[1] is not None:\n\tprint res[1]\"";
}

char const* const kNull = nullptr;
Rgb const kYellow = {245, 202, 32};
// Bytes below 16 show the padding: they must appear as #010203 in hexadecimal, but as plain 1 2 3
// for Xdialog.
Rgb const kSmall = {1, 2, 3};

// Rows that give both a text and bytes use different colors, so the expected command shows which
// one won: the first row has "#f5ca20" beside 1, 2, 3 and expects the text. An empty or null title
// drops the title option for kdialog, yad and python, while the zenity family keeps --title="" and
// Xdialog keeps its positional "". The NeverAttaches rows expect the plain command, without the
// xprop step.
CommandCase const kCases[] = {
    {"kdialog", Backend::kdialog, "T", "#f5ca20", kSmall,
     R"(kdialog --getcolor --default '#f5ca20' --title "T")"},
    {"kdialogNoTitleDefaultFromBytes", Backend::kdialog, "", kNull, kYellow,
     "kdialog --getcolor --default '#f5ca20'"},
    {"kdialogAttached", Backend::kdialogAttach, "T", kNull, kSmall,
     "kdialog" + kAttach + R"( --getcolor --default '#010203' --title "T")"},
    {"kdialogGradeOneNeverAttaches", Backend::kdialogWithXprop, "T", kNull, kSmall,
     R"(kdialog --getcolor --default '#010203' --title "T")"},
    {"zenity", Backend::zenity, "T", "#F5cA20", kSmall,
     R"(zenity --color-selection --show-palette --color=#F5cA20 --title="T")" + kSilent},
    {"zenityTitleAlwaysPresent", Backend::zenity, kNull, kNull, kSmall,
     R"(zenity --color-selection --show-palette --color=#010203 --title="")" + kSilent},
    {"zenityAttached", Backend::zenityAttach, "T", kNull, kYellow,
     "zenity" + kZenityAttach + R"( --color-selection --show-palette --color=#f5ca20 --title="T")" +
         kSilent},
    {"zenityClassThreeNeverAttaches", Backend::zenityOldWithXprop, "T", kNull, kYellow,
     R"(zenity --color-selection --show-palette --color=#f5ca20 --title="T")" + kSilent},
    {"zenityOverSshNeverAttaches", Backend::zenityOverSsh, "T", kNull, kYellow,
     R"(zenity --color-selection --show-palette --color=#f5ca20 --title="T")" + kSilent},
    {"matedialogNeverAttaches", Backend::matedialogWithXprop, "T", kNull, kYellow,
     R"(matedialog --color-selection --show-palette --color=#f5ca20 --title="T")" + kSilent},
    {"qarma", Backend::qarma, "", kNull, kYellow,
     R"(qarma --color-selection --show-palette --color=#f5ca20 --title="")" + kSilent},
    {"qarmaAttached", Backend::qarmaAttach, "T", kNull, kYellow,
     "qarma" + kAttach + R"( --color-selection --show-palette --color=#f5ca20 --title="T")" +
         kSilent},
    {"qarmaOverSshNeverAttaches", Backend::qarmaOverSsh, "T", kNull, kYellow,
     R"(qarma --color-selection --show-palette --color=#f5ca20 --title="T")" + kSilent},
    {"yad", Backend::yad, "T", "#abcdef", kSmall,
     R"(yad --color --init-color=#abcdef --title="T")" + kSilent},
    {"yadNoTitle", Backend::yad, kNull, kNull, kSmall,
     "yad --color --init-color=#010203" + kSilent},
    // The title is the box's text; the numbers are the default bytes.
    {"xdialog", Backend::xdialog, "T", "#f5ca20", kSmall,
     R"(Xdialog --colorsel "T" 0 60 245 202 32 2>&1)"},
    {"xdialogNoTitle", Backend::xdialog, "", kNull, kSmall,
     R"(Xdialog --colorsel "" 0 60 1 2 3 2>&1)"},
    {"python3", Backend::python3, "T", kNull, kYellow, python3("color='#f5ca20',title='T'")},
    {"python3NoTitle", Backend::python3, kNull, "#00FF7f", kYellow, python3("color='#00FF7f'")},
    {"python2", Backend::python2, "T", kNull, kSmall, python2("color='#010203',title='T'")},
    {"python2NoTitle", Backend::python2, "", kNull, kSmall, python2("color='#010203'")},
};

INSTANTIATE_TEST_SUITE_P(Routes, ColorChooserCommand, ::testing::ValuesIn(kCases),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// tovrik_silent is read afresh: without it nothing is hidden.
class ColorChooserLoud : public ::testing::TestWithParam<Backend> {};

TEST_P(ColorChooserLoud, HidesNothing) {
    FakeTools tools;
    installColorRoute(tools, GetParam());
    // Nothing restores this afterwards, because each test has a process of its own.
    tovrik_silent = 0;
    std::string command = choose("T", "#f5ca20", kSmall).command;
    // An empty command contains no redirection either, so the check below would pass without a
    // dialog.
    ASSERT_NE(command, "");
    EXPECT_EQ(command.find("2>/dev/null"), std::string::npos) << command;
}

// These routes have commands that end in kSilent in the table above. The kdialog, Xdialog and
// python commands there never carry it, so they would pass this test with either setting.
INSTANTIATE_TEST_SUITE_P(Routes, ColorChooserLoud,
                         ::testing::Values(Backend::zenity, Backend::qarma, Backend::yad),
                         [](auto const& aInfo) { return std::string(fakes::name(aInfo.param)); });

// The default text reaches the commands only as "#" and six hexadecimal
// digits; any other text gives way to the bytes.
struct DefaultCase {
    char const* label;
    char const* defaultHex;
    Rgb defaultRgb;
    char const* text;  // what zenity receives
    char const* bytes; // what Xdialog receives
};

void PrintTo(DefaultCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class ColorChooserDefault : public ::testing::TestWithParam<DefaultCase> {};

// The zenity command holds the color without quotes, so it shows exactly which text is let through
// to the shell.
TEST_P(ColorChooserDefault, ReachesTheCommands) {
    DefaultCase const& c = GetParam();
    {
        FakeTools tools;
        installColorRoute(tools, Backend::zenity);
        std::string command = choose("T", c.defaultHex, c.defaultRgb).command;
        EXPECT_EQ(command, std::string("zenity --color-selection --show-palette --color=") +
                               c.text + " --title=\"T\"" + kSilent);
    }
}

// Xdialog takes three decimal numbers, which shows that an accepted text is also converted:
// "#0a0B0c" must arrive as 10 11 12. The library's caches last as long as the process, so this
// route has a test apart from the zenity one.
TEST_P(ColorChooserDefault, GivesTheBytes) {
    DefaultCase const& c = GetParam();
    FakeTools tools;
    installColorRoute(tools, Backend::xdialog);
    EXPECT_EQ(choose("T", c.defaultHex, c.defaultRgb).command,
              std::string("Xdialog --colorsel \"T\" 0 60 ") + c.bytes + " 2>&1");
}

// A text is accepted when it has seven characters and the last six are hexadecimal digits. Several
// refused rows, such as ";sh x #", "#`ab`cd" and "$HOME12", have exactly seven characters, so only
// the check of the digits keeps them out of the command, where the shell would act on them.
// "#12345" and "#1234567" hold nothing but digits after the mark and fail by their length.
DefaultCase const kDefaults[] = {
    {"fromBytes", kNull, kYellow, "#f5ca20", "245 202 32"},
    {"fromSmallBytes", kNull, kSmall, "#010203", "1 2 3"},
    {"fromText", "#0a0B0c", kSmall, "#0a0B0c", "10 11 12"},
    // The first character is not looked at; the commands get a "#" there.
    {"firstCharacterIgnored", "x0a0b0c", kSmall, "#0a0b0c", "10 11 12"},
    {"shellTextOfSevenCharacters", ";sh x #", kYellow, "#f5ca20", "245 202 32"},
    {"sevenButNotHex", "#12345g", kSmall, "#010203", "1 2 3"},
    {"sixCharacters", "#12345", kSmall, "#010203", "1 2 3"},
    {"eightCharacters", "#1234567", kSmall, "#010203", "1 2 3"},
    {"empty", "", kSmall, "#010203", "1 2 3"},
    {"backquote", "#`ab`cd", kYellow, "#f5ca20", "245 202 32"},
    {"expansion", "$HOME12", kYellow, "#f5ca20", "245 202 32"},
};

INSTANTIATE_TEST_SUITE_P(Texts, ColorChooserDefault, ::testing::ValuesIn(kDefaults),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// "#123" has four characters and is refused, and there are no bytes to fall back on, so zeros are
// used. The library is called directly because choose takes the default bytes as an Rgb, which
// cannot be null.
TEST(ColorChooserDefaultNull, NoTextAndNoBytesIsBlack) {
    FakeTools tools;
    installColorRoute(tools, Backend::xdialog);
    // The command is read from a line that the library prints only in verbose mode.
    tovrik_verbose = 1;
    StdoutCapture capture;
    capture.start();
    tovrik_colorChooser("T", "#123", nullptr, nullptr);
    EXPECT_EQ(tovriktest::dialogString(capture.stop()),
              R"(Xdialog --colorsel "T" 0 60 0 0 0 2>&1)");
}

// The two inputs are screened separately: a refused title is replaced by a fixed text while the
// valid default stays, and the next test shows the reverse.
TEST(ColorChooserScreening, UnsafeTitleIsReplacedAndKeepsTheDefault) {
    FakeTools tools;
    installColorRoute(tools, Backend::zenity);
    EXPECT_EQ(choose("it's $(id)", "#0a0b0c", kSmall).command,
              R"(zenity --color-selection --show-palette --color=#0a0b0c )"
              R"(--title="INVALID TITLE WITH QUOTES")" +
                  kSilent);
    // Checks what the shell really passed on: the title is a single argument without its quotes,
    // and the color arrives whole, since "#" begins a shell comment only at the start of a word.
    EXPECT_EQ(tools.args("zenity"),
              "--color-selection\n--show-palette\n--color=#0a0b0c\n--title=INVALID TITLE WITH "
              "QUOTES\n");
}

// The default text here has six characters, so its length alone rules it out and the color comes
// from kYellow. The title keeps its space and stays within its quotes.
TEST(ColorChooserScreening, UnsafeDefaultKeepsTheTitle) {
    FakeTools tools;
    installColorRoute(tools, Backend::kdialog);
    EXPECT_EQ(choose("My title", "#`id`1", kYellow).command,
              R"(kdialog --getcolor --default '#f5ca20' --title "My title")");
}

// Long titles fit: the command grows.
TEST(ColorChooserSize, LongTitleReachesTheTool) {
    FakeTools tools;
    installColorRoute(tools, Backend::yad);
    std::string title(5000, 't');
    choose(title.c_str(), kNull, kSmall);
    // The arguments recorded by the fake are compared instead of the printed command, so a title
    // cut anywhere on the way to the tool would show.
    EXPECT_EQ(tools.args("yad"), "--color\n--init-color=#010203\n--title=" + title + "\n");
}

} // namespace
