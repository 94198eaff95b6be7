// Ending a running dialog from outside its call: the one thing another
// thread may do while a call runs.  Each dialog command runs in a process
// group of its own (but for one in the calling terminal's foreground), so
// that a cancel reaches everything it started; a
// cancelled call starts no further dialog command and returns as cancelled.
//
// Floor: shell/ (may include settings/ and shell/).
#pragma once

#include <sys/types.h>

// Marks one public call for as long as it lives (a call inside a call
// counts with the outer one).  A cancel counts for the call that runs when it
// comes, never for a later one.
struct CallScope {
    CallScope();
    ~CallScope();
    CallScope(CallScope const&) = delete;
    CallScope& operator=(CallScope const&) = delete;
};

// Whether the running call has been cancelled.
bool callCancelled();

// Ends the running call's dialog command, if any, and marks the call
// cancelled.  Returns once that command has ended (after a short grace time
// its processes are killed outright).  False when no call was running.
bool cancelRunningCall();

// For the runner.  Before a dialog command starts: false when the call is
// cancelled already (then it must not start).  The lock is held from a true
// answer until commandStarted, so that a cancel sees the group at once.
bool commandMayStart();
// The started command (-1: it did not start): the leader of a process group
// of its own, or (aOwnGroup false) a shell in the caller's group, whose
// processes a cancel then finds one by one.  And the end of its wait.
void commandStarted(pid_t aCommand, bool aOwnGroup);
void commandEnded();

// The read end of a pipe whose write end only this process holds: it reads
// as ended once the process is gone, however it ended.  -1 when there is
// none.  Close-on-exec.
int lifeLine();
