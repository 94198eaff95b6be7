// The zenity family (zenity, matedialog, shellementary, qarma), in every dialog:
// the exact commands and how the answers are read.
#include "color_chooser_cases.h"
#include "file_dialogs_cases.h"
#include "input_box_cases.h"
#include "message_box_cases.h"
#include "notify_popup_cases.h"
#include "probe_cases.h"

#include <gtest/gtest.h>

// The message box.
namespace mbcases {

// Follows the zenity family through its versions, since the version decides which options a
// command may use and how its reply is read. Tables cover the dialogs' commands and the replies to
// the message box and color chooser; the probe tests then check how a printed version becomes a
// class and when that class is kept. The second field describes the machine:
// "zenity3.44.0+xprop+ssh" is that version with xprop, in an ssh session. A null title or message
// still appears as "", and a final 0 in a row turns silence off, which removes 2>/dev/null.
std::vector<CommandCase> const kMessageBoxCommands = {
    // 3.18 and later focus Cancel on request, and draw three buttons.
    {"zenityOkcancelAttached",
     "zenity3.44.0+xprop",
     {"T", "M", "okcancel", "warning", 0},
     kZenityAttachedBox +
         " --question --ok-label=Ok --cancel-label=Cancel --default-cancel --title=\"T\" "
         "--no-wrap --text=\"M\" --icon-name=dialog-warning" +
         kZenityOk},
    {"zenityOkcancelOkFocused",
     "zenity3.44.0",
     {"T", "M", "okcancel", "warning", 1},
     "szAnswer=$(zenity --question --ok-label=Ok --cancel-label=Cancel --title=\"T\" --no-wrap "
     "--text=\"M\" --icon-name=dialog-warning" +
         kZenityOk},
    {"zenityYesno",
     "zenity3.44.0",
     {"T", "M", "yesno", "question", 1},
     "szAnswer=$(zenity --question --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-question" +
         kZenityOk},
    {"zenityYesnoNoFocused",
     "zenity3.18.0",
     {"T", "M", "yesno", "question", 0},
     "szAnswer=$(zenity --question --default-cancel --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-question" +
         kZenityOk},
    // Before 3.18 the focus stays on Yes or OK.
    {"zenityYesnoBefore3_18",
     "zenity3.16.2",
     {"T", "M", "yesno", "question", 0},
     "szAnswer=$(zenity --question --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-question" +
         kZenityOk},
    {"zenityYesnocancel",
     "zenity3.44.0",
     {"T", "M", "yesnocancel", "error", 1},
     "szAnswer=$(zenity --question --ok-label=Yes --cancel-label=Cancel --extra-button=No "
     "--title=\"T\" --no-wrap --text=\"M\" --icon-name=dialog-error 2>/dev/null );x=$?;if [ $x = 0 "
     "];then echo 1;elif [ $x = 1 ] && [ \"$szAnswer\" = \"No\" ];then echo 2;else echo 0;fi"},
    {"zenityYesnocancelCancelFocused",
     "zenity3.44.0",
     {"T", "M", "yesnocancel", "error", 0},
     "szAnswer=$(zenity --question --ok-label=Yes --cancel-label=Cancel --extra-button=No "
     "--default-cancel --title=\"T\" --no-wrap --text=\"M\" --icon-name=dialog-error 2>/dev/null "
     ");x=$?;if [ $x = 0 ];then echo 1;elif [ $x = 1 ] && [ \"$szAnswer\" = \"No\" ];then echo "
     "2;else echo 0;fi"},
    {"zenityYesnocancelNoFocused",
     "zenity3.44.0",
     {"T", "M", "yesnocancel", "error", 2},
     "szAnswer=$(zenity --question --ok-label=No --cancel-label=Cancel --extra-button=Yes "
     "--title=\"T\" --no-wrap --text=\"M\" --icon-name=dialog-error 2>/dev/null );x=$?;if [ $x = 0 "
     "];then echo 2;elif [ $x = 1 ] && [ \"$szAnswer\" = \"Yes\" ];then echo 1;else echo 0;fi"},
    {"zenityYesnocancelBefore3_18",
     "zenity3.16.2",
     {"T", "M", "yesnocancel", "error", 2},
     "szAnswer=$(zenity --list --column \"\" --hide-header \"Yes\" \"No\" --title=\"T\" "
     "--text=\"M\" --icon-name=dialog-error 2>/dev/null );if [ $? != 0 ];then echo 0;elif [ "
     "\"$szAnswer\" = \"No\" ];then echo 2;elif [ \"$szAnswer\" = \"Yes\" ];then echo 1;else echo "
     "0;fi"},
    {"zenityNullEverything",
     "zenity3.44.0",
     {nullptr, nullptr, nullptr, "error", 0},
     "szAnswer=$(zenity --error --title=\"\" --no-wrap --text=\"\" --icon-name=dialog-error" +
         kZenityOk},
    {"zenityOkWarning",
     "zenity3.44.0",
     {"T", "M", "ok", "warning", 1},
     "szAnswer=$(zenity --warning --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-warning" +
         kZenityOk},
    {"zenityUnknownIcon",
     "zenity3.44.0",
     {"T", "M", "ok", "bogus", 1},
     "szAnswer=$(zenity --info --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-information" +
         kZenityOk},
    {"zenityNotSilent",
     "zenity3.44.0",
     {"T", "M", "yesno", nullptr, 1},
     "szAnswer=$(zenity --question --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-information);if [ $? = 0 ];then echo 1;else echo 0;fi",
     0},
    {"zenityClass2",
     "zenity2.32.0+xprop",
     {"T", "M", "ok", nullptr, 1},
     "szAnswer=$(zenity --info --title=\"T\" --no-wrap --text=\"M\"" + kZenityOk},
    {"zenityClass3",
     "zenity3.8.0+xprop",
     {"T", "M", "ok", nullptr, 1},
     "szAnswer=$(zenity --info --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-information" +
         kZenityOk},
    {"zenityClass4",
     "zenity3.10.2+xprop",
     {"T", "M", "ok", nullptr, 1},
     kZenityAttachedBox +
         " --info --title=\"T\" --no-wrap --text=\"M\" --icon-name=dialog-information" + kZenityOk},
    {"zenityOverSsh",
     "zenity3.44.0+xprop+ssh",
     {"T", "M", "ok", nullptr, 1},
     "szAnswer=$(zenity --info --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-information" +
         kZenityOk},
    // zenity 4 names the icon with --icon: --icon-name is deprecated there.
    {"zenity4Question",
     "zenity4.1.90+xprop",
     {"T", "M", "yesno", "question", 1},
     kZenityAttachedBox +
         " --question --title=\"T\" --no-wrap --text=\"M\" --icon=dialog-question" + kZenityOk},
    {"zenity4Info",
     "zenity4.1.90",
     {"T", "M", "ok", nullptr, 1},
     "szAnswer=$(zenity --info --title=\"T\" --no-wrap --text=\"M\" --icon=dialog-information" +
         kZenityOk},
    {"zenity3_99",
     "zenity3.99.0",
     {"T", "M", "ok", "error", 1},
     "szAnswer=$(zenity --error --title=\"T\" --no-wrap --text=\"M\" --icon=dialog-error" +
         kZenityOk},
    {"zenity3_98KeepsIconName",
     "zenity3.98.1",
     {"T", "M", "ok", "error", 1},
     "szAnswer=$(zenity --error --title=\"T\" --no-wrap --text=\"M\" --icon-name=dialog-error" +
         kZenityOk},
    // The rest of the family has neither option.
    {"matedialog",
     "matedialog",
     {"T", "M", "yesno", "warning", 0},
     "szAnswer=$(matedialog --question --title=\"T\" --no-wrap --text=\"M\"" + kZenityOk},
    // Without a usable zenity, qarma's presence alone brings the icon.
    {"matedialogBesideQarma",
     "matedialog+qarma",
     {"T", "M", "yesno", "warning", 1},
     "szAnswer=$(matedialog --question --title=\"T\" --no-wrap --text=\"M\" "
     "--icon-name=dialog-warning" +
         kZenityOk},
    {"oldZenityBesideQarma",
     "zenity2.32.0+qarma",
     {"T", "M", "ok", "error", 1},
     "szAnswer=$(zenity --error --title=\"T\" --no-wrap --text=\"M\"" + kZenityOk},
    {"qarmaAttached",
     "qarma+xprop",
     {"T", "M", "ok", "error", 1},
     "szAnswer=$(qarma $(w=$(xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);case \"$w\" in "
     "0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac) --error "
     "--title=\"T\" --no-wrap --text=\"M\" --icon-name=dialog-error" +
         kZenityOk},
};

// Three version limits show in the rows above. Attaching to the active window needs xprop and no
// ssh, and appears for 3.10.2 but not 3.8.0. From 3.18 there are --default-cancel and the
// three-button question; 3.16.2 gets a list instead. The icon option is missing for 2.32.0,
// --icon-name up to 3.98.1 and --icon from 3.99.0. With No as default, the No and Yes labels trade
// places, and so do the numbers echoed for them.
INSTANTIATE_TEST_SUITE_P(Zenity, MessageBoxCommand, testing::ValuesIn(kMessageBoxCommands),
                         caseName);

} // namespace mbcases

