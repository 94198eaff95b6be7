#include "tools/attach.h"

#include "environment/environment.h"

int xpropUsable() {
    static int cache = -1;
    return graphicToolUsable(cache, "xprop");
}

// Only a real window id makes an option: where no window is active xprop
// prints "0x0" or a sentence of its own, and a tool given that as its attach
// value refuses to start.
void appendActiveWindowAttach(std::string& aCommand, bool aSettle) {
    aCommand += " $(w=$(";
    if (aSettle) aCommand += "sleep .01;";
    aCommand += "xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);"
                "case \"$w\" in 0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)";
}
