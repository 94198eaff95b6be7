// Calls the library once, as a program in a terminal would, and writes the
// answer to a file: the test runs it inside tmux, where standard output is a
// terminal, and reads the file when it is done.
//
//   tovrik_rig_driver FILE [curses] message TITLE MESSAGE TYPE ICON DEFAULT
//   tovrik_rig_driver FILE [curses] input TITLE MESSAGE DEFAULT
//   tovrik_rig_driver FILE [curses] color TITLE DEFAULT_HEX RED GREEN BLUE
//   tovrik_rig_driver FILE [curses] save TITLE DEFAULT_PATH
//   tovrik_rig_driver FILE [curses] open TITLE DEFAULT_PATH MULTIPLE
//   tovrik_rig_driver FILE [curses] folder TITLE DEFAULT_PATH
//
// Texts are given as "T" followed by the text, or "N" for NULL.  The file gets
// "R" and the number (message box), or "T" and the text or "N" (the other dialogs);
// for a color, also "|" and the result bytes, which start as 7,8,9.
#include "tovrikon.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

char const* text(char const* aArg) {
    return aArg[0] == 'T' ? aArg + 1 : nullptr;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: tovrik_rig_driver FILE [curses] message|input|color|save|open|folder ...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    std::string file = argv[1];
    int at = 2;
    if (std::strcmp(argv[at], "curses") == 0) {
        tovrik_setGlobalInt("tovrik_allowCursesDialogs", 1);
        ++at;
    }
    tovrik_setGlobalInt("tovrik_silent", 1);
    // For a person looking into a failure by hand: the commands, on stdout.
    if (std::getenv("TOVRIK_RIG_VERBOSE")) tovrik_setGlobalInt("tovrik_verbose", 1);
    std::string answer;
    if (std::strcmp(argv[at], "message") == 0 && argc == at + 6) {
        int result = tovrik_messageBox(text(argv[at + 1]), text(argv[at + 2]), text(argv[at + 3]),
                                       text(argv[at + 4]), std::atoi(argv[at + 5]));
        answer = "R" + std::to_string(result);
    } else if (std::strcmp(argv[at], "input") == 0 && argc == at + 4) {
        char const* result =
            tovrik_inputBox(text(argv[at + 1]), text(argv[at + 2]), text(argv[at + 3]));
        answer = result ? "T" + std::string(result) : "N";
    } else if (std::strcmp(argv[at], "color") == 0 && argc == at + 6) {
        unsigned char const defaultRGB[3] = {static_cast<unsigned char>(std::atoi(argv[at + 3])),
                                             static_cast<unsigned char>(std::atoi(argv[at + 4])),
                                             static_cast<unsigned char>(std::atoi(argv[at + 5]))};
        unsigned char resultRGB[3] = {7, 8, 9};
        char const* result =
            tovrik_colorChooser(text(argv[at + 1]), text(argv[at + 2]), defaultRGB, resultRGB);
        answer = (result ? "T" + std::string(result) : "N") + "|" + std::to_string(resultRGB[0]) +
                 "," + std::to_string(resultRGB[1]) + "," + std::to_string(resultRGB[2]);
    } else if (std::strcmp(argv[at], "save") == 0 && argc == at + 3) {
        char const* result =
            tovrik_saveFileDialog(text(argv[at + 1]), text(argv[at + 2]), 0, nullptr, nullptr);
        answer = result ? "T" + std::string(result) : "N";
    } else if (std::strcmp(argv[at], "open") == 0 && argc == at + 4) {
        char const* result = tovrik_openFileDialog(text(argv[at + 1]), text(argv[at + 2]), 0,
                                                   nullptr, nullptr, std::atoi(argv[at + 3]));
        answer = result ? "T" + std::string(result) : "N";
    } else if (std::strcmp(argv[at], "folder") == 0 && argc == at + 3) {
        char const* result = tovrik_selectFolderDialog(text(argv[at + 1]), text(argv[at + 2]));
        answer = result ? "T" + std::string(result) : "N";
    } else {
        return usage();
    }
    // Written whole under another name first: the test never reads half an answer.
    std::string part = file + ".part";
    FILE* out = std::fopen(part.c_str(), "wb");
    if (!out) return 1;
    std::fwrite(answer.data(), 1, answer.size(), out);
    std::fclose(out);
    return std::rename(part.c_str(), file.c_str()) == 0 ? 0 : 1;
}
