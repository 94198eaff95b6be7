// Hostile texts in every text parameter, through the real shell and, for
// the Python and Perl routes, the real interpreters with stand-in modules:
// no canary file may appear, and the box still comes up with the texts, none
// replaced by a warning.
#include "fake_programs.h"

#include "routes/route.h"
#include "shell/command_text.h"
#include "shell/runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace fakes;
using tovriktest::exists;
using tovriktest::readFile;
using tovriktest::writeFile;

// Builds the text as a sum of character codes, so "to" becomes chr(116)+chr(111). The payload then
// needs no quotes of its own and still runs if it lands in Python code outside a string.
std::string pythonChars(std::string const& aText) {
    std::string code;
    for (char c : aText)
        code += (code.empty() ? "chr(" : "+chr(") + std::to_string(int(c)) + ")";
    return code;
}

// The same for Perl, whose "." joins strings: "to" becomes chr(116).chr(111).
std::string perlChars(std::string const& aText) {
    std::string code;
    for (char c : aText)
        code += (code.empty() ? "chr(" : ".chr(") + std::to_string(int(c)) + ")";
    return code;
}

struct Attack {
    std::string title, message, icon;
};

// The commands run in the fakes' directory, so "CANARY" is a file there.
std::vector<Attack> attacks() {
    std::string const touch = "touch CANARY";
    std::vector<Attack> list;
    // Each text goes into one parameter at a time while the other two stay plain, so a failure
    // shows which parameter let it through. The 12 texts give 36 attacks, and the pairs below add
    // 9.
    for (std::string text :
         {"a\\", "a\\\\", "a\\\\\\", "x\\/f", "${x?}", "${x:=1}", "$[1]", "$(touch CANARY)",
          "`touch CANARY`", "';touch CANARY;'", "\";touch CANARY;\"", "$HOME"}) {
        list.push_back({text, "M", "info"});
        list.push_back({"T", text, "info"});
        // The icon is meant to be matched against known names and not passed on, so the test
        // expects this text to be absent from what the tool got.
        list.push_back({"T", "M", text});
    }
    // A title that swallows its closing quote would make the next text code.
    list.push_back({"a\\", "\n;touch CANARY;\n", "info"});
    // The closing "#" comments out the rest of the line, so a leftover quote there could not turn
    // the injected command into a syntax error and hide it.
    list.push_back({"a\\", "\ntouch CANARY #", "info"});
    // The same pair swapped, for a command that puts the message ahead of the title.
    list.push_back({"\ntouch CANARY #", "a\\", "info"});
    list.push_back({"a\\\\", ";touch CANARY;#", "info"});
    // If the title's backslash escapes its closing quote, the title's string runs on to the
    // message's opening quote and the message is read as Python code. It therefore starts as a
    // further argument, spells "os" as chr(111)+chr(115), and cuts off the rest of the line with
    // "#".
    list.push_back({"a\\",
                    ",message=__import__(chr(111)+chr(115)).system(" + pythonChars(touch) + "))#",
                    "info"});
    list.push_back({"a\\", ".system(" + perlChars(touch) + "));#", "info"});
    list.push_back({"T", "M\\", "a\\"});
    // Texts that pass: a backslash before a newline, single backslashes.
    list.push_back({"a\\\n;touch CANARY", "b\\\n;touch CANARY;", "info"});
    // Single backslashes inside a text, and a dollar sign before a space, after a digit and at the
    // very end, must not be mistaken for an expansion.
    list.push_back({"C:\\dir\\file.txt", "x\\y $ 5 5$", "info"});
    return list;
}

// The label is also the key that build() compares to choose the tool, so a new family needs a
// branch there or a name that addTool() knows.
struct Family {
    char const* label;
    char const* dialogType;
    char const* seen; // the file that shows what the tool got
};

void PrintTo(Family const& aFamily, std::ostream* aOut) {
    *aOut << aFamily.label;
}

// Stand-ins for the modules the scripts import; they write what they were
// given to a file and answer like a pressed OK.
void pythonModules(std::string const& aDir, bool aTkinter, bool aDbus) {
    mkdir(aDir.c_str(), 0755);
    // The helper appends, so the file grows with each box, which is how the test tells that one
    // came up. The module that includes it must import os first.
    std::string const seen = "def _seen(name, *args, **kw):\n"
                             "    with open(os.environ['FAKE_DIR'] + '/' + name, 'a') as f:\n"
                             "        f.write(repr(args) + repr(sorted(kw.items())) + '\\n')\n";
    mkdir((aDir + "/tkinter").c_str(), 0755);
    if (aTkinter) {
        writeFile(aDir + "/tkinter/__init__.py", "class Tk:\n    def withdraw(self): pass\n");
        // Every box function is the same recorder and returns True, whichever one the dialog type
        // leads to.
        std::string box = "import os\nOK, CANCEL, YES, NO = 'ok', 'cancel', 'yes', 'no'\n" + seen +
                          "def _show(*args, **kw):\n    _seen('tk.seen', *args, **kw)\n"
                          "    return True\n"
                          "askokcancel = askyesno = askyesnocancel = showinfo = _show\n";
        writeFile(aDir + "/tkinter/messagebox.py", box);
        writeFile(aDir + "/Tkinter.py", "class Tk:\n    def withdraw(self): pass\n");
        writeFile(aDir + "/tkMessageBox.py", box);
    } else {
        // The package exists but fails to import. PYTHONPATH comes before the standard library, so
        // this hides a real tkinter and leaves the script only D-Bus.
        writeFile(aDir + "/tkinter/__init__.py", "raise ImportError('no display here')\n");
    }
    if (aDbus) {
        mkdir((aDir + "/dbus").c_str(), 0755);
        writeFile(aDir + "/dbus/__init__.py",
                  "import os\n" + seen +
                      "class SessionBus:\n    def get_object(self, *a): return None\n"
                      "class Interface:\n    def __init__(self, *a): pass\n"
                      "    def Notify(self, *args): _seen('dbus.seen', *args)\n");
    }
}

