// yad, in every dialog: its exact commands and how its answers are read.
#include "color_chooser_cases.h"
#include "file_dialogs_cases.h"
#include "input_box_cases.h"
#include "message_box_cases.h"
#include "notify_popup_cases.h"
#include "probe_cases.h"

#include <gtest/gtest.h>

// The message box.
namespace mbcases {

std::vector<CommandCase> const kMessageBoxCommands = {
    {"yadOk",
     "yad",
     {"T", "M", "ok", "error", 1},
     "szAnswer=$(yad --button=Ok:101 --title=\"T\" --text=\"M\" --image=dialog-error 2>/dev/null "
     ")" +
         kYadAnswer},
    {"yadOkcancel",
     "yad",
     {"T", "M", "okcancel", "question", 0},
     "szAnswer=$(yad --button=Ok:101 --button=Cancel:100 --title=\"T\" --text=\"M\" "
     "--image=dialog-question 2>/dev/null )" +
         kYadAnswer},
    {"yadYesno",
     "yad",
     {"T", "M", "yesno", "warning", 0},
     "szAnswer=$(yad --button=Yes:101 --button=No:100 --title=\"T\" --text=\"M\" "
     "--image=dialog-warning 2>/dev/null )" +
         kYadAnswer},
    {"yadYesnocancel",
     "yad",
     {"T", "M", "yesnocancel", nullptr, 2},
     "szAnswer=$(yad --button=Yes:101 --button=No:102 --button=Cancel:100 --title=\"T\" "
     "--text=\"M\" --image=dialog-information 2>/dev/null )" +
         kYadAnswer},
    {"yadNullTypeEmptyTexts",
     "yad",
     {"", "", nullptr, "warning", 0},
     "szAnswer=$(yad --warning --image=dialog-warning 2>/dev/null )" + kYadAnswer},
    {"yadNullTypeNullIcon",
     "yad",
     {"T", "M", nullptr, nullptr, 0},
     "szAnswer=$(yad --info --title=\"T\" --text=\"M\" --image=dialog-information 2>/dev/null "
     ")" +
         kYadAnswer},
    {"yadNotSilent",
     "yad",
     {"T", "M", "yesno", nullptr, 1},
     "szAnswer=$(yad --button=Yes:101 --button=No:100 --title=\"T\" --text=\"M\" "
     "--image=dialog-information)" +
         kYadAnswer,
     0},
};

INSTANTIATE_TEST_SUITE_P(Yad, MessageBoxCommand, testing::ValuesIn(kMessageBoxCommands), caseName);

} // namespace mbcases

// The message box's answer: exit statuses and printed answers.
namespace mbcases {

StatusCase const kMessageBoxStatuses[] = {
    {"yadOk", "yad", "okcancel", "", 101, 1},
    {"yadOkOfOne", "yad", "ok", "", 101, 1},
    {"yadYes", "yad", "yesno", "", 101, 1},
    {"yadNo", "yad", "yesnocancel", "", 102, 2},
    {"yadNoOfTwo", "yad", "yesno", "", 100, 0},
    {"yadCancel", "yad", "yesnocancel", "", 100, 0},
    // yad exits with 1 when it cannot open its display, 252 when its window
    // is closed or Escape pressed; the buttons' old values 0 and 2 are no
    // answer either.
    {"yadNoDisplay", "yad", "yesno", "", 1, 0},
    {"yadNoDisplayOk", "yad", "ok", "", 1, 0},
    {"yadClosed", "yad", "yesnocancel", "", 252, 0},
    {"yadOldNo", "yad", "yesnocancel", "", 2, 0},
    {"yadOldCancel", "yad", "okcancel", "", 0, 0},
    {"yadKilled", "yad", "yesno", "", -9, 0},
    {"yadPrintsADigit", "yad", "yesno", "1\n", 100, 0},
};

INSTANTIATE_TEST_SUITE_P(Yad, MessageBoxToolStatus, testing::ValuesIn(kMessageBoxStatuses),
                         statusName);

} // namespace mbcases

namespace mbcases {

INSTANTIATE_TEST_SUITE_P(Yad, MessageBoxMarkup,
                         testing::Combine(testing::Values("yad"), testing::ValuesIn(kMarkupCases)),
                         markupName);

} // namespace mbcases

// The input box: a password box (NULL default), an empty and a non-empty default.
namespace ibcases {

CommandCase const kInputBoxCommands[] = {
    {"yadPassword", Backend::yad, "T", "M", kNull,
     R"(szAnswer=$(yad --entry --title="T" --text="M" --hide-text)" + kSilent + kStatus},
    {"yadEmptyHides", Backend::yad, "", nullptr, "",
     R"(szAnswer=$(yad --entry --hide-text)" + kSilent + kStatus},
    {"yadText", Backend::yad, "T", "a & b", "D",
     R"(szAnswer=$(yad --entry --title="T" --text="a &amp; b" --entry-text="D")" + kSilent +
         kStatus},
};

INSTANTIATE_TEST_SUITE_P(Yad, InputBoxCommand, testing::ValuesIn(kInputBoxCommands), caseName);

} // namespace ibcases

