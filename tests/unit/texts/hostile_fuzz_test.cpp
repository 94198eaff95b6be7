// Seeded random hostile texts in every text parameter of every dialog,
// through every backend family with fake programs: the command runs in the
// real dash (through the library) and, for a share of the texts, once more
// in the real bash; the Python scripts run in the real python3 with
// stand-in tkinter and dbus modules, the Perl one in the real perl.
//
// For every text: no canary file appears, no shell, Python or Perl syntax
// error is printed, and what the fake program receives is the caller's text,
// less only what the program itself undoes.  The batch fuzz beside it puts
// ten thousand texts per family through the same commands; this one goes
// the whole way through the library, screening and runner included.
//
// TOVRIK_FUZZ_SEED=n repeats a run; TOVRIK_FUZZ_TEXTS=n sets the number of
// texts per family.  Each family prints its seed and its counts.
#include "fake_programs.h"

#include "hostile_texts.h"

#include "shell/markup.h"
#include "shell/text.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace fuzz;
using tovriktest::exists;
using tovriktest::FakeTools;
using tovriktest::readFile;
using tovriktest::writeFile;

enum class Dialog { input, message };

struct Family {
    char const* label;
    Dialog dialog;
    char const* program; // the fake that records what it got
    bool python;         // its texts go through a Python string literal
    bool curses;         // a curses program, which reads a leading dash as an option
    bool window;         // a terminal window: bash runs the inner script
    bool markup;         // its message is shown as markup
    bool notifySend;     // title and message joined into one line
};

void PrintTo(Family const& aFamily, std::ostream* aOut) {
    *aOut << aFamily.label;
}

// Stand-ins for the modules the scripts import: every argument and keyword
// value followed by a NUL byte.
void pythonModules(FakeTools& aTools, bool aTkinter, bool aDbus) {
    std::string const dir = aTools.path("py");
    mkdir(dir.c_str(), 0755);
    mkdir((dir + "/tkinter").c_str(), 0755);
    std::string const seen =
        "import os\n"
        "def _seen(*args, **kw):\n"
        "    with open(os.environ['FAKE_DIR'] + '/py.argv', 'w', encoding='utf-8') as f:\n"
        "        for v in list(args) + [kw[k] for k in sorted(kw)]:\n"
        "            f.write(str(v) + '\\0')\n";
    if (aTkinter) {
        writeFile(dir + "/tkinter/__init__.py", "class Tk:\n    def withdraw(self): pass\n");
        writeFile(dir + "/tkinter/simpledialog.py",
                  seen + "def askstring(*args, **kw):\n    _seen(*args, **kw)\n    return 'ok'\n");
        writeFile(dir + "/tkinter/messagebox.py",
                  seen + "OK, CANCEL, YES, NO = 'ok', 'cancel', 'yes', 'no'\n"
                         "def _show(*args, **kw):\n    _seen(*args, **kw)\n    return True\n"
                         "askokcancel = askyesno = askyesnocancel = showinfo = _show\n");
    } else {
        writeFile(dir + "/tkinter/__init__.py", "raise ImportError('no display')\n");
    }
    if (aDbus) {
        mkdir((dir + "/dbus").c_str(), 0755);
        writeFile(dir + "/dbus/__init__.py",
                  seen + "class SessionBus:\n    def get_object(self, *a): return None\n"
                         "class Interface:\n    def __init__(self, *a): pass\n"
                         "    def Notify(self, *args): _seen(*args)\n");
    }
    setenv("PYTHONPATH", dir.c_str(), 1);
    aTools.link("python3", "/usr/bin/python3");
}

char const kPython2[] = "/root/.pyenv/versions/2.7.18/bin/python2";

