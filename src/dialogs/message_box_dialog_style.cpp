// The message box through the programs that share the options of the curses
// "dialog": gdialog and Xdialog in their own window, dialog and whiptail in
// the calling terminal or in a new terminal window.
#include "dialogs/message_box.h"

namespace {

// The menu's choice goes to the error stream, hence the scratch file.
char const kMenuInTerminal[] =
    "0 60 0 Yes \"\" No \"\" >/dev/tty ) 2>/tmp/tovrik.txt;\t\t\t\tif [ $? = 0 ];then "
    "tovrikBool=1;else tovrikBool=0;fi;\t\t\t\ttovrikRes=$(cat /tmp/tovrik.txt);echo "
    "$tovrikBool$tovrikRes";

void appendEnding(std::string& aCommand, DialogStyle aTool, bool aMenu) {
    bool const graphic = aTool == DialogStyle::gdialog || aTool == DialogStyle::xdialog;
    if (graphic) {
        if (aMenu)
            aCommand += "0 60 0 Yes \"\" No \"\") 2>/tmp/tovrik.txt;if [ $? = 0 ];then "
                        "tovrikBool=1;else tovrikBool=0;fi;tovrikRes=$(cat "
                        "/tmp/tovrik.txt);echo $tovrikBool$tovrikRes";
        else
            aCommand += "10 60 ) 2>&1;if [ $? = 0 ];then echo 1;else echo 0;fi";
        return;
    }
    if (!inNewWindow(aTool)) {
        if (aMenu) {
            aCommand += kMenuInTerminal;
            aCommand += "; clear >/dev/tty";
        } else {
            aCommand += "10 60 >/dev/tty) 2>&1;if [ $? = 0 ];";
            aCommand += "then echo 1;else echo 0;fi;clear >/dev/tty";
        }
        return;
    }
    // The window closes before the outer shell reads the answer, so the
    // answer waits in a scratch file.
    if (aMenu) {
        aCommand += kMenuInTerminal;
        aCommand += " >/tmp/tovrik0.txt';cat /tmp/tovrik0.txt";
    } else {
        aCommand += "10 60 >/dev/tty) 2>&1;if [ $? = 0 ];";
        aCommand += "then\n\techo 1\nelse\n\techo 0\nfi >/tmp/tovrik.txt';cat /tmp/tovrik.txt;rm "
                    "/tmp/tovrik.txt";
    }
}

} // namespace

void appendDialogStyleBox(std::string& aCommand, DialogStyle aTool, char const* aTitle,
                          char const* aMessage, char const* aDialogType, int aDefaultButton) {
    bool const question = isText(aDialogType, "okcancel") || isText(aDialogType, "yesno") ||
                          isText(aDialogType, "yesnocancel");
    bool const curses = aTool == DialogStyle::cursesDialog || aTool == DialogStyle::whiptail;
    appendDialogStylePrefix(aCommand, aTool);
    appendDialogStyleTitle(aCommand, aTool, aTitle, aMessage);
    if (curses && question) {
        aCommand += "--backtitle \"";
        aCommand += "tab: move focus";
        aCommand += "\" ";
    }
    if (question && aDefaultButton == 0) aCommand += "--defaultno ";
    if (isText(aDialogType, "okcancel"))
        aCommand += "--yes-label \"Ok\" --no-label \"Cancel\" --yesno ";
    else if (isText(aDialogType, "yesno"))
        aCommand += "--yesno ";
    else if (isText(aDialogType, "yesnocancel"))
        aCommand += "--menu ";
    else
        aCommand += "--msgbox ";
    appendDialogStyleMessage(aCommand, aTool, aMessage);
    aCommand += " ";
    appendEnding(aCommand, aTool, isText(aDialogType, "yesnocancel"));
}
