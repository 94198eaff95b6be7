// Where a dialog keeps the text it returns: one slot per dialog, which the
// dialog's next call overwrites, so a returned text is valid until then.
// The slot grows to what it keeps; the limits of what a dialog may return
// (a path the system accepts, a color line) are the dialog's own checks.
// Nothing is freed at unload: a slot lives as long as the process.
//
// Floor: routes/ (see routes/route.h).
#pragma once

#include <cstddef>
#include <string>

struct ResultSlot {
    char* text = nullptr; // NUL-terminated; NULL until something is kept
    std::size_t capacity = 0;
};

// Keeps all of aText's bytes and returns the slot's copy; NULL, with the slot
// emptied, when there is no memory for it.  A dialog that must not return a
// piece of a text refuses one with a NUL byte before.
char const* keepResult(ResultSlot& aSlot, std::string const& aText);
// The kept text, "" when there is none.
char const* keptResult(ResultSlot const& aSlot);
// Empties the slot (its memory stays for the next text).
void clearResult(ResultSlot& aSlot);
// Gives the slot's memory back (a slot of one call's length).
void releaseResult(ResultSlot& aSlot);
