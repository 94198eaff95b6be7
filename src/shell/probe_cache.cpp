#include "shell/probe_cache.h"

#include "settings/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

char const kHeader[] = "tovrikon probe cache 1\n";
char const kFileName[] = "probes";
// Far more than the probes of every tool on one machine write; a file that
// says it holds more was not written by us.
constexpr std::size_t kMaxRecords = 256;
constexpr off_t kMaxFileBytes = 256 * 1024;

using Record = std::pair<std::string, std::string>;

std::vector<Record> gRecords;
bool gLoaded = false;

// A folder of ours that nobody else can enter, made when missing.  False
// when the name is held by anything else.
bool ownFolder(std::string const& aPath) {
    if (mkdir(aPath.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st;
    if (lstat(aPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    return (st.st_mode & 077) == 0 || chmod(aPath.c_str(), 0700) == 0;
}

// Makes the missing folders of aPath, each of mode 0700 as a cache home is
// made.
void makeFolders(std::string const& aPath) {
    for (std::size_t slash = aPath.find('/', 1); slash != std::string::npos;
         slash = aPath.find('/', slash + 1))
        mkdir(aPath.substr(0, slash).c_str(), 0700);
    mkdir(aPath.c_str(), 0700);
}

// The cache folder, opened without following a link; -1 when there is none
// to trust.  A relative XDG_CACHE_HOME is to be ignored.
int openFolder() {
    std::string base;
    char const* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && cacheHome[0] == '/') {
        base = cacheHome;
    } else {
        char const* home = std::getenv("HOME");
        if (!home || home[0] != '/') return -1;
        base = std::string(home) + "/.cache";
    }
    makeFolders(base);
    std::string const folder = base + "/tovrikon";
    if (!ownFolder(folder)) return -1;
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void appendEscaped(std::string& aOut, std::string const& aText) {
    for (char c : aText) {
        if (c == '\\')
            aOut += "\\\\";
        else if (c == '\n')
            aOut += "\\n";
        else if (c == '\t')
            aOut += "\\t";
        else
            aOut += c;
    }
}

// One field of a record line, up to aEnd; false for a bad escape or a byte
// that an escaped field cannot hold.
bool unescape(char const* aBegin, char const* aEnd, std::string& aOut) {
    aOut.clear();
    for (char const* p = aBegin; p < aEnd; ++p) {
        if (*p == '\0' || *p == '\t' || *p == '\n') return false;
        if (*p != '\\') {
            aOut += *p;
            continue;
        }
        if (++p == aEnd) return false;
        if (*p == '\\')
            aOut += '\\';
        else if (*p == 'n')
            aOut += '\n';
        else if (*p == 't')
            aOut += '\t';
        else
            return false;
    }
    return true;
}

// The records of the whole text; false (and none) unless every line is one.
bool parse(std::string const& aText, std::vector<Record>& aRecords) {
    aRecords.clear();
    std::size_t const headerLength = sizeof kHeader - 1;
    if (aText.compare(0, headerLength, kHeader) != 0) return false;
    char const* p = aText.data() + headerLength;
    char const* const end = aText.data() + aText.size();
    while (p < end) {
        char const* newline = static_cast<char const*>(std::memchr(p, '\n', end - p));
        if (!newline) return false;
        char const* tab = static_cast<char const*>(std::memchr(p, '\t', newline - p));
        Record record;
        if (!tab || tab == p || !unescape(p, tab, record.first) ||
            !unescape(tab + 1, newline, record.second) || aRecords.size() == kMaxRecords) {
            aRecords.clear();
            return false;
        }
        aRecords.push_back(std::move(record));
        p = newline + 1;
    }
    return true;
}

// What the file in aFolder holds; nothing when it is not to be trusted.
std::vector<Record> readRecords(int aFolder) {
    std::vector<Record> records;
    int fd = openat(aFolder, kFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return records;
    struct stat st;
    std::string text;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
        (st.st_mode & 077) == 0 && st.st_size <= kMaxFileBytes) {
        char chunk[4096];
        for (;;) {
            ssize_t got = read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) text.clear();
            if (got <= 0) break;
            text.append(chunk, static_cast<std::size_t>(got));
            if (text.size() > static_cast<std::size_t>(kMaxFileBytes)) {
                text.clear();
                break;
            }
        }
    }
    close(fd);
    if (!parse(text, records)) records.clear();
    return records;
}

bool writeAll(int aFd, std::string const& aText) {
    std::size_t done = 0;
    while (done < aText.size()) {
        ssize_t wrote = write(aFd, aText.data() + done, aText.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// A new file beside the old one, renamed over it only when written whole.
void writeRecords(int aFolder, std::vector<Record> const& aRecords) {
    std::string text = kHeader;
    for (Record const& record : aRecords) {
        appendEscaped(text, record.first);
        text += '\t';
        appendEscaped(text, record.second);
        text += '\n';
    }
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    for (int attempt = 0; attempt < 8; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, ".%s.%ld.%ld.%d", kFileName, static_cast<long>(getpid()),
                      static_cast<long>(now.tv_nsec), attempt);
        int fd = openat(aFolder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return;
        }
        bool const written = writeAll(fd, text);
        bool const closed = close(fd) == 0;
        if (!written || !closed || renameat(aFolder, name, aFolder, kFileName) != 0)
            unlinkat(aFolder, name, 0);
        return;
    }
}

} // namespace

bool probeCacheFind(std::string const& aKey, std::string& aAnswer) {
    if (!tovrik_probeCache) return false;
    if (!gLoaded) {
        gLoaded = true;
        int folder = openFolder();
        if (folder >= 0) {
            gRecords = readRecords(folder);
            close(folder);
        }
    }
    for (Record const& record : gRecords) {
        if (record.first == aKey) {
            aAnswer = record.second;
            return true;
        }
    }
    return false;
}

void probeCacheKeep(std::string const& aKey, std::string const& aAnswer) {
    if (!tovrik_probeCache || aKey.find('\0') != std::string::npos ||
        aAnswer.find('\0') != std::string::npos)
        return;
    int folder = openFolder();
    if (folder < 0) return;
    // Another process may have kept answers since this one read the file.
    std::vector<Record> records = readRecords(folder);
    std::erase_if(records, [&aKey](Record const& aRecord) { return aRecord.first == aKey; });
    // The oldest answers make room: they are the likeliest to name tools
    // that have changed since.
    while (records.size() >= kMaxRecords)
        records.erase(records.begin());
    records.emplace_back(aKey, aAnswer);
    writeRecords(folder, records);
    close(folder);
    gRecords = std::move(records);
    gLoaded = true;
}
