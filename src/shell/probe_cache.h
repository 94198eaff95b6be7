// What the probes learned about the installed tools, kept across processes
// in a file of the user's own, so that a new process does not start GTK or
// Qt again just to read a version line.
//
// The file is $XDG_CACHE_HOME/tovrikon/probes (else ~/.cache/tovrikon/probes):
// a folder of mode 0700 and a file of mode 0600, both the user's.  A file
// that is missing, unreadable, not the user's, open to others or not
// entirely well formed is never trusted: it counts as empty, and the next
// answer kept replaces it (written whole to a new file, then renamed over
// it, so that a reader sees the old file or the new one).  A folder that is
// not the user's is not used at all.  tovrik_probeCache at 0 turns all of
// this off.
//
// Floor: shell/ (may include settings/ and shell/).
#pragma once

#include <string>

// The answer kept under aKey, read from the file the first time and then
// from memory.
bool probeCacheFind(std::string const& aKey, std::string& aAnswer);

// Keeps aAnswer under aKey, merged into what the file holds now.  Keys and
// answers are any texts without NUL bytes.
void probeCacheKeep(std::string const& aKey, std::string const& aAnswer);
