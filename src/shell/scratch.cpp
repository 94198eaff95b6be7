#include "shell/scratch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

char const gScratchFile[] = "/tmp/tovrik.txt";
char const gScratchFile0[] = "/tmp/tovrik0.txt";

namespace {

bool ownRegular(struct stat const& aInfo) {
    return S_ISREG(aInfo.st_mode) && aInfo.st_uid == geteuid();
}

bool ownRegularFile(char const* aPath) {
    struct stat info;
    return lstat(aPath, &info) == 0 && ownRegular(info);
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

void wipeScratchFiles() {
    for (char const* path : {gScratchFile, gScratchFile0}) {
        if (!ownRegularFile(path) || !fileReadable(path)) continue;
        scrubFile(path);
        std::remove(path);
    }
}
