/*
 * Builds shell commands that run short Tkinter scripts in Python 3 or Python 2, and finds out
 * whether either interpreter can show such a window. The probes keep their answers in process-wide
 * variables, where -1 means not known yet, and the interpreter probes also fill a global name
 * buffer. The command builders read that buffer without probing, so the matching probe has to run
 * first: until then the buffer is empty and the command would lack its program. Each builder opens
 * a double-quoted script, lets shared helpers add the arguments, and closes the quote itself or
 * through the helper that prints paths.
 */
#include "tools/tkinter.h"

#include "environment/environment.h"
#include "settings/settings.h"
#include "shell/command_text.h"
#include "shell/presence.h"
#include "shell/runner.h"
#include "shell/text.h"

#include <cstdio>
#include <cstring>

char gPython2Name[16];
char gPython3Name[16];

namespace {

// A negative value means no answer yet; 0 or more is final for the life of the process.
int lPython2Present = -1;
int lPython3Present = -1;

// Searches only while aCache is negative. A search that itself gives -1 leaves the cache negative,
// so the next call tries again, while 0 and 1 are kept.
int interpreterPresence(int& aCache, char* aName, char const* aTool, char const* aCacheLabel,
                        char const* aNameLabel) {
    if (aCache < 0) {
        // The 16 repeats the size of gPython2Name and gPython3Name, because aName is a bare
        // pointer that carries no length. Change the three together.
        std::snprintf(aName, 16, "%s", aTool);
        aCache = detectPresence(aName);
        if (tovrik_verbose) {
            std::printf("%s %d\n", aCacheLabel, aCache);
            std::printf("%s %s\n", aNameLabel, aName);
        }
    }
    return aCache;
}

// "export PYTHONIOENCODING=utf-8;python2 ... -S -c \"import Tkinter,<module>;
// root=Tkinter.Tk();root.withdraw();" with the macOS additions.
// aOsascript: how the macOS line names osascript ("/usr/bin/osascript" but
// in the color chooser, which names it without a folder).
void appendPython2Start(std::string& aCommand, char const* aModule,
                        char const* aOsascript = "/usr/bin/osascript") {
    // Python 2 falls back to ASCII when its output is a pipe, and printing a typed text or path
    // with other characters would then fail.
    aCommand += "export PYTHONIOENCODING=utf-8;";
    aCommand += gPython2Name;
    if (!isTerminalRunning() && runningOnDarwin()) aCommand += " -i";
    aCommand += " -S -c \"import Tkinter,";
    aCommand += aModule;
    aCommand += ";root=Tkinter.Tk();root.withdraw();";
    // Elsewhere the script start ends here, after a semicolon, so the caller's first statement
    // goes on the same line.
    if (!runningOnDarwin()) return;
    aCommand += "import os;os.system('''";
    aCommand += aOsascript;
    // The backslash and quote pairs survive the outer double quotes of the shell as plain double
    // quotes for osascript. The blank before the three closing quotes matters: without it four
    // single quotes would stand in a row, and Python would end its string one quote too early.
    aCommand += " -e 'tell app \\\"Finder\\\" to set frontmost of process \\\"Python\\\" to true' "
                "''');";
}

// aModule is "messagebox" or "tkMessageBox"; both name the default buttons
// alike.
void appendCall(std::string& aCommand, char const* aModule, char const* aDialogType,
                int aDefaultButton) {
    // Adds one whole argument with its comma, for example "default=messagebox.YES,". The comma is
    // needed because the icon argument follows directly.
    auto appendDefault = [&](char const* aButton) {
        aCommand += "default=";
        aCommand += aModule;
        aCommand += ".";
        aCommand += aButton;
        aCommand += ",";
    };
    // Each branch leaves the parenthesis of the call open; appendArguments fills in the rest and
    // the box builders close it.
    if (isText(aDialogType, "okcancel")) {
        aCommand += "askokcancel(";
        appendDefault(aDefaultButton ? "OK" : "CANCEL");
    } else if (isText(aDialogType, "yesno")) {
        aCommand += "askyesno(";
        appendDefault(aDefaultButton ? "YES" : "NO");
    } else if (isText(aDialogType, "yesnocancel")) {
        aCommand += "askyesnocancel(";
        // The numbers match what the script prints for the same button: 1 is Yes, 2 is No, 0 is
        // Cancel. With another number no default is named, and the choice is left to tkinter.
        if (aDefaultButton == 1)
            appendDefault("YES");
        else if (aDefaultButton == 2)
            appendDefault("NO");
        else if (aDefaultButton == 0)
            appendDefault("CANCEL");
    } else {
        aCommand += "showinfo(";
    }
}

void appendArguments(std::string& aCommand, char const* aTitle, char const* aMessage,
                     char const* aIconType) {
    aCommand += "icon='";
    // Only these three names go through as given. Another type becomes "info", so the script never
    // names an icon that tkinter does not know.
    if (isText(aIconType, "question") || isText(aIconType, "error") || isText(aIconType, "warning"))
        aCommand += aIconType;
    else
        aCommand += "info";
    aCommand += "',";
    appendWrapped(aCommand, "title='", aTitle, "',", Quoting::python);
    appendWrapped(aCommand, "message='", aMessage, "'", Quoting::python);
}

// keyword arguments of askstring, shared by both Python versions.
void appendAskstringArguments(std::string& aCommand, char const* aTitle, char const* aMessage,
                              char const* aDefault) {
    appendWrapped(aCommand, "title='", aTitle, "',", Quoting::python);
    appendWrapped(aCommand, "prompt='", aMessage, "',", Quoting::python);
    // Null and empty differ here: a null default asks for a password and masks the typing with
    // asterisks, while an empty one is an ordinary input whose typing stays visible.
    if (!aDefault)
        aCommand += "show='*'";
    else
        appendWrapped(aCommand, "initialvalue='", aDefault, "',", Quoting::python);
}

// The title, initialdir and initialfile arguments of the file choosers, and
// their file types when the filter is more than a lone "*".
void appendTkinterFileArguments(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                                FileFilter const& aFilter) {
    // Arguments here end with a comma, which Python accepts before a closing parenthesis, so the
    // caller can close the call after whichever of them was added last.
    appendWrapped(aCommand, "title='", aTitle, "',", Quoting::python);
    if (!isEmpty(aDefaultPath)) {
        appendWrapped(aCommand, "initialdir='", folderPart(aDefaultPath).c_str(), "',",
                      Quoting::python);
        appendWrapped(aCommand, "initialfile='", filePart(aDefaultPath).c_str(), "',",
                      Quoting::python);
    }
    std::vector<char const*> const patterns = filterPatterns(aFilter);
    if (patterns.empty()) return;
    // A lone pattern ending in "*" filters nothing that "All files" does not.
    if (patterns.size() == 1 && patterns[0][std::strlen(patterns[0]) - 1] == '*') return;
    // With the description "Images" and the patterns "*.png" and "*.jpg" this gives
    // filetypes=(('Images',('*.png','*.jpg',)),('All files','*')). The second entry lets the user
    // leave the filter.
    aCommand += "filetypes=(('";
    appendText(aCommand, aFilter.description, Quoting::python);
    aCommand += "',(";
    for (char const* pattern : patterns) {
        aCommand += "'";
        appendText(aCommand, pattern, Quoting::python);
        // The comma after the last pattern must stay: with a single pattern, ('*.png',) is a
        // tuple, but ('*.png') would be just a text.
        aCommand += "',";
    }
    aCommand += ")),";
    aCommand += "('All files','*'))";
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
    appendWrapped(aCommand, ",title='", aTitle, "'", Quoting::python);
    // The script stops inside the body of the "if", after its tab. The caller must add one print
    // statement and the closing double quote.
    aCommand += ");\nif res[1] is not None:\n\t";
}

// The end of a Python 3 chooser's script: the chosen path or paths in
// aResult (a text, empty when cancelled, or a tuple of texts) printed as
// their file-system bytes, each followed by a NUL byte.  No name holds a NUL,
// so no name is in doubt (a newline, a "|"), and an answer cut short (the
// interpreter killed) lacks its last NUL.  Nothing is printed on cancel.
void appendPython3PathsPrint(std::string& aCommand, char const* aResult) {
    // The leading newline is required, since Python allows no "for" after a semicolon on the same
    // line. A lone text is wrapped in a tuple first; otherwise the loop would walk through its
    // characters. An empty tuple gives no rounds, and an empty text is dropped by the inner test.
    aCommand += "\nimport os,sys\nfor lPath in (";
    aCommand += aResult;
    aCommand += ",) if isinstance(";
    aCommand += aResult;
    aCommand += ", str) else ";
    aCommand += aResult;
    // The bytes go to the underlying buffer, because print would encode the text and could fail on
    // a name that is not valid in that encoding. The shell leaves the backslash before 0 alone, so
    // Python sees a NUL. Choosing /a and /b gives "/a", NUL, "/b", NUL. The last character closes
    // the script, so nothing more can be added to it.
    aCommand += ":\n\tif lPath:\n\t\tsys.stdout.buffer.write(os.fsencode(lPath)+b'\\0')\n\"";
}

} // namespace

