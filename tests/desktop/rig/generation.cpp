/*
 * Entering the trixie generation is a fixed chain of mounts, run once per process. The test
 * environment calls enterTrixie() before the first test, and enter() then builds a private mount
 * namespace, a scratch layer, an overlay, the shared binds and the tool wrappers, in that order.
 * The outcome is kept in gEntered, which requireGeneration() reads when a desktop is made. After
 * the last test leave() detaches the overlay and the scratch layer. In the host generation nothing
 * is mounted.
 */
#include "generation.h"

#include "desktop.h"
#include "fake_tools.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tovrikrig {

namespace {

std::string const kChroot = "/usr/sbin/chroot";

std::string gScratch; // the tmpfs with the overlay's layers and the wrappers
std::string gEntered; // "" until tried; then "ok" or why not
// Set as soon as the scratch layer is mounted, so leave() also cleans up when a later step of
// enter() failed.
bool gMounted = false;

// Reads errno, so call it straight after the failing call, before anything else can change it.
std::string systemError(std::string const& aWhat) {
    return aWhat + ": " + std::strerror(errno);
}

// The added slash makes this a match on whole folder names: /home/a is under /home, /homes is not.
bool under(std::string const& aPath, std::string const& aFolder) {
    return aPath == aFolder || aPath.rfind(aFolder + "/", 0) == 0;
}

// The host's aPath at the same place inside the root.
std::string bindInto(std::string const& aRoot, std::string const& aPath, bool aRecursive) {
    std::error_code ignored;
    // A folder the host lacks is passed over and counts as success.
    if (!fs::is_directory(aPath, ignored)) return {};
    // The mount point is made through the overlay, so it lands in the scratch layer. An error here
    // shows up as a failure of the mount below.
    fs::create_directories(aRoot + aPath, ignored);
    unsigned long flags = MS_BIND | (aRecursive ? MS_REC : 0);
    if (mount(aPath.c_str(), (aRoot + aPath).c_str(), nullptr, flags, nullptr) != 0)
        return systemError("binding " + aPath + " into the root");
    return {};
}

std::string enter() {
    // The wrappers put this path between single quotes in a shell script, where a quote of its own
    // would end the string early.
    std::string const root = trixieRoot();
    if (root.find_first_of("'\\\"") != std::string::npos)
        return "the root's path " + root + " holds a quote";
    if (!trixieRootMade())
        return "no Debian 13 root at " + root + " (scripts/trixie-root makes it)";
    if (geteuid() != 0) return "entering the Debian 13 root needs root";
    // Must come before the first mount: from here on, mounts belong to this process and the
    // children it starts.
    if (unshare(CLONE_NEWNS) != 0) return systemError("unshare");
    // A new namespace starts as a copy whose mounts may still be shared with the host's. Without
    // this, the mounts below could spread back to the host.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return systemError("making the mounts private");
    char pattern[] = "/tmp/tovrikrig-root.XXXXXX";
    if (!mkdtemp(pattern)) return systemError("mkdtemp");
    gScratch = pattern;
    // An overlay needs its upper and work folders on one filesystem, and this tmpfs holds both.
    if (mount("tmpfs", gScratch.c_str(), "tmpfs", 0, "mode=0755") != 0)
        return systemError("mounting the scratch layer");
    gMounted = true;
    for (char const* sub : {"/upper", "/work", "/bin"})
        fs::create_directory(gScratch + sub);
    std::string layers =
        "lowerdir=" + root + ",upperdir=" + gScratch + "/upper,workdir=" + gScratch + "/work";
    // The overlay is mounted over its own lower folder, so the root keeps its path while writes go
    // to the upper folder.
    if (mount("overlay", root.c_str(), "overlay", 0, layers.c_str()) != 0)
        return systemError("mounting the overlay on " + root);

    // /tmp alone, without what is mounted below it (the scratch layer).
    struct Shared {
        std::string path;
        bool recursive;
    };
    std::vector<Shared> shared = {{"/dev", true},  {"/proc", true}, {"/sys", true},
                                  {"/run", true},  {"/tmp", false}, {"/root", false},
                                  {"/home", false}};
    std::error_code ignored;
    // Adds the working and source folders unless an entry already covers them. With /srv/build as
    // working folder, a source folder /srv/build/src needs no bind of its own, since the first was
    // added before the second is checked.
    for (std::string const& own :
         {fs::current_path(ignored).string(), std::string(TOVRIK_RIG_SOURCE)}) {
        bool covered = own.empty();
        for (Shared const& each : shared)
            covered = covered || under(own, each.path);
        if (!covered) shared.push_back({own, false});
    }
    for (Shared const& each : shared) {
        std::string error = bindInto(root, each.path, each.recursive);
        if (!error.empty()) return error;
    }

    // The tool keeps the caller's working folder, which chroot leaves.
    for (std::string const& tool : generationTools()) {
        std::string const host = "/usr/bin/" + tool;
        // A bind needs an existing file to cover, and the wrapper needs a program to run, so a
        // tool missing on either side stays as it is.
        if (access(host.c_str(), X_OK) != 0 || access((root + host).c_str(), X_OK) != 0) continue;
        std::string const wrapper = gScratch + "/bin/" + tool;
        // The host's shell expands $PWD before chroot changes the root, and env then returns to
        // that folder inside it. Each program execs the next, so the tool keeps the pid its caller
        // started.
        tovriktest::writeFile(wrapper, "#!/bin/sh\nexec " + kChroot + " '" + root +
                                           "' /usr/bin/env -C \"$PWD\" " + host + " \"$@\"\n");
        chmod(wrapper.c_str(), 0755);
        if (mount(wrapper.c_str(), host.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return systemError("putting the wrapper over " + host);
    }
    return {};
}

// Lazy unmounts succeed even while a process still uses the mounts. The scratch folder can be
// removed only once its tmpfs is detached.
void leave() {
    if (!gMounted) return;
    // The namespace goes with the process; the folder that held the scratch
    // layer is the one thing left on the disk.
    umount2(trixieRoot().c_str(), MNT_DETACH);
    umount2(gScratch.c_str(), MNT_DETACH);
    rmdir(gScratch.c_str());
    gMounted = false;
}

class GenerationSetup : public ::testing::Environment {
  public:
    // When the root or the rights are missing, enterTrixie() stops at its early checks, so the
    // skip message gets its reason without anything being mounted.
    void SetUp() override {
        if (!trixie()) return;
        // A machine without the root (no network when it was to be made) or
        // without root rights skips the generation; a root that is there
        // but cannot be entered is a fault.
        if (!trixieRootMade() || geteuid() != 0)
            GTEST_SKIP() << "Debian 13 tools: " << enterTrixie();
        std::string error = enterTrixie();
        if (!error.empty()) GTEST_FAIL() << "Debian 13 tools: " << error;
    }
    void TearDown() override { leave(); }
};

// Registered during static initialisation, so a test program needs no call of its own. googletest
// owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const gSetup =
    ::testing::AddGlobalTestEnvironment(new GenerationSetup);

} // namespace

Generation generation() {
    char const* chosen = std::getenv("TOVRIK_RIG_GENERATION");
    return chosen && std::string(chosen) == "trixie" ? Generation::trixie : Generation::host;
}

char const* generationName() {
    return trixie() ? "Debian 13" : "Debian 12";
}

// An empty variable counts as unset. It is read anew on each call, so it must not change between
// enter() and leave().
std::string trixieRoot() {
    char const* root = std::getenv("TOVRIK_TRIXIE_ROOT");
    return root && *root ? root : "/var/cache/tovrikon/trixie-root";
}

std::vector<std::string> const& generationTools() {
    static std::vector<std::string> const tools = {
        "zenity",    "kdialog",  "yad",   "dialog",      "whiptail", "python3",
        "gxmessage", "xmessage", "xprop", "notify-send", "xterm"};
    return tools;
}

// The path to chroot is absolute because the rig starts programs with execve(), which does not
// search PATH.
std::vector<std::string> inRoot(std::vector<std::string> const& aArgv) {
    std::vector<std::string> argv = {kChroot, trixieRoot()};
    argv.insert(argv.end(), aArgv.begin(), aArgv.end());
    return argv;
}

bool trixieRootMade() {
    return tovriktest::exists(trixieRoot() + "/.tovrik-stamp");
}

// A failure is remembered like a success, because a second attempt would stack new mounts on those
// already made.
std::string enterTrixie() {
    if (gEntered.empty()) {
        std::string error = enter();
        gEntered = error.empty() ? "ok" : error;
    }
    return gEntered == "ok" ? "" : gEntered;
}

void requireGeneration() {
    if (trixie() && gEntered != "ok")
        throw RigError("the Debian 13 generation was not entered: " +
                       (gEntered.empty() ? std::string("no test set it up") : gEntered));
}

} // namespace tovrikrig
