// The message box through the tkinter message-box module of Python 3 or 2.
// The whole script is one double-quoted argument of "-c", with real newlines
// and tabs.
#include "dialogs/message_box.h"

#include "probe/tools.h"

namespace {

// aModule is "messagebox" or "tkMessageBox"; both name the default buttons
// alike.
void appendCall(std::string& aCommand, char const* aModule, char const* aDialogType,
                int aDefaultButton) {
    // Writes one keyword argument with its comma, such as "default=messagebox.OK,", so the icon
    // argument can follow at once.
    auto appendDefault = [&](char const* aButton) {
        aCommand += "default=";
        aCommand += aModule;
        aCommand += ".";
        aCommand += aButton;
        aCommand += ",";
    };
    // Each branch leaves the parenthesis open: appendArguments fills in the rest and the calling
    // function closes it.
    if (isText(aDialogType, "okcancel")) {
        aCommand += "askokcancel(";
        appendDefault(aDefaultButton ? "OK" : "CANCEL");
    } else if (isText(aDialogType, "yesno")) {
        aCommand += "askyesno(";
        appendDefault(aDefaultButton ? "YES" : "NO");
    } else if (isText(aDialogType, "yesnocancel")) {
        aCommand += "askyesnocancel(";
        // Unlike the two-button boxes, where any nonzero default means the first button, a value
        // outside 0 to 2 leaves the default to tkinter.
        if (aDefaultButton == 1)
            appendDefault("YES");
        else if (aDefaultButton == 2)
            appendDefault("NO");
        else if (aDefaultButton == 0)
            appendDefault("CANCEL");
    } else {
        // showinfo returns a string, which is not False, so the ending prints 1.
        aCommand += "showinfo(";
    }
}

// The message comes last and so has no comma after it. Both texts stand in single-quoted Python
// strings within the shell's double quotes, hence the Python quoting.
void appendArguments(std::string& aCommand, char const* aTitle, char const* aMessage,
                     char const* aIconType) {
    aCommand += "icon='";
    // Tk accepts only error, info, question and warning as icon names, so the fallback is "info"
    // here and not "information".
    if (isText(aIconType, "question") || isText(aIconType, "error") || isText(aIconType, "warning"))
        aCommand += aIconType;
    else
        aCommand += "info";
    aCommand += "',";
    appendWrapped(aCommand, "title='", aTitle, "',", Quoting::python);
    appendWrapped(aCommand, "message='", aMessage, "'", Quoting::python);
}

} // namespace

void appendTkinter3Box(std::string& aCommand, char const* aTitle, char const* aMessage,
                       char const* aDialogType, char const* aIconType, int aDefaultButton) {
    aCommand += gPython3Name;
    // Withdrawing the root hides the empty main window that Tk would otherwise show beside the
    // box.
    aCommand += " -S -c \"import tkinter;from tkinter import messagebox;root=tkinter.Tk();"
                "root.withdraw();";
    aCommand += "res=messagebox.";
    appendCall(aCommand, "messagebox", aDialogType, aDefaultButton);
    appendArguments(aCommand, aTitle, aMessage, aIconType);
    // askyesnocancel returns True, False or None, and the identity tests keep No (False, printed
    // as 2) apart from Cancel (None, printed as 0). With two buttons False prints 0. The line
    // break is needed because Python allows no "if" after a semicolon.
    if (isText(aDialogType, "yesnocancel"))
        aCommand += ");\nif res is None :\n\tprint(0)\nelif res is False :\n\tprint(2)\nelse "
                    ":\n\tprint (1)\n\"";
    else
        aCommand += ");\nif res is False :\n\tprint(0)\nelse :\n\tprint(1)\n\"";
}

void appendTkinter2Box(std::string& aCommand, char const* aTitle, char const* aMessage,
                       char const* aDialogType, char const* aIconType, int aDefaultButton) {
    // The quote that opens the script comes from this call, and the last character of the ending
    // closes it.
    appendPython2Start(aCommand, "tkMessageBox");
    aCommand += "res=tkMessageBox.";
    appendCall(aCommand, "tkMessageBox", aDialogType, aDefaultButton);
    appendArguments(aCommand, aTitle, aMessage, aIconType);
    // The same mapping as for Python 3, written with the print statement.
    if (isText(aDialogType, "yesnocancel"))
        aCommand += ");\nif res is None :\n\tprint 0\nelif res is False :\n\tprint 2\nelse "
                    ":\n\tprint 1\n\"";
    else
        aCommand += ");\nif res is False :\n\tprint 0\nelse :\n\tprint 1\n\"";
}
