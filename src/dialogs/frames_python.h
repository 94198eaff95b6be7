// What the Python tkinter commands share.
#pragma once

#include <string>

// "export PYTHONIOENCODING=utf-8;python2 ... -S -c \"import Tkinter,<module>;
// root=Tkinter.Tk();root.withdraw();" with the macOS additions.
// aOsascript: how the macOS line names osascript ("/usr/bin/osascript" but
// in the color chooser, which names it without a folder).
void appendPython2Start(std::string& aCommand, char const* aModule,
                        char const* aOsascript = "/usr/bin/osascript");
