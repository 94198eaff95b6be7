// A private X desktop for one test: Xvfb on a free display, openbox, an
// active window for tools that attach to it, a private D-Bus session bus
// and, on request, the dunst notification service.  Everything it starts is
// stopped by the destructor.
#pragma once

#include "generation.h"
#include "process.h"

#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tovrikrig {

// What went wrong while playing the user; the test fails with it.
struct RigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Notification {
    std::string appName, summary, body;
};

class Desktop {
  public:
    struct Options {
        bool notifications = false; // start dunst on the bus
        // false: the X server alone, as on a bare server or a kiosk, with no
        // window manager and no anchor window, so that nothing sets
        // _NET_ACTIVE_WINDOW (the private bus still runs).
        bool windowManager = true;
        // A file chooser portal (xdg-desktop-portal and its GTK backend) on
        // the bus, which zenity 4 hands its choosers to.  Only where the
        // generation has one (Debian 13); see portalRunning().
        bool portal = false;
    };
    Desktop() : Desktop(Options{}) {}
    explicit Desktop(Options aOptions);
    ~Desktop();
    Desktop(Desktop const&) = delete;
    Desktop& operator=(Desktop const&) = delete;

    std::string const& display() const { return mDisplay; }
    std::string const& bus() const { return mBus; }
    // The private directory: HOME, runtime and config folders live in it.
    std::string const& dir() const { return mDir; }
    bool portalRunning() const { return mPortal.pid() > 0; }
    // The environment of the rig's own helpers (system PATH).
    Env const& env() const { return mEnv; }
    // Gives this process the desktop's DISPLAY, bus, HOME, locale and
    // runtime folder, for the library and the programs it starts.  PATH is
    // left to the test.
    void exportToProcess() const;

    // Waits for a visible window whose name matches the extended regular
    // expression; returns its id.  Gives up when aSeconds pass or the
    // dialog call has returned meanwhile.
    std::string waitWindow(std::string const& aNameRegex, double aSeconds = 20);
    // The process that owns the window (_NET_WM_PID), or "" when unknown.
    std::string windowPid(std::string const& aId);
    // True once the window is destroyed.  The X server hands a closed
    // client's ids to the next client, so with aPid a window of that id
    // owned by another process counts as gone too.
    // The visible windows whose name matches, now.
    std::vector<std::string> x11Windows(std::string const& aNameRegex);
    bool windowGone(std::string const& aId, double aSeconds = 10, std::string const& aPid = {});
    // Makes the window active and focused (through the window manager).
    void activate(std::string const& aId);
    // The window manager's close (alt+F4 in openbox), pressed again when the
    // window is still there after five seconds: a window manager on a busy
    // machine can miss it, and a person would press it again.
    void closeWindow(std::string const& aId);
    // Gives the window the keyboard focus without a window manager.
    void focus(std::string const& aId);
    // xdotool key names, pressed one after the other.
    void key(std::vector<std::string> const& aKeys);
    void type(std::string const& aText);
    // The window's title as UTF-8 (_NET_WM_NAME, else WM_NAME).
    std::string title(std::string const& aId);

    // Saves a PNG of the window (with its frame) or of the whole screen
    // ("root") into the shots folder of the build tree; returns the path.
    std::string screenshot(std::string const& aName, std::string const& aId = "root",
                           bool aFrame = true);
    // Waits until the window shows more than a blank background and its
    // picture has stopped changing (a terminal program has drawn its screen).
    void waitDrawn(std::string const& aId, double aSeconds = 15);
    // Number of pixels in which two screenshots differ.
    long pixelDifference(std::string const& aFirst, std::string const& aSecond);

    // What the notification service has received so far (closes them all).
    std::vector<Notification> notifications();

    // Kills everything below this process, which ends a blocked dialog call.
    void abort();
    // Marks a dialog call: waits give up once it has returned.
    void callStarted() { mCall = 1; }
    void callReturned() { mCall = 2; }
    bool callDone() const { return mCall == 2; }

  private:
    void startX();
    void startBus();
    void startWindowManager();
    void startAnchor();
    void startNotifications();
    void startPortal();
    bool busNameOwned(std::string const& aName);
    RunResult x(std::vector<std::string> const& aArgv, double aSeconds = 10);
    void mapCharacters(std::string const& aText);

    std::string mDir, mDisplay, mBus;
    std::set<unsigned> mMapped; // characters given keys of their own
    Env mEnv;
    Child mX, mDbus, mWm, mAnchor, mDunst, mPortalBackend, mPortal;
    std::atomic<int> mCall{0}; // none yet, running, returned
    std::atomic<bool> mAborted{false};
};

// The name of the running test, usable in file names.
std::string testName();
// The folder where screenshots go (created on demand).
std::string shotsDir();

} // namespace tovrikrig
