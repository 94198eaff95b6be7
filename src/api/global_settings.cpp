// Reading and setting the named settings and texts.
#include "settings/settings.h"
#include "tovrikon.h"

#include <cstring>

namespace {

// The integer settings in the order in which names are compared.
int* intSetting(char const* aName) {
    // Null is ruled out before the first character is read and before strcmp, which must not get a
    // null pointer.
    if (!aName || !*aName) return nullptr;
    if (!std::strcmp(aName, "tovrik_verbose")) return &tovrik_verbose;
    if (!std::strcmp(aName, "tovrik_silent")) return &tovrik_silent;
    if (!std::strcmp(aName, "tovrik_allowCursesDialogs")) return &tovrik_allowCursesDialogs;
    if (!std::strcmp(aName, "tovrik_forceConsole")) return &tovrik_forceConsole;
    if (!std::strcmp(aName, "tovrik_assumeGraphicDisplay")) return &tovrik_assumeGraphicDisplay;
    if (!std::strcmp(aName, "tovrik_probeCache")) return &tovrik_probeCache;
    return nullptr;
}

} // namespace

extern "C" char const* tovrik_getGlobalChar(char const* aName) {
    if (!aName || !*aName) return nullptr;
    if (!std::strcmp(aName, "tovrik_version")) return tovrik_version;
    if (!std::strcmp(aName, "tovrik_needs")) return tovrik_needs;
    if (!std::strcmp(aName, "tovrik_response")) return tovrik_response;
    return nullptr;
}

// Reading and writing share intSetting, so a name added there works for both.
extern "C" int tovrik_getGlobalInt(char const* aName) {
    int* setting = intSetting(aName);
    // A setting that holds -1 reads the same as an unknown name, since tovrik_setGlobalInt stores
    // whatever int it is given.
    return setting ? *setting : -1;
}

extern "C" int tovrik_setGlobalInt(char const* aName, int aValue) {
    int* setting = intSetting(aName);
    // An unknown name changes nothing; otherwise the pointer leads to the global itself, so the
    // new value counts from the next read.
    if (!setting) return -1;
    *setting = aValue;
    return aValue;
}