// The message box's answer: exit statuses and printed answers.
namespace mbcases {

// Rows give printed text, exit status and expected answer, then optionally the default button. The
// shell strips the final newline, so "No\n" compares equal to "No". The default changes the
// reading: "No" with status 1 gives 2 normally but 0 when No is focused, because the extra button
// is then labelled Yes. The status is checked along with the text, so "No" with 255 from three
// buttons, or with 5 from the list, still gives 0.
StatusCase const kMessageBoxStatuses[] = {
    // Before 3.18: the list of two rows.
    {"zenityListYes", "zenity@3.10.2", "yesnocancel", "Yes\n", 0, 1},
    {"zenityListNo", "zenity@3.10.2", "yesnocancel", "No\n", 0, 2},
    // OK pressed with no row chosen: nothing printed, status 0.
    {"zenityListNoRowChosen", "zenity@3.10.2", "yesnocancel", "", 0, 0},
    {"zenityListOtherText", "zenity@3.10.2", "yesnocancel", "Yes No\n", 0, 0},
    {"zenityListCancel", "zenity@3.10.2", "yesnocancel", "", 1, 0},
    {"zenityListFailedSilently", "zenity@3.10.2", "yesnocancel", "", 255, 0},
    {"zenityListKilled", "zenity@3.10.2", "yesnocancel", "", -9, 0},
    {"zenityListFailedWithText", "zenity@3.10.2", "yesnocancel", "No\n", 5, 0},
    // Three buttons: OK exits 0, Cancel, Escape and the close 1 with nothing
    // printed, the own button 1 with its label.
    {"zenityThreeButtonsYes", "zenity", "yesnocancel", "", 0, 1},
    {"zenityThreeButtonsNo", "zenity", "yesnocancel", "No\n", 1, 2},
    {"zenityThreeButtonsCancel", "zenity", "yesnocancel", "", 1, 0},
    {"zenityThreeButtonsOtherText", "zenity", "yesnocancel", "Yes\n", 1, 0},
    {"zenityThreeButtonsFailedWithLabel", "zenity", "yesnocancel", "No\n", 255, 0},
    {"zenityThreeButtonsKilled", "zenity", "yesnocancel", "", -9, 0},
    // No focused: it is OK, and Yes the own button.
    {"zenityNoFocusedNo", "zenity", "yesnocancel", "", 0, 2, 2},
    {"zenityNoFocusedYes", "zenity", "yesnocancel", "Yes\n", 1, 1, 2},
    {"zenityNoFocusedCancel", "zenity", "yesnocancel", "", 1, 0, 2},
    {"zenityNoFocusedOtherText", "zenity", "yesnocancel", "No\n", 1, 0, 2},
    {"zenityCancelFocusedCancel", "zenity", "yesnocancel", "", 1, 0, 0},
    {"zenityQuestionYes", "zenity", "yesno", "", 0, 1},
    {"zenityQuestionNo", "zenity", "yesno", "", 1, 0},
    {"zenityQuestionNoFocused", "zenity", "yesno", "", 1, 0, 0},
    {"zenityQuestionKilled", "zenity", "okcancel", "", -9, 0},
};

// Status and text must be tested together here, since status 1 alone cannot tell Cancel from the
// extra button. A row for a new button layout therefore needs a partner with the same status and
// other text.
INSTANTIATE_TEST_SUITE_P(Zenity, MessageBoxToolStatus, testing::ValuesIn(kMessageBoxStatuses),
                         statusName);

} // namespace mbcases

