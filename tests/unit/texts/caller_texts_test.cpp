// Caller texts reach every backend family as the caller wrote them: each
// text of the table is the title, the message and the default at once, and
// the fake program (or the stand-in module under the real python3 and perl)
// records exactly what it received.
#include "fake_programs.h"

#include "shell/markup.h"
#include "shell/quoting.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Backend = fakes::InputRoute;
using tovriktest::FakeTools;
using tovriktest::readFile;
using tovriktest::writeFile;
using Args = std::vector<std::string>;

std::string const kTexts[] = {
    "Pay $5?",
    "$$ $1 $* $! $? $# $- $0 $@",
    "C:\\Users\\bob\\report.txt",
    "a\\tb \\x41 \\n",
    "a\\\nb",
    "cr\rhere",
    "two\nlines",
    "--help",
    "--version",
    "- 5 degrees",
    "--- Report ---",
    "-n",
    "-e",
    "100%",
    "tab\there",
    "Gr\xc3\xbc\xc3\x9f"
    "e \xe6\x97\xa5\xe6\x9c\xac",
};

// Stand-ins for tkinter's dialogs: they record their keyword arguments and
// answer OK or the typed text.
void addRecordingTkinter(FakeTools& aTools) {
    fakes::addRecordingModule(aTools, "simpledialog", "str",
                              "def askstring(**kw):\n    record(kw)\n    return 'ok'\n");
    fakes::addRecordingModule(aTools, "messagebox", "str",
                              "def showinfo(**kw):\n    record(kw)\n    return 'ok'\n");
}

// zenity and yad undo C escapes in --text.
std::string backslashesDoubled(std::string const& aText) {
    std::string doubled;
    for (char c : aText) {
        doubled += c;
        if (c == '\\') doubled += c;
    }
    return doubled;
}

// How the curses dialog gets a text: a word it reads wherever it stands gets
// a trailing blank.
std::string forDialog(std::string const& aText) {
    return aText == "--help" || aText == "--version" ? aText + " " : aText;
}

// The arguments the program of aBackend must receive, for the text as
// title, message and (for the input box) default.
Args expectedArgs(Backend aBackend, bool aInput, std::string const& t) {
    bool const option = t[0] == '-';
    bool const newlineEscape = t.find("\\n") != std::string::npos;
    switch (aBackend) {
    case Backend::kdialog:
        // The input box's default is no option value: after the marker.
        if (aInput && option) return Args{"--inputbox", t, "--title", t, "--", t};
        return aInput ? Args{"--inputbox", t, t, "--title", t} : Args{"--msgbox", t, "--title", t};
    case Backend::zenity:
        return aInput ? Args{"--entry", "--title=" + t, "--text=" + backslashesDoubled(t),
                             "--entry-text=" + t}
                      : Args{"--info", "--title=" + t, "--no-wrap",
                             "--text=" + backslashesDoubled(t), "--icon-name=dialog-information"};
    case Backend::yad:
        return aInput ? Args{"--entry", "--title=" + t, "--text=" + backslashesDoubled(t),
                             "--entry-text=" + t}
                      : Args{"--button=Ok:101", "--title=" + t, "--text=" + backslashesDoubled(t),
                             "--image=dialog-information"};
    case Backend::gxmessage: {
        // A message that begins with "-" comes on standard input.
        Args message = option ? Args{"-center", "-file", "-"} : Args{"-center", t};
        Args args = aInput ? Args{"-buttons", "Ok:101,Cancel:100"}
                           : Args{"-buttons", "Ok:101", "-default", "Ok"};
        args.insert(args.end(), message.begin(), message.end());
        args.insert(args.end(), {"-title", t});
        if (aInput) args.insert(args.end(), {"-entrytext", t});
        return args;
    }
    case Backend::xdialog:
        return aInput ? Args{"--title", t, "--inputbox", t, "10", "60", t}
                      : Args{"--title", t, "--msgbox", t, "10", "60"};
    case Backend::dialogWindow: {
        Args args{"--title", forDialog(t)};
        if (newlineEscape) args.push_back("--no-nl-expand");
        if (aInput) {
            args.insert(args.end(), {"--backtitle", "tab: move focus", "--inputbox"});
        } else {
            args.push_back("--msgbox");
        }
        if (option) args.push_back("--");
        args.insert(args.end(), {forDialog(t), "10", "60"});
        if (aInput && option) args.push_back("--");
        if (aInput) args.push_back(forDialog(t));
        return args;
    }
    case Backend::whiptailWindow: {
        Args args{"--title", t};
        if (aInput)
            args.insert(args.end(), {"--backtitle", "tab: move focus", "--inputbox"});
        else
            args.push_back("--msgbox");
        if (option) args.push_back("--");
        args.insert(args.end(), {t, "10", "60"});
        if (aInput) args.push_back(t);
        return args;
    }
    case Backend::python3:
        return aInput ? Args{"initialvalue", t, "prompt", t, "title", t}
                      : Args{"icon", "info", "message", t, "title", t};
    default:
        return {};
    }
}

