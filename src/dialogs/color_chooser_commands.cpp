// Color chooser commands: AppleScript, kdialog, the zenity family, yad,
// Xdialog and Python tkinter.  The default text is "#" and six hexadecimal
// digits by the time it gets here, so it may stand unquoted.
#include "dialogs/color_chooser.h"

#include "boundary/settings.h"
#include "probe/tools.h"

namespace {

void appendNumber(std::string& aCommand, int aValue) {
    aCommand += std::to_string(aValue);
}

// The askcolor call of both Python versions (aModule is that version's
// chooser module) and the test before the print: its second item is the
// color text, None when cancelled.
void appendAskcolor(std::string& aCommand, char const* aModule, char const* aTitle,
                    ColorDefault const& aDefault) {
    aCommand += "res=";
    aCommand += aModule;
    aCommand += ".askcolor(color='";
    aCommand += aDefault.text;
    aCommand += "'";
    appendWrapped(aCommand, ",title='", aTitle, "'");
    aCommand += ");\nif res[1] is not None:\n\t";
}

} // namespace

void appendColorAppleScript(std::string& aCommand, ColorDefault const& aDefault) {
    aCommand += "osascript";
    // AppleScript counts each component from 0 to 65535.
    if (macosAfter10_8())
        aCommand += " -e 'try' -e 'tell app (path to frontmost application as Unicode text) to set "
                    "mycolor to choose color default color {";
    else
        aCommand += " -e 'tell application \"System Events\"' -e 'Activate' -e 'try' -e 'set "
                    "mycolor to choose color default color {";
    appendNumber(aCommand, aDefault.rgb[0] * 256);
    aCommand += ",";
    appendNumber(aCommand, aDefault.rgb[1] * 256);
    aCommand += ",";
    appendNumber(aCommand, aDefault.rgb[2] * 256);
    aCommand += "}' -e 'set mystring to ((item 1 of mycolor) div 256 as integer) as string' -e "
                "'repeat with i from 2 to the count of mycolor' -e 'set mystring to mystring & \" "
                "\" & ((item i of mycolor) div 256 as integer) as string' -e 'end repeat' -e "
                "'mystring' -e 'on error number -128' -e 'end try'";
    appendAppleScriptEnd(aCommand);
}

void appendColorKdialog(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault) {
    aCommand += "kdialog";
    appendKdialogAttach(aCommand);
    aCommand += " --getcolor --default '";
    aCommand += aDefault.text;
    aCommand += "'";
    appendWrapped(aCommand, " --title \"", aTitle, "\"");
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

void appendColorYad(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault) {
    aCommand += "yad --color";
    aCommand += " --init-color=";
    aCommand += aDefault.text;
    appendWrapped(aCommand, " --title=\"", aTitle, "\"");
    if (tovrik_silent) aCommand += " 2>/dev/null ";
}

void appendColorXdialog(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault) {
    // The title stands where the box's text goes; Xdialog answers on its
    // error stream.
    aCommand += "Xdialog --colorsel \"";
    appendText(aCommand, aTitle);
    aCommand += "\" 0 60 ";
    appendNumber(aCommand, aDefault.rgb[0]);
    aCommand += " ";
    appendNumber(aCommand, aDefault.rgb[1]);
    aCommand += " ";
    appendNumber(aCommand, aDefault.rgb[2]);
    aCommand += " 2>&1";
}

void appendColorPython3(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault) {
    aCommand += gPython3Name;
    aCommand += " -S -c \"import tkinter;from tkinter import colorchooser;root=tkinter.Tk();"
                "root.withdraw();";
    appendAskcolor(aCommand, "colorchooser", aTitle, aDefault);
    aCommand += "print(res[1])\"";
}

void appendColorPython2(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault) {
    appendPython2Start(aCommand, "tkColorChooser", "osascript");
    appendAskcolor(aCommand, "tkColorChooser", aTitle, aDefault);
    aCommand += "print res[1]\"";
}