namespace mbcases {

// Combine pairs the one tool with each markup case, so the parameter is a tuple and needs its own
// naming function instead of caseName.
INSTANTIATE_TEST_SUITE_P(Zenity, MessageBoxMarkup,
                         testing::Combine(testing::Values("zenity"),
                                          testing::ValuesIn(kMarkupCases)),
                         markupName);

} // namespace mbcases

// The input box: a password box (NULL default), an empty and a non-empty default.
namespace ibcases {

// NULL asks for --hide-text, whereas an empty default gives --entry-text="" and so stays a visible
// entry. Title and text are passed even when null, as "". The old zenity, the ssh sessions and
// matedialog get no attach part although their rows are set up to tempt it. The zenity attach part
// sleeps briefly before asking xprop for the active window; qarma's does not.
CommandCase const kInputBoxCommands[] = {
    {"zenityPassword", Backend::zenity, "T", "M", kNull,
     R"(szAnswer=$(zenity --entry --title="T" --text="M" --hide-text)" + kSilent + kStatus},
    {"zenityEmpty", Backend::zenity, "T", "M", "",
     R"(szAnswer=$(zenity --entry --title="T" --text="M" --entry-text="")" + kSilent + kStatus},
    {"zenityNoTexts", Backend::zenity, nullptr, "", "D",
     R"(szAnswer=$(zenity --entry --title="" --text="" --entry-text="D")" + kSilent + kStatus},
    {"zenityAttached", Backend::zenityAttach, "T", "M", "D",
     "szAnswer=$(zenity $(w=$(sleep .01;xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);"
     "case \"$w\" in 0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)"
     R"( --entry --title="T" --text="M" --entry-text="D")" +
         kSilent + kStatus},
    {"zenityOldNeverAttaches", Backend::zenityOldWithXprop, "T", "M", "D",
     R"(szAnswer=$(zenity --entry --title="T" --text="M" --entry-text="D")" + kSilent + kStatus},
    {"zenityOverSshNeverAttaches", Backend::zenityOverSsh, "T", "M", "D",
     R"(szAnswer=$(zenity --entry --title="T" --text="M" --entry-text="D")" + kSilent + kStatus},
    // The entry's prompt is plain text to zenity, unlike its message boxes.
    {"zenityPromptIsPlain", Backend::zenity, "a & b", "Save & <quit>?", "x & y",
     R"(szAnswer=$(zenity --entry --title="a & b" --text="Save & <quit>?" --entry-text="x & y")" +
         kSilent + kStatus},
    {"matedialog", Backend::matedialog, "T", "M", kNull,
     R"(szAnswer=$(matedialog --entry --title="T" --text="M" --hide-text)" + kSilent + kStatus},
    {"qarma", Backend::qarma, "T", "M", "D",
     R"(szAnswer=$(qarma --entry --title="T" --text="M" --entry-text="D")" + kSilent + kStatus},
    {"matedialogNeverAttaches", Backend::matedialogWithXprop, nullptr, nullptr, "",
     R"(szAnswer=$(matedialog --entry --title="" --text="" --entry-text="")" + kSilent + kStatus},
    {"qarmaAttached", Backend::qarmaAttach, "T", "M", kNull,
     "szAnswer=$(qarma $(w=$(xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);case \"$w\" in "
     "0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)"
     R"( --entry --title="T" --text="M" --hide-text)" +
         kSilent + kStatus},
    {"qarmaOverSshNeverAttaches", Backend::qarmaOverSsh, "T", "M", "D",
     R"(szAnswer=$(qarma --entry --title="T" --text="M" --entry-text="D")" + kSilent + kStatus},
};

// The attach part in the rows above is a nested shell substitution. It prints --attach with the
// window's number, or nothing when xprop reports 0x or 0x0, and since it is unquoted, printing
// nothing leaves no empty argument behind.
INSTANTIATE_TEST_SUITE_P(Zenity, InputBoxCommand, testing::ValuesIn(kInputBoxCommands), caseName);

} // namespace ibcases

