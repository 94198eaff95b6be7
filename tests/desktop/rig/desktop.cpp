#include "desktop.h"

#include "fake_tools.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tovrikrig {

namespace {

std::string const kXdotool = "/usr/bin/xdotool";

void writeText(std::string const& aPath, std::string const& aText) {
    std::ofstream out(aPath, std::ios::binary | std::ios::trunc);
    out << aText;
}

std::string trim(std::string aText) {
    while (!aText.empty() && (aText.back() == '\n' || aText.back() == ' '))
        aText.pop_back();
    return aText;
}

// No service folders: nothing is started on demand on this bus, so nothing
// outlives the test behind our back.
char const* const kBusConfig =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=@DIR@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

std::string hexDecode(std::string const& aHex) {
    std::string text;
    for (std::size_t i = 0; i + 1 < aHex.size(); i += 2)
        text += static_cast<char>(std::stoi(aHex.substr(i, 2), nullptr, 16));
    return text;
}

} // namespace

std::string testName() {
    auto const* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "rig";
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    return name;
}

std::string shotsDir() {
    // The two generations run side by side: one's pictures must not land
    // on the other's between a screenshot and its comparison.
    std::string dir = std::string(TOVRIK_RIG_SHOTS) + (trixie() ? "/trixie" : "");
    fs::create_directories(dir);
    return dir;
}

Desktop::Desktop(Options aOptions) {
    requireGeneration();
    becomeSubreaper();
    char pattern[] = "/tmp/tovrikrig.XXXXXX";
    if (!mkdtemp(pattern)) throw RigError("mkdtemp failed");
    mDir = pattern;
    for (char const* sub : {"runtime", "config", "cache"})
        fs::create_directory(mDir + "/" + sub);
    chmod((mDir + "/runtime").c_str(), 0700);
    // GTK entries neither blink nor fade their focus in, so that two
    // screenshots of one window compare (GTK3: yad, zenity 3; GTK4: zenity 4).
    for (char const* gtk : {"gtk-3.0", "gtk-4.0"}) {
        fs::create_directories(mDir + "/config/" + gtk);
        writeText(mDir + "/config/" + gtk + "/settings.ini",
                  "[Settings]\ngtk-cursor-blink=false\ngtk-enable-animations=false\n");
    }
    // GTK4 draws an entry's caret only once its window has the focus, which
    // on a busy machine comes after the window looks drawn: one of two
    // screenshots had it and the other not.
    writeText(mDir + "/config/gtk-4.0/gtk.css", "* { caret-color: transparent; }\n");
    mEnv = {"PATH=/usr/bin:/bin",
            "HOME=" + mDir,
            "LC_ALL=C.UTF-8",
            "XDG_RUNTIME_DIR=" + mDir + "/runtime",
            "XDG_CONFIG_HOME=" + mDir + "/config",
            "XDG_CACHE_HOME=" + mDir + "/cache",
            "NO_AT_BRIDGE=1"};
    try {
        startX();
        startBus();
        if (aOptions.windowManager) {
            startWindowManager();
            startAnchor();
        }
        if (aOptions.notifications) startNotifications();
        if (aOptions.portal && trixie()) startPortal();
    } catch (...) {
        abort();
        std::error_code ignored;
        fs::remove_all(mDir, ignored);
        throw;
    }
}

Desktop::~Desktop() {
    mPortal.stop();
    mPortalBackend.stop();
    mDunst.stop();
    mAnchor.stop();
    mWm.stop();
    mDbus.stop();
    mX.stop();
    killDescendants(true);
    std::error_code ignored;
    fs::remove_all(mDir, ignored);
}

void Desktop::abort() {
    mAborted = true;
    killDescendants(false);
}

void Desktop::exportToProcess() const {
    for (std::string const& entry : mEnv) {
        std::size_t eq = entry.find('=');
        std::string name = entry.substr(0, eq);
        if (name != "PATH") setenv(name.c_str(), entry.c_str() + eq + 1, 1);
    }
    unsetenv("SSH_TTY");
    unsetenv("XDG_SESSION_DESKTOP");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("LANG");
    unsetenv("LANGUAGE");
}

