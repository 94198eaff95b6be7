#include "tools/zenity.h"

#include "environment/environment.h"
#include "settings/settings.h"
#include "shell/command_text.h"
#include "shell/markup.h"
#include "shell/presence.h"
#include "shell/runner.h"
#include "tools/attach.h"
#include "tools/gtk_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int gZenityPresent = -1;

} // namespace

int zenityPresence() {
    if (gZenityPresent < 0) gZenityPresent = detectPresence("zenity");
    return gZenityPresent;
}

bool zenityPresent() {
    return zenityPresence() > 0;
}

int zenityUsable() {
    return zenityPresent() ? graphicMode() : 0;
}

int matedialogUsable() {
    static int cache = -1;
    return graphicToolUsable(cache, "matedialog");
}

int shellementaryUsable() {
    return 0;
}

int qarmaUsable() {
    static int cache = -1;
    return graphicToolUsable(cache, "qarma");
}

namespace {

// "MAJOR.MINOR...": each later major has all that 3.x has.
int classOfVersion(char const* aLine) {
    long const major = std::strtol(aLine, nullptr, 10);
    char const* dot = std::strchr(aLine, '.');
    long const minor = dot ? std::strtol(dot + 1, nullptr, 10) : 0;
    if (major > 3 || (major == 3 && minor >= 99)) return static_cast<int>(ZenityClass::v3_99);
    if (major == 3) {
        if (minor > 17) return static_cast<int>(ZenityClass::v3_18);
        if (minor > 9) return static_cast<int>(ZenityClass::v3_10);
        return static_cast<int>(ZenityClass::v3);
    }
    if (major == 2 && minor > 31) return static_cast<int>(ZenityClass::v2_32);
    return 0;
}

} // namespace

ZenityClass zenityVersionClass() {
    static int cache = -1;
    // zenity cannot say its version without a display; a class found before
    // there was one would stay "unknown" after one appears.
    if (cache < 0 && graphicMode() && zenityPresence() >= 0) {
        char line[1024];
        ProbeRun const run = zenityPresent() ? askTool("zenity", "zenity --version", line,
                                                       sizeof line, Keep::printed)
                                             : ProbeRun::silent;
        if (run != ProbeRun::notRun) cache = 0;
        if (run == ProbeRun::printed) {
            cache = classOfVersion(line);
            if (tovrik_verbose) std::printf("zenity type %d\n", cache);
        }
    }
    return graphicMode() && cache > 0 ? static_cast<ZenityClass>(cache) : ZenityClass::unknown;
}

ZenityFamily chooseZenityFamily() {
    if (zenityUsable()) return ZenityFamily::zenity;
    if (matedialogUsable()) return ZenityFamily::matedialog;
    if (shellementaryUsable()) return ZenityFamily::shellementary;
    if (qarmaUsable()) return ZenityFamily::qarma;
    return ZenityFamily::none;
}