namespace ibcases {

// Complements the table, whose zenity rows all carry the silencing redirect: with silence off only
// that piece may disappear, and the status tail must remain.
TEST(InputBoxCommandVariants, QuietOnlyWhereTheToolChatters) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    tovrik_silent = 0;
    // The row's name and expected command stay empty because the returned command is compared
    // right here, not by the parameterised suite.
    EXPECT_EQ(runOnce({"", Backend::zenity, "T", "M", "D", ""}),
              R"(szAnswer=$(zenity --entry --title="T" --text="M" --entry-text="D")" + kStatus);
}

} // namespace ibcases

// The save, open (one and many) and folder dialogs, with and without title, with
// relative, absolute and empty proposed paths and with the filter variants.
namespace fdcases {

// An absolute path is passed whole, a relative one gets "$PWD/" in front, so "docs" becomes
// "$PWD/docs", and a null or empty path normally drops --filename. Patterns are joined by blanks
// after the description; without a description the filter begins with a blank, as in ' *.c *.h'. A
// lone "*" still gets a filter here, unlike with tkinter. A count of 3 over an empty pattern list
// produces no filter at all.
CommandCase const kFileDialogCommands[] = {
    // The zenity family: the whole proposed path, the filter block with "All files".
    {"zenitySaveAttached",
     Backend::zenityAttach,
     Kind::save,
     "T",
     "/tmp/a.txt",
     {"*.txt"},
     1,
     "Texts",
     "zenity" + kZenityAttach +
         R"( --file-selection --save --confirm-overwrite --title="T" --filename="/tmp/a.txt")"
         " --file-filter='Texts | *.txt'" +
         kAllFiles + kSilent},
    {"zenitySaveBare",
     Backend::zenity,
     Kind::save,
     kNull,
     kNull,
     {},
     3,
     kNull,
     R"(zenity --file-selection --save --confirm-overwrite --title="")" + kSilent},
    {"zenityOpenMany",
     Backend::zenity,
     Kind::openMany,
     "T",
     "",
     {"*.c", "*.h"},
     2,
     "",
     R"(zenity --file-selection --multiple --separator=// --title="T" --file-filter=' *.c *.h')" +
         kAllFiles + kSilent},
    {"zenityOpenStar",
     Backend::zenity,
     Kind::open,
     "T",
     "a.txt",
     {"*"},
     1,
     kNull,
     R"(zenity --file-selection --title="T" --filename="$PWD/a.txt" --file-filter=' *')" +
         kAllFiles + kSilent},
    {"zenityFolder",
     Backend::zenity,
     Kind::folder,
     "T",
     "docs",
     {},
     0,
     kNull,
     R"(zenity --file-selection --directory --title="T" --filename="$PWD/docs")" + kSilent},
    {"zenitySaveRelativeFolder",
     Backend::zenity,
     Kind::save,
     "T",
     "sub dir/draft.txt",
     {},
     0,
     kNull,
     R"(zenity --file-selection --save --confirm-overwrite --title="T" --filename="$PWD/sub dir/draft.txt")" +
         kSilent},
    // zenity 4 keeps its own chooser: a running portal would lose the folder.
    {"zenity4Save",
     Backend::zenity4Attach,
     Kind::save,
     "T",
     "/home/u/work/new.txt",
     {"*.txt"},
     1,
     "Texts",
     "GDK_DEBUG=no-portals zenity" + kZenityAttach +
         R"( --file-selection --save --confirm-overwrite --title="T" --filename="/home/u/work/new.txt")"
         " --file-filter='Texts | *.txt'" +
         kAllFiles + kSilent},
    {"zenity4OpenMany",
     Backend::zenity4Attach,
     Kind::openMany,
     "T",
     "a.txt",
     {},
     0,
     kNull,
     "GDK_DEBUG=no-portals zenity" + kZenityAttach +
         R"( --file-selection --multiple --separator=// --title="T" --filename="$PWD/a.txt")" +
         kSilent},
    {"zenity4Folder",
     Backend::zenity4Attach,
     Kind::folder,
     "T",
     "/srv/",
     {},
     0,
     kNull,
     "GDK_DEBUG=no-portals zenity" + kZenityAttach +
         R"( --file-selection --directory --title="T" --filename="/srv/")" + kSilent},
    // Without a proposed folder zenity 4 would open its recent files, where
    // OK answers an empty line: it starts in the working folder.
    {"zenity4FolderWithoutDefault",
     Backend::zenity4Attach,
     Kind::folder,
     kNull,
     "",
     {},
     0,
     kNull,
     "GDK_DEBUG=no-portals zenity" + kZenityAttach +
         R"( --file-selection --directory --title="" --filename="$PWD/")" + kSilent},
    {"zenity3FolderWithoutDefault",
     Backend::zenity,
     Kind::folder,
     "T",
     kNull,
     {},
     0,
     kNull,
     R"(zenity --file-selection --directory --title="T")" + kSilent},
    {"matedialogNeverAttached",
     Backend::matedialog,
     Kind::save,
     "T",
     kNull,
     {},
     0,
     kNull,
     R"(matedialog --file-selection --save --confirm-overwrite --title="T")" + kSilent},
    {"qarmaOpenAttached",
     Backend::qarmaAttach,
     Kind::open,
     "T",
     "/tmp/",
     {},
     0,
     kNull,
     "qarma" + kAttach + R"( --file-selection --title="T" --filename="/tmp/")" + kSilent},
    {"qarmaFolder",
     Backend::qarma,
     Kind::folder,
     kNull,
     kNull,
     {},
     0,
     kNull,
     R"(qarma --file-selection --directory --title="")" + kSilent},
};

// The zenity 4 rows differ from the older ones in two ways: the command starts with an environment
// setting that holds for this one call, and a folder dialog without a path gets "$PWD/" where
// zenity 3 gets no --filename. Rows for both versions are needed, or a change meant for one could
// slip into the other unnoticed.
INSTANTIATE_TEST_SUITE_P(Zenity, FileDialogCommand, testing::ValuesIn(kFileDialogCommands),
                         caseName);

} // namespace fdcases

