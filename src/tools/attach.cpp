#include "tools/attach.h"

#include "environment/environment.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>

int xpropUsable() {
    static int cache = -1;
    return graphicToolUsable(cache, "xprop");
}

namespace {

// The few pieces of the X protocol library (libxcb) that ask for the active
// window, loaded when the library first needs them: a program on a machine
// without X loses nothing and links nothing more.  The types are the
// protocol's own and do not change between versions of the library.
struct XcbConnection;
struct XcbSetup;
struct XcbScreen {
    std::uint32_t root; // the first field of the screen's description
};
struct XcbScreenIterator {
    XcbScreen* data;
    int rem;
    int index;
};
struct XcbCookie {
    unsigned int sequence;
};
struct XcbAtomReply {
    std::uint8_t responseType;
    std::uint8_t pad0;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t atom;
};
struct XcbPropertyReply {
    std::uint8_t responseType;
    std::uint8_t format;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t type;
    std::uint32_t bytesAfter;
    std::uint32_t valueLength;
    std::uint8_t pad0[12];
};
struct XcbError;

constexpr std::uint32_t kAtomWindow = 33; // XCB_ATOM_WINDOW

struct Xcb {
    XcbConnection* (*connect)(char const*, int*);
    int (*hasError)(XcbConnection*);
    void (*disconnect)(XcbConnection*);
    XcbSetup const* (*getSetup)(XcbConnection*);
    XcbScreenIterator (*rootsIterator)(XcbSetup const*);
    void (*screenNext)(XcbScreenIterator*);
    XcbCookie (*internAtom)(XcbConnection*, std::uint8_t, std::uint16_t, char const*);
    XcbAtomReply* (*internAtomReply)(XcbConnection*, XcbCookie, XcbError**);
    XcbCookie (*getProperty)(XcbConnection*, std::uint8_t, std::uint32_t, std::uint32_t,
                             std::uint32_t, std::uint32_t, std::uint32_t);
    XcbPropertyReply* (*getPropertyReply)(XcbConnection*, XcbCookie, XcbError**);
    void* (*propertyValue)(XcbPropertyReply const*);
    XcbCookie (*getAttributes)(XcbConnection*, std::uint32_t);
    void* (*getAttributesReply)(XcbConnection*, XcbCookie, XcbError**);
};

template <typename Function> bool load(void* aLibrary, char const* aName, Function& aFunction) {
    aFunction = reinterpret_cast<Function>(dlsym(aLibrary, aName));
    return aFunction != nullptr;
}

// The library's functions, or NULL when it cannot be loaded.  Loaded once
// and kept: nothing is released at unload.
Xcb const* xcb() {
    static Xcb functions;
    static int state = -1;
    if (state < 0) {
        state = 0;
        void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
        if (library && load(library, "xcb_connect", functions.connect) &&
            load(library, "xcb_connection_has_error", functions.hasError) &&
            load(library, "xcb_disconnect", functions.disconnect) &&
            load(library, "xcb_get_setup", functions.getSetup) &&
            load(library, "xcb_setup_roots_iterator", functions.rootsIterator) &&
            load(library, "xcb_screen_next", functions.screenNext) &&
            load(library, "xcb_intern_atom", functions.internAtom) &&
            load(library, "xcb_intern_atom_reply", functions.internAtomReply) &&
            load(library, "xcb_get_property", functions.getProperty) &&
            load(library, "xcb_get_property_reply", functions.getPropertyReply) &&
            load(library, "xcb_get_property_value", functions.propertyValue) &&
            load(library, "xcb_get_window_attributes", functions.getAttributes) &&
            load(library, "xcb_get_window_attributes_reply", functions.getAttributesReply))
            state = 1;
    }
    return state ? &functions : nullptr;
}

// The window that _NET_ACTIVE_WINDOW names, 0 when it names none.
std::uint32_t activeWindow(Xcb const& aXcb, XcbConnection* aConnection, std::uint32_t aRoot,
                           std::uint32_t aAtom) {
    XcbCookie cookie = aXcb.getProperty(aConnection, 0, aRoot, aAtom, kAtomWindow, 0, 1);
    XcbPropertyReply* reply = aXcb.getPropertyReply(aConnection, cookie, nullptr);
    std::uint32_t window = 0;
    if (reply && reply->type == kAtomWindow && reply->format == 32 && reply->valueLength == 1)
        window = *static_cast<std::uint32_t const*>(aXcb.propertyValue(reply));
    std::free(reply);
    return window;
}

bool windowExists(Xcb const& aXcb, XcbConnection* aConnection, std::uint32_t aWindow) {
    void* reply =
        aXcb.getAttributesReply(aConnection, aXcb.getAttributes(aConnection, aWindow), nullptr);
    std::free(reply);
    return reply != nullptr;
}

// The active window as the X server names it: 0 when it names none that
// still exists, -1 when the server cannot be asked.  Right after a dialog of
// ours closes, the window manager may for a moment still name the dialog's
// window; the box would then be attached to a window that is gone.  It is
// asked again for a little while until it names a window that is there.
long askActiveWindow() {
    Xcb const* functions = xcb();
    if (!functions || !envSet("DISPLAY")) return -1;
    Xcb const& x = *functions;
    int screen = 0;
    XcbConnection* connection = x.connect(nullptr, &screen);
    if (!connection) return -1;
    long window = -1;
    if (!x.hasError(connection)) {
        window = 0;
        XcbScreenIterator roots = x.rootsIterator(x.getSetup(connection));
        for (int i = 0; i < screen && roots.rem > 0; ++i)
            x.screenNext(&roots);
        char const name[] = "_NET_ACTIVE_WINDOW";
        XcbAtomReply* atom =
            roots.rem > 0
                ? x.internAtomReply(connection, x.internAtom(connection, 1, sizeof name - 1, name),
                                    nullptr)
                : nullptr;
        if (atom && atom->atom) {
            for (int attempt = 0; attempt < 20; ++attempt) {
                window = activeWindow(x, connection, roots.data->root, atom->atom);
                if (!window || windowExists(x, connection, static_cast<std::uint32_t>(window)))
                    break;
                window = 0;
                struct timespec pause = {0, 2 * 1000 * 1000};
                nanosleep(&pause, nullptr);
            }
        }
        std::free(atom);
    }
    x.disconnect(connection);
    return window;
}

} // namespace

// A real window id asked from the X server is written as it is, and a
// server that names no window there is, gets no option.  Where the server
// cannot be asked from here, the shell asks xprop: only a real window id
// makes an option (where no window is active xprop prints "0x0" or a
// sentence of its own, and a tool given that as its attach value refuses
// to start).
void appendActiveWindowAttach(std::string& aCommand, bool aSettle) {
    long const window = askActiveWindow();
    if (window > 0) {
        char option[32];
        std::snprintf(option, sizeof option, " --attach=0x%lx", window);
        aCommand += option;
    }
    if (window >= 0) return;
    aCommand += " $(w=$(";
    if (aSettle) aCommand += "sleep .01;";
    aCommand += "xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);"
                "case \"$w\" in 0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)";
}
