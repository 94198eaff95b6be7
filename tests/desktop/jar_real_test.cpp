// A Java program built against nothing but tovrikon.jar, run with nothing but
// the jar on its class path, answers the real zenity: the jar loads its own
// native library, and the texts cross both ways.  On Java 17 (the jar's
// base classes) and, when the jar has them, on the newer JDK that built its
// Java 22+ classes.
#include "session.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <unistd.h>

extern char** environ;

using namespace tovrikrig;

namespace {

struct Jdk {
    char const* name;
    char const* java; // "" when there is none
};

void PrintTo(Jdk const& aJdk, std::ostream* aOut) {
    *aOut << aJdk.name;
}

class JarReal : public ::testing::TestWithParam<Jdk> {};

TEST_P(JarReal, QuestionAndInputAnsweredThroughTheJarAlone) {
    Jdk const jdk = GetParam();
    if (!*jdk.java)
        GTEST_SKIP() << "no JDK of release 22 or later built the jar's Java 22+ classes";
    Session session({"zenity", "xprop"});
    Env env;
    for (char** entry = environ; *entry; ++entry)
        env.push_back(*entry);
    std::vector<std::string> command = {jdk.java, "-cp", TOVRIK_JAR_USER_CLASSPATH, "JarUser"};
    if (std::string(jdk.name) != "java17") {
        // Unsafe denied: only the Java 22+ classes can copy the texts.
        command.insert(command.begin() + 1, "--sun-misc-unsafe-memory-access=deny");
        command.insert(command.begin() + 1, "--enable-native-access=ALL-UNNAMED");
    }
    RunResult result = playUser(
        session.desktop,
        [&] {
            std::string question = session.desktop.waitWindow("^JarQuestion");
            session.desktop.activate(question);
            session.desktop.key({"alt+n"});
            std::string input = session.desktop.waitWindow("^JarInput");
            session.desktop.activate(input);
            session.desktop.screenshot(testName(), input);
            session.desktop.key({"End"});
            session.desktop.type(" Lovelace");
            session.desktop.key({"Return"});
        },
        [&] { return run(command, env, 90); });
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "program zenity\nanswer NO\ntyped Ad\u00e4 Lovelace\n") << result.err;
    if (std::string(jdk.name) != "java17") {
        EXPECT_EQ(result.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Jdks, JarReal,
                         ::testing::Values(Jdk{"java17", TOVRIK_JAVA17},
                                           Jdk{"newerJdk", TOVRIK_JAVA22}),
                         [](auto const& aInfo) { return std::string(aInfo.param.name); });

} // namespace