namespace fdcases {

// The last argument, 1, asks for several files and brings in --multiple with its separator. The
// null path and zero patterns leave out the file name and filter, so nothing follows the title
// once silence is off.
TEST(FileDialogCommandNoisy, Zenity) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    tovrik_silent = 0;
    EXPECT_EQ(fakes::commandOf([] { tovrik_openFileDialog("T", nullptr, 0, nullptr, nullptr, 1); }),
              R"(zenity --file-selection --multiple --separator=// --title="T")");
}

} // namespace fdcases

// The color chooser.
namespace cccases {

// The hex text wins over the bytes and keeps its case: #F5cA20 goes through although kSmall is
// given too. Without it, kSmall becomes #010203, each byte padded to two digits. The title is
// always passed, as "" when null or empty. Attaching follows the same limits as in the other
// dialogs, but zenity 4 gets no environment prefix here, unlike in the file dialogs.
CommandCase const kColorChooserCommands[] = {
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
    {"zenity4Attached", Backend::zenity4Attach, "T", kNull, kYellow,
     "zenity" + kZenityAttach + R"( --color-selection --show-palette --color=#f5ca20 --title="T")" +
         kSilent},
    {"matedialogNeverAttaches", Backend::matedialogWithXprop, "T", kNull, kYellow,
     R"(matedialog --color-selection --show-palette --color=#f5ca20 --title="T")" + kSilent},
    {"qarma", Backend::qarma, "", kNull, kYellow,
     R"(qarma --color-selection --show-palette --color=#f5ca20 --title="")" + kSilent},
    {"qarmaAttached", Backend::qarmaAttach, "T", kNull, kYellow,
     "qarma" + kAttach + R"( --color-selection --show-palette --color=#f5ca20 --title="T")" +
         kSilent},
    {"qarmaOverSshNeverAttaches", Backend::qarmaOverSsh, "T", kNull, kYellow,
     R"(qarma --color-selection --show-palette --color=#f5ca20 --title="T")" + kSilent},
};

INSTANTIATE_TEST_SUITE_P(Zenity, ColorChooserCommand, testing::ValuesIn(kColorChooserCommands),
                         caseName);

} // namespace cccases

namespace cccases {

// The parameters are bare backends and not table rows, so routeName names the tests in place of
// caseName.
INSTANTIATE_TEST_SUITE_P(Zenity, ColorChooserLoud,
                         ::testing::Values(Backend::zenity, Backend::qarma), routeName);

} // namespace cccases