// The save, open (one and many) and folder dialogs, with and without title, with
// relative, absolute and empty proposed paths and with the filter variants.
namespace fdcases {

CommandCase const kFileDialogCommands[] = {
    // yad never attaches; it leaves out an absent title.
    {"yadSave",
     Backend::yad,
     Kind::save,
     "T",
     "/tmp/a.txt",
     {"*.txt", kNull, "*.md"},
     3,
     "Texts",
     R"(yad --file --save --confirm-overwrite --title="T" --filename="/tmp/a.txt")"
     " --file-filter='Texts | *.txt *.md'" +
         kAllFiles + kSilent},
    {"yadOpenMany",
     Backend::yad,
     Kind::openMany,
     kNull,
     kNull,
     {},
     0,
     kNull,
     "yad --file --multiple --separator=//" + kSilent},
    {"yadOpenOne",
     Backend::yad,
     Kind::open,
     "T",
     "a.txt",
     {"*.c"},
     1,
     kNull,
     R"(yad --file --title="T" --filename="$PWD/a.txt" --file-filter=' *.c')" + kAllFiles +
         kSilent},
    {"yadFolder",
     Backend::yad,
     Kind::folder,
     "T",
     "/srv",
     {},
     0,
     kNull,
     R"(yad --file --directory --title="T" --filename="/srv")" + kSilent},
};

INSTANTIATE_TEST_SUITE_P(Yad, FileDialogCommand, testing::ValuesIn(kFileDialogCommands), caseName);

} // namespace fdcases

namespace fdcases {

// tovrik_silent off keeps the error streams of the zenity family and yad.
TEST(FileDialogCommandNoisy, ZenityAndYadKeepTheirErrorStream) {
    FakeTools tools;
    fakes::install(tools, Backend::yad);
    tovrik_silent = 0;
    EXPECT_EQ(fakes::commandOf([] { tovrik_selectFolderDialog("T", nullptr); }),
              R"(yad --file --directory --title="T")");
    EXPECT_EQ(fakes::commandOf([] { tovrik_saveFileDialog(nullptr, "a", 0, nullptr, nullptr); }),
              R"(yad --file --save --confirm-overwrite --filename="$PWD/a")");
}

} // namespace fdcases

// The color chooser.
namespace cccases {

CommandCase const kColorChooserCommands[] = {
    {"yad", Backend::yad, "T", "#abcdef", kSmall,
     R"(yad --color --init-color=#abcdef --title="T")" + kSilent},
    {"yadNoTitle", Backend::yad, kNull, kNull, kSmall,
     "yad --color --init-color=#010203" + kSilent},
};

INSTANTIATE_TEST_SUITE_P(Yad, ColorChooserCommand, testing::ValuesIn(kColorChooserCommands),
                         caseName);

} // namespace cccases

namespace cccases {

INSTANTIATE_TEST_SUITE_P(Yad, ColorChooserLoud, ::testing::Values(Backend::yad), routeName);

} // namespace cccases

// The color chooser's answer: the text, the bytes, and NULL with the caller's
// bytes untouched for anything that is no color.
namespace cccases {

AnswerCase const kColorChooserAnswers[] = {
    {"yadHex", Route::yad, "#1a2b3c", "#1a2b3c", {26, 43, 60}},
};

INSTANTIATE_TEST_SUITE_P(Yad, ColorChooserAnswer, testing::ValuesIn(kColorChooserAnswers),
                         labelOf<AnswerCase>);

} // namespace cccases

// Tools that fail print nothing on standard output: no color.
namespace cccases {

FailureCase const kColorChooserFailures[] = {
    {"yadWithoutDisplay", Route::yad, "yad exit 1"},
};

INSTANTIATE_TEST_SUITE_P(Yad, ColorChooserFailure, testing::ValuesIn(kColorChooserFailures),
                         labelOf<FailureCase>);

} // namespace cccases

// The notification popup.
namespace npcases {

std::vector<CommandCase> const kNotifyPopupCommands = {
    {"yadNoIcon",
     "yad display",
     {"T", "M", nullptr},
     "yad --notification --timeout=5 --text=\"T\nM \""},
    {"yadIconMarkup",
     "yad display",
     {"Save & quit", "a <b>x</b> < c", "info"},
     "yad --notification --timeout=5 --image=\"info\" --text=\"Save &amp; quit\na "
     "&lt;b&gt;x&lt;/b&gt; "
     "&lt; c \""},
    {"yadValidMarkupKept",
     "yad display",
     {"", "a <b>x</b> &amp; y", "info"},
     "yad --notification --timeout=5 --image=\"info\" --text=\"a <b>x</b> &amp; y \""},
    {"unsafeIconYad",
     "yad display",
     {"T", "M", "`id`"},
     "yad --notification --timeout=5 --text=\"T\nM \""},
};

INSTANTIATE_TEST_SUITE_P(Yad, NotifyPopupCommand, testing::ValuesIn(kNotifyPopupCommands),
                         caseName);

} // namespace npcases

namespace npcases {

TEST(NotifyPopupResult, NotifierGoneSinceTheProbeIsNoSuccess) {
    FakeTools tools;
    buildMachine(tools, "yad display");
    tovrik_notifyPopup("tovrik_query", nullptr, nullptr);
    ASSERT_STREQ(tovrik_response, "yad");
    std::remove(tools.path("bin/yad").c_str());
    Outcome outcome = notify({"T", "M", nullptr});
    EXPECT_EQ(outcome.command, "yad --notification --timeout=5 --text=\"T\nM \"");
    EXPECT_EQ(outcome.result, 0);
}

} // namespace npcases

// The probes.
namespace probecases {

INSTANTIATE_TEST_SUITE_P(Yad, PlainProbe, ::testing::Values(kPlainProbes[9]), plainName);

} // namespace probecases
