// File tests and the scratch folder of one dialog command.
//
// A command that passes its answer through files (a terminal window that is
// gone before the answer is read, a tool that answers on its error stream)
// gets a folder of its own: made fresh with mode 0700 for that command, under
// $XDG_RUNTIME_DIR when that is the user's own, else $TMPDIR, else /tmp, and
// removed with all it holds once the command has ended.  No other process
// and no other user can create, replace or read anything in it, so two calls
// never share a file and nothing planted can change, hide or read an answer.
//
// Floor: shell/ (may include settings/ and shell/).
#pragma once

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

// The answer file and its copy (a terminal window's) in the folder of the
// command being built, ".../tovrik-XXXXXX/tovrik.txt" and ".../tovrik0.txt".
// The first of them asked for makes the folder.  When no folder can be made
// the names lie under /dev/null, where nothing can be written, and
// scratchFolderReady() is false.  The name holds only letters, digits and
// "/._+-", so it stands as it is inside any quotes of a command.
char const* scratchFile();
char const* scratchFile0();
bool scratchFolderReady();

// Whether the scratch folder's file system still has room.  A tool that
// writes its answer into a full one loses the rest without a word, so what
// is read back may be a piece: then the answer does not count.
bool scratchRoomLeft();

// Wipes every file of the folder (a file with other links loses only its
// name), removes them and the folder.  Nothing when there is none.  Also
// the end of a command that was cancelled.
void removeScratchFolder();
