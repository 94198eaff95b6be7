/*
 * Keeps a dialog's returned text in a heap buffer that is reused while texts fit and replaced by a
 * larger one when they do not.
 */
#include "routes/result_slot.h"

#include <cstdlib>
#include <cstring>

char const* keepResult(ResultSlot& aSlot, std::string const& aText) {
    // The capacity counts the closing NUL: 10 holds 9 characters, while a text of 10 gets a new
    // buffer of 11.
    if (aText.size() >= aSlot.capacity) {
        // The old text is given up first: it is no longer valid either way.
        std::free(aSlot.text);
        aSlot.text = static_cast<char*>(std::malloc(aText.size() + 1));
        aSlot.capacity = aSlot.text ? aText.size() + 1 : 0;
        if (!aSlot.text) return nullptr;
    }
    std::memcpy(aSlot.text, aText.c_str(), aText.size() + 1);
    return aSlot.text;
}

char const* keptResult(ResultSlot const& aSlot) {
    return aSlot.text ? aSlot.text : "";
}

void clearResult(ResultSlot& aSlot) {
    if (aSlot.text) aSlot.text[0] = '\0';
}

void releaseResult(ResultSlot& aSlot) {
    std::free(aSlot.text);
    aSlot.text = nullptr;
    aSlot.capacity = 0;
}