void Desktop::startX() {
    int displayPipe[2];
    if (pipe(displayPipe) != 0) throw RigError("pipe failed");
    // -displayfd picks the first free display number and writes it to us, so
    // parallel tests never meet on one display.
    mX = Child({"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten",
                "tcp", "-noreset"},
               mEnv, mDir + "/xvfb.log", displayPipe[1]);
    close(displayPipe[1]);
    std::string number = readLine(displayPipe[0], 15);
    close(displayPipe[0]);
    if (number.empty()) throw RigError("Xvfb did not report a display number");
    mDisplay = ":" + number;
    mEnv = with(mEnv, "DISPLAY", mDisplay);
    if (!waitUntil(
            [&] {
                return run({"/usr/bin/xprop", "-root", "-len", "0"}, mEnv, 5).status == 0;
            },
            10))
        throw RigError("display " + mDisplay + " does not answer");
}

void Desktop::startBus() {
    std::string config = kBusConfig;
    config.replace(config.find("@DIR@"), 5, mDir);
    writeText(mDir + "/bus.conf", config);
    int addressPipe[2];
    if (pipe(addressPipe) != 0) throw RigError("pipe failed");
    mDbus = Child({"/usr/bin/dbus-daemon", "--config-file=" + mDir + "/bus.conf", "--nofork",
                   "--print-address=3"},
                  mEnv, mDir + "/dbus.log", addressPipe[1]);
    close(addressPipe[1]);
    mBus = readLine(addressPipe[0], 10);
    close(addressPipe[0]);
    if (mBus.empty()) throw RigError("dbus-daemon did not report its address");
    mEnv = with(mEnv, "DBUS_SESSION_BUS_ADDRESS", mBus);
}

