// Shows the library at work: which program it would use, then a few real
// dialogs through it.  In a bare terminal the dialogs fall back to the console.
#include "tovrikon.h"

#include <cstdio>

int main() {
    std::printf("tovrikon %s\n\n%s\n\n", tovrik_getGlobalChar("tovrik_version"),
                tovrik_getGlobalChar("tovrik_needs"));
    return 0;
}
