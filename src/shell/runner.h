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

// Starts "/bin/sh -c aCommand".  False when it cannot be started; then
// nothing was started and aPipe is unchanged.
bool openCommand(char const* aCommand, CommandPipe& aPipe);

// Closes the pipe and waits for the shell.  Returns its wait status, or -1.
int closeCommand(CommandPipe& aPipe);

// The most that a dialog's command may print: far more than any answer
// (a typed text, a list of paths) needs, little enough to hold in memory.
constexpr std::size_t kMaxOutputBytes = 1024 * 1024;

// Runs aCommand and reads its first line (at most aSize-1 bytes, newline
// kept) into aLine, with retries when a signal interrupts a read.  False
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

// Starts aCommand, reads nothing and waits for it.  The wait status, -1 when
// there was none to collect (a caller that ignores SIGCHLD), or
// kNotStarted.
int runToItsEnd(char const* aCommand);

// The scratch files a dialog's command writes: none, "/tmp/tovrik.txt", or
// that and "/tmp/tovrik0.txt" (a terminal window's copy of the answer).
enum class ScratchUse { none, answer, answerAndCopy };

// Prints the "lDialogString:" line when verbose, makes sure each scratch file
// the command writes is a fresh file of ours, runs the command and keeps
// everything it printed (at most aLimit bytes) in aOutput.  False when the
// command was not started (a scratch file could not be prepared, the text is
// too long for the shell, or the shell did not start) or printed more than
// aLimit; aOutput is then empty.  aStatus as for readAllOutput.
bool runDialogCommandWhole(std::string const& aCommand, std::string& aOutput, std::size_t aLimit,
                           ScratchUse aScratch = ScratchUse::none, int* aStatus = nullptr);
// The same, keeping only the last line the command prints (whole, without
// its newline) in aAnswer, of at most kMaxOutputBytes printed.
bool runDialogCommand(std::string const& aCommand, std::string& aAnswer,
                      ScratchUse aScratch = ScratchUse::none);
// The same for a command whose output nobody reads (a notifier, a sound):
// the wait status as runToItsEnd gives it.
int runDialogCommandToItsEnd(std::string const& aCommand);
