/*
 * Opens a Python 2 tkinter command whose double-quoted script the caller continues and closes.
 */
#include "dialogs/frames_python.h"

#include "probe/session.h"
#include "probe/tools.h"

void appendPython2Start(std::string& aCommand, char const* aModule, char const* aOsascript) {
    aCommand += "export PYTHONIOENCODING=utf-8;";
    aCommand += gPython2Name;
    if (!isTerminalRunning() && runningOnDarwin()) aCommand += " -i";
    aCommand += " -S -c \"import Tkinter,";
    aCommand += aModule;
    // Hides tkinter's empty main window.
    aCommand += ";root=Tkinter.Tk();root.withdraw();";
    if (!runningOnDarwin()) return;
    aCommand += "import os;os.system('''";
    aCommand += aOsascript;
    // The shell strips these backslashes, so Python sees plain double quotes inside its
    // triple-quoted string.
    aCommand += " -e 'tell app \\\"Finder\\\" to set frontmost of process \\\"Python\\\" to true' "
                "''');";
}