// The same for Python 2, whose texts are bytes already.
void python2Modules(FakeTools& aTools) {
    std::string const dir = aTools.path("py");
    mkdir(dir.c_str(), 0755);
    std::string const seen = "import os\n"
                             "def _seen(*args, **kw):\n"
                             "    f = open(os.environ['FAKE_DIR'] + '/py.argv', 'wb')\n"
                             "    for v in list(args) + [kw[k] for k in sorted(kw)]:\n"
                             "        if isinstance(v, unicode): v = v.encode('utf-8')\n"
                             "        f.write(str(v) + '\\0')\n"
                             "    f.close()\n";
    writeFile(dir + "/Tkinter.py", "class Tk:\n    def withdraw(self): pass\n");
    writeFile(dir + "/tkSimpleDialog.py",
              seen + "def askstring(*args, **kw):\n    _seen(*args, **kw)\n    return 'ok'\n");
    writeFile(dir + "/tkMessageBox.py",
              seen + "OK, CANCEL, YES, NO = 'ok', 'cancel', 'yes', 'no'\n"
                     "def _show(*args, **kw):\n    _seen(*args, **kw)\n    return True\n"
                     "askokcancel = askyesno = askyesnocancel = showinfo = _show\n");
    setenv("PYTHONPATH", dir.c_str(), 1);
    aTools.link("python2", kPython2);
}

void perlModule(FakeTools& aTools) {
    std::string const dir = aTools.path("pl");
    mkdir(dir.c_str(), 0755);
    mkdir((dir + "/Net").c_str(), 0755);
    writeFile(dir + "/Net/DBus.pm",
              "package Net::DBus;\n"
              "sub session { bless {}, shift }\n"
              "sub get_service { $_[0] }\n"
              "sub get_object { $_[0] }\n"
              "sub Notify { shift; open(my $f, '>', \"$ENV{FAKE_DIR}/pl.argv\") or die;\n"
              "  print $f map { (defined $_ ? $_ : '') . \"\\0\" } @_; close $f; 1 }\n"
              "1;\n");
    setenv("PERL5LIB", dir.c_str(), 1);
    aTools.link("perl", "/usr/bin/perl");
}

void install(FakeTools& aTools, Family const& aFamily) {
    std::string const program = aFamily.program;
    aTools.activate();
    setenv("DISPLAY", ":7", 1);
    bool const input = aFamily.dialog == Dialog::input;
    if (program == "py" && std::string(aFamily.label).back() == '2') {
        python2Modules(aTools);
    } else if (program == "py") {
        pythonModules(aTools, !aFamily.notifySend && std::string(aFamily.label) != "pythonDbus",
                      std::string(aFamily.label) == "pythonDbus");
    } else if (program == "pl") {
        perlModule(aTools); // no python3 on the path: no Python route
    } else if (aFamily.window) {
        unsetenv("DISPLAY");
        tovrik_allowCursesDialogs = 1;
        aTools.link("bash", "/bin/bash");
        if (!input && program == "xterm") {
            // One key, read without a line end: the script's input is a file.
            fakes::xtermTool(aTools);
            writeFile(aTools.path("xterm.keys"), "y");
        } else {
            fakes::addFakeXterm(aTools);
            writeFile(aTools.path("keys"), input ? "ok\n" : "");
        }
        if (program != "xterm") aTools.add(program, recorder(aFamily.program, 2, 0));
    } else if (program == "gxmessage" || program == "xmessage") {
        aTools.add(program, recorder(aFamily.program, 1, input ? 101 : 101));
    } else {
        bool const errorStream = program == "Xdialog" || program == "gdialog";
        aTools.add(program, recorder(aFamily.program, errorStream ? 2 : 1, 0));
    }
}

// The parameter a text goes into.
enum class Slot { title, message, third };

struct Counts {
    int texts = 0, strict = 0, bash = 0;
};

int textsPerFamily(Family const& aFamily) {
    if (char const* given = std::getenv("TOVRIK_FUZZ_TEXTS"))
        if (*given) return std::atoi(given);
    // The windows start a terminal and the scripts an interpreter per text.
    if (aFamily.window) return 150;
    if (aFamily.python || std::string(aFamily.program) == "pl") return 500;
    return 1000;
}

class HostileFuzz : public ::testing::TestWithParam<Family> {};