std::string programOf(Backend aBackend) {
    switch (aBackend) {
    case Backend::xdialog:
        return "Xdialog";
    case Backend::dialogWindow:
        return "dialog";
    case Backend::whiptailWindow:
        return "whiptail";
    default:
        return fakes::name(aBackend);
    }
}

std::string label(std::size_t aIndex) {
    return std::to_string(aIndex % std::size(kTexts));
}

class CallerText : public ::testing::TestWithParam<std::tuple<Backend, std::string>> {
  protected:
    void SetUp() override {
        fakes::install(mTools, std::get<0>(GetParam()));
        if (std::get<0>(GetParam()) == Backend::python3) addRecordingTkinter(mTools);
        if (std::get<0>(GetParam()) == Backend::gxmessage)
            mTools.add("gxmessage", "case \" $* \" in *' -file - '*) cat > "
                                    "\"$FAKE_DIR/gxmessage.stdin\";; esac\n" +
                                        fakes::answering("gxmessage", 1, 101));
        gWarningShown = 1;
        fakes::type(mTools, "ok");
    }
    // What the X message tool read on standard input (its message when that
    // begins with "-").
    void expectMessageOnStdin() const {
        auto const& [backend, text] = GetParam();
        if (backend != Backend::gxmessage || text[0] != '-') return;
        EXPECT_EQ(readFile(mTools.path("gxmessage.stdin")), text);
    }
    Args received() const {
        Backend backend = std::get<0>(GetParam());
        if (backend == Backend::python3) return fakes::recorded(mTools, "tk.kw");
        return mTools.argv(programOf(backend));
    }
    FakeTools mTools;
};

TEST_P(CallerText, ReachesTheMessageBoxAsWritten) {
    auto const& [backend, text] = GetParam();
    // yad answers with its exit status, 0 from the fake.
    EXPECT_EQ(tovrik_messageBox(text.c_str(), text.c_str(), "ok", nullptr, 0),
              backend == Backend::yad ? 0 : 1)
        << readFile(mTools.path("screen"));
    EXPECT_EQ(received(), expectedArgs(backend, false, text));
    expectMessageOnStdin();
}

TEST_P(CallerText, ReachesTheInputBoxAsWritten) {
    auto const& [backend, text] = GetParam();
    char const* typed = tovrik_inputBox(text.c_str(), text.c_str(), text.c_str());
    ASSERT_NE(typed, nullptr) << readFile(mTools.path("screen"));
    EXPECT_STREQ(typed, "ok");
    EXPECT_EQ(received(), expectedArgs(backend, true, text));
    expectMessageOnStdin();
}

INSTANTIATE_TEST_SUITE_P(
    Families, CallerText,
    ::testing::Combine(::testing::Values(Backend::kdialog, Backend::zenity, Backend::yad,
                                         Backend::gxmessage, Backend::xdialog, Backend::python3,
                                         Backend::dialogWindow, Backend::whiptailWindow),
                       ::testing::ValuesIn(kTexts)),
    [](auto const& aInfo) {
        return std::string(fakes::name(std::get<0>(aInfo.param))) + "_" + label(aInfo.index);
    });

