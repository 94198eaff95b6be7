// The message box commands of the desktop dialog tools.
#include "dialogs/message_box.h"

#include "boundary/settings.h"
#include "common/markup.h"
#include "probe/tools.h"

namespace {

// The "dialog-..." icon name of the freedesktop theme.
void appendThemeIcon(std::string& aCommand, char const* aIconType) {
    // The three accepted words double as the tail of the icon name, so "error" after the caller's
    // "dialog-" gives "dialog-error". Any other type becomes "information", which means the
    // caller's text is copied only when it is one of these words.
    if (isText(aIconType, "question") || isText(aIconType, "error") || isText(aIconType, "warning"))
        aCommand += aIconType;
    else
        aCommand += "information";
}

bool alarming(char const* aIconType) {
    return isText(aIconType, "warning") || isText(aIconType, "error");
}

} // namespace

// The answer comes from the probes alone. With a usable zenity its version class decides: class 3
// or higher gives true, class 2 or lower gives false even if shellementary or qarma is present as
// well. Those two count only when zenity is not usable.
bool zenityFamilyShowsIcon() {
    return zenityVersionClass() > 2 ||
           (!zenityUsable() && (shellementaryUsable() || qarmaUsable()));
}

// Each script line is its own -e argument in single quotes, with the texts in AppleScript double
// quotes inside them. The button names tie the two halves together: the ending compares vButton
// with "Yes", "OK" and "No", so a label renamed in a button list must be renamed there too.
void appendAppleScriptBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                          char const* aDialogType, char const* aIconType, int aDefaultButton) {
    appendAppleScriptStart(aCommand);
    aCommand += " -e 'try' -e 'set {vButton} to {button returned} of ( display dialog \"";
    appendText(aCommand, aMessage);
    aCommand += "\" ";
    appendWrapped(aCommand, "with title \"", aTitle, "\" ");
    aCommand += "with icon ";
    if (isText(aIconType, "error"))
        aCommand += "stop ";
    else if (isText(aIconType, "warning"))
        aCommand += "caution ";
    else
        aCommand += "note ";

    if (isText(aDialogType, "okcancel")) {
        // The dialog's own OK and Cancel buttons.
        if (aDefaultButton == 0) aCommand += "default button \"Cancel\" ";
    } else if (isText(aDialogType, "yesno")) {
        aCommand += "buttons {\"No\", \"Yes\"} ";
        aCommand += aDefaultButton ? "default button \"Yes\" " : "default button \"No\" ";
        // As the cancel button, No raises the error and gives 0. As an ordinary button it would
        // reach the ending's "No" branch and give 2, the answer meant for three buttons.
        aCommand += "cancel button \"No\"";
    } else if (isText(aDialogType, "yesnocancel")) {
        aCommand += "buttons {\"No\", \"Yes\", \"Cancel\"} ";
        // The defaults are numbered like the answers: 1 Yes, 2 No, 0 Cancel. Another number adds
        // no default button clause.
        if (aDefaultButton == 1)
            aCommand += "default button \"Yes\" ";
        else if (aDefaultButton == 2)
            aCommand += "default button \"No\" ";
        else if (aDefaultButton == 0)
            aCommand += "default button \"Cancel\" ";
        // Here Cancel raises the error and gives 0, while No is an ordinary button and gives 2.
        aCommand += "cancel button \"Cancel\"";
    } else {
        aCommand += "buttons {\"OK\"} ";
        aCommand += "default button \"OK\" ";
    }
    // The cancel button raises error -128, which becomes 0.
    aCommand += ")' -e 'if vButton is \"Yes\" then' -e 'return 1' -e 'else if vButton is \"OK\" "
                "then' -e 'return 1' -e 'else if vButton is \"No\" then' -e 'return 2' -e 'else' "
                "-e 'return 0' -e 'end if' -e 'on error number -128' -e '0' -e 'end try'";
    appendAppleScriptEnd(aCommand);
}

// kdialog reports the pressed button through its exit status, so the shell code appended last has
// to follow directly and turn that status into the printed answer.
void appendKdialogBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                      char const* aDialogType, char const* aIconType) {
    aCommand += "kdialog";
    appendKdialogAttach(aCommand);
    aCommand += " --";
    // An "okcancel" box is the yes/no box with its two labels replaced further down.
    if (isText(aDialogType, "okcancel") || isText(aDialogType, "yesno")) {
        // The pieces join into one option name: "--", "warning" and "yesno" make --warningyesno,
        // so no space may come between them.
        if (alarming(aIconType)) aCommand += "warning";
        aCommand += "yesno";
    } else if (isText(aDialogType, "yesnocancel")) {
        if (alarming(aIconType)) aCommand += "warning";
        aCommand += "yesnocancel";
    } else if (isText(aIconType, "error")) {
        aCommand += "error";
    } else if (isText(aIconType, "warning")) {
        // The "sorry" box is kdialog's one-button warning.
        aCommand += "sorry";
    } else {
        aCommand += "msgbox";
    }
    aCommand += " \"";
    // Appending a null pointer to a std::string is undefined, hence the test; a null message
    // leaves an empty pair of quotes.
    if (aMessage) aCommand += aMessage;
    aCommand += "\"";
    if (isText(aDialogType, "okcancel")) aCommand += " --yes-label Ok --no-label Cancel";
    appendWrapped(aCommand, " --title \"", aTitle, "\"");
    // kdialog exits with 0 for Yes, 1 for No and 2 for Cancel. The status is saved in x because
    // the first test overwrites $?, and No's 1 is printed as 2. With two buttons, every status but
    // 0 prints 0.
    if (isText(aDialogType, "yesnocancel"))
        aCommand +=
            "; x=$? ;if [ $x = 0 ] ;then echo 1;elif [ $x = 1 ] ;then echo 2;else echo 0;fi";
    else
        aCommand += ";if [ $? = 0 ];then echo 1;else echo 0;fi";
}