int python2Presence() {
    return interpreterPresence(lPython2Present, gPython2Name, "python2", "lPython2Present",
                               "gPython2Name");
}

int python3Presence() {
    return interpreterPresence(lPython3Present, gPython3Name, "python3", "lPython3Present",
                               "gPython3Name");
}

bool python2Present() {
    return python2Presence() > 0;
}

bool python3Present() {
    return python3Presence() > 0;
}

int pythonGate() {
    if (!graphicMode()) return 0;
    // The "&&" binds tighter than the "?", so only macOS with SSH_TTY set gives 0; the same
    // variable on another system still gives 1.
    return runningOnDarwin() && envSet("SSH_TTY") ? 0 : 1;
}

namespace {

// Whether the interpreter (present as aPresence says) imports tkinter with
// aScript: 1, 0, or -1 while no test could run.  Installing the module
// leaves the interpreter's file as it was, so this answer is never kept for
// later processes.
int tkinterFound(int aPresence, char const* aInterpreter, char const* aScript) {
    // A missing interpreter (0) or an unfinished search (-1) is passed on unchanged, so the caller
    // keeps the first and retries the second.
    if (aPresence <= 0) return aPresence;
    return testModule(aInterpreter, std::string(aInterpreter) + aScript, Keep::never);
}

} // namespace