// The color chooser's answer: the text, the bytes, and NULL with the caller's
// bytes untouched for anything that is no color.
namespace cccases {

// Every accepted notation ends as # and six digits plus three bytes. Decimal components are
// rewritten in lower case, so rgb(245,202,32) gives #f5ca20, and the opacity is checked but then
// dropped. Of four digits per component only the first two count: #f5f5caca2020 is cut to f5, ca
// and 20. Digits that were already hexadecimal keep their case. A refused line gives NULL and
// leaves the bytes at kBefore.
AnswerCase const kColorChooserAnswers[] = {
    // The zenity family's notations.
    {"zenityRgb", Route::zenity, "rgb(245,202,32)", "#f5ca20", {245, 202, 32}},
    {"zenityRgba", Route::zenity, "rgba(245,202,32,0.5)", "#f5ca20", {245, 202, 32}},
    {"zenitySixteenBit", Route::zenity, "#f5f5caca2020", "#f5ca20", {245, 202, 32}},
    {"zenitySixteenBitFirstDigitsOnly", Route::zenity, "#ffff00000000", "#ff0000", {255, 0, 0}},
    {"zenitySixteenBitUpperCase", Route::zenity, "#F5F5CACA2020", "#F5CA20", {245, 202, 32}},
    {"zenityHexCaseKept", Route::zenity, "#F5CA20", "#F5CA20", {245, 202, 32}},
    {"zenityShortHex", Route::zenity, "#12", nullptr, kBefore},
    {"zenityHexOfNineDigits", Route::zenity, "#123456789", nullptr, kBefore},
    {"zenitySixteenBitNotDigits", Route::zenity, "#f5f5cacaxx20", nullptr, kBefore},
    {"zenityParenthesisButNoRgb", Route::zenity, "abc(1,2,3)", nullptr, kBefore},
    {"zenityParenthesisButNoRgba", Route::zenity, "abcd(1,2,3)", nullptr, kBefore},
    {"zenityRgbaOpaque", Route::zenity, "rgba(1,2,3,1)", "#010203", {1, 2, 3}},
    // Anything else is no color, and the caller's bytes stay: a line read
    // in part, a component out of range (which would wrap), a fraction, a
    // line with more after the color, a name, an error or warning line.
    {"zenityRgbInPart", Route::zenity, "rgb(245,202", nullptr, kBefore},
    {"zenityRgbOutOfRange", Route::zenity, "rgb(300,0,0)", nullptr, kBefore},
    {"zenityRgbFraction", Route::zenity, "rgb(1.5,2,3)", nullptr, kBefore},
    {"zenityRgbNegative", Route::zenity, "rgb(-1,2,3)", nullptr, kBefore},
    {"zenityRgbFourDigits", Route::zenity, "rgb(0255,2,3)", nullptr, kBefore},
    {"zenityRgbBlanks", Route::zenity, "rgb(1, 2, 3)", nullptr, kBefore},
    {"zenityRgbWithMore", Route::zenity, "rgb(1,2,3) ok", nullptr, kBefore},
    {"zenityRgbWithoutOpacity", Route::zenity, "rgba(1,2,3)", nullptr, kBefore},
    {"zenityRgbaOpacityAboveOne", Route::zenity, "rgba(1,2,3,1.5)", nullptr, kBefore},
    {"zenityRgbaOpacityNoNumber", Route::zenity, "rgba(1,2,3,.)", nullptr, kBefore},
    {"zenityDecimalForm", Route::zenity, "300 0 0", nullptr, kBefore},
    {"zenityHexWithoutMark", Route::zenity, "a1b2c3", nullptr, kBefore},
    {"zenityName", Route::zenity, "yellow", nullptr, kBefore},
    {"zenityDisplayError", Route::zenity, "cannot open display: :0", nullptr, kBefore},
    {"zenityGtkWarning", Route::zenity,
     "(zenity:123): Gtk-WARNING **: 10:00:00.000: cannot open display: :0", nullptr, kBefore},
    {"zenityLongLine", Route::zenity, kRaw127, nullptr, kBefore},
    {"zenityCancelled", Route::zenity, std::nullopt, nullptr, kBefore},
    // Only the last line counts.
    {"lastLineCounts", Route::zenity, "rgb(1,2,3)\nrgb(4,5,6)", "#040506", {4, 5, 6}},
};

// The refusals above are deliberately narrow, since a looser reader would accept many of them. A
// component of 300 stored in a byte would become 44, and reading numbers without checking the rest
// of the line would let "rgb(1,2,3) ok" through. Blanks after commas, a fourth digit and a missing
// opacity in rgba are refused as well, so relaxing the format means revisiting these rows.
INSTANTIATE_TEST_SUITE_P(Zenity, ColorChooserAnswer, testing::ValuesIn(kColorChooserAnswers),
                         labelOf<AnswerCase>);

} // namespace cccases

// Tools that fail print nothing on standard output: no color.
namespace cccases {

// The message goes to standard error only. It differs from the display error among the answers
// above, where the same kind of text arrives as the printed line and has to be refused by its
// form.
FailureCase const kColorChooserFailures[] = {
    {"zenityWithoutDisplay", Route::zenity, "zenity echo 'cannot open display' >&2; exit 1"},
};

INSTANTIATE_TEST_SUITE_P(Zenity, ColorChooserFailure, testing::ValuesIn(kColorChooserFailures),
                         labelOf<FailureCase>);

} // namespace cccases

