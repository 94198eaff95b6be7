// Ten thousand seeded hostile texts per backend family, each in one text
// parameter of one of the family's commands, built by the same functions the
// dialogs call.  All commands of a family run in one real shell (dash, or
// bash for the terminal windows, whose scripts then run in it too), where
// the programs are shell functions that record what they get; the Python
// scripts the commands hand on then run in one real python3 (or python2),
// the Perl ones in one real perl, with stand-in modules that record.
//
// For every text: no canary fires (a "touch" in the shell, a file made by
// Python or Perl), no shell, Python or Perl error is printed, and the
// program receives the caller's text exactly, less only what the program
// itself undoes (zenity's C escapes, markup entities, notify-send's one
// line).
//
// TOVRIK_FUZZ_SEED=n repeats a run; TOVRIK_FUZZ_TEXTS=n sets the number of
// texts per family.
#include "fake_programs.h"

#include "hostile_texts.h"

#include "environment/environment.h"
#include "settings/settings.h"
#include "shell/markup.h"
#include "shell/quoting.h"
#include "shell/text.h"
#include "tools/applescript.h"
#include "tools/dialog_style.h"
#include "tools/kdialog.h"
#include "tools/notifiers.h"
#include "tools/terminal_window.h"
#include "tools/tkinter.h"
#include "tools/xmessage.h"
#include "tools/yad.h"
#include "tools/zenity.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace fuzz;
using tovriktest::exists;
using tovriktest::FakeTools;
using tovriktest::readFile;
using tovriktest::writeFile;

// How a program shows what it received.
enum class Shows {
    plain,      // as it is
    unescaped,  // with C escapes undone (so each backslash comes doubled)
    markup,     // as markup: unless accepted, with "&<>" as entities
    both,       // C escapes undone, then markup
    joinedLine, // notify-send's summary "T | message" on one line
    dialogWord, // the curses dialog: its few global words get a blank
};

// Text that markupAccepted() takes goes through unchanged. In other text the ampersand is replaced
// first, since the later steps add ampersands of their own: "<&" becomes "<&amp;" and then
// "&lt;&amp;". With "<" first, the result would be "&amp;lt;&amp;".
std::string entities(std::string const& aText) {
    if (markupAccepted(aText.c_str())) return aText;
    std::string a, b, c;
    appendSubstituted(a, aText.c_str(), "&", "&amp;");
    appendSubstituted(b, a.c_str(), "<", "&lt;");
    appendSubstituted(c, b.c_str(), ">", "&gt;");
    return c;
}

// Gives the form an argument must have while its C escapes still stand: the fakes record it before
// any program undoes them, so one backslash in the caller's text is expected as two.
std::string doubled(std::string const& aText) {
    std::string out;
    appendSubstituted(out, aText.c_str(), "\\", "\\\\");
    return out;
}

// What the program's record holds for aText.
std::string recorded(Shows aShows, std::string const& aText) {
    switch (aShows) {
    case Shows::plain:
        return aText;
    case Shows::unescaped:
        return doubled(aText);
    case Shows::markup:
        return entities(aText);
    case Shows::both:
        // entities() must see the caller's own text, because markupAccepted() judges it; with the
        // backslashes doubled first, it would be asked about a different string.
        return doubled(entities(aText));
    case Shows::joinedLine: {
        std::string a, b, c;
        // The pair of newline and tab has to go first. "a\n\tb" becomes "a |  b" with two blanks
        // after the bar; if the newline and the tab were replaced one by one, there would be
        // three.
        appendSubstituted(a, aText.c_str(), "\n\t", " |  ");
        appendSubstituted(b, a.c_str(), "\n", " | ");
        appendSubstituted(c, b.c_str(), "\t", "  ");
        return "T | " + c;
    }
    case Shows::dialogWord:
        // Only a text that equals one of the words in full gets the blank: "--help" is expected as
        // "--help ", while "--help me" stays as it is.
        for (char const* word : {"--help", "--version", "--stdout", "--stderr", "--output-fd",
                                 "--input-fd", "--keep-tite", "--file"})
            if (aText == word) return aText + " ";
        return aText;
    }
    // Each enumerator returns inside the switch, so only a value outside the enum gets here.
    return aText;
}

// One command of a family with the text in one place, and where the text
// shows up in the record.
struct Build {
    // Shown in the failure message, to tell which place of the command the text was in.
    char const* name;
    // Appends the whole command, with the text in its place, to the script. The test calls it a
    // second time to print the command of a failed text, so it must depend on nothing that changes
    // between the two calls.
    std::function<void(std::string&, char const*)> append;
    Shows shows;
    // The text as the command is given it may differ from what the record
    // must hold (a path below a folder).
    std::function<std::vector<std::string>(std::string const&)> expected = nullptr;
};

// Where a family's record comes from: the programs' arguments, the values
// the Python or Perl stand-ins saw, or the strings of an AppleScript.
enum class Record { arguments, python, perl, appleScript };

