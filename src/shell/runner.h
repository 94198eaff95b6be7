// Running shell commands and reading what they print: the one place where a
// dialog's command starts, and where its "lDialogString:" line is printed.
//
// Floor: shell/ (may include settings/ and shell/).  What a command prints
// is handed to the caller in a std::string of its own; nothing here keeps a
// result between calls.
//
// openCommand/closeCommand are popen(cmd, "r")/pclose with two differences
// that matter inside a JVM: the child gets none of the caller's descriptors
// beyond 0, 1 and 2, and it starts with no blocked signals and SIGPIPE at its
// default.  A command text too long for one argument of "sh -c" is refused
// before anything starts.
//
// A dialog's command (runDialogCommand and its kin) runs in a process group
// of its own, which a cancel (shell/cancel.h) ends as a whole, and which ends
// when the calling process does, even when it is killed.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

// The wait status of a command that was never started.
constexpr int kNotStarted = -2;

struct CommandPipe {
    int out = -1; // the read end of the command's standard output
    pid_t pid = -1;
};

// Linux refuses a single exec argument of this many bytes or more.
constexpr std::size_t kMaxCommandBytes = 128 * 1024;

// Starts "/bin/sh -c aCommand", with its error stream on /dev/null when
// aQuietErrors is set.  False when it cannot be started; then nothing was
// started and aPipe is unchanged.
bool openCommand(char const* aCommand, CommandPipe& aPipe, bool aQuietErrors = false);

// Closes the pipe and waits for the shell.  Returns its wait status, or -1.
int closeCommand(CommandPipe& aPipe);

// The most that a dialog's command may print: far more than any answer
// (a typed text, a list of paths) needs, little enough to hold in memory.
constexpr std::size_t kMaxOutputBytes = 1024 * 1024;

// Runs aCommand and reads its first line (at most aSize-1 bytes, newline
// kept) into aLine, with retries when a signal interrupts a read.  For the
// probes: with tovrik_silent set, what it prints on its error stream is
// dropped.  False
// when the command cannot be started or printed nothing; aLine is then
// empty.  aWaitStatus, when given, receives the shell's wait status, -1
// when there was none to collect, or kNotStarted.
bool readFirstLine(char const* aCommand, char* aLine, int aSize, int* aWaitStatus = nullptr);

// Runs aCommand and reads everything it prints into aOutput, with retries
// when a signal interrupts a read, then waits for it.  False when the command
// cannot be started, or when it printed more than aLimit bytes: then aOutput
// is empty (nothing partial is ever kept) and the pipe is closed early, so a
// runaway program ends on its next write.  aStatus, when given, receives the
// wait status as closeCommand gives it (-1 when the command was not started).
bool readAllOutput(char const* aCommand, std::string& aOutput, std::size_t aLimit,
                   int* aStatus = nullptr);

// Starts aCommand (its error stream on /dev/null with aQuietErrors), reads
// nothing and waits for it.  The wait status, -1 when there was none to
// collect (a caller that ignores SIGCHLD), or kNotStarted.
int runToItsEnd(char const* aCommand, bool aQuietErrors = false);

// The scratch files a dialog's command writes: none, the answer file, or
// that and its copy (a terminal window's), both in the command's own folder
// (shell/scratch.h).
enum class ScratchUse { none, answer, answerAndCopy };

// Prints the "lDialogString:" line when verbose, makes sure each scratch file
// the command writes is a fresh file in its folder, runs the command and
// keeps everything it printed (at most aLimit bytes) in aOutput; then the
// scratch folder is removed.  False when the command was not started (no
// scratch folder, the text is too long for the shell, or the shell did not
// start), printed more than aLimit, or wrote its answer into a file system
// that is now full; aOutput is then empty.  aStatus as for readAllOutput.
bool runDialogCommandWhole(std::string const& aCommand, std::string& aOutput, std::size_t aLimit,
                           ScratchUse aScratch = ScratchUse::none, int* aStatus = nullptr);
// The same, keeping only the last line the command prints (whole, without
// its newline) in aAnswer, of at most kMaxOutputBytes printed.
bool runDialogCommand(std::string const& aCommand, std::string& aAnswer,
                      ScratchUse aScratch = ScratchUse::none);
// The same for a command whose output nobody reads (a sound): the wait
// status as runToItsEnd gives it; kNotStarted, and nothing run, once the
// call was cancelled.
int runDialogCommandToItsEnd(std::string const& aCommand, bool aQuietErrors = false);
// Prints the "lDialogString:" line when verbose and starts aCommand detached
// from the call: in a session of its own, reading and printing nothing, with
// no wait for it and nothing left for the caller to collect.  For a notifier
// that would otherwise hold the call for as long as it shows.  False when it
// could not be started, or when its program (the command's first word) is
// not found.
bool runDetached(std::string const& aCommand);
