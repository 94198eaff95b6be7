// What the other dialogs take from the input box.
//
// Floor: api/ (may include everything below; the api files include each
// other's headers only for these fallbacks).
#pragma once

#include <string>

// For the dialogs that fall back on the input box: asks through
// tovrik_inputBox and then puts the box's earlier answer back, so that an
// input box result the caller still holds is not disturbed.  True with the
// typed text in aTyped; false when cancelled or failed.  Not for queries.
bool askThroughInputBox(char const* aTitle, char const* aMessage, char const* aDefault,
                        std::string& aTyped);

// The file dialogs' fallback: asks through the input box with aPrompt
// followed by the working folder.  False when cancelled.
bool askPathThroughInputBox(char const* aTitle, char const* aPrompt, std::string& aTyped);