// One test case: the shell that runs the commands, the set-up done before any command is built,
// and the commands among which the texts are spread at random.
struct Family {
    // More than a name for the output: it goes into the seed and the name of the test, "python2"
    // selects the interpreter, and "basicInputWindow" selects the comparison by printed lines.
    // Renaming a family therefore changes how it runs.
    char const* label;
    char const* shell;
    Record record;
    std::function<void(FakeTools&)> machine; // the probes' answers
    std::vector<Build> builds;
};

// GoogleTest finds this overload by the argument's type and prints the label with the test's
// parameter, where it would otherwise dump the bytes of the struct.
void PrintTo(Family const& aFamily, std::ostream* aOut) {
    *aOut << aFamily.label;
}

// No patterns and no description, for the file commands whose path or title is under test.
FileFilter const kNoFilter{0, nullptr, nullptr};

// The record of each command by its number: the NUL-separated values that
// follow "\036<number>\0".  A command may add several records (a window and
// the program in it); they are joined.
std::map<int, std::vector<std::string>> readRecords(std::string const& aFile) {
    // Worked example: the bytes "\0367\0a\0b\0" and, later in the file, "\0367\0c\0" give
    // records[7] = {a, b, c}. The order of different numbers in the file does not matter, so the
    // files of several shells can simply be joined.
    std::map<int, std::vector<std::string>> records;
    std::string const all = readFile(aFile);
    // Whatever stands before the first \036 is ignored. The mark is searched for as a plain byte,
    // so the format holds only while no recorded value contains it.
    std::size_t at = all.find('\036');
    while (at != std::string::npos) {
        std::size_t next = all.find('\036', at + 1);
        std::string const one =
            all.substr(at + 1, (next == std::string::npos ? all.size() : next) - at - 1);
        std::vector<std::string> parts = tovriktest::nulSeparated(one);
        if (!parts.empty()) {
            int const number = std::atoi(parts[0].c_str());
            auto& list = records[number];
            // The first part is the number itself and is left out; the rest is appended, never
            // assigned, so that a second record of the same command adds to the first.
            list.insert(list.end(), parts.begin() + 1, parts.end());
        }
        at = next;
    }
    return records;
}

// The strings of AppleScript lines as AppleScript reads them: between double
// quotes, "\\" and "\"" undone.
std::vector<std::string> appleScriptStrings(std::vector<std::string> const& aLines) {
    std::vector<std::string> strings;
    for (std::string const& line : aLines) {
        // The inner loop moves the same index on to the closing quote, and this loop's ++i then
        // steps past it. Otherwise the closing quote would be taken for the opening of another
        // string.
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '"') continue;
            std::string text;
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                // Steps over the backslash and keeps the character after it as it is, so an
                // escaped quote does not end the string: "a\"b" is read as a"b. A backslash at the
                // very end of the line is kept.
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                text += line[i];
            }
            strings.push_back(text);
        }
    }
    return strings;
}

// The shell functions that stand in for the programs and for touch; every
// call adds a record to $REC under the command's number $n.
std::string const kShellFakes = R"SH(
rec() { printf '\036%s\0' "$n" >>"$REC"; printf '%s\0' "$@" >>"$REC"; }
touch() { printf '%s\n' "$n" >>"$CANARIES"; }
for p in kdialog zenity yad Xdialog gdialog dialog whiptail python3 python2 perl osascript; do
  eval "$p() { rec \"\$@\"; echo 1ok; }"
done
# The X message tools read a message that looks like an option from their
# standard input.
gxmessage() {
  rec "$@"
  case " $* " in *" -file - "*)
    printf '\036%s\0' "$n" >>"$REC"; command cat >>"$REC"; printf '\0' >>"$REC";;
  esac
}
xmessage() { gxmessage "$@"; }
# A window runs its script in this shell; what it prints is its record.
xterm() {
  while [ $# -gt 0 ] && [ "$1" != -e ]; do shift; done; shift 3
  printf '\036%s\0' "$n" >>"$REC"; { eval "$1"; } </dev/null >>"$REC" 2>>"$ERRORS"
  printf '\0' >>"$REC"
}
stty() { :; }
head() { printf y; }
grep() { read -r x; printf '%s' "$x"; }
cat() { :; }
rm() { :; }
clear() { :; }
)SH";

// Runs the Python scripts of aRecords' commands, each in a fresh namespace
// with stand-ins for tkinter and dbus that record their arguments.
std::string const kPythonRunner = R"PY(
import os, sys, types
recs = open(sys.argv[1], 'rb').read().split(b'\x1e')[1:]
out = open(sys.argv[2], 'wb')
canary = sys.argv[3]
seen = []
def _seen(*a, **kw):
    seen.extend(list(a) + [kw[k] for k in sorted(kw)])
    return 'ok'
def _color(*a, **kw):
    _seen(*a, **kw)
    return (None, None)
def mod(name, **attrs):
    m = types.ModuleType(name)
    m.__dict__.update(attrs)
    sys.modules[name] = m
    return m
class Tk(object):
    def withdraw(self): pass