int tkinter3Usable() {
    static int lTkinter3Present = -1;
    if (lTkinter3Present < 0) {
        // The script prints 0 when the import fails and nothing when it works. Running this probe
        // also fills gPython3Name, as the argument python3Presence() does.
        lTkinter3Present = tkinterFound(python3Presence(), gPython3Name,
                                        " -S -c \"try:\n\timport tkinter;\nexcept:\n\tprint(0);\"");
        if (tovrik_verbose) std::printf("lTkinter3Present %d\n", lTkinter3Present);
    }
    // Only the module's presence is cached. The gate is asked on every call that finds the module,
    // so a change in the session still counts.
    return lTkinter3Present > 0 ? pythonGate() : 0;
}

int tkinter2Usable() {
    static int lTkinter2Present = -1;
    if (lTkinter2Present < 0) {
        lTkinter2Present = tkinterFound(python2Presence(), gPython2Name,
                                        " -S -c \"try:\n\timport Tkinter;\nexcept:\n\tprint 0;\"");
        if (tovrik_verbose)
            std::printf("lTkinter2Present %d graphicMode %d \n", lTkinter2Present, graphicMode());
    }
    return lTkinter2Present > 0 ? pythonGate() : 0;
}

void askTkinterProbes(Dialog aDialog) {
    // The session questions of the Python 2 start run no command.  The color
    // chooser's query has always asked them; the other dialogs leave them to
    // the call, where they print their verbose lines.
    if (aDialog != Dialog::colorChooser) return;
    // The results are dropped on purpose. These are the same two questions, in the same order,
    // that appendPython2Start asks.
    isTerminalRunning();
    runningOnDarwin();
}

void appendTkinter3Box(std::string& aCommand, char const* aTitle, char const* aMessage,
                       char const* aDialogType, char const* aIconType, int aDefaultButton) {
    aCommand += gPython3Name;
    aCommand += " -S -c \"import tkinter;from tkinter import messagebox;root=tkinter.Tk();"
                "root.withdraw();";
    aCommand += "res=messagebox.";
    appendCall(aCommand, "messagebox", aDialogType, aDefaultButton);
    appendArguments(aCommand, aTitle, aMessage, aIconType);
    // Cancel gives None and No gives False, so the test uses "is" to keep them apart; a plain
    // truth test would merge them. None prints 0, False prints 2 and True prints 1. In the other
    // boxes False prints 0 and the rest prints 1, including the text that showinfo returns.
    if (isText(aDialogType, "yesnocancel"))
        aCommand += ");\nif res is None :\n\tprint(0)\nelif res is False :\n\tprint(2)\nelse "
                    ":\n\tprint (1)\n\"";
    else
        aCommand += ");\nif res is False :\n\tprint(0)\nelse :\n\tprint(1)\n\"";
}

void appendTkinter2Box(std::string& aCommand, char const* aTitle, char const* aMessage,
                       char const* aDialogType, char const* aIconType, int aDefaultButton) {
    appendPython2Start(aCommand, "tkMessageBox");
    aCommand += "res=tkMessageBox.";
    appendCall(aCommand, "tkMessageBox", aDialogType, aDefaultButton);
    appendArguments(aCommand, aTitle, aMessage, aIconType);
    // The same mapping as in the Python 3 box, written with the print statement of Python 2.
    if (isText(aDialogType, "yesnocancel"))
        aCommand += ");\nif res is None :\n\tprint 0\nelif res is False :\n\tprint 2\nelse "
                    ":\n\tprint 1\n\"";
    else
        aCommand += ");\nif res is False :\n\tprint 0\nelse :\n\tprint 1\n\"";
}

