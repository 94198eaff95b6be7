// Shows the library at work: which program it picks, then real dialogs
// through it.  Where no dialog program and display are at hand (a bare
// terminal), the dialogs fall back to the console.
#include "tovrikon.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--verbose") tovrik_setGlobalInt("tovrik_verbose", 1);
    std::printf("tovrikon %s\n", tovrik_getGlobalChar("tovrik_version"));

    tovrik_messageBox("tovrik_query", "", "yesno", "question", 1);
    std::printf("message box through: %s\n", tovrik_getGlobalChar("tovrik_response"));
    tovrik_inputBox("tovrik_query", "", "");
    std::printf("input box through:   %s\n", tovrik_getGlobalChar("tovrik_response"));

    int liked = tovrik_messageBox("tovrikon demo", "Do you like dialogs\nwithout Swing?", "yesno",
                                  "question", 1);
    std::printf("yes/no answer: %d\n", liked);

    char const* typed = tovrik_inputBox("tovrikon demo", "Your name:", "Ada");
    std::string name = typed ? typed : "";
    std::printf("typed: %s%s%s\n", typed ? "[" : "", typed ? name.c_str() : "(cancelled)",
                typed ? "]" : "");

    char const* secret = tovrik_inputBox("tovrikon demo", "A password (not shown back):", nullptr);
    std::printf("password: %s\n", secret ? "(entered)" : "(cancelled)");

    std::string summary = "Hello " + (name.empty() ? std::string("stranger") : name) +
                          (liked == 1 ? ", glad you like it." : ".");
    int three = tovrik_messageBox("tovrikon demo", summary.c_str(), "yesnocancel", "info", 2);
    std::printf("yes/no/cancel answer: %d\n", three);
    // Alerts: a passive notification (nobody has to answer it), then a tone.
    tovrik_notifyPopup("tovrik_query", "", "info");
    std::printf("notification through: %s\n", tovrik_getGlobalChar("tovrik_response"));
    int notified =
        tovrik_notifyPopup("tovrikon demo", "The demo is over.\nThanks & see you <soon>!", "info");
    std::printf("notification: %d\n", notified);
    tovrik_beep();
    std::printf("beep played\n");
    return 0;
}
