// kdialog, in every dialog: its exact commands and how its answers are read.
#include "color_chooser_cases.h"
#include "file_dialogs_cases.h"
#include "input_box_cases.h"
#include "message_box_cases.h"
#include "notify_popup_cases.h"

#include "fake_programs.h"
#include "probe_cases.h"
#include <gtest/gtest.h>

// The message box.
namespace mbcases {

// Each row gives a label, the machine that build() sets up, the box's arguments and the full
// command. The icon picks the option: a yesno with "info" is --yesno, while an okcancel with
// "error" becomes --warningyesno with its buttons relabelled. A null or empty title leaves --title
// out, but a null message still goes out as "". Only yesnocancel has its own tail, since it must
// tell three answers apart: status 0 prints 1, 1 prints 2 and the others print 0.
std::vector<CommandCase> const kMessageBoxCommands = {
    {"kdialogOkcancelError",
     "kdialog",
     {"T", "M", "okcancel", "error", 1},
     "kdialog --warningyesno \"M\" --yes-label Ok --no-label Cancel --title \"T\"" + kOk},
    {"kdialogYesno",
     "kdialog",
     {"T", "M", "yesno", "info", 0},
     "kdialog --yesno \"M\" --title \"T\"" + kOk},
    {"kdialogYesnocancelWarning",
     "kdialog",
     {"T", "M", "yesnocancel", "warning", 2},
     "kdialog --warningyesnocancel \"M\" --title \"T\"; x=$? ;if [ $x = 0 ] ;then echo 1;elif [ "
     "$x = 1 ] ;then echo 2;else echo 0;fi"},
    {"kdialogNullTypeWarning",
     "kdialog",
     {nullptr, nullptr, nullptr, "warning", 0},
     "kdialog --sorry \"\"" + kOk},
    {"kdialogOkError", "kdialog", {"", "M", "ok", "error", 1}, "kdialog --error \"M\"" + kOk},
    {"kdialogOtherType",
     "kdialog",
     {"T", "M", "other", "question", 1},
     "kdialog --msgbox \"M\" --title \"T\"" + kOk},
    {"kdialogAttached",
     "kdialog+xprop",
     {"T", "M", "ok", nullptr, 1},
     "kdialog $(w=$(xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);case \"$w\" in 0x|0x0) "
     ";; 0x*) printf %s --attach=\"$w\";; esac) --msgbox \"M\" "
     "--title \"T\"" +
         kOk},
};

// caseName turns each row's label into the test's name, so labels must be unique in the table and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Kdialog, MessageBoxCommand, testing::ValuesIn(kMessageBoxCommands),
                         caseName);

} // namespace mbcases

