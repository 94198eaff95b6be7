// Running shell commands and reading what they print.
//
// openCommand/closeCommand are popen(cmd, "r")/pclose with two differences
// that matter inside a JVM: the child gets none of the caller's descriptors
// beyond 0, 1 and 2, and it starts with no blocked signals and SIGPIPE at its
// default.  A command text too long for one argument of "sh -c" is refused
// before anything starts.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <sys/types.h>

struct CommandPipe {
    FILE* out = nullptr; // the command's standard output, for reading
    pid_t pid = -1;
};

// Linux refuses a single exec argument of this many bytes or more.
constexpr std::size_t kMaxCommandBytes = 128 * 1024;

// Starts "/bin/sh -c aCommand".  False when it cannot be started; then
// nothing was started and aPipe is unchanged.
bool openCommand(char const* aCommand, CommandPipe& aPipe);

// Closes the stream and waits for the shell.  Returns its wait status, or -1.
int closeCommand(CommandPipe& aPipe);

// The most that a dialog's command may print: far more than any answer
// (a typed text, a list of paths) needs, little enough to hold in memory.
constexpr std::size_t kMaxOutputBytes = 1024 * 1024;

// Runs aCommand and reads its first line (at most aSize-1 bytes, newline
// kept) into aLine, with retries when a signal interrupts a read.  False
// when the command cannot be started or printed nothing; aLine is then
// empty.
bool readFirstLine(char const* aCommand, char* aLine, int aSize);

// Runs aCommand and reads everything it prints into aOutput, with retries
// when a signal interrupts a read, then waits for it.  False when the command
// cannot be started, or when it printed more than aLimit bytes: then aOutput
// is empty (nothing partial is ever kept) and the pipe is closed early, so a
// runaway program ends on its next write.
bool readAllOutput(char const* aCommand, std::string& aOutput, std::size_t aLimit);

// 1 when "command -v aTool" names a file whose resolved path still contains
// aTool, else 0.  Never cached here.
int detectPresence(char const* aTool);

// The first line of "aTool --version" from its first decimal digit on (an
// empty text when it has none).  Lives in a static buffer that the next call
// overwrites.
char const* toolVersionText(char const* aTool);
