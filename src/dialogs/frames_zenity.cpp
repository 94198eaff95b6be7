/*
 * Picks a zenity-like program and writes the start of its command. The ZenityFamily value from
 * chooseZenityFamily decides both the name and the attach option. That option needs xprop and is
 * left out when SSH_TTY is set.
 */
#include "dialogs/frames_zenity.h"

#include "dialogs/frames.h"
#include "probe/session.h"
#include "probe/tools.h"

// Keep these probes in step with appendZenityName: one asked only there would run during a later
// dialog call.
void askZenityProbes() {
    zenityVersionClass();
    if (!envSet("SSH_TTY")) xpropUsable();
}

ZenityFamily chooseZenityFamily() {
    if (zenityUsable()) return ZenityFamily::zenity;
    if (matedialogUsable()) return ZenityFamily::matedialog;
    if (shellementaryUsable()) return ZenityFamily::shellementary;
    if (qarmaUsable()) return ZenityFamily::qarma;
    return ZenityFamily::none;
}

char const* zenityFamilyName(ZenityFamily aTool) {
    switch (aTool) {
    case ZenityFamily::zenity:
        return "zenity";
    case ZenityFamily::matedialog:
        return "matedialog";
    case ZenityFamily::shellementary:
        return "shellementary";
    case ZenityFamily::qarma:
        return "qarma";
    case ZenityFamily::none:
        break;
    }
    return "";
}

void appendZenityName(std::string& aCommand, ZenityFamily aTool) {
    aCommand += zenityFamilyName(aTool);
    switch (aTool) {
    case ZenityFamily::zenity:
        // The window id is read when the command runs, not while the text is built.
        if (zenityVersionClass() > 3 && !envSet("SSH_TTY") && xpropUsable())
            aCommand += " $(w=$(sleep .01;xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);"
                        "case \"$w\" in 0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)";
        break;
    case ZenityFamily::qarma:
        if (!envSet("SSH_TTY") && xpropUsable()) aCommand += kActiveWindowAttach;
        break;
    case ZenityFamily::matedialog:
    case ZenityFamily::shellementary:
    case ZenityFamily::none:
        break;
    }
}

void appendZenityProgram(std::string& aCommand, ZenityFamily aTool) {
    // The substitution stays open so that the caller can add options before closing it; the output
    // then lands in szAnswer.
    aCommand += "szAnswer=$(";
    appendZenityName(aCommand, aTool);
}
