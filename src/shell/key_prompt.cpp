#include "shell/key_prompt.h"

#include "shell/command_text.h"

bool keyPrompt(char const* aDialogType, int aDefaultButton, KeyPrompt& aPrompt) {
    // As the graphic boxes do, a two-button box takes any default but 0 for
    // its first button; a yes/no/cancel box without 0, 1 or 2 has none.
    if (isText(aDialogType, "yesno")) {
        aPrompt = aDefaultButton ? KeyPrompt{"Y/n: ", "ny", "01", 'y'}
                                 : KeyPrompt{"y/N: ", "ny", "01", 'n'};
    } else if (isText(aDialogType, "okcancel")) {
        aPrompt = aDefaultButton ? KeyPrompt{"[O]kay/[c]ancel: ", "oc", "10", 'o'}
                                 : KeyPrompt{"[o]kay/[C]ancel: ", "oc", "10", 'c'};
    } else if (isText(aDialogType, "yesnocancel")) {
        switch (aDefaultButton) {
        case 1:
            aPrompt = {"[Y]es/[n]o/[c]ancel: ", "nyc", "210", 'y'};
            break;
        case 2:
            aPrompt = {"[y]es/[N]o/[c]ancel: ", "nyc", "210", 'n'};
            break;
        case 0:
            aPrompt = {"[y]es/[n]o/[C]ancel: ", "nyc", "210", 'c'};
            break;
        default:
            aPrompt = {"[Y]es/[N]o/[C]ancel: ", "nyc", "210"};
            break;
        }
    } else {
        return false;
    }
    return true;
}
