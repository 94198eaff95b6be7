// Shared pieces of the notification popup and beep tests: machines built
// from fake programs, and one verbose call with its output.
#pragma once

#include "message_box_fakes.h"

#include <sstream>
#include <string>

namespace alerttest {

using namespace mbtest;

// A machine from words: program names, and these special ones:
// "kdialog" (knows --attach and --passivepopup), "kdialog-old" (knows
// neither), "perl" (with Net::DBus), "perl-nodbus", "python3-dbus" (a
// python3 whose D-Bus module works), "zenity3.44.0" and the like, "dunstify"
// (reports dunst as the running daemon), "dunstify-other" (reports another
// daemon), "ps-dunst" (ps lists a running dunst), "display" (DISPLAY set) and
// "ssh" (SSH_TTY set) and "kde" (a KDE session, where kdialog is used beside
// zenity).
inline void build(FakeTools& aTools, std::string const& aMachine) {
    std::istringstream words(aMachine);
    bool display = false, ssh = false, kde = false;
    for (std::string word; words >> word;) {
        if (word == "display")
            display = true;
        else if (word == "ssh")
            ssh = true;
        else if (word == "kde")
            kde = true;
        else if (word == "kdialog" || word == "kdialog-old")
            kdialogTool(aTools, word == "kdialog");
        else if (word == "perl" || word == "perl-nodbus")
            perlTool(aTools, word == "perl");
        else if (word == "python3-dbus")
            pythonTool(aTools, "python3", false, true);
        else if (word.rfind("zenity", 0) == 0)
            zenityTool(aTools, word.substr(6));
        else if (word == "dunstify" || word == "dunstify-other")
            addTool(aTools, "dunstify",
                    std::string("[ \"$1\" = -s ] && { printf 'name:") +
                        (word == "dunstify" ? "dunst" : "xfce4-notifyd") +
                        "\\nvendor:x\\n'; exit 0; }");
        else if (word == "ps-dunst")
            addTool(aTools, "ps", "echo ' 4242 ?        00:00:00 dunst'");
        else
            addTool(aTools, word);
    }
    if (aMachine.find("ps-dunst") == std::string::npos) addTool(aTools, "ps", "true");
    aTools.activate();
    if (display) setDisplay();
    if (ssh) setenv("SSH_TTY", "/dev/pts/9", 1);
    if (kde) setenv("XDG_SESSION_DESKTOP", "KDE", 1);
}

struct Note {
    char const* title;
    char const* message;
    char const* icon;
};

// One verbose popup call with standard output captured (so it is no
// terminal).
inline Outcome notify(Note const& aNote) {
    tovrik_verbose = 1;
    tovriktest::StdoutCapture capture;
    capture.start();
    int result = tovrik_notifyPopup(aNote.title, aNote.message, aNote.icon);
    std::string printed = capture.stop();
    return {result, tovriktest::dialogString(printed), printed};
}

inline Outcome beep() {
    tovrik_verbose = 1;
    tovriktest::StdoutCapture capture;
    capture.start();
    tovrik_beep();
    std::string printed = capture.stop();
    std::string command = tovriktest::dialogString(printed);
    // A caught signal's line follows the command.
    std::size_t caught = command.find("\ntovrikon caught signal");
    if (caught != std::string::npos) command.resize(caught);
    return {0, command, printed};
}

} // namespace alerttest