// The basic-input window prints the texts itself: they must appear on its
// screen as written (the terminal sends each newline as CR LF).
std::string onScreen(std::string const& aText) {
    std::string screen;
    for (char c : aText)
        screen += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return screen;
}

class CallerTextInWindow : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        fakes::install(mTools, Backend::terminalWindow);
        gWarningShown = 1;
        fakes::type(mTools, "ok");
    }
    FakeTools mTools;
};

TEST_P(CallerTextInWindow, IsPrintedByTheMessageBox) {
    std::string const& text = GetParam();
    EXPECT_EQ(tovrik_messageBox(text.c_str(), text.c_str(), "ok", nullptr, 0), 1);
    std::string screen = readFile(mTools.path("screen"));
    EXPECT_NE(screen.find(onScreen(text) + "\r\n\r\n" + onScreen(text) + "\r\npress enter"),
              std::string::npos)
        << screen;
}

TEST_P(CallerTextInWindow, IsPrintedByTheInputBox) {
    std::string const& text = GetParam();
    char const* typed = tovrik_inputBox(text.c_str(), text.c_str(), text.c_str());
    ASSERT_NE(typed, nullptr);
    EXPECT_STREQ(typed, "ok");
    std::string screen = readFile(mTools.path("screen"));
    EXPECT_NE(screen.find(onScreen(text) + "\r\n\r\n" + onScreen(text) + "\r\n(esc+enter"),
              std::string::npos)
        << screen;
}

INSTANTIATE_TEST_SUITE_P(Texts, CallerTextInWindow, ::testing::ValuesIn(kTexts),
                         [](auto const& aInfo) { return label(aInfo.index); });

// A file named like a letter in the working folder used to turn the
// unquoted grep pattern of the yes/no window into that file's name, and no
// key was accepted.
TEST(CallerTextInWindowPrompt, AFileNamedNDoesNotStopTheAnswer) {
    FakeTools tools;
    fakes::install(tools, Backend::terminalWindow);
    gWarningShown = 1;
    std::string const folder = tools.path("work");
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "' && touch '" + folder + "/n'").c_str()), 0);
    // Held open, not by name: the test's private /tmp may hide the path of
    // the folder it started in.
    int const previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(previous, 0);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    // With the pattern unquoted, "y" is passed over and "n" taken.
    writeFile(tools.path("keys"), "y\nn\n");
    int result = tovrik_messageBox("T", "M", "yesno", nullptr, 1);
    ASSERT_EQ(fchdir(previous), 0);
    close(previous);
    EXPECT_EQ(result, 1) << readFile(tools.path("screen"));
}

// The notification backends of the plain "ok" box: the stand-in D-Bus
// modules of the real python3 and perl record what they were asked to show,
// the notify-send fake its argument.
enum class Notifier { python, perl, notifySend };

void installNotifier(FakeTools& aTools, Notifier aNotifier) {
    aTools.activate();
    setenv("DISPLAY", ":7", 1);
    std::string const mkdir = "mkdir -p '" + aTools.dir() + "/py/tkinter' '" + aTools.dir() +
                              "/py/dbus' '" + aTools.dir() + "/pl/Net'";
    ASSERT_EQ(std::system(mkdir.c_str()), 0);
    switch (aNotifier) {
    case Notifier::python:
        aTools.link("python3", "/usr/bin/python3");
        writeFile(aTools.dir() + "/py/tkinter/__init__.py", "raise ImportError('no tkinter')\n");
        writeFile(aTools.dir() + "/py/dbus/__init__.py",
                  "import os\n"
                  "class SessionBus:\n"
                  "    def get_object(self, *a):\n"
                  "        return None\n"
                  "class Interface:\n"
                  "    def __init__(self, *a):\n"
                  "        pass\n"
                  "    def Notify(self, *args):\n"
                  "        with open(os.environ['FAKE_DIR'] + '/notify.args', 'wb') as f:\n"
                  "            for a in args:\n"
                  "                f.write(str(a).encode('utf-8', 'surrogateescape') + b'\\0')\n");
        setenv("PYTHONPATH", (aTools.dir() + "/py").c_str(), 1);
        break;
    case Notifier::perl:
        aTools.link("perl", "/usr/bin/perl");
        writeFile(aTools.dir() + "/pl/Net/DBus.pm",
                  "package Net::DBus;\n"
                  "sub session { return bless {}, 'Net::DBus'; }\n"
                  "sub get_service { return bless {}, 'Net::DBus'; }\n"
                  "sub get_object { return bless {}, 'Net::DBus'; }\n"
                  "sub Notify { shift; open(my $f, '>', \"$ENV{FAKE_DIR}/notify.args\");\n"
                  "  binmode $f; print $f map { (defined $_ ? $_ : '') . \"\\0\" } @_;\n"
                  "  close $f; return 1; }\n"
                  "1;\n");
        setenv("PERL5LIB", (aTools.dir() + "/pl").c_str(), 1);
        break;
    case Notifier::notifySend:
        aTools.add("notify-send", "record \"$@\"");
        break;
    }
}