class Bus(object):
    def get_object(self, *a): return None
class Iface(object):
    def __init__(self, *a): pass
    def Notify(self, *a): _seen(*a)
calls = dict(askokcancel=_seen, askyesno=_seen, askyesnocancel=_seen, showinfo=_seen,
             askstring=_seen, asksaveasfilename=_seen, askopenfilename=_seen,
             askdirectory=_seen, askcolor=_color, OK='ok', CANCEL='c', YES='y', NO='n')
tk = mod('tkinter', Tk=Tk)
for sub in ('messagebox', 'simpledialog', 'filedialog', 'colorchooser'):
    setattr(tk, sub, mod('tkinter.' + sub, **calls))
mod('Tkinter', Tk=Tk)
for name in ('tkMessageBox', 'tkSimpleDialog', 'tkFileDialog', 'tkColorChooser'):
    mod(name, **calls)
mod('dbus', SessionBus=Bus, Interface=Iface)
sys.stdout = open(os.devnull, 'w')
PY3 = sys.version_info[0] >= 3
def encoded(v):
    if PY3:
        return v if isinstance(v, bytes) else str(v).encode('utf-8', 'surrogateescape')
    return v.encode('utf-8') if isinstance(v, unicode) else str(v)
for rec in recs:
    parts = rec.split(b'\0')
    number, args = parts[0], parts[1:-1]
    del seen[:]
    out.write(b'\x1e' + number + b'\0')
    try:
        script = args[args.index(b'-c') + 1]
        if bytes is not str:
            script = script.decode('utf-8', 'surrogateescape')
        exec(compile(script, '<command>', 'exec'), {'__name__': '__main__'})
    except BaseException as e:
        out.write(b'\x01error: ' + encoded(repr(e)) + b'\0')
    if os.path.exists(canary):
        os.remove(canary)
        out.write(b'\x01canary\0')
    for v in seen:
        out.write(encoded(v) + b'\0')
)PY";

// Perl counterpart of the Python runner, with the same input and output format. The entry in %INC
// makes "use Net::DBus" take the package defined here, and each step of the call chain returns the
// same object until Notify stores its arguments. The limit -1 keeps empty trailing fields in the
// split, so the pop removes just the empty piece after the last NUL and not an empty argument. A
// script's error or a canary is written as a value that starts with \x01, which the test counts as
// a failure.
std::string const kPerlRunner = R"PL(
package Net::DBus;
sub session { bless {}, shift }
sub get_service { $_[0] }
sub get_object { $_[0] }
sub Notify { shift; @main::seen = @_; 1 }
$INC{'Net/DBus.pm'} = 1;
package main;
my ($from, $to, $canary) = @ARGV;
@ARGV = ();
open(my $in, '<:raw', $from) or die;
my $all = do { local $/; <$in> };
open(my $out, '>:raw', $to) or die;
for my $rec (split /\x1e/, $all) {
    next unless length $rec;
    my @parts = split /\0/, $rec, -1;
    my $number = shift @parts;
    pop @parts;
    my ($at) = grep { $parts[$_] eq '-e' } 0 .. $#parts;
    @main::seen = ();
    print $out "\x1e$number\0";
    eval $parts[$at + 1];
    print $out "\x01error: $@\0" if $@;
    if (-e $canary) { unlink $canary; print $out "\x01canary\0"; }
    print $out map { (defined $_ ? $_ : '') . "\0" } @main::seen;
}
)PL";

// An unset or empty variable gives the default of 10000.
int textCount() {
    char const* given = std::getenv("TOVRIK_FUZZ_TEXTS");
    return given && *given ? std::atoi(given) : 10000;
}

// Needs no members: what a run uses comes from the Family parameter or is local to the test.
class HostileBatch : public ::testing::TestWithParam<Family> {};

