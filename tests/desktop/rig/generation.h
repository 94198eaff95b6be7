// The generation of dialog tools a rig test runs against: the machine's own
// (Debian 12), or Debian 13's from a root made by scripts/trixie-root.
//
// With TOVRIK_RIG_GENERATION=trixie the test process moves, before its first
// test, into a mount namespace of its own where a wrapper stands over each
// tool in /usr/bin and runs the root's program in its place.  The root is
// seen through an overlay, so the tools write into a scratch layer that goes
// with the process and never into the kept root.  The root shares the rig's
// display, bus, terminals and files: /tmp, /dev, /proc, /sys, /run, /root,
// /home and the test's working and source folders are the host's own there.
// Without the root every test is skipped, with one line saying why.
#pragma once

#include "process.h"

#include <string>
#include <vector>

namespace tovrikrig {

enum class Generation { host, trixie };

// From TOVRIK_RIG_GENERATION ("trixie", or the host's for anything else).
Generation generation();
inline bool trixie() {
    return generation() == Generation::trixie;
}
// "Debian 12" or "Debian 13", for messages.
char const* generationName();
// The kept root (TOVRIK_TRIXIE_ROOT, else /var/cache/tovrikon/trixie-root).
std::string trixieRoot();

// Whether scripts/trixie-root has made the root.
bool trixieRootMade();

// The programs replaced by the root's in the trixie generation.
std::vector<std::string> const& generationTools();

// aArgv (a path inside the root first) run inside the root: for what the
// rig starts beside the tools (the file chooser portal).
std::vector<std::string> inRoot(std::vector<std::string> const& aArgv);

// Moves this process into the trixie generation (once; later calls return
// the first answer): "" when done, else why not.  A test process does this
// before its first test, and skips every test when the root is missing.
std::string enterTrixie();

// Called by the desktop: in the trixie generation, a test process that has
// not entered it fails rather than test the host's tools under the wrong
// name.
void requireGeneration();

} // namespace tovrikrig
