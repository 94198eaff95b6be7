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

    // A color, starting from a warm yellow given as bytes.
    unsigned char const yellow[3] = {245, 202, 32};
    unsigned char rgb[3] = {0, 0, 0};
    char const* color = tovrik_colorChooser("tovrikon demo", nullptr, yellow, rgb);
    if (color)
        std::printf("color: %s (red %d, green %d, blue %d)\n", color, rgb[0], rgb[1], rgb[2]);
    else
        std::printf("color: (cancelled)\n");

    // The file dialogs: a save, an open of several files and a folder.
    tovrik_openFileDialog("tovrik_query", nullptr, 0, nullptr, nullptr, 1);
    std::printf("file dialogs through: %s\n", tovrik_getGlobalChar("tovrik_response"));
    char const* const textFiles[] = {"*.txt", "*.md"};
    char const* saved =
        tovrik_saveFileDialog("tovrikon demo: save as", "notes.txt", 2, textFiles, "Text files");
    std::printf("save as: %s\n", saved ? saved : "(cancelled)");
    char const* opened =
        tovrik_openFileDialog("tovrikon demo: open files", "", 2, textFiles, "Text files", 1);
    std::printf("opened (joined by |): %s\n", opened ? opened : "(cancelled)");
    char const* folder = tovrik_selectFolderDialog("tovrikon demo: choose a folder", "");
    std::printf("folder: %s\n", folder ? folder : "(cancelled)");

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
