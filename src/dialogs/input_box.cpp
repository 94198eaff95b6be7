// Placeholder until the input box lands; it shows nothing.
#include "tovrikon.h"
extern "C" char const* tovrik_inputBox(char const*, char const*, char const*) { return nullptr; }
