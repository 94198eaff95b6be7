// Ending the running dialog from another thread, or from the end of the
// program.
#include "shell/cancel.h"
#include "tovrikon.h"

extern "C" int tovrik_cancel(void) {
    try {
        return cancelRunningCall() ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
