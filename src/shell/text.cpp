/*
 * Rewrites and splits plain texts, keeping no state between calls. Substitution adds to what the
 * destination already holds. The path routines come in two layers: those that write into a
 * caller's buffer do the splitting, and those that return a string size a buffer, call them and
 * trim it to the first terminator.
 */
#include "shell/text.h"

#include <cstring>

void appendSubstituted(std::string& aDestination, char const* aSource, char const* aPattern,
                       char const* aReplacement) {
    if (!aSource) return;
    std::size_t patternLength = std::strlen(aPattern);
    char const* from = aSource;
    while (char const* hit = std::strstr(from, aPattern)) {
        aDestination.append(from, hit);
        aDestination += aReplacement;
        // Going on behind the match in the source leaves inserted text unscanned, so replacing "a"
        // by "aa" ends; an empty pattern would match here forever.
        from = hit + patternLength;
    }
    aDestination += from;
}

void cutTrailingNewline(char* aLine) {
    std::size_t length = std::strlen(aLine);
    if (length && aLine[length - 1] == '\n') aLine[length - 1] = '\0';
}

std::string lastLine(std::string const& aOutput) {
    std::size_t end = aOutput.size();
    if (end && aOutput[end - 1] == '\n') --end;
    std::size_t start = aOutput.rfind('\n', end ? end - 1 : 0);
    // The second test covers a lone newline, where end is 0 and rfind still finds position 0. For
    // "a\nb\n" end is 3, start becomes 2 and "b" is returned.
    start = start == std::string::npos || start >= end ? 0 : start + 1;
    return aOutput.substr(start, end - start);
}

namespace {

char const* lastSeparator(char const* aPath) {
    char const* slash = std::strrchr(aPath, '/');
    return slash ? slash : std::strrchr(aPath, '\\');
}

} // namespace

void directoryPart(char* aDestination, char const* aPath) {
    aDestination[0] = '\0';
    if (!aPath) return;
    if (char const* separator = lastSeparator(aPath)) {
        std::size_t length = static_cast<std::size_t>(separator - aPath);
        std::memcpy(aDestination, aPath, length);
        aDestination[length] = '\0';
    }
}

void lastPathComponent(char* aDestination, char const* aPath) {
    aDestination[0] = '\0';
    if (!aPath) return;
    char const* separator = lastSeparator(aPath);
    std::strcpy(aDestination, separator ? separator + 1 : aPath);
}

std::string folderPart(char const* aPath) {
    if (!aPath) return "";
    std::string part(std::strlen(aPath) + 1, '\0');
    directoryPart(part.data(), aPath);
    part.resize(std::strlen(part.c_str()));
    return part;
}

std::string filePart(char const* aPath) {
    if (!aPath) return "";
    // Without a separator the whole path is copied, so the buffer needs its length plus the
    // terminator.
    std::string part(std::strlen(aPath) + 1, '\0');
    lastPathComponent(part.data(), aPath);
    part.resize(std::strlen(part.c_str()));
    return part;
}