void Desktop::startWindowManager() {
    mWm = Child({"/usr/bin/openbox", "--sm-disable"}, mEnv, mDir + "/openbox.log");
    if (!waitUntil(
            [&] {
                return x({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"})
                           .out.find("window id") != std::string::npos;
            },
            15))
        throw RigError("openbox did not start");
}

void Desktop::startAnchor() {
    // zenity and kdialog attach to _NET_ACTIVE_WINDOW, which holds a window
    // only once some window has been active.  Now and then (under load) the
    // first anchor never shows as a visible window while openbox is still
    // settling in: start it anew then.
    std::string id;
    for (int attempt = 0; attempt < 3 && id.empty(); ++attempt) {
        mAnchor = Child({"/usr/bin/xmessage", "-title", "tovrikrig-anchor", "-geometry",
                         "180x40+0+0", "rig anchor"},
                        mEnv, mDir + "/anchor.log");
        try {
            id = waitWindow("^tovrikrig-anchor$", 6);
        } catch (RigError const&) {
        }
    }
    if (id.empty())
        throw RigError("the anchor window did not appear\nanchor: " +
                       tovriktest::readFile(mDir + "/anchor.log") +
                       "\nopenbox: " + tovriktest::readFile(mDir + "/openbox.log") +
                       "\nXvfb: " + tovriktest::readFile(mDir + "/xvfb.log"));
    activate(id);
    if (!waitUntil(
            [&] {
                return x({"/usr/bin/xprop", "-root", "_NET_ACTIVE_WINDOW"})
                           .out.find("window id # 0x") != std::string::npos;
            },
            10))
        throw RigError("no active window after activating the anchor");
}

void Desktop::startNotifications() {
    writeText(mDir + "/dunstrc", "[global]\n    timeout = 60\n");
    mDunst = Child({"/usr/bin/dunst", "-config", mDir + "/dunstrc"}, mEnv, mDir + "/dunst.log");
    if (!waitUntil([&] { return busNameOwned("org.freedesktop.Notifications"); }, 15))
        throw RigError("dunst did not take the notification service name");
}

bool Desktop::busNameOwned(std::string const& aName) {
    return x({"/usr/bin/dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
              "/", "org.freedesktop.DBus.NameHasOwner", "string:" + aName})
               .out.find("boolean true") != std::string::npos;
}

void Desktop::startPortal() {
    // The bus starts nothing on demand: the backend is started first, and
    // the portal is told to take it for every interface.
    fs::create_directories(mDir + "/config/xdg-desktop-portal");
    writeText(mDir + "/config/xdg-desktop-portal/portals.conf", "[preferred]\ndefault=gtk\n");
    mPortalBackend =
        Child(inRoot({"/usr/libexec/xdg-desktop-portal-gtk"}), mEnv, mDir + "/portal-gtk.log");
    if (!waitUntil([&] { return busNameOwned("org.freedesktop.impl.portal.desktop.gtk"); }, 15))
        throw RigError("xdg-desktop-portal-gtk did not start\n" +
                       tovriktest::readFile(mDir + "/portal-gtk.log"));
    mPortal = Child(inRoot({"/usr/libexec/xdg-desktop-portal"}), mEnv, mDir + "/portal.log");
    if (!waitUntil([&] { return busNameOwned("org.freedesktop.portal.Desktop"); }, 15))
        throw RigError("xdg-desktop-portal did not start\n" +
                       tovriktest::readFile(mDir + "/portal.log"));
}

RunResult Desktop::x(std::vector<std::string> const& aArgv, double aSeconds) {
    return run(aArgv, mEnv, aSeconds);
}

std::string Desktop::waitWindow(std::string const& aNameRegex, double aSeconds) {
    if (mAborted) throw RigError("the desktop was stopped after an earlier failure");
    std::string found;
    bool callEnded = false;
    waitUntil(
        [&] {
            // Read the flag before searching: a window found in the same
            // round still counts.
            callEnded = callDone();
            RunResult r = x({kXdotool, "search", "--onlyvisible", "--name", aNameRegex}, 5);
            std::istringstream lines(r.out);
            for (std::string line; std::getline(lines, line);)
                if (!line.empty()) found = line;
            return !found.empty() || callEnded;
        },
        aSeconds, 0.1);
    if (found.empty()) {
        screenshot(testName() + ".nowindow");
        throw RigError(callEnded ? "the dialog call returned before a window named /" + aNameRegex +
                                       "/ appeared"
                                 : "no window named /" + aNameRegex + "/ appeared");
    }
    return found;
}

std::vector<std::string> Desktop::x11Windows(std::string const& aNameRegex) {
    std::vector<std::string> ids;
    std::istringstream lines(x({kXdotool, "search", "--onlyvisible", "--name", aNameRegex}, 5).out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) ids.push_back(line);
    return ids;
}

std::string Desktop::windowPid(std::string const& aId) {
    RunResult r = x({kXdotool, "getwindowpid", aId}, 5);
    return r.status == 0 ? trim(r.out) : "";
}

bool Desktop::windowGone(std::string const& aId, double aSeconds, std::string const& aPid) {
    return waitUntil(
        [&] {
            if (x({kXdotool, "getwindowgeometry", aId}, 5).status != 0) return true;
            return !aPid.empty() && windowPid(aId) != aPid;
        },
        aSeconds, 0.1);
}

void Desktop::activate(std::string const& aId) {
    // A window that has just been mapped may refuse activation for a moment.
    bool active = waitUntil(
        [&] {
            x({kXdotool, "windowactivate", "--sync", aId}, 3);
            return trim(x({kXdotool, "getactivewindow"}).out) == aId;
        },
        10, 0.2);
    if (!active) throw RigError("window " + aId + " did not become active");
    x({kXdotool, "windowfocus", "--sync", aId}, 3);
}

void Desktop::closeWindow(std::string const& aId) {
    key({"alt+F4"});
    if (!windowGone(aId, 5)) {
        activate(aId);
        key({"alt+F4"});
    }
}

void Desktop::focus(std::string const& aId) {
    // A window that has just been mapped may not take the focus yet.
    bool focused = waitUntil(
        [&] {
            x({kXdotool, "windowfocus", "--sync", aId}, 3);
            return trim(x({kXdotool, "getwindowfocus"}).out) == aId;
        },
        10, 0.2);
    if (!focused) throw RigError("window " + aId + " did not take the focus");
}

void Desktop::key(std::vector<std::string> const& aKeys) {
    std::vector<std::string> argv = {kXdotool, "key", "--clearmodifiers", "--delay", "120"};
    argv.insert(argv.end(), aKeys.begin(), aKeys.end());
    if (x(argv).status != 0) throw RigError("xdotool key failed");
}

// xdotool puts a character that the keymap lacks on a spare key just before
// it presses that key, and takes it off after; GTK4 on a busy machine read
// the key with the old map and dropped the character (é, ö).  Such a
// character gets a spare key of its own first, for the rest of the session,
// and the clients a moment to read the new map.  A few spare keys stay
// xdotool's.
void Desktop::mapCharacters(std::string const& aText) {
    std::vector<unsigned> wanted;
    for (std::size_t i = 0; i < aText.size();) {
        unsigned char const lead = static_cast<unsigned char>(aText[i]);
        int const length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        unsigned code = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length && i + k < aText.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(aText[i + k]) & 0x3f);
        i += length;
        if (code >= 0x80 && !mMapped.count(code) &&
            std::find(wanted.begin(), wanted.end(), code) == wanted.end())
            wanted.push_back(code);
    }
    if (wanted.empty()) return;
    std::vector<int> spare;
    std::istringstream keys(x({"/usr/bin/xmodmap", "-pke"}).out);
    for (std::string line; std::getline(keys, line);) {
        int keycode = 0;
        char rest[2] = {0, 0};
        if (std::sscanf(line.c_str(), "keycode %d = %1s", &keycode, rest) == 1)
            spare.push_back(keycode);
    }
    std::vector<std::string> argv = {"/usr/bin/xmodmap"};
    while (!wanted.empty() && spare.size() > 4) {
        char entry[64];
        std::snprintf(entry, sizeof entry, "keycode %d = U%04X", spare.back(), wanted.back());
        argv.insert(argv.end(), {"-e", entry});
        mMapped.insert(wanted.back());
        spare.pop_back();
        wanted.pop_back();
    }
    if (argv.size() == 1) return;
    if (x(argv).status != 0) throw RigError("xmodmap failed");
    sleepFor(0.5);
}

void Desktop::type(std::string const& aText) {
    mapCharacters(aText);
    if (x({kXdotool, "type", "--clearmodifiers", "--delay", "60", "--", aText}, 60).status != 0)
        throw RigError("xdotool type failed");
}

std::string Desktop::title(std::string const& aId) {
    // xprop prints the UTF-8 name between quotes, with \" and \\ escaped and
    // a newline as \n.
    for (char const* atom : {"_NET_WM_NAME", "WM_NAME"}) {
        std::string out = x({"/usr/bin/xprop", "-id", aId, "-notype", atom}).out;
        std::size_t open = out.find('"');
        std::size_t close = out.rfind('"');
        if (open == std::string::npos || close <= open) continue;
        std::string raw = out.substr(open + 1, close - open - 1), text;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size()) {
                ++i;
                text += raw[i] == 'n' ? '\n' : raw[i];
            } else {
                text += raw[i];
            }
        }
        return text;
    }
    return {};
}

