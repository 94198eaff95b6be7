#include "tools/yad.h"

#include "environment/environment.h"
#include "settings/settings.h"
#include "shell/command_text.h"
#include "shell/markup.h"
#include "tools/gtk_options.h"

namespace {

// The title and message options, each left out when absent; the message is
// markup to yad.
void appendYadTexts(std::string& aCommand, char const* aTitle, char const* aMessage) {
    appendWrapped(aCommand, " --title=\"", aTitle, "\"");
    if (isEmpty(aMessage)) return;
    aCommand += " --text=\"";
    appendUnescapedText(aCommand, aMessage);
    aCommand += "\"";
}

} // namespace

int yadUsable() {
    static int cache = -1;
    return graphicToolUsable(cache, "yad");
}

void appendYadBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                  char const* aDialogType, char const* aIconType, int aDefaultButton) {
    // yad focuses its first button and has no option for another: a default
    // other than OK or Yes comes first, the others keep their order.
    aCommand += kAnswerOpen;
    aCommand += "yad --";
    if (isText(aDialogType, "okcancel"))
        aCommand += aDefaultButton == 0 ? "button=Cancel:100 --button=Ok:101"
                                        : "button=Ok:101 --button=Cancel:100";
    else if (isText(aDialogType, "yesno"))
        aCommand += aDefaultButton == 0 ? "button=No:100 --button=Yes:101"
                                        : "button=Yes:101 --button=No:100";
    else if (isText(aDialogType, "yesnocancel") && aDefaultButton == 2)
        aCommand += "button=No:102 --button=Yes:101 --button=Cancel:100";
    else if (isText(aDialogType, "yesnocancel") && aDefaultButton == 0)
        aCommand += "button=Cancel:100 --button=Yes:101 --button=No:102";
    else if (isText(aDialogType, "yesnocancel"))
        aCommand += "button=Yes:101 --button=No:102 --button=Cancel:100";
    else
        // "ok", and any other type: yad has no kind word for a box of its
        // own, and without buttons it would show its Cancel and OK, which
        // both end with 0.
        aCommand += "button=Ok:101";
    appendYadTexts(aCommand, aTitle, aMessage);
    aCommand += " --image=dialog-";
    appendThemeIcon(aCommand, aIconType);
    if (tovrik_silent) aCommand += " 2>/dev/null ";
    // yad exits with the number of the pressed button, with 1 when it cannot
    // open the display and 252 when its window is closed, so no button may be
    // a status yad gives on its own.
    aCommand += kAnswerClose;
    aCommand += ";case $? in 101) echo 1;; 102) echo 2;; *) echo 0;; esac";
}

void appendInputYad(std::string& aCommand, char const* aTitle, char const* aMessage,
                    char const* aDefault) {
    aCommand += kAnswerOpen;
    aCommand += "yad --entry";
    appendYadTexts(aCommand, aTitle, aMessage);
    if (!isEmpty(aDefault)) {
        aCommand += " --entry-text=\"";
        appendText(aCommand, aDefault);
        aCommand += "\"";
    } else {
        aCommand += " --hide-text";
    }
    if (tovrik_silent) aCommand += " 2>/dev/null ";
    aCommand += kAnswerClose;
    aCommand += kInputStatusSuffix;
}

void appendYadFileCommand(std::string& aCommand, char const* aOptions, char const* aTitle,
                          char const* aDefaultPath, FileFilter const& aFilter) {
    aCommand += "yad --file";
    aCommand += aOptions;
    appendWrapped(aCommand, " --title=\"", aTitle, "\"");
    appendFilenameOption(aCommand, aDefaultPath);
    appendGtkFileFilter(aCommand, aFilter);
    if (tovrik_silent) aCommand += " 2>/dev/null ";
}

void appendColorYad(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault) {
    aCommand += "yad --color";
    aCommand += " --init-color=";
    aCommand += aDefault.text;
    appendWrapped(aCommand, " --title=\"", aTitle, "\"");
    if (tovrik_silent) aCommand += " 2>/dev/null ";
}

// yad's notification is an icon in the tray that stays until it is clicked;
// its own timeout takes it away again, after as long as kdialog's popup
// shows, so that the call returns.  The text is its tooltip, read as markup.
void appendYadNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                   char const* aIconType) {
    aCommand += "yad --notification --timeout=5";
    appendWrapped(aCommand, " --image=\"", aIconType, "\"");
    aCommand += " --text=\"";
    if (!isEmpty(aTitle)) {
        appendMarkupText(aCommand, aTitle);
        aCommand += "\n";
    }
    if (!isEmpty(aMessage)) appendMarkupText(aCommand, aMessage);
    aCommand += " \"";
}
