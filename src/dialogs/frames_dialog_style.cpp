#include "dialogs/frames_dialog_style.h"

#include "probe/session.h"

bool inNewWindow(DialogStyle aTool) {
    return (aTool == DialogStyle::cursesDialog || aTool == DialogStyle::whiptail) &&
           !isTerminalRunning();
}

void appendDialogStylePrefix(std::string& aCommand, DialogStyle aTool) {
    switch (aTool) {
    case DialogStyle::gdialog:
        aCommand += "(gdialog ";
        return;
    case DialogStyle::xdialog:
        aCommand += "(Xdialog ";
        return;
    case DialogStyle::cursesDialog:
        if (!inNewWindow(aTool)) {
            aCommand += "(dialog ";
            return;
        }
        aCommand += terminalLauncher();
        aCommand += "'(";
        aCommand += cursesDialogUsable();
        aCommand += " ";
        return;
    case DialogStyle::whiptail:
        if (!inNewWindow(aTool)) {
            aCommand += "(whiptail ";
            return;
        }
        aCommand += terminalLauncher();
        aCommand += "'(whiptail ";
        return;
    }
}
