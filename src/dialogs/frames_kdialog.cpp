/*
 * Gates kdialog's attach option on two probes; xprop is asked only when kdialogUsable() gives 2.
 */
#include "dialogs/frames_kdialog.h"

#include "dialogs/frames.h"
#include "probe/tools.h"

void askKdialogProbes() {
    if (kdialogUsable() == 2) xpropUsable();
}

void appendKdialogAttach(std::string& aCommand) {
    if (kdialogUsable() == 2 && xpropUsable()) aCommand += kActiveWindowAttach;
}
