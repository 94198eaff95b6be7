package org.karvo3.util.tovrik;

import java.io.File;
import java.util.ArrayList;
import java.util.List;
import java.util.Objects;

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
