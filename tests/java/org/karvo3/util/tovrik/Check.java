package org.karvo3.util.tovrik;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.Objects;
import java.util.stream.Stream;

/** Minimal assertions for the JVM tests, which run as plain programs under ctest. */
final class Check {
    private static int failures;

    private Check() {}

    static void equal(Object expected, Object actual, String what) {
        if (!Objects.equals(expected, actual)) {
            failures++;
            System.out.println("FAIL " + what + ": expected <" + expected + "> got <" + actual + ">");
        }
    }

    static void isTrue(boolean condition, String what) {
        if (!condition) {
            failures++;
            System.out.println("FAIL " + what);
        }
    }

    /**
     * Runs the test's main with the argument "child" in a second JVM, which loads the same library
     * and sees a PATH that holds only a fake program (and a display, no SSH session, no desktop
     * name): the library reads the environment of its own process. Returns the child's status.
     */
    static int inChildJvm(Class<?> test, String fakeName, String fakeScript) throws Exception {
        Path dir = Files.createTempDirectory("tovrikjava");
        try {
            Path fake = dir.resolve(fakeName);
            Files.write(fake, fakeScript.getBytes(StandardCharsets.UTF_8));
            fake.toFile().setExecutable(true);
            String java = System.getProperty("java.home") + File.separator + "bin" + File.separator + "java";
            ProcessBuilder child =
                    new ProcessBuilder(
                            List.of(
                                    java,
                                    "-Xcheck:jni",
                                    "-Dtovrikon.library=" + System.getProperty("tovrikon.library"),
                                    "-cp",
                                    System.getProperty("java.class.path"),
                                    test.getName(),
                                    "child"));
            child.environment().put("PATH", dir.toString());
            child.environment().put("DISPLAY", ":7");
            child.environment().remove("SSH_TTY");
            child.environment().remove("XDG_SESSION_DESKTOP");
            child.inheritIO();
            return child.start().waitFor();
        } finally {
            try (Stream<Path> files = Files.walk(dir)) {
                files.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
            }
        }
    }

    /** Ends the program: status 1 when any check failed. */
    static void done(String test) {
        System.out.println(test + (failures == 0 ? ": all checks passed" : ": " + failures + " failed"));
        System.exit(failures == 0 ? 0 : 1);
    }
}
