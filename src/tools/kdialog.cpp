#include "tools/kdialog.h"

#include "environment/environment.h"
#include "settings/settings.h"
#include "shell/command_text.h"
#include "shell/markup.h"
#include "shell/presence.h"
#include "shell/runner.h"
#include "tools/attach.h"
#include "tools/zenity.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// 1 when kdialog's answer to aCommand lacks aWord, 0 when it holds it or is
// empty, -1 when it could not run.  Only kdialog's own message on a display
// is kept for later processes: without one Qt answers about the display.
int answersWithout(char const* aCommand, char const* aWord) {
    char line[1024];
    ProbeRun const run = askTool("kdialog", aCommand, line, sizeof line,
                                 envSet("DISPLAY") ? Keep::printed : Keep::never, "", "kdialog:");
    if (run == ProbeRun::notRun) return -1;
    return run == ProbeRun::printed && !std::strstr(line, aWord);
}

// The icons that make kdialog's question a warning.
bool alarming(char const* aIconType) {
    return isText(aIconType, "warning") || isText(aIconType, "error");
}

// kdialog's option that attaches the box to the active window, when both
// kdialog and xprop can do it.
void appendKdialogAttach(std::string& aCommand) {
    if (kdialogGrade() == KdialogGrade::full && xpropUsable()) appendActiveWindowAttach(aCommand);
}

// The start path: a relative or empty path is taken from the working folder,
// whose name may hold blanks.
void appendKdialogStartPath(std::string& aCommand, char const* aDefaultPath) {
    if (isEmpty(aDefaultPath)) {
        aCommand += "\"$PWD\"/";
        return;
    }
    if (aDefaultPath[0] != '/') aCommand += "\"$PWD\"/";
    aCommand += "\"";
    appendText(aCommand, aDefaultPath);
    aCommand += "\"";
}

// The filter argument: " \"patterns | description\"".  It is no option's
// value: one that begins with "-" would be read as options ("--version"
// printed the version), so such a filter comes last, after the
// end-of-options marker: aLast false appends any other filter, aLast true
// only such a one.
bool dashedFilter(FileFilter const& aFilter) {
    std::vector<char const*> const patterns = filterPatterns(aFilter);
    return !patterns.empty() && optionLike(patterns[0]);
}

void appendKdialogFilter(std::string& aCommand, FileFilter const& aFilter, bool aLast = false) {
    std::vector<char const*> const patterns = filterPatterns(aFilter);
    if (patterns.empty() || dashedFilter(aFilter) != aLast) return;
    if (aLast) aCommand += " --";
    aCommand += " \"";
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (i) aCommand += " ";
        appendText(aCommand, patterns[i]);
    }
    appendWrapped(aCommand, " | ", aFilter.description, "");
    aCommand += "\"";
}

// The grade, or -1 when a search or a test could not run.
int kdialogFound() {
    int const zenity = zenityPresence();
    if (zenity < 0) return -1;
    if (zenity) {
        char const* desktop = std::getenv("XDG_SESSION_DESKTOP");
        if (!desktop || (std::strcmp(desktop, "KDE") != 0 && std::strcmp(desktop, "lxqt") != 0))
            return 0;
    }
    int grade = detectPresence("kdialog");
    if (grade <= 0 || envSet("SSH_TTY")) return grade;
    int const attach = answersWithout("kdialog --attach 2>&1", "Unknown");
    if (attach <= 0) return attach < 0 ? -1 : grade;
    grade = 2;
    if (tovrik_verbose) std::printf("kdialog-attach %d\n", grade);
    int const popup = answersWithout("kdialog --passivepopup 2>&1", "Unknown");
    if (popup < 0) return -1;
    grade = popup ? 2 : 1;
    if (popup && tovrik_verbose) std::printf("kdialog-popup %d\n", grade);
    return grade;
}

} // namespace

KdialogGrade kdialogGrade() {
    static int cache = -1;
    // Whether zenity's desktop keeps kdialog out can only be seen with a
    // display: found without one it would stay so after one appears.
    if (cache < 0 && graphicMode()) cache = kdialogFound();
    return graphicMode() && cache > 0 ? static_cast<KdialogGrade>(cache) : KdialogGrade::none;
}

bool kdialogUsable() {
    return kdialogGrade() != KdialogGrade::none;
}

bool kdialogDrawsOwnPopup() {
    static int cache = -1;
    if (cache < 0) {
        // KDE Frameworks 6 came with kdialog 24.02; a version this code
        // cannot read keeps the popup, as kdialog always had one before.
        char line[1024];
        ProbeRun const run = askTool("kdialog", "kdialog --version 2>/dev/null", line, sizeof line,
                                     Keep::printed, "", "kdialog ");
        if (run == ProbeRun::notRun) return false;
        cache = 1;
        if (run == ProbeRun::printed && std::strncmp(line, "kdialog ", 8) == 0 &&
            std::atoi(line + 8) >= 24)
            cache = 0;
        if (tovrik_verbose) std::printf("kdialog-own-popup %d\n", cache);
    }
    return cache == 1;
}

void askKdialogProbes(Dialog aDialog) {
    // The popup attaches to nothing.
    if (aDialog == Dialog::notifyPopup) return;
    if (kdialogGrade() == KdialogGrade::full) xpropUsable();
}

void appendKdialogBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                      char const* aDialogType, char const* aIconType, int aDefaultButton) {
    // kdialog has no option for the focus, which stays on its first button,
    // the one that exits 0.  Another default is that button relabelled, and
    // the status read the other way round; the button that Escape and the
    // window's close press, the one that exits 2, keeps its meaning, so a
    // yes/no/cancel box cannot focus Cancel.  A relabelled box is a question
    // whatever the icon: a warning box may focus its second button (newer
    // KDE marks it dangerous), which would then be the relabelled Yes.
    bool const swapped = (isText(aDialogType, "okcancel") || isText(aDialogType, "yesno") ||
                          isText(aDialogType, "yesnocancel")) &&
                         aDefaultButton == (isText(aDialogType, "yesnocancel") ? 2 : 0);
    aCommand += "kdialog";
    appendKdialogAttach(aCommand);
    aCommand += " --";
    if (isText(aDialogType, "okcancel") || isText(aDialogType, "yesno")) {
        if (alarming(aIconType) && !swapped) aCommand += "warning";
        aCommand += "yesno";
    } else if (isText(aDialogType, "yesnocancel")) {
        if (alarming(aIconType) && !swapped) aCommand += "warning";
        aCommand += "yesnocancel";
    } else if (isText(aIconType, "error")) {
        aCommand += "error";
    } else if (isText(aIconType, "warning")) {
        aCommand += "sorry";
    } else {
        aCommand += "msgbox";
    }
    aCommand += " \"";
    appendText(aCommand, aMessage);
    aCommand += "\"";
    if (isText(aDialogType, "okcancel"))
        aCommand +=
            swapped ? " --yes-label Cancel --no-label Ok" : " --yes-label Ok --no-label Cancel";
    else if (swapped) // "&": the mnemonics of kdialog's own Yes and No
        aCommand += " --yes-label \"&No\" --no-label \"&Yes\"";
    appendWrapped(aCommand, " --title \"", aTitle, "\"");
    if (isText(aDialogType, "yesnocancel") && swapped)
        aCommand +=
            "; x=$? ;if [ $x = 0 ] ;then echo 2;elif [ $x = 1 ] ;then echo 1;else echo 0;fi";
    else if (isText(aDialogType, "yesnocancel"))
        aCommand +=
            "; x=$? ;if [ $x = 0 ] ;then echo 1;elif [ $x = 1 ] ;then echo 2;else echo 0;fi";
    else if (swapped)
        aCommand += ";if [ $? = 1 ];then echo 1;else echo 0;fi";
    else
        aCommand += ";if [ $? = 0 ];then echo 1;else echo 0;fi";
}

void appendInputKdialog(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aDefault) {
    aCommand += kAnswerOpen;
    aCommand += "kdialog";
    appendKdialogAttach(aCommand);
    aCommand += aDefault ? " --inputbox \"" : " --password \"";
    appendText(aCommand, aMessage);
    aCommand += "\"";
    // The default is no option's value: one that begins with "-" would be
    // read as an option (kdialog prints its version for "--version" and
    // exits 0), so it then follows the end-of-options marker, after the
    // title.
    bool const optionDefault = optionLike(aDefault);
    if (!optionDefault) {
        aCommand += " \"";
        appendText(aCommand, aDefault);
        aCommand += "\"";
    }
    appendWrapped(aCommand, " --title \"", aTitle, "\"");
    if (optionDefault) appendWrapped(aCommand, " -- \"", aDefault, "\"");
    aCommand += kAnswerClose;
    aCommand += kInputStatusSuffix;
}

void appendSaveKdialog(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter) {
    aCommand += "kdialog";
    appendKdialogAttach(aCommand);
    aCommand += " --getsavefilename ";
    appendKdialogStartPath(aCommand, aDefaultPath);
    appendKdialogFilter(aCommand, aFilter);
    appendWrapped(aCommand, " --title \"", aTitle, "\"");
    appendKdialogFilter(aCommand, aFilter, true);
}

void appendOpenKdialog(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter, bool aMultiple) {
    aCommand += "kdialog";
    appendKdialogAttach(aCommand);
    aCommand += " --getopenfilename ";
    appendKdialogStartPath(aCommand, aDefaultPath);
    appendKdialogFilter(aCommand, aFilter);
    if (aMultiple) aCommand += " --multiple --separate-output";
    appendWrapped(aCommand, " --title \"", aTitle, "\"");
    appendKdialogFilter(aCommand, aFilter, true);
}

void appendFolderKdialog(std::string& aCommand, char const* aTitle, char const* aDefaultPath) {
    aCommand += "kdialog";
    appendKdialogAttach(aCommand);
    aCommand += " --getexistingdirectory ";
    appendKdialogStartPath(aCommand, aDefaultPath);
    appendWrapped(aCommand, " --title \"", aTitle, "\"");
}

void appendColorKdialog(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault) {
    aCommand += "kdialog";
    appendKdialogAttach(aCommand);
    aCommand += " --getcolor --default '";
    aCommand += aDefault.text;
    aCommand += "'";
    appendWrapped(aCommand, " --title \"", aTitle, "\"");
}

// kdialog hands title and message to the notification service as summary
// and body, and the service reads the body as markup.  (Only where no service
// runs does kdialog before KDE Frameworks 6 show a popup of its own, for 5
// seconds.)
void appendKdialogNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                       char const* aIconType) {
    aCommand += "kdialog";
    appendWrapped(aCommand, " --icon '", aIconType, "'", Quoting::singleQuoted);
    appendWrapped(aCommand, " --title \"", aTitle, "\"");
    aCommand += " --passivepopup \"";
    appendMarkupText(aCommand, aMessage);
    aCommand += " \" 5";
}
