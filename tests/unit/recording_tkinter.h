// Stand-in tkinter modules for the real python3 that record what a dialog
// was asked to show, exactly: each keyword argument's name and value, each
// ended by a NUL byte, in $FAKE_DIR/tk.kw.
#pragma once

#include "fake_tools.h"

#include <string>
#include <vector>

namespace tktest {

// Writes py/tkinter/<aModule>.py (the package must exist): a record(kw)
// function that writes each value as Python's aForm ("str" or "repr") of
// it, then aBody, which defines the dialog functions and calls record(kw).
inline void addRecordingModule(tovriktest::FakeTools& aTools, std::string const& aModule,
                               std::string const& aForm, std::string const& aBody) {
    tovriktest::writeFile(aTools.dir() + "/py/tkinter/" + aModule + ".py",
                          "import os\n"
                          "def record(kw):\n"
                          "    with open(os.environ['FAKE_DIR'] + '/tk.kw', 'wb') as f:\n"
                          "        for k in sorted(kw):\n"
                          "            f.write(k.encode() + b'\\0' + " +
                              aForm + "(kw[k]).encode('utf-8', 'surrogateescape') + b'\\0')\n" +
                              aBody);
}

// What a recording stand-in (or a fake writing NUL-ended pieces) left in
// aFile of the fake folder.
inline std::vector<std::string> recorded(tovriktest::FakeTools const& aTools,
                                         std::string const& aFile) {
    return tovriktest::nulSeparated(tovriktest::readFile(aTools.path(aFile)));
}

} // namespace tktest
