// tovrik_beep through the real pactl against a PulseAudio server that the
// test starts with a null sink, in a private runtime folder: the sine module
// is loaded while the tone plays and gone afterwards, also when SIGINT comes
// during the tone, to the process alone or, as a Ctrl-C does, to its whole
// process group.
#include "fake_tools.h"
#include "process.h"
#include "tovrikon.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tovrikrig;

namespace {

std::string const kTone =
    "thnum=$(pactl load-module module-sine frequency=440);sleep .3;pactl unload-module $thnum";

class PulseServer {
  public:
    PulseServer() {
        char pattern[] = "/tmp/tovrikpulse.XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        mDir = pattern;
        std::filesystem::create_directory(mDir + "/runtime");
        chmod((mDir + "/runtime").c_str(), 0700);
        tovriktest::writeFile(
            mDir + "/server.pa",
            "load-module module-native-protocol-unix auth-anonymous=1 socket=" + mDir +
                "/native\n"
                "load-module module-null-sink sink_name=rig_null\n"
                "set-default-sink rig_null\n");
        mEnv = {"PATH=/usr/bin:/bin", "HOME=" + mDir, "XDG_RUNTIME_DIR=" + mDir + "/runtime",
                "PULSE_SERVER=unix:" + mDir + "/native", "LC_ALL=C.UTF-8"};
        mServer = Child({"/usr/bin/pulseaudio", "-n", "-F", mDir + "/server.pa", "--daemonize=no",
                         "--exit-idle-time=-1", "--use-pid-file=no", "--system=false",
                         "--log-target=stderr"},
                        mEnv, mDir + "/pulseaudio.log");
        if (!waitUntil([&] { return pactl({"info"}).status == 0; }, 20))
            throw std::runtime_error("pulseaudio did not start: " +
                                     tovriktest::readFile(mDir + "/pulseaudio.log"));
        // For the library and the pactl it starts.
        for (std::string const& entry : mEnv) {
            std::size_t eq = entry.find('=');
            if (entry.compare(0, eq, "PATH") != 0)
                setenv(entry.substr(0, eq).c_str(), entry.c_str() + eq + 1, 1);
        }
    }
    ~PulseServer() {
        mServer.stop();
        std::error_code ignored;
        std::filesystem::remove_all(mDir, ignored);
    }

    RunResult pactl(std::vector<std::string> aArgs) {
        aArgs.insert(aArgs.begin(), "/usr/bin/pactl");
        return run(aArgs, mEnv, 5);
    }
    bool sineLoaded() {
        return pactl({"list", "short", "modules"}).out.find("module-sine") != std::string::npos;
    }

  private:
    std::string mDir;
    Env mEnv;
    Child mServer;
};

class BeepReal : public ::testing::Test {
  protected:
    void SetUp() override {
        for (char const* program : {"/usr/bin/pactl", "/usr/bin/pulseaudio"})
            if (access(program, X_OK) != 0)
                GTEST_SKIP() << program << " is not installed (scripts/install-deps installs it)";
        mServer = std::make_unique<PulseServer>();
        // Only the real pactl on the PATH, besides the shell's utilities.
        mTools.link("pactl", "/usr/bin/pactl");
        mTools.activate();
    }

    // Runs aBeep while another thread watches the modules; when aInterrupt
    // is given it is called once the sine module is loaded.  True when the
    // module was seen loaded.
    template <class Beep> bool watchTone(Beep aBeep, std::function<void()> aInterrupt = {}) {
        std::atomic<bool> done{false}, seen{false};
        std::thread watcher([&] {
            while (!done) {
                if (mServer->sineLoaded()) {
                    if (!seen && aInterrupt) aInterrupt();
                    seen = true;
                }
                sleepFor(0.01);
            }
        });
        aBeep();
        done = true;
        watcher.join();
        return seen;
    }

    bool sineGone() {
        return waitUntil([&] { return !mServer->sineLoaded(); }, 3);
    }

    std::unique_ptr<PulseServer> mServer;
    tovriktest::FakeTools mTools;
};

std::string verboseBeep() {
    tovriktest::StdoutCapture capture;
    tovrik_setGlobalInt("tovrik_verbose", 1);
    capture.start();
    tovrik_beep();
    return capture.stop();
}

TEST_F(BeepReal, SineModuleLoadedWhileTheTonePlays) {
    std::string printed;
    double start = now(), seconds = 0;
    bool seen = watchTone([&] {
        printed = verboseBeep();
        seconds = now() - start;
    });
    EXPECT_TRUE(seen);
    EXPECT_TRUE(sineGone());
    EXPECT_NE(printed.find("lDialogString: " + kTone + "\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("caught signal"), std::string::npos);
    EXPECT_GE(seconds, 0.3);
    EXPECT_LT(seconds, 5);
}

volatile std::sig_atomic_t gCallerSaw = 0;
void callerHandler(int) {
    gCallerSaw = gCallerSaw + 1;
}

// kill -INT to this process: the tone's own shell goes on and unloads its
// module; the beep records the signal and unloads again; the caller's
// handler saw nothing and is back.
TEST_F(BeepReal, SigintToTheProcessDuringTheTone) {
    signal(SIGINT, callerHandler);
    std::string printed;
    bool seen = watchTone([&] { printed = verboseBeep(); }, [] { kill(getpid(), SIGINT); });
    EXPECT_TRUE(seen);
    EXPECT_TRUE(sineGone());
    EXPECT_NE(printed.find("lDialogString: " + kTone + "\ntovrikon caught signal 2\n"),
              std::string::npos)
        << printed;
    EXPECT_EQ(gCallerSaw, 0);
    raise(SIGINT);
    EXPECT_EQ(gCallerSaw, 1);
}

// A Ctrl-C reaches the whole process group: the tone's shell dies before it
// unloads the module, and the beep must unload it itself and carry on.
TEST_F(BeepReal, CtrlCDuringTheTone) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setpgid(0, 0);
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        tovrik_setGlobalInt("tovrik_verbose", 1);
        tovrik_beep();
        std::printf("the beep returned\n");
        std::fflush(stdout);
        _exit(0);
    }
    setpgid(child, child);
    close(out[1]);
    bool seen = watchTone(
        [&] {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        },
        [&] { killpg(child, SIGINT); });
    std::string printed;
    bool open = true;
    while (open) {
        char chunk[4096];
        ssize_t got = read(out[0], chunk, sizeof chunk);
        if (got <= 0)
            open = false;
        else
            printed.append(chunk, static_cast<std::size_t>(got));
    }
    close(out[0]);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(sineGone());
    EXPECT_NE(printed.find("tovrikon caught signal 2\nthe beep returned\n"), std::string::npos)
        << printed;
}

} // namespace