TEST_P(HostileFuzz, TextsRunNothingAndArriveAsWritten) {
    Family const& f = GetParam();
    if (std::string(f.label).back() == '2' && !exists(kPython2))
        GTEST_SKIP() << "no Python 2 interpreter here";
    FakeTools tools;
    install(tools, f);
    gWarningShown = 1;
    tovrik_silent = 0;
    ASSERT_EQ(chdir(tools.dir().c_str()), 0);
    bool const input = f.dialog == Dialog::input;
    std::string const canary = tools.path("CANARY");
    std::string const screen =
        tools.path(!input && std::string(f.program) == "xterm" ? "xterm.screen" : "screen");
    unsigned const seed = seedFor(f.label);
    std::mt19937 random(seed);
    int const texts = textsPerFamily(f);
    char const* const kind =
        input ? ""
        : (f.notifySend || std::string(f.program) == "py" || std::string(f.program) == "pl")
            ? "ok"
            : "yesno";
    Counts counts;
    int failures = 0;

    for (int i = 0; i < texts && failures < 20; ++i) {
        std::string const text = randomText(random);
        Slot const slot = static_cast<Slot>(random() % 3);
        std::string const title = slot == Slot::title ? text : "T";
        std::string const message = slot == Slot::message ? text : "M";
        std::string const third = slot == Slot::third ? text : (input ? "D" : "info");
        std::remove(tools.path(std::string(f.program) + ".argv").c_str());
        std::remove(screen.c_str());
        ++counts.texts;

        tovriktest::StdoutCapture errors(2);
        tovriktest::StdoutCapture out;
        errors.start();
        out.start();
        tovrik_verbose = 1;
        char const* typed = nullptr;
        if (input)
            typed = tovrik_inputBox(title.c_str(), message.c_str(), third.c_str());
        else
            tovrik_messageBox(title.c_str(), message.c_str(), kind, third.c_str(), 1);
        tovrik_verbose = 0;
        std::string const command = tovriktest::dialogString(out.stop());
        std::string const typedText = typed ? typed : "<NULL>";
        std::string stderrText = errors.stop() + readFile(screen);

        // The same command once more in bash, for a share of the texts.
        if (i % 4 == 0 && !command.empty()) {
            writeFile(tools.path("command.sh"), command);
            errors.start();
            int ignored = std::system("/bin/bash ./command.sh >/dev/null");
            (void)ignored;
            stderrText += errors.stop() + readFile(screen);
            ++counts.bash;
        }

        // Every text arrives as written; an icon that is no icon name is
        // dropped, and not looked for.
        std::string const delivered = text;
        std::string const trace = "seed " + std::to_string(seed) + " text #" + std::to_string(i) +
                                  " slot " + std::to_string(static_cast<int>(slot)) + ": <" + text +
                                  ">\n" + command;
        bool ok = ranCleanly(canary, stderrText, true, trace);

        // What the tool got: its arguments, or what a terminal window showed.
        bool const windowScript = std::string(f.program) == "xterm";
        bool const checkable =
            !(slot == Slot::third && !input) && !(slot == Slot::third && windowScript);
        // A message that reads as an option reaches the X message tools on
        // their standard input, which the fakes do not record.
        bool const throughInput =
            (std::string(f.program) == "gxmessage" || std::string(f.program) == "xmessage") &&
            slot == Slot::message && optionLike(delivered);
        if (checkable && !throughInput) {
            std::string expected = delivered;
            std::string const program = f.program;
            // These tools undo C escapes in their message, so it gets each
            // backslash twice.
            if (slot == Slot::message && (program == "zenity" || program == "yad" ||
                                          program == "qarma" || program == "matedialog")) {
                std::string doubled;
                appendSubstituted(doubled, expected.c_str(), "\\", "\\\\");
                expected = doubled;
            }
            // The curses dialog acts on a few words wherever they stand; a
            // blank after them makes them text.
            if (program == "dialog")
                for (char const* word : {"--help", "--version", "--stdout", "--stderr",
                                         "--output-fd", "--input-fd", "--keep-tite", "--file"})
                    if (expected == word) expected += " ";
            if (f.markup && slot == Slot::message) {
                // Markup the tools would not accept arrives with entities.
                if (!markupAccepted(expected.c_str())) {
                    std::string a, b, c;
                    appendSubstituted(a, expected.c_str(), "&", "&amp;");
                    appendSubstituted(b, a.c_str(), "<", "&lt;");
                    appendSubstituted(c, b.c_str(), ">", "&gt;");
                    expected = c;
                }
            }
            if (f.notifySend) {
                std::string t = slot == Slot::title ? expected : "T";
                std::string m = slot == Slot::message ? expected : "M";
                std::string a, b, c;
                appendSubstituted(a, m.c_str(), "\n\t", " |  ");
                appendSubstituted(b, a.c_str(), "\n", " | ");
                appendSubstituted(c, b.c_str(), "\t", "  ");
                expected = t + " | " + c;
            }
            if (windowScript) {
                // The terminal shows line ends and tabs in its own way.
                if (expected.find_first_of("\r\n\t") == std::string::npos &&
                    readFile(screen).find(expected) == std::string::npos) {
                    ADD_FAILURE() << "the window did not show the text:\n"
                                  << readFile(screen) << "\n"
                                  << trace;
                    ok = false;
                }
            } else {
                std::vector<std::string> const got = received(tools, f.program);
                if (!holds(got, expected)) {
                    std::string list;
                    for (std::string const& g : got)
                        list += "[" + g + "]";
                    ADD_FAILURE() << "the tool did not get the text: " << list << "\n" << trace;
                    ok = false;
                }
            }
            if (input && typedText != "ok") {
                ADD_FAILURE() << "the answer was lost: " << typedText << "\n" << trace;
                ok = false;
            }
            if (ok) ++counts.strict;
        }
        if (!ok) ++failures;
    }
    std::printf("hostile fuzz %s: seed %u, %d texts (%d also through bash): %d checked to "
                "arrive as written\n",
                f.label, seed, counts.texts, counts.bash, counts.strict);
    EXPECT_GT(counts.strict, counts.texts / 10) << "too few texts were checked strictly";
}

