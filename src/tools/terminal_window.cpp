#include "tools/terminal_window.h"

#include "environment/environment.h"
#include "settings/settings.h"
#include "shell/command_text.h"
#include "shell/key_prompt.h"
#include "shell/scratch.h"

#include <cstring>

void appendBasicInputBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                         char const* aDialogType, int aDefaultButton) {
    appendTerminalLauncher(aCommand);
    aCommand += "'";
    if (!gWarningShown && !tovrik_forceConsole) {
        gWarningShown = 1;
        appendWrapped(aCommand, "echo \"", gWarningTitle, "\";", Quoting::windowScript);
        appendWrapped(aCommand, "echo \"", tovrik_needs, "\";echo;echo;", Quoting::windowScript);
    }
    // printf, since echo would take a text such as "-n" or "-e" as its option.
    appendWrapped(aCommand, "printf \"%s\\n\" \"", aTitle, "\";echo;", Quoting::windowScript);
    appendWrapped(aCommand, "printf \"%s\\n\" \"", aMessage, "\"; ", Quoting::windowScript);
    // Echo off, then one byte at a time until an accepted letter comes;
    // Return alone, an empty line, stands for the default's letter.
    KeyPrompt prompt;
    if (keyPrompt(aDialogType, aDefaultButton, prompt)) {
        aCommand += "echo -n \"";
        aCommand += prompt.prompt;
        aCommand += "\"; stty sane -echo;answer=$( while ! head -c 1 | grep -i ";
        if (prompt.defaultLetter) aCommand += "-e ";
        aCommand += "\"[";
        aCommand += prompt.letters;
        aCommand += "]\"";
        if (prompt.defaultLetter) aCommand += " -e \"^$\"";
        aCommand += ";do true ;done);";
        if (prompt.defaultLetter) {
            aCommand += "answer=${answer:-";
            aCommand += prompt.defaultLetter;
            aCommand += "};";
        }
    }
    if (isText(aDialogType, "yesno")) {
        aCommand += "if echo \"$answer\" | grep -iq \"^y\";then\n";
        aCommand += "\techo 1\nelse\n\techo 0\nfi";
    } else if (isText(aDialogType, "okcancel")) {
        aCommand += "if echo \"$answer\" | grep -iq \"^o\";then\n";
        aCommand += "\techo 1\nelse\n\techo 0\nfi";
    } else if (isText(aDialogType, "yesnocancel")) {
        aCommand += "if echo \"$answer\" | grep -iq \"^y\";then\n\techo 1\n";
        aCommand += "elif echo \"$answer\" | grep -iq \"^n\";then\n\techo 2\n";
        aCommand += "else\n\techo 0\nfi";
    } else {
        aCommand += "echo -n \"press enter to continue \"; ";
        aCommand += "stty sane -echo;";
        aCommand += "answer=$( while ! head -c 1;do true ;done);echo 1";
    }
    // The window is gone before the outer shell reads the answer.
    std::string const answer = scratchFile();
    aCommand += " >" + answer + "';cat " + answer + ";rm " + answer;
}

void appendInputTerminalWindow(std::string& aCommand, char const* aTitle, char const* aMessage,
                               char const* aDefault) {
    appendTerminalLauncher(aCommand);
    aCommand += "'";
    // printf, since echo would take a text such as "-n" or "-e" as its option.
    if (!tovrik_forceConsole)
        appendWrapped(aCommand, "printf \"%s\\n\" \"", aTitle, "\";echo;", Quoting::windowScript);
    aCommand += "printf \"%s\\n\" \"";
    appendText(aCommand, aMessage, Quoting::windowScript);
    // IFS= and -r keep edge blanks and backslashes of the typed line.
    aCommand += "\";IFS= read -r ";
    if (!aDefault) aCommand += "-s ";
    aCommand += "-p \"(esc+enter to cancel): \" ANSWER ";
    aCommand += ";printf \"1%s\\n\" \"$ANSWER\" >";
    aCommand += scratchFile();
    aCommand += "';";
    // Plain cat: the Escape key arrives as its own byte, and other bytes
    // (UTF-8 among them) as they were typed.
    aCommand += "cat ";
    aCommand += scratchFile();
}

bool terminalWindowCancelled(char const* aAnswer) {
    return std::strchr(aAnswer, 27) != nullptr;
}
