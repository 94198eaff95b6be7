// Test support: fake outside programs on a private PATH, captured standard
// output, and a pseudo-terminal for console tests.
//
// Every test runs in a process of its own (the library's caches are
// process-wide and never reset), so a fixture sets the environment once and
// never needs to undo it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tovriktest {

// A temporary directory with bin/ (the fakes) and sys/ (links to the few
// ordinary utilities that the commands use), made the whole PATH by
// activate().  Removed on destruction.
class FakeTools {
  public:
    FakeTools();
    ~FakeTools();
    FakeTools(FakeTools const&) = delete;
    FakeTools& operator=(FakeTools const&) = delete;

    std::string const& dir() const { return mDir; }
    std::string bin() const { return mDir + "/bin"; }

    // Writes bin/aName: "#!/bin/sh" and aBody.  In the body, $FAKE_DIR is the
    // temporary directory, and "record" writes the arguments one per line to
    // $FAKE_DIR/<name>.args, and each ended by a NUL byte to <name>.argv.
    void add(std::string const& aName, std::string const& aBody);
    // bin/aName as a symbolic link to aTarget (a real program).
    void link(std::string const& aName, std::string const& aTarget);
    // Sets PATH to bin:sys and FAKE_DIR, and unsets DISPLAY, SSH_TTY,
    // XDG_SESSION_DESKTOP, XDG_RUNTIME_DIR and TMPDIR; the test sets what it
    // needs afterwards.  With a fake xterm in bin, DISPLAY is set (":99"):
    // a terminal window needs a display.
    void activate();

    // The arguments recorded by "record" in the fake aName, one per line;
    // empty when it never ran.
    std::string args(std::string const& aName) const;
    // The same arguments exactly, as a list (they may hold newlines).
    std::vector<std::string> argv(std::string const& aName) const;
    bool ran(std::string const& aName) const;
    std::string path(std::string const& aName) const { return mDir + "/" + aName; }

  private:
    std::string mDir;
};

std::string readFile(std::string const& aPath);
// The pieces of aText that each end with a NUL byte.
std::vector<std::string> nulSeparated(std::string const& aText);
void writeFile(std::string const& aPath, std::string const& aContent);
bool exists(std::string const& aPath);

// Collects what the process writes on a descriptor between start and stop:
// by default standard output, which then goes to a file and so is no
// terminal; 2 collects the error stream.
class StdoutCapture {
  public:
    explicit StdoutCapture(int aDescriptor = 1) : mDescriptor(aDescriptor) {}
    void start();
    std::string stop();

  private:
    int mDescriptor;
    int mSaved = -1;
    std::string mFile;
};

// What aCall prints with the library's verbose lines on.
std::string printedVerbosely(std::function<void()> const& aCall);
// The "detectPresence NAME RESULT" lines aCall prints: the programs it
// searched for, in order, as "NAME RESULT".
std::vector<std::string> searchedBy(std::function<void()> const& aCall);

// Makes the library's one-time terminal test answer "no terminal" for the
// rest of the process, whatever descriptor 1 is (it runs while standard
// output goes to a file).
void pinNoTerminal();

// The lines of aText that begin with aPrefix, without the prefix.
std::vector<std::string> linesStartingWith(std::string const& aText, std::string const& aPrefix);
// The command of the last "lDialogString: " line.  A command may hold
// newlines, so it runs to the end of the capture, less the final newline:
// capture from the dialog call only, with nothing printed after the command.
// The command's own scratch folder (a fresh name each time) reads kScratch,
// and the bounded frame of a tool's answer (kAnswerOpen ... kAnswerClose)
// reads "szAnswer=$(" ... ")"; rawDialogString gives the command as it is.
std::string dialogString(std::string const& aCaptured);
std::string rawDialogString(std::string const& aCaptured);
inline constexpr char kScratch[] = "<scratch>";

// The scratch folder a command names ("" when none), and the command with
// that folder written kScratch.
std::string scratchFolderIn(std::string const& aCommand);
std::string namingScratch(std::string aCommand);
// aCommand with the bounded answer frame written plainly, as above.
std::string unbounded(std::string aCommand);
// The scratch folders ("tovrik-XXXXXX") present in aBase.
std::vector<std::string> scratchFoldersUnder(std::string const& aBase);

// Runs aBody in a child process whose standard input, output and error are a
// new pseudo-terminal.  The test reads the screen with expect() and types
// with send(); finish() waits for the child and returns what aBody returned.
class Pty {
  public:
    explicit Pty(std::function<std::string()> aBody);
    ~Pty();
    // Waits up to aSeconds until the screen output so far contains aText.
    bool expect(std::string const& aText, double aSeconds = 10);
    void send(std::string const& aKeys);
    // Closes the terminal's input side so the child sees the end of input.
    void sendEof();
    // What aBody returned; "<timeout>" or "<crashed>" when it did not return.
    std::string finish(double aSeconds = 20);
    std::string const& screen() const { return mScreen; }
    // The terminal's master side; its settings are the child's terminal's.
    int master() const { return mMaster; }

  private:
    void pump(double aSeconds);
    int mMaster = -1;
    int mResult = -1;
    int mPid = -1;
    std::string mScreen;
};

} // namespace tovriktest

namespace tovriktest {

// Gives this process and its children an empty tmpfs of their own at aDir
// (e.g. "/tmp", for tests of the fixed scratch-file names), invisible to
// every other process.  Call it before anything is created there.  False
// when the system does not allow a private mount; skip the test then.
bool privateDirectory(std::string const& aDir);

} // namespace tovriktest