// The message box's answer: exit statuses and printed answers.
namespace mbcases {

// The last two numbers are the status kdialog exits with and the result the caller must get. The
// same status reads differently by dialog type: 1 is No, hence 2, for yesnocancel, but 0 for
// yesno. A null type behaves as a single button, where status 0 gives 1.
StatusCase const kMessageBoxStatuses[] = {
    {"kdialogYesnocancelYes", "kdialog", "yesnocancel", "", 0, 1},
    {"kdialogYesnocancelNo", "kdialog", "yesnocancel", "", 1, 2},
    {"kdialogYesnocancelCancel", "kdialog", "yesnocancel", "", 2, 0},
    {"kdialogYesnoNo", "kdialog", "yesno", "", 1, 0},
    {"kdialogSingleButton", "kdialog", nullptr, "", 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Kdialog, MessageBoxToolStatus, testing::ValuesIn(kMessageBoxStatuses),
                         statusName);

} // namespace mbcases

// The input box: a password box (NULL default), an empty and a non-empty default.
namespace ibcases {

// The default text chooses the kind of box: null asks for a password, while "" asks for plain text
// with an empty start. A null title leaves --title out, but an empty message is still passed,
// because the text that follows it is read by position. Having xprop is not enough to attach the
// box to the active window: the last row has it and expects the plain command.
CommandCase const kInputBoxCommands[] = {
    {"kdialogPassword", Backend::kdialog, "T", "M", kNull,
     R"(szAnswer=$(kdialog --password "M" "" --title "T")" + kStatus},
    {"kdialogEmpty", Backend::kdialog, "T", "M", "",
     R"(szAnswer=$(kdialog --inputbox "M" "" --title "T")" + kStatus},
    {"kdialogText", Backend::kdialog, nullptr, "M", "D",
     R"(szAnswer=$(kdialog --inputbox "M" "D")" + kStatus},
    {"kdialogAttached", Backend::kdialogAttach, "T", "", "D",
     "szAnswer=$(kdialog $(w=$(xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);case \"$w\" "
     "in 0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)"
     R"( --inputbox "" "D" --title "T")" +
         kStatus},
    {"kdialogGradeOneNeverAttaches", Backend::kdialogWithXprop, "T", "M", "D",
     R"(szAnswer=$(kdialog --inputbox "M" "D" --title "T")" + kStatus},
};

INSTANTIATE_TEST_SUITE_P(Kdialog, InputBoxCommand, testing::ValuesIn(kInputBoxCommands), caseName);

} // namespace ibcases

// The save, open (one and many) and folder dialogs, with and without title, with
// relative, absolute and empty proposed paths and with the filter variants.
namespace fdcases {

// After the backend and the kind come the title, the proposed path, the patterns with their count,
// the description and the command. A path that does not begin with "/" is put after "$PWD"/, so
// "a.txt" becomes "$PWD"/"a.txt" and a null or empty path leaves just "$PWD"/. Null patterns are
// skipped: {null, "*.c"} with count 2 gives "*.c", and two nulls drop the filter together with its
// description. A null or empty description drops the " | " part.
CommandCase const kFileDialogCommands[] = {
    // kdialog: the start path from the working folder, the filter as one argument.
    {"kdialogSaveAbsolute",
     Backend::kdialog,
     Kind::save,
     "T",
     "/tmp/a.txt",
     {"*.txt", "*.md"},
     2,
     "Texts",
     R"(kdialog --getsavefilename "/tmp/a.txt" "*.txt *.md | Texts" --title "T")"},
    {"kdialogSaveRelative",
     Backend::kdialog,
     Kind::save,
     kNull,
     "a.txt",
     {},
     0,
     kNull,
     R"(kdialog --getsavefilename "$PWD"/"a.txt")"},
    {"kdialogSaveEmptyStar",
     Backend::kdialog,
     Kind::save,
     "",
     "",
     {"*"},
     1,
     "",
     R"(kdialog --getsavefilename "$PWD"/ "*")"},
    {"kdialogOpenManyAttached",
     Backend::kdialogAttach,
     Kind::openMany,
     "T",
     "docs/",
     {kNull, "*.c"},
     2,
     kNull,
     "kdialog" + kAttach +
         R"( --getopenfilename "$PWD"/"docs/" "*.c" --multiple --separate-output --title "T")"},
    // A filter that begins with "-" follows the end-of-options marker, last;
    // quotes and "$" in path, patterns and description are written for the
    // double quotes.
    {"kdialogOpenManyDashedFilter",
     Backend::kdialog,
     Kind::openMany,
     "T",
     "/tmp/Bob's \"$x\"/",
     {"-x*.txt", "*.`y`"},
     2,
     "Bob's $HOME",
     R"(kdialog --getopenfilename "/tmp/Bob's \"\$x\"/" --multiple --separate-output --title "T")"
     R"( -- "-x*.txt *.\`y\` | Bob's \$HOME")"},
    {"kdialogSaveDashedFilter",
     Backend::kdialog,
     Kind::save,
     kNull,
     "/tmp/a",
     {"-*"},
     1,
     kNull,
     R"(kdialog --getsavefilename "/tmp/a" -- "-*")"},
    {"kdialogOpenOne",
     Backend::kdialog,
     Kind::open,
     "T",
     kNull,
     {kNull, kNull},
     2,
     "D",
     R"(kdialog --getopenfilename "$PWD"/ --title "T")"},
    {"kdialogFolder",
     Backend::kdialog,
     Kind::folder,
     "T",
     "/srv",
     {},
     0,
     kNull,
     R"(kdialog --getexistingdirectory "/srv" --title "T")"},
    {"kdialogFolderAttachedRelative",
     Backend::kdialogAttach,
     Kind::folder,
     kNull,
     "docs",
     {},
     0,
     kNull,
     "kdialog" + kAttach + R"( --getexistingdirectory "$PWD"/"docs")"},
};

INSTANTIATE_TEST_SUITE_P(Kdialog, FileDialogCommand, testing::ValuesIn(kFileDialogCommands),
                         caseName);

} // namespace fdcases

// The color chooser.
namespace cccases {

// A default given as text wins over the bytes: the first row passes both and expects #f5ca20. With
// null text the default is written from the bytes in two-digit hexadecimal, so kSmall gives
// #010203 and kYellow gives #f5ca20.
CommandCase const kColorChooserCommands[] = {
    {"kdialog", Backend::kdialog, "T", "#f5ca20", kSmall,
     R"(kdialog --getcolor --default '#f5ca20' --title "T")"},
    {"kdialogNoTitleDefaultFromBytes", Backend::kdialog, "", kNull, kYellow,
     "kdialog --getcolor --default '#f5ca20'"},
    {"kdialogAttached", Backend::kdialogAttach, "T", kNull, kSmall,
     "kdialog" + kAttach + R"( --getcolor --default '#010203' --title "T")"},
    {"kdialogGradeOneNeverAttaches", Backend::kdialogWithXprop, "T", kNull, kSmall,
     R"(kdialog --getcolor --default '#010203' --title "T")"},
};

INSTANTIATE_TEST_SUITE_P(Kdialog, ColorChooserCommand, testing::ValuesIn(kColorChooserCommands),
                         caseName);

} // namespace cccases

// The color chooser's answer: the text, the bytes, and NULL with the caller's
// bytes untouched for anything that is no color.
namespace cccases {

// Each row gives what the tool prints, then the text and the bytes the caller must see. The bytes
// are the digit pairs in decimal: f5 is 15*16+5 = 245, ca is 12*16+10 = 202 and 20 is 32. Refused
// answers expect a null text and kBefore, the bytes as they stood before the call. In
// "lastLineEmpty" a good color is followed by an empty line, and it is the last line that counts.
AnswerCase const kColorChooserAnswers[] = {
    // Hexadecimal: the text as printed, its case kept.
    {"kdialogHex", Route::kdialog, "#f5ca20", "#f5ca20", {245, 202, 32}},
    {"kdialogUpperCaseKept", Route::kdialog, "#F5CA20", "#F5CA20", {245, 202, 32}},
    {"kdialogCancelled", Route::kdialog, std::nullopt, nullptr, kBefore},
    {"hexTooShort", Route::kdialog, "#12", nullptr, kBefore},
    {"hexOnlyTheMark", Route::kdialog, "#", nullptr, kBefore},
    {"hexWithoutMark", Route::kdialog, "0f5ca20", nullptr, kBefore},
    {"hexNotDigits", Route::kdialog, "#f5ca2g", nullptr, kBefore},
    {"hexWithMore", Route::kdialog, "#f5ca20 ok", nullptr, kBefore},
    {"hexStrayLine", Route::kdialog, "QStandardPaths: XDG_RUNTIME_DIR not set", nullptr, kBefore},
    {"lastLineEmpty", Route::kdialog, "#010203\n", nullptr, kBefore},
    // An overlong line whose end looks like a color is no color.
    {"longLineEndingInAColor", Route::kdialog, std::string(200, 'x') + "#f5ca20", nullptr, kBefore},
};

INSTANTIATE_TEST_SUITE_P(Kdialog, ColorChooserAnswer, testing::ValuesIn(kColorChooserAnswers),
                         labelOf<AnswerCase>);

} // namespace cccases

// Tools that fail print nothing on standard output: no color.
namespace cccases {

// One fake kills itself with SIGABRT; the other is found as a program but then fails to exec a
// path that does not exist.
FailureCase const kColorChooserFailures[] = {
    {"kdialogAborts", Route::kdialog, "kdialog kill -ABRT $$"},
    {"missingAfterAll", Route::kdialog, "kdialog exec /nonexistent/kdialog"},
};

INSTANTIATE_TEST_SUITE_P(Kdialog, ColorChooserFailure, testing::ValuesIn(kColorChooserFailures),
                         labelOf<FailureCase>);

} // namespace cccases

// The notification popup.
namespace npcases {

// The message goes out with &, < and > escaped as markup, while the title keeps its "A & B". A
// space follows the message, so a null one is sent as " ". A line break stays a real one inside
// the quotes, and "$(" gets a backslash so that the shell does not run it. The icon stands in
// single quotes, which is why "x'y" is left out rather than quoted.
std::vector<CommandCase> const kNotifyPopupCommands = {
    {"kdialogIconNoTitle",
     "kdialog display",
     {nullptr, "M", "warning"},
     "kdialog --icon 'warning' --passivepopup \"M \" 5"},
    {"kdialogTitleNullMessage",
     "kdialog display",
     {"T", nullptr, ""},
     "kdialog --title \"T\" --passivepopup \" \" 5"},
    {"kdialogMarkup",
     "kdialog display",
     {"A & B", "x & <y>\n<b>z</b>", nullptr},
     "kdialog --title \"A & B\" --passivepopup \"x &amp; &lt;y&gt;\n&lt;b&gt;z&lt;/b&gt; \" 5"},
    {"kdialogTwoLines",
     "kdialog display",
     {"T", "a\nb", "info"},
     "kdialog --icon 'info' --title \"T\" --passivepopup \"a\nb \" 5"},
    {"expansionInMessage",
     "kdialog display",
     {"T", "$(reboot)", "info"},
     "kdialog --icon 'info' --title \"T\" --passivepopup \"\\$(reboot) \" 5"},
    {"unsafeIconKdialog",
     "kdialog display",
     {"T", "M", "x'y"},
     "kdialog --title \"T\" --passivepopup \"M \" 5"},
};

INSTANTIATE_TEST_SUITE_P(Kdialog, NotifyPopupCommand, testing::ValuesIn(kNotifyPopupCommands),
                         caseName);

} // namespace npcases

namespace {

using tovriktest::FakeTools;

// The routes that print their answer digit themselves keep the digit rule:
// a kdialog Yes is "1".
TEST(DigitMenus, KeepTheDigitRule) {
    // One fake machine serves both calls and only the scripted status changes between them. Status
    // 0 must come back as 1 and status 1 as 2, the digit the command echoes and not the exit
    // status itself.
    FakeTools tools;
    fakes::kdialogTool(tools, false);
    tools.activate();
    fakes::setDisplay();
    fakes::script(tools, "kdialog", "", 0);
    EXPECT_EQ(fakes::call({"T", "M", "yesnocancel", nullptr, 1}).result, 1);
    fakes::script(tools, "kdialog", "", 1);
    EXPECT_EQ(fakes::call({"T", "M", "yesnocancel", nullptr, 1}).result, 2);
}

} // namespace

// The probes.
namespace probecases {

// Without zenity, kdialog is considered whatever the desktop. Beside zenity it is considered only
// where the desktop is "KDE" or "lxqt", matched with its case, so "kde" gives grade 0.
struct DesktopCase {
    char const* name;
    bool zenity;
    char const* desktop; // nullptr: unset
    int grade;
};

class KdialogDesktop : public Probes, public ::testing::WithParamInterface<DesktopCase> {};

TEST_P(KdialogDesktop, IsConsideredOnlyWhereItBelongs) {
    if (GetParam().zenity) tools.add("zenity", "exit 0");
    // The fake answers "usage" to whatever option it gets, so both option tests succeed and a
    // considered kdialog reaches grade 2. The desktop is then the only thing that can lower the
    // grade.
    logged("kdialog", "echo usage");
    if (GetParam().desktop) setenv("XDG_SESSION_DESKTOP", GetParam().desktop, 1);
    setenv("DISPLAY", ":0", 1);
    // No row expects -1, so a probe that never ran could not pass for grade 0.
    int grade = -1;
    Lines lines = searched([&] { grade = static_cast<int>(kdialogGrade()); });
    EXPECT_EQ(grade, GetParam().grade);
    bool considered = GetParam().grade != 0;
    // A searched line is a program's name and whether it was found. zenity is looked up first in
    // every row; when the desktop rules kdialog out, kdialog is not even searched for.
    Lines expected = {GetParam().zenity ? "zenity 1" : "zenity 0"};
    if (considered) expected.push_back("kdialog 1");
    EXPECT_EQ(lines, expected);
    // The log has one line per run: --attach is tried first, then --passivepopup. A kdialog that
    // is not considered is never started.
    EXPECT_EQ(calls("kdialog"), considered ? "--attach\n--passivepopup\n" : "");
    // The desktop is read once.
    setenv("XDG_SESSION_DESKTOP", considered ? "GNOME" : "KDE", 1);
    EXPECT_EQ(static_cast<int>(kdialogGrade()), GetParam().grade);
    // The log has not grown, so the second call neither started kdialog again nor followed the
    // desktop, which was switched to a value that would speak for the other outcome.
    EXPECT_EQ(calls("kdialog"), considered ? "--attach\n--passivepopup\n" : "");
}

INSTANTIATE_TEST_SUITE_P(Probe, KdialogDesktop,
                         ::testing::Values(DesktopCase{"zenityKDE", true, "KDE", 2},
                                           DesktopCase{"zenityLxqt", true, "lxqt", 2},
                                           DesktopCase{"zenityGnome", true, "GNOME", 0},
                                           DesktopCase{"zenityLowerKde", true, "kde", 0},
                                           DesktopCase{"zenityNoDesktop", true, nullptr, 0},
                                           DesktopCase{"aloneGnome", false, "GNOME", 2},
                                           DesktopCase{"aloneNoDesktop", false, nullptr, 2}),
                         [](auto const& aInfo) { return std::string(aInfo.param.name); });

// popupTested says whether --passivepopup is tried at all. It is false where --attach has already
// failed, as one missing option is enough to settle grade 1.
struct OptionCase {
    char const* name;
    char const* attach; // what "--attach" prints ("" for nothing)
    char const* popup;
    int grade;
    bool popupTested;
};

class KdialogOptions : public Probes, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(KdialogOptions, GradeTwoNeedsBothOptions) {
    // The fake chooses its reply by its first argument. The replies are scripted below under the
    // names "attach" and "popup", so a row can make one option known and the other unknown.
    logged("kdialog", "case \"$1\" in\n"
                      "--attach) " +
                          answer("attach") +
                          ";;\n"
                          "--passivepopup) " +
                          answer("popup") +
                          ";;\n"
                          "esac");
    script("attach", GetParam().attach);
    script("popup", GetParam().popup);
    setenv("DISPLAY", ":0", 1);
    int grade = -1;
    std::string out = verbose([&] { grade = static_cast<int>(kdialogGrade()); });
    EXPECT_EQ(grade, GetParam().grade);
    // When --attach fails the log must end there, without a run for --passivepopup.
    EXPECT_EQ(calls("kdialog"),
              GetParam().popupTested ? "--attach\n--passivepopup\n" : "--attach\n");
    // linesStartingWith cuts the prefix off, so the verbose line "kdialog-attach 2" is compared as
    // "-attach 2". A line appears only for an option that passed: "popupUnknown" prints the attach
    // line but no popup line.
    Lines expected;
    if (GetParam().popupTested) expected.push_back("-attach 2");
    if (GetParam().grade == 2) expected.push_back("-popup 2");
    EXPECT_EQ(linesStartingWith(out, "kdialog"), expected);
}

// An option counts as known when kdialog prints something other than an "Unknown option" message.
// Printing nothing is a failure too, as the two silent rows show. Failing either option leaves
// grade 1, not 0, since kdialog itself is still there to be used.
INSTANTIATE_TEST_SUITE_P(
    Probe, KdialogOptions,
    ::testing::Values(OptionCase{"both", "kdialog: usage\n", "kdialog: usage\n", 2, true},
                      OptionCase{"attachUnknown", "Unknown option 'attach'\n", "usage\n", 1, false},
                      OptionCase{"attachSilent", "", "usage\n", 1, false},
                      OptionCase{"popupUnknown", "usage\n", "Unknown option 'passivepopup'\n", 1,
                                 true},
                      OptionCase{"popupSilent", "usage\n", "", 1, true}),
    [](auto const& aInfo) { return std::string(aInfo.param.name); });

// SSH_TTY marks the remote login. kdialog stays usable at grade 1, and the empty log shows that it
// was not started, although this fake would have passed both option tests.
TEST_F(Probes, KdialogOptionsAreNotTestedInARemoteLogin) {
    logged("kdialog", "echo usage");
    setenv("DISPLAY", ":0", 1);
    setenv("SSH_TTY", "/dev/pts/3", 1);
    EXPECT_EQ(static_cast<int>(kdialogGrade()), 1);
    EXPECT_EQ(calls("kdialog"), "");
}

} // namespace probecases
