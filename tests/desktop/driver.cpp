// Calls the library once, as a program in a terminal would, and writes the
// answer to a file: the test runs it inside tmux, where standard output is a
// terminal, and reads the file when it is done.
//
//   tovrik_rig_driver FILE [curses] [fulltmp] message TITLE MESSAGE TYPE ICON DEFAULT
//   tovrik_rig_driver FILE [curses] input TITLE MESSAGE DEFAULT
//   tovrik_rig_driver FILE [curses] color TITLE DEFAULT_HEX RED GREEN BLUE
//   tovrik_rig_driver FILE [curses] save TITLE DEFAULT_PATH
//   tovrik_rig_driver FILE [curses] open TITLE DEFAULT_PATH MULTIPLE
//   tovrik_rig_driver FILE [curses] folder TITLE DEFAULT_PATH
//
// Texts are given as "T" followed by the text, or "N" for NULL.  The file gets
// "R" and the number (message box), or "T" and the text or "N" (the other dialogs);
// for a color, also "|" and the result bytes, which start as 7,8,9.
//
// "fulltmp": the call sees a /tmp of its own that is full, as a program's
// answer written to the scratch files is lost there; the folders of PATH
// that lie in /tmp stay reachable.
#include "tovrikon.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

char const* text(char const* aArg) {
    return aArg[0] == 'T' ? aArg + 1 : nullptr;
}

// A full /tmp for this process only, with the PATH folders that lay in the
// real one bound into it.
bool fullTmp() {
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    if (mount("tovrikhold", "/mnt", "tmpfs", 0, "size=1m") != 0) return false;
    std::vector<std::string> kept;
    std::string const path = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (std::size_t from = 0; from <= path.size();) {
        std::size_t end = path.find(':', from);
        if (end == std::string::npos) end = path.size();
        std::string dir = path.substr(from, end - from);
        from = end + 1;
        if (dir.rfind("/tmp/", 0) != 0) continue;
        std::string hold = "/mnt/" + std::to_string(kept.size());
        if (mkdir(hold.c_str(), 0755) != 0 ||
            mount(dir.c_str(), hold.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return false;
        kept.push_back(dir);
    }
    if (mount("tovrikfull", "/tmp", "tmpfs", 0, "size=1m,mode=1777") != 0) return false;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        for (std::size_t slash = kept[i].find('/', 5); slash != std::string::npos;
             slash = kept[i].find('/', slash + 1))
            mkdir(kept[i].substr(0, slash).c_str(), 0755);
        mkdir(kept[i].c_str(), 0755);
        std::string hold = "/mnt/" + std::to_string(i);
        if (mount(hold.c_str(), kept[i].c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    }
    int fd = open("/tmp/filler", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    static char block[65536];
    for (std::size_t size = sizeof block; size > 0; size /= 2)
        while (write(fd, block, size) > 0) {
        }
    close(fd);
    return true;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: tovrik_rig_driver FILE [curses] [fulltmp] message|input|color|save|open|folder "
        "...\n");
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
    bool const full = at < argc && std::strcmp(argv[at], "fulltmp") == 0;
    if (full) {
        if (!fullTmp()) return 3;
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
    // The answer file lies in the real /tmp.
    if (full) umount2("/tmp", MNT_DETACH);
    // Written whole under another name first: the test never reads half an answer.
    std::string part = file + ".part";
    FILE* out = std::fopen(part.c_str(), "wb");
    if (!out) return 1;
    std::fwrite(answer.data(), 1, answer.size(), out);
    std::fclose(out);
    return std::rename(part.c_str(), file.c_str()) == 0 ? 0 : 1;
}
