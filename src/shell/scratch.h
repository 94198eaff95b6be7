// File tests and the two scratch files.
//
// The scratch files have fixed names in the world-writable /tmp, shared by
// every process that uses the library.  The library therefore only ever
// writes, wipes or deletes a file there that is a regular file owned by the
// calling user, reached without following a symbolic link; whatever another
// user planted at that name is left alone and the command that would have
// used it is not run.
//
// Floor: shell/ (may include settings/ and shell/).
#pragma once

extern char const gScratchFile[];  // "/tmp/tovrik.txt"
extern char const gScratchFile0[]; // "/tmp/tovrik0.txt"

// 1 when the file can be opened for reading.
int fileReadable(char const* aPath);

// Overwrites the content of an existing regular file of the calling user with
// as many "A" bytes as it holds, when that name is its only link: the content
// of a file that has other names is not ours to destroy.  Anything else is
// left unchanged; nothing is created.
void scrubFile(char const* aPath);

// Before a command that writes aPath: removes a stale file of our own and
// creates an empty one, mode 0600, without following a link.  False when
// something else holds the name (then the command must not run).
bool prepareScratchFile(char const* aPath);

// Wipes and deletes both scratch files, where they are ours (a file with
// other links loses only the scratch name).
void wipeScratchFiles();
