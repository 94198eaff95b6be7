// gxmessage, gmessage and xmessage, in every dialog: the exact commands and how
// the answers are read.
#include "input_box_cases.h"
#include "message_box_cases.h"
#include "probe_cases.h"

#include <gtest/gtest.h>

// The message box.
namespace mbcases {

// Checks the commands and answers of three closely related tools, with tables for the message and
// input boxes and two picked entries for the probes. The message box gives its buttons exit codes
// 101, 102 and 100, and the shell's case turns them into 1, 2 and 0. A default of 0 focuses Cancel
// or No, 1 Ok or Yes and 2 No; 5 and 7 match no button and drop -default, while a lone Ok is
// focused even for 0. An empty title disappears, but the message stays as "", and the icon leaves
// no trace in the command.
std::vector<CommandCase> const kMessageBoxCommands = {
    {"gxmessageOkcancelDefault0",
     "gxmessage",
     {"T", "M", "okcancel", nullptr, 0},
     "gxmessage -buttons Ok:101,Cancel:100 -default Cancel -center \"M\" -title  \"T\" ; case $? "
     "in 101) echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageOkcancelDefault1",
     "gxmessage",
     {"T", "M", "okcancel", nullptr, 1},
     "gxmessage -buttons Ok:101,Cancel:100 -default Ok -center \"M\" -title  \"T\" ; case $? in "
     "101) echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageOkcancelDefault5",
     "gxmessage",
     {"T", "M", "okcancel", nullptr, 5},
     "gxmessage -buttons Ok:101,Cancel:100 -center \"M\" -title  \"T\" ; case $? in 101) echo 1;; "
     "102) echo 2;; *) echo 0;; esac"},
    {"gxmessageYesnoDefault0",
     "gxmessage",
     {"T", "M", "yesno", nullptr, 0},
     "gxmessage -buttons Yes:101,No:100 -default No -center \"M\" -title  \"T\" ; case $? in 101) "
     "echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageYesnoDefault1",
     "gxmessage",
     {"T", "M", "yesno", nullptr, 1},
     "gxmessage -buttons Yes:101,No:100 -default Yes -center \"M\" -title  \"T\" ; case $? in 101) "
     "echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageYesnocancelDefault1",
     "gxmessage",
     {"T", "M", "yesnocancel", nullptr, 1},
     "gxmessage -buttons Yes:101,No:102,Cancel:100 -default Yes -center \"M\" -title  \"T\" ; case "
     "$? in 101) echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageYesnocancelDefault2",
     "gxmessage",
     {"T", "M", "yesnocancel", nullptr, 2},
     "gxmessage -buttons Yes:101,No:102,Cancel:100 -default No -center \"M\" -title  \"T\" ; case "
     "$? in 101) echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageYesnocancelDefault0",
     "gxmessage",
     {"T", "M", "yesnocancel", nullptr, 0},
     "gxmessage -buttons Yes:101,No:102,Cancel:100 -default Cancel -center \"M\" -title  \"T\" ; "
     "case $? in 101) echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageYesnocancelDefault7",
     "gxmessage",
     {"T", "M", "yesnocancel", nullptr, 7},
     "gxmessage -buttons Yes:101,No:102,Cancel:100 -center \"M\" -title  \"T\" ; case $? in 101) "
     "echo 1;; 102) echo 2;; *) echo 0;; esac"},
    {"gxmessageNullTypeEmptyTexts",
     "gxmessage",
     {"", nullptr, nullptr, "error", 0},
     "gxmessage -buttons Ok:101 -default Ok -center \"\" ; case $? in 101) echo 1;; 102) echo 2;; "
     "*) echo 0;; esac"},
    {"gmessage",
     "gmessage",
     {"T", "M", "ok", nullptr, 0},
     "gmessage -buttons Ok:101 -default Ok -center \"M\" -title  \"T\" ; case $? in 101) echo 1;; "
     "102) echo 2;; *) echo 0;; esac"},
    {"xmessageNotSilent",
     "xmessage",
     {"T", "M", "yesno", "warning", 1},
     "xmessage -buttons Yes:101,No:100 -default Yes -center \"M\" -title  \"T\" ; case $? in 101) "
     "echo 1;; 102) echo 2;; *) echo 0;; esac",
     0},
};

INSTANTIATE_TEST_SUITE_P(Xmessage, MessageBoxCommand, testing::ValuesIn(kMessageBoxCommands),
                         caseName);

} // namespace mbcases

// The message box's answer: exit statuses and printed answers.
namespace mbcases {

// Rows give the tool, dialog type, printed text, exit status and expected answer. Only 101 and 102
// have arms of their own, so 100, 1 and whatever status a killed tool leaves all fall to the
// catch-all and give 0. Changing a button's code means changing the commands above and these
// statuses together.
StatusCase const kMessageBoxStatuses[] = {
    {"gxmessageYes", "gxmessage", "yesnocancel", "", 101, 1},
    {"gxmessageNo", "gxmessage", "yesnocancel", "", 102, 2},
    {"gxmessageCancel", "gxmessage", "okcancel", "", 100, 0},
    // A closed window, or a tool that cannot open one, exits with 1.
    {"gxmessageClosed", "gxmessage", "yesno", "", 1, 0},
    {"xmessageClosed", "xmessage", "okcancel", "", 1, 0},
    {"xmessageKilled", "xmessage", "yesno", "", -9, 0},
};

INSTANTIATE_TEST_SUITE_P(Xmessage, MessageBoxToolStatus, testing::ValuesIn(kMessageBoxStatuses),
                         statusName);

} // namespace mbcases

// The input box: a password box (NULL default), an empty and a non-empty default.
namespace ibcases {

// A NULL default and an empty one both give -entrytext "", and "D" is passed as it is. The
// ampersand in "a & b" is not escaped, since the text is not treated as markup here. The double
// blanks around the title come from joining the pieces and are part of the exact match. The open
// $( is closed by the shared tail.
CommandCase const kInputBoxCommands[] = {
    {"gxmessagePassword", Backend::gxmessage, "T", "M", kNull,
     R"(szAnswer=$(gxmessage -buttons Ok:101,Cancel:100 -center "M" -title  "T"  -entrytext "")" +
         kExitStatus},
    {"gxmessageText", Backend::gxmessage, nullptr, "a & b", "D",
     R"(szAnswer=$(gxmessage -buttons Ok:101,Cancel:100 -center "a & b" -entrytext "D")" +
         kExitStatus},
    {"gmessage", Backend::gmessage, "T", "", "",
     R"(szAnswer=$(gmessage -buttons Ok:101,Cancel:100 -center "" -title  "T"  -entrytext "")" +
         kExitStatus},
};

INSTANTIATE_TEST_SUITE_P(Xmessage, InputBoxCommand, testing::ValuesIn(kInputBoxCommands), caseName);

} // namespace ibcases

// The probes.
namespace probecases {

// The entries are picked by position, so inserting or reordering rows in kPlainProbes changes what
// is tested here.
INSTANTIATE_TEST_SUITE_P(Xmessage, PlainProbe, ::testing::Values(kPlainProbes[0], kPlainProbes[1]),
                         plainName);

} // namespace probecases