void appendInputPython3(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aDefault) {
    aCommand += gPython3Name;
    aCommand += " -S -c \"import tkinter; from tkinter import simpledialog;root=tkinter.Tk();"
                "root.withdraw();";
    aCommand += "res=simpledialog.askstring(";
    appendAskstringArguments(aCommand, aTitle, aMessage, aDefault);
    aCommand += ");\nif res is None :\n\tprint(0)";
    // The leading 1 separates an accepted empty text, printed as "1", from a cancel, printed as
    // "0". A typed "0" comes out as "10".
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

void appendSavePython3(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter) {
    aCommand += gPython3Name;
    aCommand += " -S -c \"import tkinter;from tkinter import filedialog;root=tkinter.Tk();"
                "root.withdraw();res=filedialog.asksaveasfilename(";
    appendTkinterFileArguments(aCommand, aTitle, aDefaultPath, aFilter);
    aCommand += ");";
    appendPython3PathsPrint(aCommand, "res");
}

void appendSavePython2(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter) {
    appendPython2Start(aCommand, "tkFileDialog");
    aCommand += "res=tkFileDialog.asksaveasfilename(";
    appendTkinterFileArguments(aCommand, aTitle, aDefaultPath, aFilter);
    // Tk may return an empty tuple on cancel, and printing that would give "()", which would read
    // as a path.
    aCommand += ");\nif not isinstance(res, tuple):\n\tprint res \n\"";
}

void appendOpenPython3(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter, bool aMultiple) {
    aCommand += gPython3Name;
    aCommand += " -S -c \"import tkinter;from tkinter import filedialog;root=tkinter.Tk();"
                "root.withdraw();lFiles=filedialog.askopenfilename(";
    // With this argument the result can be a tuple of paths instead of one text; the printing code
    // accepts both.
    if (aMultiple) aCommand += "multiple=1,";
    appendTkinterFileArguments(aCommand, aTitle, aDefaultPath, aFilter);
    aCommand += ");";
    appendPython3PathsPrint(aCommand, "lFiles");
}

void appendOpenPython2(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter, bool aMultiple) {
    appendPython2Start(aCommand, "tkFileDialog");
    aCommand += "lFiles=tkFileDialog.askopenfilename(";
    if (aMultiple) aCommand += "multiple=1,";
    appendTkinterFileArguments(aCommand, aTitle, aDefaultPath, aFilter);
    // A text is printed as it is. A tuple is joined with a "|" after each path, and the slice
    // drops the last one: /a and /b become "/a|/b|" and then "/a|/b".
    aCommand += ");\nif not isinstance(lFiles, tuple):\n\tprint lFiles\nelse:\n\t"
                "lFilesString=''\n\tfor lFile in lFiles:\n\t\tlFilesString+=str(lFile)+'|'\n\t"
                "print lFilesString[:-1]\n\"";
}

void appendFolderPython3(std::string& aCommand, char const* aTitle, char const* aDefaultPath) {
    aCommand += gPython3Name;
    aCommand += " -S -c \"import tkinter;from tkinter import filedialog;root=tkinter.Tk();"
                "root.withdraw();res=filedialog.askdirectory(";
    appendWrapped(aCommand, "title='", aTitle, "',", Quoting::python);
    // The default path is a folder already, so it is passed whole, not split as for the file
    // choosers.
    appendWrapped(aCommand, "initialdir='", aDefaultPath, "'", Quoting::python);
    aCommand += ");";
    appendPython3PathsPrint(aCommand, "res");
}

void appendFolderPython2(std::string& aCommand, char const* aTitle, char const* aDefaultPath) {
    appendPython2Start(aCommand, "tkFileDialog");
    // One simple statement is enough here, so it can follow the script start on the same line
    // without a newline.
    aCommand += "print tkFileDialog.askdirectory(";
    appendWrapped(aCommand, "title='", aTitle, "',", Quoting::python);
    appendWrapped(aCommand, "initialdir='", aDefaultPath, "'", Quoting::python);
    aCommand += ")\"";
}

void appendColorPython3(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault) {
    aCommand += gPython3Name;
    aCommand += " -S -c \"import tkinter;from tkinter import colorchooser;root=tkinter.Tk();"
                "root.withdraw();";
    appendAskcolor(aCommand, "colorchooser", aTitle, aDefault);
    // Completes the "if" body that appendAskcolor left open and closes the script; on cancel the
    // body is skipped and nothing is printed.
    aCommand += "print(res[1])\"";
}

void appendColorPython2(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault) {
    appendPython2Start(aCommand, "tkColorChooser", "osascript");
    appendAskcolor(aCommand, "tkColorChooser", aTitle, aDefault);
    aCommand += "print res[1]\"";
}
