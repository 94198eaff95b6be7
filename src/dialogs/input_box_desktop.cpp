// Input box commands of the desktop tools: AppleScript, kdialog, the zenity
// family, yad, the X message tools and Python tkinter.
#include "dialogs/input_box.h"

#include "boundary/settings.h"
#include "common/markup.h"
#include "probe/tools.h"

namespace {

// The tool's exit status decides the status character; the typed text is a
// quoted expansion printed by printf, so blanks, "*", backslashes and "%"
// come back as typed.
char const kStatusSuffix[] =
    ");if [ $? = 0 ];then printf \"1%s\\n\" \"$szAnswer\";else printf \"0%s\\n\" \"$szAnswer\";fi";

// keyword arguments of askstring, shared by both Python versions.
void appendAskstringArguments(std::string& aCommand, char const* aTitle, char const* aMessage,
                              char const* aDefault) {
    appendWrapped(aCommand, "title='", aTitle, "',", Quoting::python);
    appendWrapped(aCommand, "prompt='", aMessage, "',", Quoting::python);
    if (!aDefault)
        aCommand += "show='*'";
    else
        appendWrapped(aCommand, "initialvalue='", aDefault, "',", Quoting::python);
}

} // namespace

void appendInputAppleScript(std::string& aCommand, char const* aTitle, char const* aMessage,
                            char const* aDefault) {
    appendAppleScriptStart(aCommand);
    aCommand += " -e 'try' -e 'display dialog \"";
    appendText(aCommand, aMessage, Quoting::asIs);
    aCommand += "\" default answer \"";
    if (!aDefault) {
        aCommand += "\" hidden answer true ";
    } else {
        aCommand += aDefault;
        aCommand += "\" ";
    }
    appendWrapped(aCommand, "with title \"", aTitle, "\" ", Quoting::asIs);
    aCommand += "with icon note' -e '\"1\" & text returned of result' -e 'on error number -128' "
                "-e '0' -e 'end try'";
    appendAppleScriptEnd(aCommand);
}

void appendInputKdialog(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aDefault) {
    aCommand += "szAnswer=$(kdialog";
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
    aCommand += kStatusSuffix;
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
    aCommand += kStatusSuffix;
}

void appendInputYad(std::string& aCommand, char const* aTitle, char const* aMessage,
                    char const* aDefault) {
    aCommand += "szAnswer=$(yad --entry";
    appendYadTexts(aCommand, aTitle, aMessage);
    if (!isEmpty(aDefault)) {
        aCommand += " --entry-text=\"";
        appendText(aCommand, aDefault);
        aCommand += "\"";
    } else {
        aCommand += " --hide-text";
    }
    if (tovrik_silent) aCommand += " 2>/dev/null ";
    aCommand += kStatusSuffix;
}

void appendInputXmessage(std::string& aCommand, char const* aProgram, char const* aTitle,
                         char const* aMessage, char const* aDefault) {
    aCommand += "szAnswer=$(";
    appendXMessageProgram(aCommand, aProgram, aMessage);
    aCommand += " -buttons Ok:101,Cancel:100";
    appendXMessageText(aCommand, aMessage);
    appendWrapped(aCommand, " -title  \"", aTitle, "\" ");
    aCommand += " -entrytext \"";
    appendText(aCommand, aDefault);
    aCommand += "\"";
    // The exit status is the number of the pressed button, and 1 when the
    // window is closed or the tool cannot start, so no button may be 1.
    aCommand += ");case $? in 101) tovrikBool=1;; *) tovrikBool=0;; esac;"
                "printf \"%s%s\\n\" \"$tovrikBool\" \"$szAnswer\"";
}

void appendInputPython3(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aDefault) {
    aCommand += gPython3Name;
    aCommand += " -S -c \"import tkinter; from tkinter import simpledialog;root=tkinter.Tk();"
                "root.withdraw();";
    aCommand += "res=simpledialog.askstring(";
    appendAskstringArguments(aCommand, aTitle, aMessage, aDefault);
    aCommand += ");\nif res is None :\n\tprint(0)";
    aCommand += "\nelse :\n\tprint('1'+res)\n\"";
}

void appendInputPython2(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aDefault) {
    appendPython2Start(aCommand, "tkSimpleDialog");
    aCommand += "res=tkSimpleDialog.askstring(";
    appendAskstringArguments(aCommand, aTitle, aMessage, aDefault);
    aCommand += ");\nif res is None :\n\tprint 0";
    aCommand += "\nelse :\n\tprint '1'+res\n\"";
}