class CallerTextNotified : public ::testing::TestWithParam<std::tuple<Notifier, std::string>> {};

TEST_P(CallerTextNotified, ReachesTheNotifierAsWritten) {
    auto const& [notifier, text] = GetParam();
    FakeTools tools;
    installNotifier(tools, notifier);
    EXPECT_EQ(tovrik_messageBox(text.c_str(), text.c_str(), "ok", "info", 0), 0);
    Args received = notifier == Notifier::notifySend ? tools.argv("notify-send")
                                                     : fakes::recorded(tools, "notify.args");
    switch (notifier) {
    case Notifier::python:
        EXPECT_EQ(received, (Args{"", "0", "info", text, text, "", "", "5000"}));
        break;
    case Notifier::perl:
        ASSERT_EQ(received.size(), 8u);
        EXPECT_EQ(received[2], "info");
        EXPECT_EQ(received[3], text);
        EXPECT_EQ(received[4], text);
        break;
    case Notifier::notifySend: {
        // One summary line: the message's newlines become " | ", its tabs
        // two blanks.
        std::string line;
        for (char c : text)
            line += c == '\n'   ? std::string(" | ")
                    : c == '\t' ? std::string("  ")
                                : std::string(1, c);
        Args expected{"-i", "info", text + " | " + line};
        if (text[0] == '-') expected.insert(expected.begin() + 2, "--");
        EXPECT_EQ(received, expected);
        break;
    }
    }
}

std::string notifierCase(::testing::TestParamInfo<std::tuple<Notifier, std::string>> const& aInfo) {
    char const* const names[] = {"python", "perl", "notifySend"};
    return std::string(names[static_cast<int>(std::get<0>(aInfo.param))]) + "_" +
           label(aInfo.index);
}

INSTANTIATE_TEST_SUITE_P(Notifiers, CallerTextNotified,
                         ::testing::Combine(::testing::Values(Notifier::python, Notifier::perl,
                                                              Notifier::notifySend),
                                            ::testing::ValuesIn(kTexts)),
                         notifierCase);

// Quotes, backquotes, expansions and backslashes that once made screening
// replace a text now reach the tool as written, in every text parameter.
TEST(CallerTextScreening, OnceRefusedTextsArriveAsWritten) {
    FakeTools tools;
    fakes::install(tools, Backend::kdialog);
    fakes::type(tools, "ok");
    for (char const* text : {"$HOME", "a\"b", "it's", "`id`", "$(id)", "${x}", "a\\\\b", "end\\"}) {
        SCOPED_TRACE(text);
        tovrik_messageBox(text, "M", "ok", nullptr, 0);
        EXPECT_EQ(tools.argv("kdialog"), (Args{"--msgbox", "M", "--title", text}));
        tovrik_inputBox("T", text, "D");
        EXPECT_EQ(tools.argv("kdialog"), (Args{"--inputbox", text, "D", "--title", "T"}));
        tovrik_inputBox("T", "M", text);
        EXPECT_EQ(tools.argv("kdialog"), (Args{"--inputbox", "M", text, "--title", "T"}));
    }
}

} // namespace
