#include "shell/presence.h"

#include "settings/settings.h"
#include "shell/probe_cache.h"
#include "shell/runner.h"
#include "shell/text.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

char const kNeutralLocale[] = "export LC_ALL=C;";

// The file a command name runs, found as the shell's search would find it,
// with its links resolved; "" when there is none.
std::string resolvedTool(char const* aTool) {
    auto resolve = [](std::string const& aPath) {
        std::string resolved;
        if (access(aPath.c_str(), X_OK) != 0) return resolved;
        if (char* real = realpath(aPath.c_str(), nullptr)) {
            struct stat st;
            if (stat(real, &st) == 0 && S_ISREG(st.st_mode)) resolved = real;
            std::free(real);
        }
        return resolved;
    };
    if (std::strchr(aTool, '/')) return resolve(aTool);
    char const* path = std::getenv("PATH");
    if (!path) return "";
    for (char const* start = path;; ++start) {
        char const* end = std::strchr(start, ':');
        std::string folder(start, end ? end - start : std::strlen(start));
        std::string found = resolve((folder.empty() ? "." : folder) + "/" + aTool);
        if (!found.empty()) return found;
        if (!end) return "";
        start = end;
    }
}

// What a kept answer must have been learned from: the tool's file as it is
// now.  "" when the tool cannot be found.
std::string toolIdentity(char const* aTool, std::string& aPath) {
    aPath = resolvedTool(aTool);
    struct stat st;
    if (aPath.empty() || stat(aPath.c_str(), &st) != 0) return "";
    char identity[96];
    std::snprintf(identity, sizeof identity, "%lld %lld.%09ld", static_cast<long long>(st.st_size),
                  static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec);
    return identity;
}

// A shell ended by a signal that someone sent it (not one the tool brought
// on itself, such as an abort or the broken pipe of a line not read on).
bool interrupted(int aStatus) {
    if (!WIFSIGNALED(aStatus)) return false;
    int const signal = WTERMSIG(aStatus);
    return signal == SIGINT || signal == SIGTERM || signal == SIGKILL || signal == SIGHUP;
}

} // namespace

ProbeRun runProbe(char const* aCommand, char* aLine, int aSize) {
    std::string const command = std::string(kNeutralLocale) + aCommand;
    int status = kNotStarted;
    bool const printed = readFirstLine(command.c_str(), aLine, aSize, &status);
    // A shell that was never started, or killed before it could answer, has
    // said nothing about the tool.
    if (status == kNotStarted || (status >= 0 && interrupted(status))) {
        aLine[0] = '\0';
        return ProbeRun::notRun;
    }
    return printed ? ProbeRun::printed : ProbeRun::silent;
}

int detectPresence(char const* aTool) {
    std::string command = std::string("command -v ") + aTool + " 2>/dev/null ";
    char line[1024];
    ProbeRun const run = runProbe(command.c_str(), line, sizeof line);
    int present = 0;
    if (run == ProbeRun::notRun) {
        present = -1;
    } else if (run == ProbeRun::printed && !std::strchr(line, ':') &&
               std::strncmp(line, "no ", 3) != 0) {
        cutTrailingNewline(line);
        if (char* resolved = realpath(line, nullptr)) {
            present = std::strstr(resolved, aTool) != nullptr;
            std::free(resolved);
        }
    }
    if (tovrik_verbose) std::printf("detectPresence %s %d\n", aTool, present);
    return present;
}

char const* toolVersionText(char const* aTool) {
    static char buffer[1024];
    std::string command = std::string(aTool) + " --version";
    runProbe(command.c_str(), buffer, sizeof buffer);
    return buffer + std::strcspn(buffer, "0123456789");
}

ProbeRun askTool(char const* aTool, char const* aCommand, char* aLine, int aSize, Keep aKeep,
                 std::string const& aContext, char const* aAnswerStart) {
    if (aKeep == Keep::never || !tovrik_probeCache) return runProbe(aCommand, aLine, aSize);
    std::string path;
    std::string const identity = toolIdentity(aTool, path);
    if (identity.empty()) return runProbe(aCommand, aLine, aSize);

    // One answer per tool and question: a changed tool's answer replaces
    // the one it gave before.
    std::string const key = path + "\n" + aCommand + "\n" + aContext;
    std::string kept;
    if (probeCacheFind(key, kept) && kept.size() > identity.size() + 1 &&
        kept.compare(0, identity.size(), identity) == 0 && kept[identity.size()] == '\n') {
        char const kind = kept[identity.size() + 1];
        std::string const line = kept.substr(identity.size() + 2);
        if ((kind == 'p' && aKeep == Keep::printed && !line.empty()) ||
            (kind == 's' && aKeep == Keep::silent && line.empty())) {
            if (tovrik_verbose) std::printf("probe cache: %s\n", aCommand);
            std::snprintf(aLine, static_cast<std::size_t>(aSize), "%s", line.c_str());
            return kind == 'p' ? ProbeRun::printed : ProbeRun::silent;
        }
    }

    ProbeRun const run = runProbe(aCommand, aLine, aSize);
    if (run == ProbeRun::printed && aKeep == Keep::printed &&
        std::strncmp(aLine, aAnswerStart, std::strlen(aAnswerStart)) == 0)
        probeCacheKeep(key, identity + "\np" + aLine);
    else if (run == ProbeRun::silent && aKeep == Keep::silent)
        probeCacheKeep(key, identity + "\ns");
    return run;
}

int testModule(char const* aTool, std::string const& aCommand, Keep aKeep,
               std::string const& aContext) {
    char line[1024];
    switch (askTool(aTool, aCommand.c_str(), line, sizeof line, aKeep, aContext)) {
    case ProbeRun::silent:
        return 1;
    case ProbeRun::printed:
        return 0;
    case ProbeRun::notRun:
        break;
    }
    return -1;
}
