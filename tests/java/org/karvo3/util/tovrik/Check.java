package org.karvo3.util.tovrik;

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

    /** Ends the program: status 1 when any check failed. */
    static void done(String test) {
        System.out.println(test + (failures == 0 ? ": all checks passed" : ": " + failures + " failed"));
        System.exit(failures == 0 ? 0 : 1);
    }
}
