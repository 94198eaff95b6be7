#include "dialogs/frames.h"

#include "boundary/settings.h"
#include "common/files.h"
#include "common/markup.h"
#include "common/text.h"
#include "probe/runner.h"
#include "probe/session.h"
#include "probe/tools.h"

#include <cstdio>
#include <cstring>

bool isText(char const* aText, char const* aWord) {
    return aText && !std::strcmp(aText, aWord);
}

bool isQuery(char const* aTitle) {
    return isText(aTitle, "tovrik_query");
}

void appendText(std::string& aCommand, char const* aText) {
    if (!isEmpty(aText)) aCommand += aText;
}

void appendWrapped(std::string& aCommand, char const* aOpen, char const* aText,
                   char const* aClose) {
    if (isEmpty(aText)) return;
    aCommand += aOpen;
    aCommand += aText;
    aCommand += aClose;
}

bool runDialogCommand(std::string const& aCommand, char* aAnswer, int aSize, ScratchUse aScratch) {
    if (tovrik_verbose) std::printf("lDialogString: %s\n", aCommand.c_str());
    if (aCommand.size() >= kMaxCommandBytes) return false;
    if (aScratch != ScratchUse::none && !prepareScratchFile(gScratchFile)) return false;
    if (aScratch == ScratchUse::answerAndCopy && !prepareScratchFile(gScratchFile0)) return false;
    if (!readLastLine(aCommand.c_str(), aAnswer, aSize)) return false;
    cutTrailingNewline(aAnswer);
    return true;
}

void askAppleScriptProbes() {
    macosAfter10_8();
}

void askKdialogProbes() {
    if (kdialogUsable() == 2) xpropUsable();
}

void askZenityProbes() {
    zenityVersionClass();
    if (!envSet("SSH_TTY")) xpropUsable();
}

void appendAppleScriptStart(std::string& aCommand) {
    aCommand += "osascript ";
    if (!macosAfter10_8()) aCommand += " -e 'tell application \"System Events\"' -e 'Activate'";
}

void appendAppleScriptEnd(std::string& aCommand) {
    if (!macosAfter10_8()) aCommand += " -e 'end tell'";
}

namespace {
char const kAttach[] = " --attach=$(xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2)";
}

void appendKdialogAttach(std::string& aCommand) {
    if (kdialogUsable() == 2 && xpropUsable()) aCommand += kAttach;
}

ZenityFamily chooseZenityFamily() {
    if (zenityUsable()) return ZenityFamily::zenity;
    if (matedialogUsable()) return ZenityFamily::matedialog;
    if (shellementaryUsable()) return ZenityFamily::shellementary;
    if (qarmaUsable()) return ZenityFamily::qarma;
    return ZenityFamily::none;
}

char const* zenityFamilyName(ZenityFamily aTool) {
    switch (aTool) {
    case ZenityFamily::zenity:
        return "zenity";
    case ZenityFamily::matedialog:
        return "matedialog";
    case ZenityFamily::shellementary:
        return "shellementary";
    case ZenityFamily::qarma:
        return "qarma";
    case ZenityFamily::none:
        break;
    }
    return "";
}

void appendZenityProgram(std::string& aCommand, ZenityFamily aTool) {
    switch (aTool) {
    case ZenityFamily::zenity:
        aCommand += "szAnswer=$(zenity";
        if (zenityVersionClass() > 3 && !envSet("SSH_TTY") && xpropUsable())
            aCommand +=
                " --attach=$(sleep .01;xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2)";
        break;
    case ZenityFamily::matedialog:
        aCommand += "szAnswer=$(matedialog";
        break;
    case ZenityFamily::shellementary:
        aCommand += "szAnswer=$(shellementary";
        break;
    case ZenityFamily::qarma:
        aCommand += "szAnswer=$(qarma";
        if (!envSet("SSH_TTY") && xpropUsable()) aCommand += kAttach;
        break;
    case ZenityFamily::none:
        break;
    }
}

void appendYadTexts(std::string& aCommand, char const* aTitle, char const* aMessage) {
    appendWrapped(aCommand, " --title=\"", aTitle, "\"");
    if (isEmpty(aMessage)) return;
    aCommand += " --text=\"";
    appendMarkupText(aCommand, aMessage);
    aCommand += "\"";
}

void appendPython2Start(std::string& aCommand, char const* aModule) {
    aCommand += "export PYTHONIOENCODING=utf-8;";
    aCommand += gPython2Name;
    if (!isTerminalRunning() && runningOnDarwin()) aCommand += " -i";
    aCommand += " -S -c \"import Tkinter,";
    aCommand += aModule;
    aCommand += ";root=Tkinter.Tk();root.withdraw();";
    if (runningOnDarwin())
        aCommand += "import os;os.system('''/usr/bin/osascript -e 'tell app \\\"Finder\\\" to set "
                    "frontmost of process \\\"Python\\\" to true' ''');";
}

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
