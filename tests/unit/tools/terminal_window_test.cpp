// The basic-input script in a new terminal window, in every dialog: the exact
// commands and how the answers are read.
#include "input_box_cases.h"
#include "message_box_cases.h"

#include <gtest/gtest.h>

// The message box.
namespace mbcases {

std::vector<CommandCase> const kMessageBoxCommands = {
    {"basicInputYesnoWithWarning",
     "window",
     {"T", nullptr, "yesno", nullptr, 0},
     kLauncher + "echo \"missing software! (we will try basic console input)\";echo \"" +
         tovrik_needs +
         "\";echo;echo;printf \"%s\\n\" \"T\";echo;echo -n \"y/n: \"; stty sane -echo;answer=$( "
         "while ! "
         "head -c 1 | grep -i \"[ny]\";do true ;done);if echo \"$answer\" | grep -iq "
         "\"^y\";then\n\techo 1\nelse\n\techo 0\nfi >/tmp/tovrik.txt';cat /tmp/tovrik.txt;rm "
         "/tmp/tovrik.txt"},
    {"basicInputOkcancel",
     "window+forceConsole",
     {"T", "M", "okcancel", nullptr, 0},
     kLauncher + "printf \"%s\\n\" \"T\";echo;printf \"%s\\n\" \"M\"; echo -n \"[O]kay/[C]ancel: "
                 "\"; stty sane "
                 "-echo;answer=$( while ! head -c 1 | grep -i \"[oc]\";do true ;done);if echo "
                 "\"$answer\" | grep -iq \"^o\";then\n\techo 1\nelse\n\techo 0\nfi "
                 ">/tmp/tovrik.txt';cat /tmp/tovrik.txt;rm /tmp/tovrik.txt"},
    {"basicInputYesnocancel",
     "window+forceConsole",
     {"", "M", "yesnocancel", nullptr, 0},
     kLauncher +
         "printf \"%s\\n\" \"M\"; echo -n \"[Y]es/[N]o/[C]ancel: \"; stty sane -echo;answer=$( "
         "while ! head -c 1 | grep -i \"[nyc]\";do true ;done);if echo \"$answer\" | grep "
         "-iq \"^y\";then\n\techo 1\nelif echo \"$answer\" | grep -iq "
         "\"^n\";then\n\techo 2\nelse\n\techo 0\nfi >/tmp/tovrik.txt';cat "
         "/tmp/tovrik.txt;rm /tmp/tovrik.txt"},
    {"basicInputNullType",
     "window+forceConsole",
     {nullptr, nullptr, nullptr, nullptr, 0},
     kLauncher + "echo -n \"press enter to continue \"; stty sane -echo;answer=$( while ! head "
                 "-c 1;do true ;done);echo 1 >/tmp/tovrik.txt';cat /tmp/tovrik.txt;rm "
                 "/tmp/tovrik.txt"},
};

INSTANTIATE_TEST_SUITE_P(TerminalWindow, MessageBoxCommand, testing::ValuesIn(kMessageBoxCommands),
                         caseName);

} // namespace mbcases

// The input box: a password box (NULL default), an empty and a non-empty default.
namespace ibcases {

CommandCase const kInputBoxCommands[] = {
    {"terminalWindowPassword", Backend::terminalWindow, "T", "M", kNull,
     kXterm +
         R"(printf "%s\n" "T";echo;printf "%s\n" "M";IFS= read -r -s -p "(esc+enter to cancel): " ANSWER ;)" +
         R"(printf "1%s\n" "$ANSWER" >/tmp/tovrik.txt';cat /tmp/tovrik.txt)"},
    {"terminalWindowEmptyTitle", Backend::terminalWindow, "", "M", "",
     kXterm + R"(printf "%s\n" "M";IFS= read -r -p "(esc+enter to cancel): " ANSWER ;)" +
         R"(printf "1%s\n" "$ANSWER" >/tmp/tovrik.txt';cat /tmp/tovrik.txt)"},
    {"terminalWindowText", Backend::terminalWindow, nullptr, nullptr, "D",
     kXterm + R"(printf "%s\n" "";IFS= read -r -p "(esc+enter to cancel): " ANSWER ;)" +
         R"(printf "1%s\n" "$ANSWER" >/tmp/tovrik.txt';cat /tmp/tovrik.txt)"},
};

INSTANTIATE_TEST_SUITE_P(TerminalWindow, InputBoxCommand, testing::ValuesIn(kInputBoxCommands),
                         caseName);

} // namespace ibcases

namespace ibcases {

TEST(InputBoxCommandVariants, ForcedConsoleWindowShowsNoTitleAndNoWarning) {
    FakeTools tools;
    fakes::install(tools, Backend::terminalWindow);
    tovrik_forceConsole = 1;
    EXPECT_EQ(runOnce({"", Backend::terminalWindow, "T", "M", kNull, ""}),
              kXterm +
                  R"(printf "%s\n" "M";IFS= read -r -s -p "(esc+enter to cancel): " ANSWER ;)" +
                  R"(printf "1%s\n" "$ANSWER" >/tmp/tovrik.txt';cat /tmp/tovrik.txt)");
    EXPECT_EQ(gWarningShown, 0);
}

} // namespace ibcases