// The ending closes a "$(" and reads szAnswer, so appendZenityProgram has to leave the command
// inside that assignment.
void appendZenityBox(std::string& aCommand, ZenityFamily aTool, char const* aTitle,
                     char const* aMessage, char const* aDialogType, char const* aIconType) {
    // Three answers are shown as a list with the rows Yes and No, and the list's own Cancel button
    // serves as the third.
    bool const threeButtons = isText(aDialogType, "yesnocancel");
    appendZenityProgram(aCommand, aTool);
    aCommand += " --";
    if (isText(aDialogType, "okcancel"))
        aCommand += "question --ok-label=Ok --cancel-label=Cancel";
    else if (isText(aDialogType, "yesno"))
        aCommand += "question";
    else if (threeButtons)
        aCommand += "list --column \"\" --hide-header \"Yes\" \"No\"";
    else if (isText(aIconType, "error"))
        aCommand += "error";
    else if (isText(aIconType, "warning"))
        aCommand += "warning";
    else
        aCommand += "info";
    aCommand += " --title=\"";
    appendText(aCommand, aTitle);
    aCommand += "\"";
    // This option belongs to the message boxes, not to the list.
    if (!threeButtons) aCommand += " --no-wrap";
    aCommand += " --text=\"";
    // zenity reads --text as markup, so the message is written differently from the title.
    appendMarkupText(aCommand, aMessage);
    aCommand += "\"";
    if (zenityFamilyShowsIcon()) {
        aCommand += " --icon-name=dialog-";
        appendThemeIcon(aCommand, aIconType);
    }
    // The redirection must come before the ")" of the ending, so that it applies to the program
    // inside the substitution.
    if (tovrik_silent) aCommand += " 2>/dev/null ";
    // A program that failed or was killed has shown no list: only status 0
    // carries a choice, and only a chosen row is one (OK with no row chosen
    // prints nothing and exits 0).
    if (threeButtons)
        aCommand += ");if [ $? != 0 ];then echo 0;elif [ \"$szAnswer\" = \"No\" ];then echo 2;elif "
                    "[ \"$szAnswer\" = \"Yes\" ];then echo 1;else echo 0;fi";
    else
        aCommand += ");if [ $? = 0 ];then echo 1;else echo 0;fi";
}

// The button numbers are exit statuses that the closing case translates: 101 prints 1, 102 prints
// 2, and 100 falls to the catch-all and prints 0.
void appendYadBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                  char const* aDialogType, char const* aIconType) {
    // The "--" is shared: each branch continues it with an option name, so a branch must not begin
    // with a space or dashes.
    aCommand += "szAnswer=$(yad --";
    if (isText(aDialogType, "ok"))
        aCommand += "button=Ok:101";
    else if (isText(aDialogType, "okcancel"))
        aCommand += "button=Ok:101 --button=Cancel:100";
    else if (isText(aDialogType, "yesno"))
        aCommand += "button=Yes:101 --button=No:100";
    else if (isText(aDialogType, "yesnocancel"))
        aCommand += "button=Yes:101 --button=No:102 --button=Cancel:100";
    else if (isText(aIconType, "error"))
        aCommand += "error";
    else if (isText(aIconType, "warning"))
        aCommand += "warning";
    else
        aCommand += "info";
    appendYadTexts(aCommand, aTitle, aMessage);
    aCommand += " --image=dialog-";
    appendThemeIcon(aCommand, aIconType);
    if (tovrik_silent) aCommand += " 2>/dev/null ";
    // yad exits with the number of the pressed button, with 1 when it cannot
    // open the display and 252 when its window is closed, so no button may be
    // a status yad gives on its own.
    aCommand += ");case $? in 101) echo 1;; 102) echo 2;; *) echo 0;; esac";
}

// Buttons are given as label:status pairs, and the case at the end maps the statuses to answers.
// aProgram goes in as it is and must be the start of a shell command.
void appendXMessageBox(std::string& aCommand, char const* aProgram, char const* aTitle,
                       char const* aMessage, char const* aDialogType, int aDefaultButton) {
    aCommand += aProgram;
    if (isText(aDialogType, "okcancel")) {
        aCommand += " -buttons Ok:101,Cancel:100";
        // The default uses the answer's numbers, 0 for Cancel and 1 for Ok; another value adds no
        // -default.
        if (aDefaultButton == 0)
            aCommand += " -default Cancel";
        else if (aDefaultButton == 1)
            aCommand += " -default Ok";
    } else if (isText(aDialogType, "yesno")) {
        aCommand += " -buttons Yes:101,No:100";
        if (aDefaultButton == 0)
            aCommand += " -default No";
        else if (aDefaultButton == 1)
            aCommand += " -default Yes";
    } else if (isText(aDialogType, "yesnocancel")) {
        aCommand += " -buttons Yes:101,No:102,Cancel:100";
        if (aDefaultButton == 1)
            aCommand += " -default Yes";
        else if (aDefaultButton == 2)
            aCommand += " -default No";
        else if (aDefaultButton == 0)
            aCommand += " -default Cancel";
    } else {
        aCommand += " -buttons Ok:101";
        aCommand += " -default Ok";
    }
    aCommand += " -center \"";
    appendText(aCommand, aMessage);
    aCommand += "\"";
    appendWrapped(aCommand, " -title  \"", aTitle, "\"");
    // The tool exits with the number of the pressed button, and with 1 when
    // its window is closed or it cannot start, so no button may be 1.
    aCommand += " ; case $? in 101) echo 1;; 102) echo 2;; *) echo 0;; esac";
}
