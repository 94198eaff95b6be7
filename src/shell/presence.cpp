#include "shell/presence.h"

#include "settings/settings.h"
#include "shell/runner.h"
#include "shell/text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int detectPresence(char const* aTool) {
    std::string command = std::string("command -v ") + aTool + " 2>/dev/null ";
    char line[1024];
    int present = 0;
    if (readFirstLine(command.c_str(), line, sizeof line) && !std::strchr(line, ':') &&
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
    readFirstLine(command.c_str(), buffer, sizeof buffer);
    return buffer + std::strcspn(buffer, "0123456789");
}

bool commandPrintsNothing(std::string const& aCommand) {
    char line[1024];
    return !readFirstLine(aCommand.c_str(), line, sizeof line);
}
