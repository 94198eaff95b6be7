// The tkinter scripts on macOS (uname reports Darwin here): Python 2 stays
// interactive outside a terminal and brings its window to the front, and
// Python stays off in a remote login.
#include "fake_programs.h"

#include "environment/environment.h"
#include "tools/applescript.h"
#include "tools/attach.h"
#include "tools/dialog_style.h"
#include "tools/kdialog.h"
#include "tools/notifiers.h"
#include "tools/tkinter.h"
#include "tools/xmessage.h"
#include "tools/yad.h"
#include "tools/zenity.h"

#include <cstdlib>
#include <gtest/gtest.h>

// The message box.
namespace message_box {

using namespace fakes;

std::string const kPython2Front =
    " -S -c \"import Tkinter,tkMessageBox;root=Tkinter.Tk();root.withdraw();import "
    "os;os.system('''/usr/bin/osascript -e 'tell app \\\"Finder\\\" to set frontmost of process "
    "\\\"Python\\\" to true' ''');res=tkMessageBox.askyesno(default=tkMessageBox.NO,icon='info',"
    "title='T',message='a\\nb');\nif res is False :\n\tprint 0\nelse :\n\tprint 1\n\"";

// Outside a terminal the interpreter stays interactive (-i) and brings its
// window to the front; inside one only the latter.
TEST(MessageBoxPython2OnMac, OutsideTerminal) {
    FakeTools tools;
    pythonTool(tools, "python2", true, false);
    tools.activate();
    script(tools, "python2", "1\n");
    Outcome outcome = call({"T", "a\nb", "yesno", nullptr, 0});
    EXPECT_EQ(outcome.command, "export PYTHONIOENCODING=utf-8;python2 -i" + kPython2Front);
    EXPECT_EQ(outcome.result, 1);
}

TEST(MessageBoxPython2OnMac, InsideTerminal) {
    FakeTools tools;
    pythonTool(tools, "python2", true, false);
    tools.activate();
    script(tools, "python2", "0\n");
    tovriktest::Pty pty([] {
        isTerminalRunning();
        Outcome outcome = call({"T", "a\nb", "yesno", nullptr, 0});
        return std::to_string(outcome.result) + "|" + outcome.command;
    });
    EXPECT_EQ(pty.finish(), "0|export PYTHONIOENCODING=utf-8;python2" + kPython2Front);
}

} // namespace message_box

// The input box.
namespace input_box {

using fakes::inputBoxCommand;
using tovriktest::FakeTools;

TEST(InputBoxPython2, BringsTheWindowForward) {
    FakeTools tools;
    tools.activate();
    // Prints nothing for the Tkinter probe: the module is there.
    tools.add("python2", "record \"$@\"");
    EXPECT_EQ(inputBoxCommand("T", "M", nullptr),
              "export PYTHONIOENCODING=utf-8;python2 -i -S -c \"import Tkinter,tkSimpleDialog;"
              "root=Tkinter.Tk();root.withdraw();import os;os.system('''/usr/bin/osascript -e "
              "'tell app \\\"Finder\\\" to set frontmost of process \\\"Python\\\" to true' "
              "''');res=tkSimpleDialog.askstring(title='T',prompt='M',show='*');\nif res is None "
              ":\n\tprint 0\nelse :\n\tprint '1'+res\n\"");
}

} // namespace input_box

// The file dialogs.
namespace file_dialogs {

using tovriktest::FakeTools;

TEST(FileDialogPython2, BringsTheWindowForward) {
    FakeTools tools;
    tools.activate();
    tools.add("python2", "case \"$*\" in *tkFileDialog*) ;; *) exit 0;; esac\n" +
                             fakes::answeringBytes("python2"));
    EXPECT_EQ(fakes::commandOf([] { tovrik_selectFolderDialog("T", "/srv"); }),
              "export PYTHONIOENCODING=utf-8;python2 -i -S -c \"import Tkinter,tkFileDialog;"
              "root=Tkinter.Tk();root.withdraw();import os;os.system('''/usr/bin/osascript -e "
              "'tell app \\\"Finder\\\" to set frontmost of process \\\"Python\\\" to true' "
              "''');print tkFileDialog.askdirectory(title='T',initialdir='/srv')\"");
}

} // namespace file_dialogs

// The color chooser.
namespace color_chooser {

using namespace fakes;
using Backend = fakes::InputRoute;

std::string const kPython2 =
    " -S -c \"import Tkinter,tkColorChooser;root=Tkinter.Tk();root.withdraw();import "
    "os;os.system('''osascript -e 'tell app \\\"Finder\\\" to set frontmost of process "
    "\\\"Python\\\" to true' ''');res=tkColorChooser.askcolor(color='#010203',title='T');\nif "
    "res[1] is not None:\n\tprint res[1]\"";

// Outside a terminal the interpreter stays interactive (-i) and brings its
// window to the front; inside one only the latter.
TEST(ColorChooserPython2OnMac, OutsideTerminal) {
    FakeTools tools;
    installColorRoute(tools, Backend::python2);
    unsetenv("DISPLAY");
    type(tools, "#abcdef");
    ColorOutcome outcome = choose("T", nullptr, {1, 2, 3});
    EXPECT_EQ(outcome.command, "export PYTHONIOENCODING=utf-8;python2 -i" + kPython2);
    EXPECT_EQ(outcome.result, "#abcdef");
}

TEST(ColorChooserPython2OnMac, InsideTerminal) {
    FakeTools tools;
    installColorRoute(tools, Backend::python2);
    unsetenv("DISPLAY");
    type(tools, "#abcdef");
    tovriktest::Pty pty([] {
        isTerminalRunning();
        ColorOutcome outcome = choose("T", nullptr, {1, 2, 3});
        return outcome.result + "|" + outcome.command;
    });
    EXPECT_EQ(pty.finish(), "#abcdef|export PYTHONIOENCODING=utf-8;python2" + kPython2);
}

} // namespace color_chooser

// The probes: Python stays off in a remote login, where a forwarded display
// serves the X tools.
namespace probes {

using tovriktest::FakeTools;

using DarwinProbes = fakes::DarwinSession;

TEST_F(DarwinProbes, GraphicToolsInLocalAndRemoteSessions) {
    tools.add("yad", "exit 0");
    tools.add("python3", "exit 0");
    EXPECT_EQ(yadUsable(), 1);
    EXPECT_EQ(tkinter3Usable(), 1);
    setenv("SSH_TTY", "/dev/ttys001", 1);
    EXPECT_EQ(yadUsable(), 0);
    EXPECT_EQ(tkinter3Usable(), 0);
    // A forwarded X display serves the X tools, but Python on macOS stays
    // off in a remote login.
    setenv("DISPLAY", ":0", 1);
    EXPECT_EQ(yadUsable(), 1);
    EXPECT_EQ(tkinter3Usable(), 0);
}

} // namespace probes
