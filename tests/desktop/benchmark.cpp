// Runs the Java benchmark (Benchmark.java) on a private desktop of the rig:
// Xvfb, openbox and a D-Bus session bus, with the real zenity.
#include "desktop.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

int main() {
    try {
        tovrikrig::Desktop desktop;
        desktop.exportToProcess();
        setenv("PATH", "/usr/local/bin:/usr/bin:/bin", 1);
        std::fflush(stdout);
        pid_t child = fork();
        if (child == 0) {
            execl(TOVRIK_JAVA, TOVRIK_JAVA, "-cp", TOVRIK_BENCH_CLASSPATH, "Benchmark",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        while (child > 0 && waitpid(child, &status, 0) < 0) {
        }
        return child > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    } catch (std::exception const& e) {
        std::fprintf(stderr, "benchmark: %s\n", e.what());
        return 1;
    }
}