ZenityFamily colorZenityFamily() {
    if (zenityVersionClass() != ZenityClass::unknown) return ZenityFamily::zenity;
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

void askZenityProbes(Dialog aDialog) {
    // The notification asks nothing but the version class, which chose it.
    if (aDialog == Dialog::notifyPopup) return;
    zenityVersionClass();
    if (!envSet("SSH_TTY")) xpropUsable();
    if (aDialog == Dialog::messageBox) zenityFamilyShowsIcon();
}

void appendZenityName(std::string& aCommand, ZenityFamily aTool) {
    aCommand += zenityFamilyName(aTool);
    switch (aTool) {
    case ZenityFamily::zenity:
        if (zenityVersionClass() >= ZenityClass::v3_10 && !envSet("SSH_TTY") && xpropUsable())
            appendActiveWindowAttach(aCommand, true);
        break;
    case ZenityFamily::qarma:
        if (!envSet("SSH_TTY") && xpropUsable()) appendActiveWindowAttach(aCommand);
        break;
    case ZenityFamily::matedialog:
    case ZenityFamily::shellementary:
    case ZenityFamily::none:
        break;
    }
}

namespace {

bool zenity4(ZenityFamily aTool) {
    return aTool == ZenityFamily::zenity && zenityVersionClass() >= ZenityClass::v3_99;
}

// kAnswerOpen and the program: the commands whose answer the shell reads
// from the program's exit status.
void appendZenityProgram(std::string& aCommand, ZenityFamily aTool) {
    aCommand += kAnswerOpen;
    appendZenityName(aCommand, aTool);
}

} // namespace

bool zenityFamilyShowsIcon() {
    return zenityVersionClass() >= ZenityClass::v3 ||
           (!zenityUsable() && (shellementaryUsable() || qarmaUsable()));
}

bool zenityFocusesOnRequest(ZenityFamily aTool) {
    return aTool == ZenityFamily::zenity && zenityVersionClass() >= ZenityClass::v3_18;
}

namespace {

// The three buttons as a question with a button of its own beside OK and
// Cancel.  Return presses OK, or Cancel with "--default-cancel"; Escape and
// the window's close are Cancel, and the own button prints its label with
// status 1.  So the focused answer is OK's or Cancel's: No, when it is
// the default, takes OK's place and Yes becomes the own button.
void appendZenityThreeButtons(std::string& aCommand, int aDefaultButton) {
    if (aDefaultButton == 2)
        aCommand += "question --ok-label=No --cancel-label=Cancel --extra-button=Yes";
    else
        aCommand += "question --ok-label=Yes --cancel-label=Cancel --extra-button=No";
    if (aDefaultButton == 0) aCommand += " --default-cancel";
}

} // namespace

void appendZenityBox(std::string& aCommand, ZenityFamily aTool, char const* aTitle,
                     char const* aMessage, char const* aDialogType, char const* aIconType,
                     int aDefaultButton) {
    bool const focus = zenityFocusesOnRequest(aTool);
    bool const threeButtons = isText(aDialogType, "yesnocancel");
    // Older programs have no third button: a list of two rows, with none
    // chosen, and its own OK and Cancel.
    bool const list = threeButtons && !focus;
    appendZenityProgram(aCommand, aTool);
    aCommand += " --";
    if (isText(aDialogType, "okcancel"))
        aCommand += "question --ok-label=Ok --cancel-label=Cancel";
    else if (isText(aDialogType, "yesno"))
        aCommand += "question";
    else if (list)
        aCommand += "list --column \"\" --hide-header \"Yes\" \"No\"";
    else if (threeButtons)
        appendZenityThreeButtons(aCommand, aDefaultButton);
    else
        appendIconBoxKind(aCommand, aIconType);
    // The question's Yes or Ok has the focus unless Cancel is asked for.
    if (focus && !threeButtons && aDefaultButton == 0 &&
        (isText(aDialogType, "okcancel") || isText(aDialogType, "yesno")))
        aCommand += " --default-cancel";
    aCommand += " --title=\"";
    appendText(aCommand, aTitle);
    aCommand += "\"";
    if (!list) aCommand += " --no-wrap";
    aCommand += " --text=\"";
    appendUnescapedText(aCommand, aMessage);
    aCommand += "\"";
    if (zenityFamilyShowsIcon()) {
        // zenity 4 deprecates --icon-name, to be removed: unknown, it would
        // make zenity exit 255 without a window.
        aCommand += zenity4(aTool) ? " --icon=dialog-" : " --icon-name=dialog-";
        appendThemeIcon(aCommand, aIconType);
    }
    if (tovrik_silent) aCommand += " 2>/dev/null ";
    // A program that failed or was killed has shown no list: only status 0
    // carries a choice, and only a chosen row is one (OK with no row chosen
    // prints nothing and exits 0).
    aCommand += kAnswerClose;
    if (list)
        aCommand += ";if [ $? != 0 ];then echo 0;elif [ \"$szAnswer\" = \"No\" ];then echo 2;elif "
                    "[ \"$szAnswer\" = \"Yes\" ];then echo 1;else echo 0;fi";
    // The own button is the one that exits 1 with its label printed.
    else if (threeButtons && aDefaultButton == 2)
        aCommand += ";x=$?;if [ $x = 0 ];then echo 2;elif [ $x = 1 ] && [ \"$szAnswer\" = "
                    "\"Yes\" ];then echo 1;else echo 0;fi";
    else if (threeButtons)
        aCommand += ";x=$?;if [ $x = 0 ];then echo 1;elif [ $x = 1 ] && [ \"$szAnswer\" = "
                    "\"No\" ];then echo 2;else echo 0;fi";
    else
        aCommand += ";if [ $? = 0 ];then echo 1;else echo 0;fi";
}

void appendInputZenity(std::string& aCommand, ZenityFamily aTool, char const* aTitle,
                       char const* aMessage, char const* aDefault) {
    appendZenityProgram(aCommand, aTool);
    aCommand += " --entry";
    aCommand += " --title=\"";
    appendText(aCommand, aTitle);
    aCommand += "\"";
    // Unlike its message boxes, zenity's entry shows its prompt as plain text.
    aCommand += " --text=\"";
    appendUnescapedText(aCommand, aMessage, false);
    aCommand += "\"";
    if (!aDefault) {
        aCommand += " --hide-text";
    } else {
        aCommand += " --entry-text=\"";
        appendText(aCommand, aDefault);
        aCommand += "\"";
    }
    if (tovrik_silent) aCommand += " 2>/dev/null ";
    aCommand += kAnswerClose;
    aCommand += kInputStatusSuffix;
}

namespace {

void appendChooser(std::string& aCommand, ZenityFamily aTool, char const* aOptions,
                   char const* aTitle, char const* aDefaultPath, FileFilter const& aFilter,
                   bool aStartHere) {
    // GTK4 hands its chooser to a running portal with the proposed name
    // alone, and the answer then lies in the portal's folder, not the one
    // proposed.
    if (zenity4(aTool)) aCommand += "GDK_DEBUG=no-portals ";
    appendZenityName(aCommand, aTool);
    aCommand += aOptions;
    aCommand += " --title=\"";
    appendText(aCommand, aTitle);
    aCommand += "\"";
    if (aStartHere)
        aCommand += " --filename=\"$PWD/\"";
    else
        appendFilenameOption(aCommand, aDefaultPath);
    appendGtkFileFilter(aCommand, aFilter);
    if (tovrik_silent) aCommand += " 2>/dev/null ";
}

} // namespace

void appendZenityFileCommand(std::string& aCommand, ZenityFamily aTool, char const* aOptions,
                             char const* aTitle, char const* aDefaultPath,
                             FileFilter const& aFilter) {
    appendChooser(aCommand, aTool, aOptions, aTitle, aDefaultPath, aFilter, false);
}

void appendZenityFolderCommand(std::string& aCommand, ZenityFamily aTool, char const* aTitle,
                               char const* aDefaultPath) {
    appendChooser(aCommand, aTool, " --file-selection --directory", aTitle, aDefaultPath, {},
                  isEmpty(aDefaultPath) && zenity4(aTool));
}

void appendColorZenity(std::string& aCommand, ZenityFamily aTool, char const* aTitle,
                       ColorDefault const& aDefault) {
    appendZenityName(aCommand, aTool);
    aCommand += " --color-selection --show-palette";
    aCommand += " --color=";
    aCommand += aDefault.text;
    aCommand += " --title=\"";
    appendText(aCommand, aTitle);
    aCommand += "\"";
    if (tovrik_silent) aCommand += " 2>/dev/null ";
}

// zenity's first line becomes the notification's summary, plain text to the
// notification service; the rest its body, which the service reads as
// markup.
void appendZenityNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                      char const* aIconType) {
    aCommand += "zenity --notification";
    // zenity 4 deprecates --window-icon as it does --icon-name.
    appendWrapped(aCommand, zenity4(ZenityFamily::zenity) ? " --icon '" : " --window-icon '",
                  aIconType, "'", Quoting::singleQuoted);
    // zenity undoes C escapes in the whole text.
    aCommand += " --text \"";
    std::string text;
    if (!isEmpty(aTitle)) text = std::string(aTitle) + "\n";
    if (aMessage) text += aMessage;
    // The summary is the first line of whatever the two texts make.
    std::size_t const bodyStart = text.find('\n');
    appendUnescapedText(aCommand, text.substr(0, bodyStart).c_str(), false);
    if (bodyStart != std::string::npos) {
        aCommand += "\n";
        appendUnescapedText(aCommand, text.c_str() + bodyStart + 1);
    }
    aCommand += " \"";
}