// The number i of a text ties the phases together. It selects textOf[i] and buildOf[i], is written
// into the script as $n, comes back at the head of each record, and is looked up again when the
// record is compared with the text. The commands are built in one pass and run together, so a
// fault in one shows up only in the comparison, by its number.
TEST_P(HostileBatch, TenThousandTextsArriveAsWrittenAndRunNothing) {
    Family const& f = GetParam();
    // Decided before the environment is touched. The family is skipped, not failed, on a machine
    // without this interpreter.
    if (std::string(f.label) == "python2" && !exists("/root/.pyenv/versions/2.7.18/bin/python2"))
        GTEST_SKIP() << "no Python 2 interpreter here";
    FakeTools tools;
    tools.activate();
    // Has to come before the family's set-up, because the terminal window families take DISPLAY
    // away again there.
    setenv("DISPLAY", ":7", 1);
    f.machine(tools);
    gWarningShown = 1;
    tovrik_silent = 0;
    // The shells and interpreters started below inherit this directory, so a relative file name in
    // a command lands among the test's own files.
    ASSERT_EQ(chdir(tools.dir().c_str()), 0);

    // The label is part of the name, so families can differ in their seeds. The seed is printed in
    // each failure and at the end of the run, since it is needed to repeat it.
    unsigned const seed = seedFor(("batch-" + std::string(f.label)).c_str());
    std::mt19937 random(seed);
    int const texts = textCount();
    // Both lists are kept until the records are back, as a record holds only the number of its
    // command and not what was sent.
    std::vector<std::string> textOf(texts);
    std::vector<int> buildOf(texts);
    // The commands stand in the scripts as the runner hands them to the
    // shell, one after the other; a command the shell cannot read ends its
    // script, and the commands after it leave no record.  The scripts run
    // side by side: the shells mostly wait for their subshells.
    int const kScripts = 8;
    std::vector<std::string> scripts(kScripts, kShellFakes);
    for (int i = 0; i < texts; ++i) {
        // The text and then the build are drawn from the one generator. Changing this order, the
        // number of draws or the number of a family's builds changes what a given seed repeats.
        textOf[i] = randomText(random);
        buildOf[i] = static_cast<int>(random() % f.builds.size());
        // Deals the commands out in turn: script 0 gets texts 0, 8, 16 and so on, which makes 1250
        // for each script with 10000 texts.
        std::string& script = scripts[i % kScripts];
        script += "n=" + std::to_string(i) + "\n";
        f.builds[buildOf[i]].append(script, textOf[i].c_str());
        script += "\n";
    }
    std::string const rec = tools.path("rec");
    std::string const errors = tools.path("errors");
    std::string const canaries = tools.path("canaries");
    std::string all;
    for (int k = 0; k < kScripts; ++k) {
        std::string const name = tools.path("batch" + std::to_string(k));
        // Each script records into a file of its own; shells that run at the same time and
        // appended to one file could mix the parts of their records.
        writeFile(name + ".sh", "REC=" + name + ".rec\n" + scripts[k]);
        // The "&" starts the shells side by side. Their standard output is dropped, as it would
        // hold only answers such as the fakes' "1ok", while their errors are gathered in one file.
        all += std::string(f.shell) + " " + name + ".sh >/dev/null 2>>" + errors + " &\n";
    }
    // Without the "wait" the outer shell would return while the scripts still run, and the record
    // files would be read half written.
    writeFile(tools.path("all.sh"), all + "wait\n");
    // Exported through the environment because all the scripts share these two files, unlike REC,
    // which each script sets for itself. The scripts are started further down and inherit them.
    setenv("ERRORS", errors.c_str(), 1);
    setenv("CANARIES", canaries.c_str(), 1);
    // A terminal for the programs that draw on /dev/tty.
    std::string const run = "/usr/bin/script -qec '/bin/sh " + tools.path("all.sh") +
                            "' /dev/null </dev/null >/dev/null 2>&1";
    // A "wait" without operands returns 0 whatever the scripts returned, so this only proves that
    // the run itself came to its end. A script that broke off is noticed by its message in the
    // error file and by the records it did not write.
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::string joined;
    for (int k = 0; k < kScripts; ++k)
        joined += readFile(tools.path("batch" + std::to_string(k) + ".rec"));
    writeFile(rec, joined);

    // For commands whose arguments are checked, the shells' record is already the result. For
    // Python and Perl it is only the input of the runner, and the values are read from the
    // runner's output.
    std::string values = rec;
    if (f.record == Record::python || f.record == Record::perl) {
        values = tools.path("values");
        std::string const runner = tools.path(f.record == Record::perl ? "runner.pl" : "runner.py");
        writeFile(runner, f.record == Record::perl ? kPerlRunner : kPythonRunner);
        // Given by full path because the Python families set up fakes named python3 or python2,
        // which must not be run in place of the real interpreter.
        std::string interpreter = f.record == Record::perl ? "/usr/bin/perl"
                                  : std::string(f.label) == "python2"
                                      ? "/root/.pyenv/versions/2.7.18/bin/python2"
                                      : "/usr/bin/python3";
        // The runners read these three arguments in this order: the records to run, the file for
        // the values, and the canary they look for after each script.
        std::string const command = interpreter + " " + runner + " " + rec + " " + values + " " +
                                    tools.path("CANARY") + " 2>>" + errors;
        // The runners catch a script's error and write it down as a value, so a failed status
        // points to the runner or the interpreter and not to a single text.
        ASSERT_EQ(std::system(command.c_str()), 0) << readFile(errors);
    }

    // Shells and interpreter append to the same file, so one look covers both. The message is cut
    // to 4000 characters, as one broken command can bring many more errors after it.
    std::string const errorText = readFile(errors);
    EXPECT_FALSE(hasSyntaxError(errorText)) << errorText.substr(0, 4000);
    EXPECT_EQ(readFile(canaries), "") << "a text ran touch";
    // The Python and Perl runners remove the file after each script and report it as a value; this
    // check also covers the families that have no runner.
    EXPECT_FALSE(exists(tools.path("CANARY"))) << "a text made the canary";

    std::map<int, std::vector<std::string>> const records = readRecords(values);
    int failures = 0, checked = 0;
    // Stops after 20 failures to keep the output readable. The count at the end then falls short
    // as well, so the early stop cannot pass for a full run.
    for (int i = 0; i < texts && failures < 20; ++i) {
        Build const& build = f.builds[buildOf[i]];
        // A command without a record leaves an empty list, in which no text that is not empty can
        // be found.
        auto found = records.find(i);
        std::vector<std::string> got =
            found == records.end() ? std::vector<std::string>{} : found->second;
        // The arguments of osascript are lines of script, so the text has to be read out of their
        // quoted strings before it can be compared.
        if (f.record == Record::appleScript) got = appleScriptStrings(got);
        std::vector<std::string> expected =
            build.expected ? build.expected(textOf[i]) : std::vector<std::string>{textOf[i]};
        bool ok = true;
        // Values that start with \001 are the runners' reports of an error or a canary. One of
        // them fails the text even if it also arrived correctly.
        for (std::string const& value : got)
            if (!value.empty() && value[0] == '\001') ok = false;
        // The basic window's record is what it printed, each text on lines
        // of its own.
        bool const printed = std::string(f.label) == "basicInputWindow";
        for (std::string const& text : expected) {
            if (text.empty()) continue; // an empty file part is left out
            std::string const want = recorded(build.shows, text);
            // The text may be an argument of its own or follow one of these options: "a b" as a
            // zenity title arrives as "--title=a b". The whole value must be equal, so a text that
            // was split or got one character too many is not found. In printed output it must
            // begin the output or follow a newline, and end with one.
            bool seen = false;
            for (std::string const& value : got)
                for (char const* prefix :
                     {"", "--title=", "--text=", "--entry-text=", "--filename=", "--image="})
                    seen = seen || value == prefix + want ||
                           (printed && (value.rfind(want + "\n", 0) == 0 ||
                                        value.find("\n" + want + "\n") != std::string::npos));
            // One expected text that is not found is enough; a later one cannot make up for it.
            ok = ok && seen;
        }
        if (!ok) {
            std::string list;
            for (std::string const& g : got)
                list += "[" + g + "]";
            std::string command;
            // Builds the command anew from the same text, as the scripts hold it only among all
            // the others.
            build.append(command, textOf[i].c_str());
            ADD_FAILURE() << "seed " << seed << " text #" << i << " in " << build.name << ": <"
                          << textOf[i] << "> arrived as " << list << "\n"
                          << command;
            ++failures;
        } else {
            ++checked;
        }
    }
    // Printed for a passing run too, so that it can be repeated with its seed.
    std::printf("hostile batch %s: seed %u, %d texts through %s, %d arrived as written\n", f.label,
                seed, texts, f.shell, checked);
    // Each text has to be accounted for, including those left unchecked when the loop stopped
    // early.
    EXPECT_EQ(checked, texts);
}