// The notification popup.
namespace npcases {

// The first line of the text is the summary and stays plain, while what follows is escaped: "A &
// B" is kept but "x < y" becomes "x &lt; y". The icon option is --window-icon for 3.44.0 and
// --icon for 4.1.90. Each text ends with a blank before the closing quote, which belongs to the
// expected command.
std::vector<CommandCase> const kNotifyPopupCommands = {
    {"zenityIcon",
     "zenity3.44.0 display",
     {"T", "M", "info"},
     "zenity --notification --window-icon 'info' --text \"T\nM \""},
    // Not the message box that waits for a click.
    {"zenity4",
     "zenity4.1.90 display",
     {"T", "M", "info"},
     "zenity --notification --icon 'info' --text \"T\nM \""},
    {"zenityMarkupNoIcon",
     "zenity3.18.0 display",
     {"A & B", "x < y", nullptr},
     "zenity --notification --text \"A & B\nx &lt; y \""},
    {"zenityNoTitle",
     "zenity3.44.0 display",
     {nullptr, "M", nullptr},
     "zenity --notification --text \"M \""},
    // Without a title the message's first line is the plain summary; with a
    // two-line title its second line opens the body.
    {"zenityNoTitleSummaryPlain",
     "zenity3.44.0 display",
     {nullptr, "Fish & chips <hot>\na < b", nullptr},
     "zenity --notification --text \"Fish & chips <hot>\na &lt; b \""},
    {"zenityTwoLineTitle",
     "zenity3.44.0 display",
     {"A\nB & C", "x < y", nullptr},
     "zenity --notification --text \"A\nB &amp; C\nx &lt; y \""},
    {"unsafeIconZenity",
     "zenity3.44.0 display",
     {"T", "M", "$(x)"},
     "zenity --notification --text \"T\nM \""},
};

// An icon such as "$(x)" is left out completely, not escaped, because the shell would run it as a
// command; the popup itself still appears. Without a title the separating newline goes too, so the
// text is "M " and not an empty first line.
INSTANTIATE_TEST_SUITE_P(Zenity, NotifyPopupCommand, testing::ValuesIn(kNotifyPopupCommands),
                         caseName);

} // namespace npcases

