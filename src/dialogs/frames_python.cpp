#include "dialogs/frames_python.h"

#include "probe/session.h"
#include "probe/tools.h"

void appendPython2Start(std::string& aCommand, char const* aModule) {
    aCommand += "export PYTHONIOENCODING=utf-8;";
    aCommand += gPython2Name;
    if (!isTerminalRunning() && runningOnDarwin()) aCommand += " -i";
    aCommand += " -S -c \"import Tkinter,";
    aCommand += aModule;
    aCommand += ";root=Tkinter.Tk();root.withdraw();";
    if (runningOnDarwin())
        aCommand += "import os;os.system('''/usr/bin/osascript -e 'tell app \\\"Finder\\\" to set "
                    "frontmost of process \\\"Python\\\" to true' ''');";
}