std::string Desktop::screenshot(std::string const& aName, std::string const& aId, bool aFrame) {
    std::string path = shotsDir() + "/" + aName + ".png";
    std::vector<std::string> argv = {"/usr/bin/import", "-window", aId};
    if (aId != "root" && aFrame) argv.push_back("-frame");
    argv.push_back(path);
    x(argv, 20);
    return path;
}

void Desktop::waitDrawn(std::string const& aId, double aSeconds) {
    std::string previous;
    int round = 0;
    bool drawn = waitUntil(
        [&] {
            std::string shot = mDir + "/drawn" + std::to_string(round++ % 2) + ".png";
            x({"/usr/bin/import", "-window", aId, shot}, 10);
            std::string colours = x({"/usr/bin/convert", shot, "-format", "%k", "info:"}, 10).out;
            bool busy = std::atoi(colours.c_str()) > 2;
            bool steady = busy && !previous.empty() && pixelDifference(previous, shot) == 0;
            previous = busy ? shot : "";
            return steady;
        },
        aSeconds, 0.15);
    if (!drawn) throw RigError("window " + aId + " did not settle into a drawn picture");
}

long Desktop::pixelDifference(std::string const& aFirst, std::string const& aSecond) {
    // compare prints the count on its error stream and exits 1 when the
    // pictures differ.
    RunResult r = x({"/usr/bin/compare", "-metric", "AE", aFirst, aSecond, "null:"}, 20);
    try {
        return std::stol(r.err);
    } catch (...) {
        throw RigError("compare failed: " + r.err);
    }
}

std::vector<Notification> Desktop::notifications() {
    RunResult r = x({"/usr/bin/python3", TOVRIK_RIG_SOURCE "/notify_history.py"}, 15);
    if (r.status != 0) throw RigError("reading the notification history failed: " + r.err);
    std::vector<Notification> list;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');)
            fields.push_back(hexDecode(field));
        fields.resize(3);
        list.push_back({fields[0], fields[1], fields[2]});
    }
    return list;
}

} // namespace tovrikrig