// The probes.
namespace probecases {

// Positions 5, 6 and 8 belong to the order of kPlainProbes, so a row inserted before them would
// shift this choice.
INSTANTIATE_TEST_SUITE_P(Zenity, PlainProbe,
                         ::testing::Values(kPlainProbes[5], kPlainProbes[6], kPlainProbes[8]),
                         plainName);

// Checks that forcing the console hides tools that are otherwise usable, and that the refusal is
// not remembered once the switch is off again.
TEST_F(Probes, ForcedConsoleWithATerminalWindowHidesGraphicTools) {
    tools.add("zenity", "echo 3.44.0");
    tools.add("yad", "exit 0");
    // The fake terminal and shell give console dialogs a window to run in, which is the condition
    // this test is about.
    tools.add("xterm", "exit 0");
    tools.add("bash", "exit 0");
    setenv("DISPLAY", ":0", 1);
    tovrik_forceConsole = 1;
    EXPECT_EQ(zenityUsable(), 0);
    EXPECT_EQ(yadUsable(), 0);
    // The class is 0 as well, although the fake would report 3.44.0, so callers cannot choose
    // version-dependent options for a hidden tool. The cast lets it be compared with a plain
    // number.
    EXPECT_EQ(static_cast<int>(zenityVersionClass()), 0);
    // Nothing but the switch changes, so the answers of 1 below show that it alone caused the
    // zeros.
    tovrik_forceConsole = 0;
    EXPECT_EQ(zenityUsable(), 1);
    EXPECT_EQ(yadUsable(), 1);
}

// The same rule with a real terminal: the child runs on a pseudo-terminal, so no terminal emulator
// is added to the tools.
TEST(ProbesInTerminal, ForcedConsoleHidesGraphicTools) {
    FakeTools tools;
    tools.activate();
    tools.add("zenity", "exit 0");
    Pty pty([] {
        setenv("DISPLAY", ":0", 1);
        // The first answer is taken before the switch is set, so zenity is already known as usable
        // when the console is forced. The second call must still give 0.
        std::string answers = std::to_string(zenityUsable());
        tovrik_forceConsole = 1;
        return answers + std::to_string(zenityUsable());
    });
    // The digits are the answers in call order, 1 before forcing and 0 after it.
    EXPECT_EQ(pty.finish(), "10");
}

// The tool is present and a display is both set and assumed, so no missing condition can explain
// the zeros.
TEST_F(Probes, ShellementaryIsNeverUsed) {
    tools.add("shellementary", "exit 0");
    setenv("DISPLAY", ":0", 1);
    tovrik_assumeGraphicDisplay = 1;
    // The start value -1 is no valid answer, so a call that did not take place would show up as a
    // failure.
    int first = -1, second = -1;
    // An empty list means the tool is not even looked for, which is stricter than finding it and
    // refusing it.
    EXPECT_EQ(searched([&] {
                  first = shellementaryUsable();
                  second = shellementaryUsable();
              }),
              Lines{});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
}

// One version text and the class it must lead to.
struct ZenityCase {
    char const* name;
    // Printed as it stands by the fake zenity, so it may be shortened, as with "3" or "10.0".
    char const* version;
    // The expected class as a number, where 0 means that no usable version was recognised.
    int grade;
};

// Probes already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class ZenityVersion : public Probes, public ::testing::WithParamInterface<ZenityCase> {};

// Follows one version through its first reading, a repeated call and the loss of the display. The
// three steps share one process on purpose, since the remembered class is what the later ones
// check.
TEST_P(ZenityVersion, GivesTheClass) {
    logged("zenity", std::string("echo ") + GetParam().version);
    setenv("DISPLAY", ":0", 1);
    // Starts outside the range of classes, so a lambda that never assigns it cannot pass.
    int grade = -1;
    std::string out = verbose([&] { grade = static_cast<int>(zenityVersionClass()); });
    EXPECT_EQ(grade, GetParam().grade);
    // Exactly one log line may appear, holding just the number, for example "5" for 3.44.0.
    EXPECT_EQ(linesStartingWith(out, "zenity type "), Lines{std::to_string(GetParam().grade)});
    // The recorded calls show a single run whose only argument was --version.
    EXPECT_EQ(calls("zenity"), "--version\n");
    // Kept, and passed through the gate afresh.
    EXPECT_EQ(
        searched([&] { EXPECT_EQ(static_cast<int>(zenityVersionClass()), GetParam().grade); }),
        Lines{});
    // Taking the display away must give 0 although the class is already known, so the display is
    // checked before the remembered value is used.
    unsetenv("DISPLAY");
    EXPECT_EQ(static_cast<int>(zenityVersionClass()), 0);
    // Still the one call from the start: neither the repeated question nor the missing display ran
    // zenity again.
    EXPECT_EQ(calls("zenity"), "--version\n");
}

INSTANTIATE_TEST_SUITE_P(
    Probe, ZenityVersion,
    ::testing::Values(ZenityCase{"v3_44_0", "3.44.0", 5}, ZenityCase{"v3_18_0", "3.18.0", 5},
                      ZenityCase{"v3_10_2", "3.10.2", 4}, ZenityCase{"v3_9_1", "3.9.1", 3},
                      ZenityCase{"v3_98_1", "3.98.1", 5}, ZenityCase{"v3_99_0", "3.99.0", 6},
                      ZenityCase{"v4_0_1", "4.0.1", 6}, ZenityCase{"v4_1_90", "4.1.90", 6},
                      ZenityCase{"v10_0", "10.0", 6}, ZenityCase{"v2_32_0", "2.32.0", 2},
                      ZenityCase{"v2_30_0", "2.30.0", 0}, ZenityCase{"v3", "3", 3},
                      ZenityCase{"v2", "2", 0}),
    [](auto const& aInfo) { return std::string(aInfo.param.name); });

// Without a display zenity cannot say its version: the class is asked once
// a display is there, not left at "unknown" for the rest of the process.
TEST_F(Probes, ZenityClassIsFoundOnceADisplayAppears) {
    // The fake would answer at any time, so the 0 below comes from the missing display and not
    // from the tool.
    logged("zenity", "echo 3.44.0");
    std::string out = verbose([] { EXPECT_EQ(static_cast<int>(zenityVersionClass()), 0); });
    // No log line and no recorded call: the version is not asked for at all, so there is no failed
    // result that could be kept.
    EXPECT_EQ(linesStartingWith(out, "zenity type "), Lines{});
    EXPECT_EQ(calls("zenity"), "");
    setenv("DISPLAY", ":0", 1);
    EXPECT_EQ(static_cast<int>(zenityVersionClass()), 5);
    // The second call is there for the count below, which must stay at one run of --version.
    EXPECT_EQ(static_cast<int>(zenityVersionClass()), 5);
    EXPECT_EQ(calls("zenity"), "--version\n");
}

// Presence and version rest on the same search, so asking for the class after the presence must
// not look for zenity again.
TEST_F(Probes, ZenityPresenceIsSearchedOnce) {
    tools.add("zenity", "echo 3.44.0");
    setenv("DISPLAY", ":0", 1);
    // Puts the session on KDE before the kdialog probe runs, and that probe must then search for
    // kdialog itself.
    setenv("XDG_SESSION_DESKTOP", "KDE", 1);
    Lines lines = searched([] {
        // The results are ignored here, since only the searches they cause are compared.
        zenityUsable();
        static_cast<int>(zenityVersionClass());
        static_cast<int>(kdialogGrade());
    });
    // The order matters as well: zenity is found first, and kdialog is looked for last and
    // reported missing because no fake was added.
    EXPECT_EQ(lines, (Lines{"zenity 1", "kdialog 0"}));
}

} // namespace probecases