// Probe answers: the programs the probes look for, as scripted fakes.
void present(FakeTools& aTools, std::initializer_list<char const*> aNames) {
    for (char const* name : aNames)
        fakes::addTool(aTools, name);
}

// The record holds the full path, which must match what the tmp helper in families() builds. It is
// never empty, so even an empty text is compared, as "/tmp/".
std::vector<std::string> underTmp(std::string const& aText) {
    return {"/tmp/" + aText};
}

// The box kinds and icons rotate with the text's length, so every form of
// each command is built.
char const* kind(char const* aText) {
    // A text of 5 characters gives 5 % 4 = 1 and so "okcancel". The choice depends on the text
    // alone, so a command rebuilt for a failure message has the same form.
    static char const* const kinds[] = {"ok", "okcancel", "yesno", "yesnocancel"};
    return kinds[std::strlen(aText) % 4];
}

// The lambdas are stored and run long after this function has returned, so they capture by value.
// What they copy are pointers to string literals, which stay valid. The set-up of a family runs in
// its test and not while this list is built.
std::vector<Family> families() {
    // Fill the place that is not under test. recorded() has "T | " written into it for
    // notify-send, so another title here needs the same change there.
    char const* const T = "T";
    char const* const M = "M";
    // Returns a temporary string; its c_str() is valid until the end of the call it is passed to,
    // which is as long as the builds use it.
    auto tmp = [](char const* aText) { return "/tmp/" + std::string(aText); };
    std::vector<Family> list;
    // The commands of kdialog take the text as it is, except the note: there a blank is expected
    // after the text, and entities where the markup is not accepted.
    list.push_back(
        {"kdialog",
         "/bin/sh",
         Record::arguments,
         [](FakeTools& aTools) {
             // The fake and the desktop variable have to be in place before kdialogGrade() is
             // called.
             fakes::kdialogTool(aTools, true);
             setenv("XDG_SESSION_DESKTOP", "KDE", 1);
             kdialogGrade();
         },
         {{"boxTitle",
           [=](std::string& c, char const* t) { appendKdialogBox(c, t, M, kind(t), "info"); },
           Shows::plain},
          {"boxMessage",
           [=](std::string& c, char const* t) { appendKdialogBox(c, T, t, kind(t), "warning"); },
           Shows::plain},
          {"inputDefault", [=](std::string& c, char const* t) { appendInputKdialog(c, T, M, t); },
           Shows::plain},
          {"inputPrompt",
           [=](std::string& c, char const* t) { appendInputKdialog(c, T, t, nullptr); },
           Shows::plain},
          {"saveTitle",
           [=](std::string& c, char const* t) { appendSaveKdialog(c, t, "/tmp/a", kNoFilter); },
           Shows::plain},
          {"savePath",
           [=](std::string& c, char const* t) {
               appendSaveKdialog(c, T, tmp(t).c_str(), kNoFilter);
           },
           Shows::plain, underTmp},
          {"note", [=](std::string& c, char const* t) { appendKdialogNote(c, T, t, "info"); },
           Shows::markup,
           [](std::string const& t) { return std::vector<std::string>{t + " "}; }}}});
    list.push_back(
        {"zenity",
         "/bin/sh",
         Record::arguments,
         [](FakeTools& aTools) {
             fakes::zenityTool(aTools, "3.44.0");
             zenityVersionClass();
         },
         {{"boxTitle",
           [=](std::string& c, char const* t) {
               appendZenityBox(c, ZenityFamily::zenity, t, M, kind(t), "info");
           },
           Shows::plain},
          {"boxMessage",
           [=](std::string& c, char const* t) {
               // The message is expected both as markup and with doubled backslashes: "a<\b", if
               // not accepted as markup, must arrive as "a&lt;\\b". The title above is plain, and
               // the prompt below has only its backslashes doubled.
               appendZenityBox(c, ZenityFamily::zenity, T, t, kind(t), "error");
           },
           Shows::both},
          {"inputPrompt",
           [=](std::string& c, char const* t) {
               appendInputZenity(c, ZenityFamily::zenity, T, t, "");
           },
           Shows::unescaped},
          {"inputDefault",
           [=](std::string& c, char const* t) {
               appendInputZenity(c, ZenityFamily::zenity, T, M, t);
           },
           Shows::plain},
          {"savePath",
           [=](std::string& c, char const* t) {
               appendZenityFileCommand(c, ZenityFamily::zenity, " --file-selection --save", T,
                                       tmp(t).c_str(), kNoFilter);
           },
           Shows::plain, underTmp},
          {"colorTitle",
           [=](std::string& c, char const* t) {
               // Only the title is looked for in the record; the colour just completes the
               // command.
               appendColorZenity(c, ZenityFamily::zenity, t, ColorDefault{"#102030", {1, 2, 3}});
           },
           Shows::plain}}});
    list.push_back(
        {"yad",
         "/bin/sh",
         Record::arguments,
         [](FakeTools& aTools) { present(aTools, {"yad"}); },
         {{"boxTitle",
           [=](std::string& c, char const* t) { appendYadBox(c, t, M, kind(t), "info"); },
           Shows::plain},
          {"boxMessage",
           [=](std::string& c, char const* t) { appendYadBox(c, T, t, kind(t), "info"); },
           Shows::both},
          {"inputDefault", [=](std::string& c, char const* t) { appendInputYad(c, T, M, t); },
           Shows::plain},
          {"openPath",
           [=](std::string& c, char const* t) {
               appendYadFileCommand(c, "", T, tmp(t).c_str(), kNoFilter);
           },
           Shows::plain, underTmp},
          {"noteIcon", [=](std::string& c, char const* t) { appendYadNote(c, T, M, t); },
           Shows::plain}}});
    list.push_back(
        {"xmessage",
         "/bin/sh",
         Record::arguments,
         [](FakeTools& aTools) {
             // Both names are needed, as the builds below use one or the other.
             present(aTools, {"gxmessage", "xmessage"});
         },
         {{"boxTitle",
           [=](std::string& c, char const* t) {
               appendXMessageBox(c, "xmessage", t, M, kind(t), 1);
           },
           Shows::plain},
          {"boxMessage",
           [=](std::string& c, char const* t) {
               appendXMessageBox(c, "gxmessage", T, t, kind(t), 0);
           },
           Shows::plain},
          {"inputDefault",
           [=](std::string& c, char const* t) { appendInputXmessage(c, "gxmessage", T, M, t); },
           Shows::plain}}});
    list.push_back({"xdialog",
                    "/bin/sh",
                    Record::arguments,
                    [](FakeTools& aTools) {
                        present(aTools, {"Xdialog", "gdialog"});
                    },
                    {{"boxTitle",
                      [=](std::string& c, char const* t) {
                          // This family covers two programs: titles, defaults and folders go to
                          // Xdialog, messages to gdialog.
                          appendDialogStyleBox(c, DialogStyle::xdialog, t, M, kind(t), 1);
                      },
                      Shows::plain},
                     {"boxMessage",
                      [=](std::string& c, char const* t) {
                          appendDialogStyleBox(c, DialogStyle::gdialog, T, t, kind(t), 1);
                      },
                      Shows::plain},
                     {"inputDefault",
                      [=](std::string& c, char const* t) {
                          appendInputDialogStyle(c, DialogStyle::xdialog, T, M, t);
                      },
                      Shows::plain},
                     {"folderPath",
                      [=](std::string& c, char const* t) {
                          appendFileDialogStyle(c, DialogStyle::xdialog, T, tmp(t).c_str(), false);
                      },
                      Shows::plain, underTmp}}});
    auto python3Builds = [=]() {
        return std::vector<Build>{
            {"boxTitle",
             [=](std::string& c, char const* t) { appendTkinter3Box(c, t, M, kind(t), "info", 1); },
             Shows::plain},
            {"boxMessage",
             [=](std::string& c, char const* t) { appendTkinter3Box(c, T, t, kind(t), "info", 0); },
             Shows::plain},
            {"inputDefault", [=](std::string& c, char const* t) { appendInputPython3(c, T, M, t); },
             Shows::plain},
            {"inputPrompt",
             [=](std::string& c, char const* t) { appendInputPython3(c, T, t, nullptr); },
             Shows::plain},
            {"savePath",
             [=](std::string& c, char const* t) {
                 // The text stands in the path, in the second pattern and in the description at
                 // once. Only the path is compared, but a quoting error in any of the three places
                 // would still show as a script error.
                 char const* const patterns[] = {"*.txt", t};
                 appendSavePython3(c, T, ("/tmp/" + std::string(t)).c_str(),
                                   FileFilter{2, patterns, t});
             },
             Shows::plain,
             [](std::string const& t) {
                 // A slash in the text moves the point where the path is split, so both parts are
                 // worked out from the whole path. A part that comes out empty is passed over in
                 // the comparison.
                 std::string const path = "/tmp/" + t;
                 return std::vector<std::string>{folderPart(path.c_str()), filePart(path.c_str())};
             }},
            {"folderPath", [=](std::string& c, char const* t) { appendFolderPython3(c, T, t); },
             Shows::plain},
            {"colorTitle",
             [=](std::string& c, char const* t) {
                 appendColorPython3(c, t, ColorDefault{"#102030", {1, 2, 3}});
             },
             Shows::plain}};
    };
    list.push_back({"python3", "/bin/sh", Record::python,
                    [](FakeTools& aTools) {
                        present(aTools, {"python3"});
                        python3Present();
                    },
                    python3Builds()});
    list.push_back(
        {"python2",
         "/bin/sh",
         Record::python,
         [](FakeTools& aTools) {
             present(aTools, {"python2"});
             python2Present();
         },
         {{"boxTitle",
           [=](std::string& c, char const* t) { appendTkinter2Box(c, t, M, kind(t), "info", 1); },
           Shows::plain},
          {"boxMessage",
           [=](std::string& c, char const* t) { appendTkinter2Box(c, T, t, kind(t), "info", 1); },
           Shows::plain},
          {"inputDefault", [=](std::string& c, char const* t) { appendInputPython2(c, T, M, t); },
           Shows::plain},
          {"folderPath", [=](std::string& c, char const* t) { appendFolderPython2(c, T, t); },
           Shows::plain}}});
    list.push_back(
        {"pythonDbus",
         "/bin/sh",
         Record::python,
         [](FakeTools& aTools) {
             present(aTools, {"python3"});
             python3Present();
             std::snprintf(gPythonName, sizeof gPythonName, "%s", "python3");
         },
         {{"title", [=](std::string& c, char const* t) { appendPythonDbusNote(c, t, M, "info"); },
           Shows::plain},
          {"message", [=](std::string& c, char const* t) { appendPythonDbusNote(c, T, t, "info"); },
           Shows::plain}}});
    // Needs no fakes on the machine: the shell function perl records the command, and the runner
    // brings its own Net::DBus.
    list.push_back(
        {"perlDbus",
         "/bin/sh",
         Record::perl,
         [](FakeTools&) {},
         {{"title", [=](std::string& c, char const* t) { appendPerlDbusNote(c, t, M, "info"); },
           Shows::plain},
          {"message", [=](std::string& c, char const* t) { appendPerlDbusNote(c, T, t, "info"); },
           Shows::plain}}});
    list.push_back({"notifySend",
                    "/bin/sh",
                    Record::arguments,
                    [](FakeTools&) {},
                    {{"joined",
                      [=](std::string& c, char const* t) {
                          // notify-send is no name for a shell function.
                          std::string command;
                          appendNotifySendNote(command, T, t, "info");
                          // Cuts off the program's name, which must be the first 11 characters of
                          // the command, and puts the recording function in its place. The quoting
                          // of the arguments stays untouched and is still read by the shell.
                          c += "rec" + command.substr(std::strlen("notify-send"));
                      },
                      Shows::joinedLine},
                     {"remoteBody",
                      [=](std::string& c, char const* t) {
                          // Built apart for the same reason as above, so that the name can be
                          // replaced before the command joins the script.
                          std::string command;
                          appendRemoteNotifySend(command, T, t);
                          c += "rec" + command.substr(std::strlen("notify-send"));
                      },
                      Shows::unescaped}}});
    auto windowMachine = [](FakeTools& aTools) {
        // Undoes the DISPLAY set by the test, before the two probes at the end are called. The
        // switch for curses dialogs and the fakes must also be in place by then.
        unsetenv("DISPLAY");
        tovrik_allowCursesDialogs = 1;
        present(aTools, {"xterm", "bash", "dialog", "whiptail"});
        terminalLauncher();
        cursesDialogInsecure();
    };
    list.push_back({"dialogWindow",
                    "/bin/bash",
                    Record::arguments,
                    windowMachine,
                    {{"boxTitle",
                      [=](std::string& c, char const* t) {
                          appendDialogStyleBox(c, DialogStyle::cursesDialog, t, M, kind(t), 1);
                      },
                      Shows::dialogWord},
                     {"boxMessage",
                      [=](std::string& c, char const* t) {
                          appendDialogStyleBox(c, DialogStyle::cursesDialog, T, t, kind(t), 1);
                      },
                      Shows::dialogWord},
                     {"inputDefault",
                      [=](std::string& c, char const* t) {
                          appendInputDialogStyle(c, DialogStyle::cursesDialog, T, M, t);
                      },
                      Shows::dialogWord},
                     {"filePath",
                      [=](std::string& c, char const* t) {
                          // A path that starts with "/tmp/" can never equal one of the global
                          // words, so no blank is expected here.
                          appendFileDialogStyle(c, DialogStyle::cursesDialog, T, tmp(t).c_str(),
                                                false);
                      },
                      Shows::plain, underTmp}}});
    list.push_back({"whiptailWindow",
                    "/bin/bash",
                    Record::arguments,
                    windowMachine,
                    {{"boxTitle",
                      [=](std::string& c, char const* t) {
                          appendDialogStyleBox(c, DialogStyle::whiptail, t, M, kind(t), 1);
                      },
                      Shows::plain},
                     {"boxMessage",
                      [=](std::string& c, char const* t) {
                          appendDialogStyleBox(c, DialogStyle::whiptail, T, t, kind(t), 1);
                      },
                      Shows::plain},
                     {"inputDefault",
                      [=](std::string& c, char const* t) {
                          appendInputDialogStyle(c, DialogStyle::whiptail, T, M, t);
                      },
                      Shows::plain}}});
    list.push_back(
        {"basicInputWindow",
         "/bin/bash",
         Record::arguments,
         windowMachine,
         {{"boxTitle",
           [=](std::string& c, char const* t) { appendBasicInputBox(c, t, M, kind(t)); },
           Shows::plain},
          {"boxMessage",
           [=](std::string& c, char const* t) { appendBasicInputBox(c, T, t, kind(t)); },
           Shows::plain},
          {"inputPrompt",
           [=](std::string& c, char const* t) { appendInputTerminalWindow(c, T, t, ""); },
           Shows::plain}}});
    // The note is expected with a blank after the text, so an empty text is still checked there,
    // as " ".
    list.push_back(
        {"applescript",
         "/bin/sh",
         Record::appleScript,
         [](FakeTools&) { macosAfter10_8(); },
         {{"boxTitle",
           [=](std::string& c, char const* t) {
               appendAppleScriptBox(c, t, M, kind(t), "info", 1);
           },
           Shows::plain},
          {"boxMessage",
           [=](std::string& c, char const* t) {
               appendAppleScriptBox(c, T, t, kind(t), "info", 1);
           },
           Shows::plain},
          {"inputDefault",
           [=](std::string& c, char const* t) { appendInputAppleScript(c, T, M, t); },
           Shows::plain},
          {"folderPath", [=](std::string& c, char const* t) { appendFolderAppleScript(c, T, t); },
           Shows::plain},
          {"openPattern",
           [=](std::string& c, char const* t) {
               // The pattern is passed as "*.txt" for the text "txt", but the script must hold
               // "txt" alone as a string. The std::string has to outlive the call, since the array
               // only points into it.
               std::string const pattern = "*." + std::string(t);
               char const* const patterns[] = {pattern.c_str()};
               appendOpenAppleScript(c, T, "/tmp/", FileFilter{1, patterns, nullptr}, false);
           },
           Shows::plain},
          {"noteMessage", [=](std::string& c, char const* t) { appendAppleScriptNote(c, T, t); },
           Shows::plain, [](std::string const& t) { return std::vector<std::string>{t + " "}; }}}});
    return list;
}

// The label becomes the last part of the test's name, as in
// Families/HostileBatch.TenThousandTextsArriveAsWrittenAndRunNothing/zenity, so one family can be
// picked with a filter. GoogleTest wants these names unique and made of letters, digits and
// underscores, which binds the labels too.
INSTANTIATE_TEST_SUITE_P(Families, HostileBatch, ::testing::ValuesIn(families()),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

} // namespace
