// What the Python tkinter commands share.
#pragma once

#include <string>

// "export PYTHONIOENCODING=utf-8;python2 ... -S -c \"import Tkinter,<module>;
// root=Tkinter.Tk();root.withdraw();" with the macOS additions.
void appendPython2Start(std::string& aCommand, char const* aModule);