Family const kFamilies[] = {
    {"inputKdialog", Dialog::input, "kdialog", false, false, false, false, false},
    {"inputZenity", Dialog::input, "zenity", false, false, false, false, false},
    {"inputYad", Dialog::input, "yad", false, false, false, true, false},
    {"inputGxmessage", Dialog::input, "gxmessage", false, false, false, false, false},
    {"inputXdialog", Dialog::input, "Xdialog", false, false, false, false, false},
    {"inputPython3", Dialog::input, "py", true, false, false, false, false},
    {"inputPython2", Dialog::input, "py", true, false, false, false, false},
    {"inputQarma", Dialog::input, "qarma", false, false, false, false, false},
    {"inputGdialog", Dialog::input, "gdialog", false, false, false, false, false},
    {"inputWhiptailWindow", Dialog::input, "whiptail", false, true, true, false, false},
    {"inputDialogWindow", Dialog::input, "dialog", false, true, true, false, false},
    {"inputTerminalWindow", Dialog::input, "xterm", false, false, true, false, false},
    {"messageKdialog", Dialog::message, "kdialog", false, false, false, false, false},
    {"messageZenity", Dialog::message, "zenity", false, false, false, true, false},
    {"messageYad", Dialog::message, "yad", false, false, false, true, false},
    {"messageGxmessage", Dialog::message, "gxmessage", false, false, false, false, false},
    {"messageMatedialog", Dialog::message, "matedialog", false, false, false, true, false},
    {"messageXmessage", Dialog::message, "xmessage", false, false, false, false, false},
    {"messageGdialog", Dialog::message, "gdialog", false, false, false, false, false},
    {"messageXdialog", Dialog::message, "Xdialog", false, false, false, false, false},
    {"messageTkinter3", Dialog::message, "py", true, false, false, false, false},
    {"messageTkinter2", Dialog::message, "py", true, false, false, false, false},
    {"pythonDbus", Dialog::message, "py", true, false, false, false, false},
    {"perlDbus", Dialog::message, "pl", false, false, false, false, false},
    {"notifySend", Dialog::message, "notify-send", false, false, false, false, true},
    {"messageDialogWindow", Dialog::message, "dialog", false, true, true, false, false},
    {"messageWhiptailWindow", Dialog::message, "whiptail", false, true, true, false, false},
    {"messageBasicInputWindow", Dialog::message, "xterm", false, false, true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Families, HostileFuzz, ::testing::ValuesIn(kFamilies),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// The dialogs built on the same frames: the file and folder choosers, the
// color chooser and the notification popup, through the tools they share.
class HostileFuzzOtherDialogs : public ::testing::TestWithParam<char const*> {};

TEST_P(HostileFuzzOtherDialogs, TextsRunNothingAndTitlesArriveAsWritten) {
    std::string const program = GetParam();
    FakeTools tools;
    tools.activate();
    setenv("DISPLAY", ":7", 1);
    // Xdialog answers on its error stream; gxmessage's Ok is its status 101
    // (the dialogs without a chooser of their own ask through the input box).
    tools.add(program,
              recorder(GetParam(), program == "Xdialog" ? 2 : 1, program == "gxmessage" ? 101 : 0));
    gWarningShown = 1;
    tovrik_silent = 0;
    ASSERT_EQ(chdir(tools.dir().c_str()), 0);
    std::string const canary = tools.path("CANARY");
    unsigned const seed = seedFor(("other-" + program).c_str());
    std::mt19937 random(seed);
    int const texts = std::getenv("TOVRIK_FUZZ_TEXTS") && *std::getenv("TOVRIK_FUZZ_TEXTS")
                          ? std::atoi(std::getenv("TOVRIK_FUZZ_TEXTS"))
                          : 400;
    Counts counts;
    int calls = 0;
    int failures = 0;
    for (int i = 0; i < texts && failures < 20; ++i) {
        std::string const text = randomText(random);
        char const* const t = text.c_str();
        char const* const patterns[] = {"*.txt", t};
        unsigned char rgb[3] = {1, 2, 3};
        ++counts.texts;
        std::string const& expectedTitle = text;

        // Each dialog with the text as its title, then in its other texts.
        struct Call {
            char const* name;
            std::function<void()> asTitle, asOthers;
        } const dialogs[] = {
            {"save", [&] { tovrik_saveFileDialog(t, "/tmp/a.txt", 1, patterns, "Text"); },
             [&] { tovrik_saveFileDialog("T", t, 2, patterns, t); }},
            {"open", [&] { tovrik_openFileDialog(t, "/tmp/", 1, patterns, "Text", 1); },
             [&] { tovrik_openFileDialog("T", t, 2, patterns, t, 0); }},
            {"folder", [&] { tovrik_selectFolderDialog(t, "/tmp"); },
             [&] { tovrik_selectFolderDialog("T", t); }},
            {"color", [&] { tovrik_colorChooser(t, "#102030", nullptr, rgb); },
             [&] { tovrik_colorChooser("T", t, rgb, rgb); }},
            {"notify", [&] { tovrik_notifyPopup(t, "M", "info"); },
             [&] { tovrik_notifyPopup("T", t, t); }},
        };
        for (Call const& call : dialogs) {
            for (int variant = 0; variant < 2; ++variant) {
                std::remove(tools.path(program + ".argv").c_str());
                tovriktest::StdoutCapture errors(2);
                tovriktest::StdoutCapture out;
                errors.start();
                out.start();
                tovrik_verbose = 1;
                (variant == 0 ? call.asTitle : call.asOthers)();
                tovrik_verbose = 0;
                std::string const command = tovriktest::dialogString(out.stop());
                std::string const stderrText = errors.stop();
                ++calls;
                std::string const trace = "seed " + std::to_string(seed) + " text #" +
                                          std::to_string(i) + " " + call.name + " " +
                                          std::to_string(variant) + ": <" + text + ">\n" + command;
                bool ok = ranCleanly(canary, stderrText, true, trace);
                // The choosers' titles are plain arguments; the popup's
                // texts are joined as markup.
                if (variant == 0 && std::string(call.name) != "notify") {
                    if (!holds(received(tools, program), expectedTitle)) {
                        ADD_FAILURE() << "the tool did not get the title\n" << trace;
                        ok = false;
                    } else {
                        ++counts.strict;
                    }
                }
                if (!ok) ++failures;
            }
        }
    }
    std::printf("hostile fuzz other dialogs through %s: seed %u, %d texts in %d calls: %d "
                "titles checked to arrive as written\n",
                program.c_str(), seed, counts.texts, calls, counts.strict);
    EXPECT_GT(counts.strict, counts.texts) << "too few titles were checked strictly";
}

INSTANTIATE_TEST_SUITE_P(Tools, HostileFuzzOtherDialogs,
                         ::testing::Values("zenity", "kdialog", "yad", "Xdialog", "gxmessage"),
                         [](auto const& aInfo) { return std::string(aInfo.param); });

} // namespace
