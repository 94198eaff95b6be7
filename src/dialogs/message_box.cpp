// Placeholder until the message box lands; it shows nothing.
#include "tovrikon.h"
extern "C" int tovrik_messageBox(char const*, char const*, char const*, char const*, int) { return 0; }
