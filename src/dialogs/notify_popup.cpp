// The notification popup: screens the caller's texts, takes the first usable
// of its notifiers and runs that notifier's one command, or shows the texts in
// an "ok" message box when there is none.  Nothing is read back: the command
// ends as soon as the notification is handed over, and nobody is asked.
#include "common/markup.h"
#include "common/text.h"
#include "dialogs/frames.h"
#include "probe/runner.h"
#include "probe/session.h"
#include "probe/tools.h"
#include "tovrikon.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>

namespace {

// In a remote login only dunst is trusted to show a notification where the
// user sits: it draws on the display that the login forwards.
int lDunstifyPresent = -1;
int lDunstPresent = -1;

bool dunstShowsNotifications() {
    char line[1024];
    if (lDunstifyPresent < 0) {
        lDunstifyPresent = detectPresence("dunstify");
        if (lDunstifyPresent) {
            lDunstifyPresent = readFirstLine("dunstify -s", line, sizeof line) &&
                               std::strstr(line, "name:dunst\n");
            if (tovrik_verbose) std::printf("lDunstifyPresent %d\n", lDunstifyPresent);
        }
    }
    if (lDunstifyPresent == 1 && graphicMode()) return true;
    if (lDunstPresent < 0) {
        lDunstPresent = detectPresence("dunst");
        if (lDunstPresent)
            lDunstPresent = readFirstLine("ps -e | grep dunst | grep -v grep", line, sizeof line);
        if (tovrik_verbose) std::printf("lDunstPresent %d\n", lDunstPresent);
    }
    return lDunstPresent == 1 && graphicMode();
}

void appendRemoteNotifySend(std::string& aCommand, char const* aTitle, char const* aMessage) {
    aCommand += "notify-send \"";
    appendWrapped(aCommand, "", aTitle, "\" \"");
    appendText(aCommand, aMessage);
    aCommand += "\"";
}

void appendAppleScriptNote(std::string& aCommand, char const* aTitle, char const* aMessage) {
    appendAppleScriptStart(aCommand);
    aCommand += " -e 'try' -e 'display notification \"";
    appendText(aCommand, aMessage);
    aCommand += " \" ";
    appendWrapped(aCommand, "with title \"", aTitle, "\" ");
    aCommand += "' -e 'end try'";
    appendAppleScriptEnd(aCommand);
}

// kdialog hands title and message to the notification service as summary
// and body, and the service reads the body as markup.  (Only where no service
// runs does kdialog show a popup of its own, for 5 seconds.)
void appendKdialogNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                       char const* aIconType) {
    aCommand += "kdialog";
    appendWrapped(aCommand, " --icon '", aIconType, "'");
    appendWrapped(aCommand, " --title \"", aTitle, "\"");
    aCommand += " --passivepopup \"";
    appendMarkupText(aCommand, aMessage);
    aCommand += " \" 5";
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

// zenity's first line becomes the notification's summary, plain text to the
// notification service; the rest its body, which the service reads as
// markup.
void appendZenityNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                      char const* aIconType) {
    aCommand += "zenity --notification";
    appendWrapped(aCommand, " --window-icon '", aIconType, "'");
    aCommand += " --text \"";
    std::string text;
    appendWrapped(text, "", aTitle, "\n");
    appendText(text, aMessage);
    // The summary is the first line of whatever the two texts make.
    std::size_t const bodyStart = text.find('\n');
    aCommand.append(text, 0, bodyStart);
    if (bodyStart != std::string::npos) {
        aCommand += "\n";
        appendMarkupText(aCommand, text.c_str() + bodyStart + 1);
    }
    aCommand += " \"";
}

// 1 once the notifier has run, 0 when it could not: the shell did not start,
// or it found no notifier program to run (exit status 126 or 127).  Whatever
// the notifier itself reports is not examined, and a caller that ignores
// SIGCHLD leaves no status to examine.
int runNotifier(std::string const& aCommand) {
    if (tovrik_verbose) std::printf("lDialogString: %s\n", aCommand.c_str());
    CommandPipe pipe;
    if (!openCommand(aCommand.c_str(), pipe)) return 0;
    int status = closeCommand(pipe);
    if (status == -1) return 1;
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127)) return 0;
    return 1;
}

int showInMessageBox(char const* aTitle, char const* aMessage, char const* aIconType) {
    return tovrik_messageBox(aTitle, aMessage, "ok", aIconType, 0);
}

} // namespace

extern "C" int tovrik_notifyPopup(char const* aTitle, char const* aMessage, char const* aIconType) {
    try {
        bool const query = isQuery(aTitle);
        if (unsafeForShell(aTitle)) aTitle = "INVALID TITLE WITH QUOTES";
        if (unsafeForShell(aMessage)) aMessage = "INVALID MESSAGE WITH QUOTES";
        if (unsafeForShell(aIconType)) aIconType = nullptr;

        bool const remote = envSet("SSH_TTY");
        if (remote && !dunstShowsNotifications())
            return showInMessageBox(aTitle, aMessage, aIconType);

        std::string command;
        if (remote) {
            if (query) return answerQuery("dunst", 1);
            appendRemoteNotifySend(command, aTitle, aMessage);
        } else if (osascriptUsable()) {
            if (query) {
                askAppleScriptProbes();
                return answerQuery("applescript", 1);
            }
            appendAppleScriptNote(command, aTitle, aMessage);
        } else if (kdialogUsable() == 2) {
            if (query) return answerQuery("kdialog", 1);
            appendKdialogNote(command, aTitle, aMessage, aIconType);
        } else if (yadUsable()) {
            if (query) return answerQuery("yad", 1);
            appendYadNote(command, aTitle, aMessage, aIconType);
        } else if (perlDbusUsable() >= 2) {
            if (query) return answerQuery("perl-dbus", 1);
            appendPerlDbusNote(command, aTitle, aMessage, aIconType);
        } else if (pythonDbusUsable()) {
            if (query) return answerQuery("python-dbus", 1);
            // A newline would end the Python string: the title's are written
            // as the message's are.
            std::string title;
            appendSubstituted(title, aTitle, "\n", "\\n");
            appendPythonDbusNote(command, title.c_str(), aMessage, aIconType);
        } else if (notifySendUsable()) {
            if (query) return answerQuery("notifysend", 1);
            appendNotifySendNote(command, aTitle, aMessage, aIconType);
        } else if (zenityVersionClass() > 4) {
            if (query) return answerQuery("zenity", 1);
            appendZenityNote(command, aTitle, aMessage, aIconType);
        } else {
            return showInMessageBox(aTitle, aMessage, aIconType);
        }
        return runNotifier(command);
    } catch (...) {
        return 0;
    }
}
