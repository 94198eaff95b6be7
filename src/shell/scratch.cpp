#include "shell/scratch.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

bool ownRegular(struct stat const& aInfo) {
    return S_ISREG(aInfo.st_mode) && aInfo.st_uid == geteuid();
}

} // namespace

int fileReadable(char const* aPath) {
    FILE* file = std::fopen(aPath, "r");
    if (!file) return 0;
    std::fclose(file);
    return 1;
}

void scrubFile(char const* aPath) {
    // O_NONBLOCK: opening a FIFO planted at the name must not wait for a reader.
    int fd = open(aPath, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info;
    if (fstat(fd, &info) == 0 && ownRegular(info) && info.st_nlink == 1) {
        char block[4096];
        std::memset(block, 'A', sizeof block);
        off_t left = info.st_size;
        while (left > 0) {
            ssize_t chunk = left < static_cast<off_t>(sizeof block) ? left : sizeof block;
            ssize_t written = pwrite(fd, block, chunk, info.st_size - left);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) break;
            left -= written;
        }
    }
    close(fd);
}

bool prepareScratchFile(char const* aPath) {
    struct stat info;
    if (lstat(aPath, &info) == 0) {
        if (!ownRegular(info) || unlink(aPath) != 0) return false;
    } else if (errno != ENOENT) {
        return false;
    }
    int fd = open(aPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A umask that takes the owner's write bit would leave a file that the
    // command itself cannot write.
    bool writable = fchmod(fd, 0600) == 0;
    close(fd);
    return writable;
}

namespace {

// The folder of the command being built, or empty.
std::string gFolder;
std::string gAnswerFile;
std::string gCopyFile;

// A base whose name can stand unquoted and unescaped in every context a
// command puts the scratch names in (inside single and double quotes, also
// nested in a terminal window's script).
bool plainPath(char const* aPath) {
    if (!aPath || aPath[0] != '/' || std::strlen(aPath) > 256) return false;
    for (char const* c = aPath; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c)) && !std::strchr("/._+-", *c))
            return false;
    return true;
}

// The user's runtime folder counts only as a folder of the user's own that
// nobody else may enter.
bool ownPrivateFolder(char const* aPath) {
    struct stat info;
    return plainPath(aPath) && lstat(aPath, &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// A folder in which nobody else can move or remove what we make: ours or
// root's, and sticky when others may write into it.
bool safeBase(char const* aPath) {
    struct stat info;
    if (!plainPath(aPath) || stat(aPath, &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    if (info.st_uid != geteuid() && info.st_uid != 0) return false;
    return (info.st_mode & 022) == 0 || (info.st_mode & S_ISVTX);
}

bool makeFolderIn(char const* aBase) {
    std::string pattern = std::string(aBase);
    while (pattern.size() > 1 && pattern.back() == '/')
        pattern.pop_back();
    if (pattern != "/") pattern += "/";
    pattern += "tovrik-XXXXXX";
    if (!mkdtemp(pattern.data())) return false;
    // mkdtemp's 0700 passes through the umask, which may take the owner's
    // own bits; nobody else can rename the new folder in a safe base.
    if (chmod(pattern.c_str(), 0700) != 0) {
        rmdir(pattern.c_str());
        return false;
    }
    gFolder = pattern;
    gAnswerFile = gFolder + "/tovrik.txt";
    gCopyFile = gFolder + "/tovrik0.txt";
    return true;
}

void makeFolder() {
    if (!gFolder.empty()) return;
    char const* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (ownPrivateFolder(runtime) && makeFolderIn(runtime)) return;
    char const* tmp = std::getenv("TMPDIR");
    if (safeBase(tmp) && makeFolderIn(tmp)) return;
    if (safeBase("/tmp") && makeFolderIn("/tmp")) return;
    gAnswerFile = "/dev/null/tovrik.txt";
    gCopyFile = "/dev/null/tovrik0.txt";
}

// Wipes and removes what the folder holds, one level deep (the commands
// write files only; a folder a tool made goes when it is empty).
void emptyFolder(int aFolder) {
    DIR* listing = fdopendir(dup(aFolder));
    if (!listing) return;
    while (dirent* entry = readdir(listing)) {
        char const* name = entry->d_name;
        if (!std::strcmp(name, ".") || !std::strcmp(name, "..")) continue;
        struct stat info;
        if (fstatat(aFolder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            unlinkat(aFolder, name, AT_REMOVEDIR);
            continue;
        }
        if (S_ISREG(info.st_mode) && info.st_nlink == 1) scrubFile((gFolder + "/" + name).c_str());
        unlinkat(aFolder, name, 0);
    }
    closedir(listing);
}

} // namespace

char const* scratchFile() {
    makeFolder();
    return gAnswerFile.c_str();
}

char const* scratchFile0() {
    makeFolder();
    return gCopyFile.c_str();
}

bool scratchFolderReady() {
    struct stat info;
    return !gFolder.empty() && lstat(gFolder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == geteuid();
}

bool scratchRoomLeft() {
    struct statvfs room;
    return gFolder.empty() || statvfs(gFolder.c_str(), &room) != 0 || room.f_bavail > 0;
}

void removeScratchFolder() {
    if (gFolder.empty()) return;
    int folder = open(gFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        emptyFolder(folder);
        close(folder);
    }
    rmdir(gFolder.c_str());
    gFolder.clear();
    gAnswerFile.clear();
    gCopyFile.clear();
}