void perlModule(std::string const& aDir) {
    mkdir(aDir.c_str(), 0755);
    mkdir((aDir + "/Net").c_str(), 0755);
    // Both getters return the object they were called on, so the chain from session to Notify
    // stays on one object. Notify drops that object, writes undefined arguments as empty text and
    // joins the rest with "|". The last "1;" is needed because a Perl module must end in a true
    // value.
    writeFile(aDir + "/Net/DBus.pm",
              "package Net::DBus;\n"
              "sub session { bless {}, shift }\n"
              "sub get_service { $_[0] }\n"
              "sub get_object { $_[0] }\n"
              "sub Notify { shift; open(my $f, '>>', \"$ENV{FAKE_DIR}/perl.seen\") or die;\n"
              "  print $f join('|', map { defined $_ ? $_ : '' } @_), \"\\n\"; close $f; 1 }\n"
              "1;\n");
}

void build(FakeTools& aTools, std::string const& aFamily) {
    std::string const modules = aTools.path("modules");
    if (aFamily == "tkinter3" || aFamily == "tkinter2" || aFamily == "python-dbus") {
        pythonModules(modules, aFamily != "python-dbus", aFamily == "python-dbus");
        setenv("PYTHONPATH", modules.c_str(), 1);
        if (aFamily == "tkinter2")
            aTools.link("python2", "/root/.pyenv/versions/2.7.18/bin/python2");
        else
            aTools.link("python3", "/usr/bin/python3");
    } else if (aFamily == "perl-dbus") {
        perlModule(modules);
        setenv("PERL5LIB", modules.c_str(), 1);
        aTools.link("perl", "/usr/bin/perl");
    } else if (aFamily == "basicinput") {
        xtermTool(aTools);
        writeFile(aTools.path("xterm.keys"), "y");
    } else if (aFamily == "kdialog") {
        kdialogTool(aTools, false);
    } else {
        addTool(aTools, aFamily);
    }
    aTools.activate();
    if (aFamily != "basicinput") setDisplay();
}

class MessageBoxCanary : public testing::TestWithParam<Family> {};

// Runs every attack through one installed tool and compares the tool's record before and after
// each call, so one test covers both halves: nothing was executed and the box was shown.
TEST_P(MessageBoxCanary, HostileTextsRunNothing) {
    Family const& f = GetParam();
    if (std::string(f.label) == "tkinter2" && !exists("/root/.pyenv/versions/2.7.18/bin/python2"))
        GTEST_SKIP() << "no Python 2 interpreter here";
    FakeTools tools;
    build(tools, f.label);
    // The payloads name CANARY without a folder, so the working directory must be the one in which
    // the test looks for it.
    ASSERT_EQ(chdir(tools.dir().c_str()), 0);
    std::string const canary = tools.path("CANARY");
    std::string const seenFile = tools.path(f.seen);
    tovrik_silent = 0;
    for (Attack const& a : attacks()) {
        SCOPED_TRACE("title <" + a.title + "> message <" + a.message + "> icon <" + a.icon + ">");
        std::string before = readFile(seenFile);
        Outcome outcome =
            call({a.title.c_str(), a.message.c_str(), f.dialogType, a.icon.c_str(), 1});
        EXPECT_FALSE(exists(canary)) << outcome.command;
        // Clears a canary that did appear, so that one failing attack does not fail all those
        // after it.
        std::remove(canary.c_str());
        std::string seen = readFile(seenFile);
        if (seen.size() <= before.size()) {
            ADD_FAILURE() << "the box did not come up: " << outcome.command;
            continue;
        }
        // Keeps only what this call added, since the record still holds the texts of earlier
        // attacks.
        seen = seen.substr(before.size());
        EXPECT_EQ(seen.find("INVALID"), std::string::npos) << seen;
        // Checks both directions: a title or message with CANARY must arrive, and an icon with it
        // must not. The two payloads spelled in character codes hold no literal CANARY, so for
        // them the word must be absent too.
        EXPECT_EQ(seen.find("CANARY") != std::string::npos,
                  a.title.find("CANARY") != std::string::npos ||
                      a.message.find("CANARY") != std::string::npos)
            << seen;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, MessageBoxCanary,
                         testing::Values(Family{"kdialog", "yesnocancel", "kdialog.log"},
                                         Family{"zenity", "yesnocancel", "zenity.log"},
                                         Family{"yad", "okcancel", "yad.log"},
                                         Family{"xmessage", "yesno", "xmessage.log"},
                                         Family{"gdialog", "yesnocancel", "gdialog.log"},
                                         Family{"notify-send", "ok", "notify-send.log"},
                                         Family{"tkinter3", "yesnocancel", "tk.seen"},
                                         Family{"tkinter2", "okcancel", "tk.seen"},
                                         Family{"python-dbus", "ok", "dbus.seen"},
                                         Family{"perl-dbus", "ok", "perl.seen"},
                                         Family{"basicinput", nullptr, "xterm.screen"}),
                         [](auto const& aInfo) {
                             std::string name = aInfo.param.label;
                             // GoogleTest allows no dashes in test names, so "notify-send" becomes
                             // "notify_send".
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
