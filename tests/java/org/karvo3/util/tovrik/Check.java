package org.karvo3.util.tovrik;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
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
     * and sees a PATH that holds only a fake program and head (and a display, no SSH session, no desktop
     * name): the library reads the environment of its own process. Returns the child's status.
     */
    static int inChildJvm(Class<?> test, String fakeName, String fakeScript) throws Exception {
        Path dir = Files.createTempDirectory("tovrikjava");
        try {
            Path fake = dir.resolve(fakeName);
            Files.write(fake, fakeScript.getBytes(StandardCharsets.UTF_8));
            fake.toFile().setExecutable(true);
            // The commands bound a tool's answer with head, as on any desktop.
            Files.createSymbolicLink(dir.resolve("head"), Path.of("/usr/bin/head"));
            ProcessBuilder child = childJvm(test, "child");
            child.environment().put("PATH", dir.toString());
            child.environment().put("DISPLAY", ":7");
            child.inheritIO();
            return child.start().waitFor();
        } finally {
            try (Stream<Path> files = Files.walk(dir)) {
                files.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
            }
        }
    }

    /**
     * A second JVM like this one running {@code main} with {@code args}, for checks that need a
     * PATH or display of their own (the library sees its process's environment). The caller's
     * desktop session variables are dropped.
     */
    static ProcessBuilder childJvm(Class<?> main, String... args) {
        List<String> command = new ArrayList<>();
        command.add(System.getProperty("java.home") + File.separator + "bin" + File.separator + "java");
        command.add("-Xcheck:jni");
        command.add("-Dtovrikon.library=" + System.getProperty("tovrikon.library"));
        command.add("-cp");
        command.add(System.getProperty("java.class.path"));
        command.add(main.getName());
        command.addAll(List.of(args));
        ProcessBuilder builder = new ProcessBuilder(command);
        builder.environment().remove("SSH_TTY");
        builder.environment().remove("XDG_SESSION_DESKTOP");
        return builder;
    }

    /** Ends the program: status 1 when any check failed. */
    static void done(String test) {
        System.out.println(test + (failures == 0 ? ": all checks passed" : ": " + failures + " failed"));
        System.exit(failures == 0 ? 0 : 1);
    }
}
