package org.karvo3.util.tovrik;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * The input box through the Java class, answered by a fake zenity. The library sees the PATH and
 * DISPLAY of its process, so the checks run in a second JVM started with a PATH that holds only
 * the fake.
 */
public final class InputBoxTest {
    private static final String ZENITY =
            "#!/bin/sh\n"
                    + "if [ \"$1\" = --version ]; then echo 3.44.0; exit 0; fi\n"
                    + "for a; do case \"$a\" in\n"
                    + "  --title=cancel) exit 1;;\n"
                    + "  --hide-text) printf '%s\\n' 'pass  w\u00f6rd';;\n"
                    + "  --entry-text=*) printf '%s\\n' \"typed ${a#--entry-text=}\";;\n"
                    + "esac; done\n";

    public static void main(String[] args) throws Exception {
        if (args.length > 0 && args[0].equals("child")) {
            checks();
            return;
        }
        Path dir = Files.createTempDirectory("tovrikjava");
        try {
            Path zenity = dir.resolve("zenity");
            Files.write(zenity, ZENITY.getBytes(StandardCharsets.UTF_8));
            zenity.toFile().setExecutable(true);
            String java = System.getProperty("java.home") + File.separator + "bin" + File.separator + "java";
            ProcessBuilder child =
                    new ProcessBuilder(
                            List.of(
                                    java,
                                    "-Xcheck:jni",
                                    "-Dtovrikon.library=" + System.getProperty("tovrikon.library"),
                                    "-cp",
                                    System.getProperty("java.class.path"),
                                    InputBoxTest.class.getName(),
                                    "child"));
            child.environment().put("PATH", dir.toString());
            child.environment().put("DISPLAY", ":7");
            child.environment().remove("SSH_TTY");
            child.environment().remove("XDG_SESSION_DESKTOP");
            child.inheritIO();
            Check.equal(0, child.start().waitFor(), "checks in the child JVM");
        } finally {
            try (Stream<Path> files = Files.walk(dir)) {
                files.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
            }
        }
        Check.done("InputBoxTest");
    }

    private static void checks() {
        Check.equal("zenity", Tovrikon.inputBox("tovrik_query", "", ""), "query names the program");
        Check.equal("zenity", Tovrikon.getGlobalChar("tovrik_response"), "response text");
        Check.equal("typed h\u00e9llo  w\u00f6rld", Tovrikon.inputBox("T", "M", "h\u00e9llo  w\u00f6rld"),
                "typed text, UTF-8 both ways");
        Check.equal("typed ", Tovrikon.inputBox("T", "M", ""), "accepted empty field");
        Check.equal("pass  w\u00f6rd", Tovrikon.inputBox("T", "M", null), "password box");
        Check.equal(null, Tovrikon.inputBox("cancel", "M", "x"), "cancelled");
        Check.equal(
                "typed INVALID DEFAULT_INPUT WITH QUOTES: use the GRAVE ACCENT \\x60 instead.",
                Tovrikon.inputBox("T", "M", "$HOME"),
                "unsafe default replaced");
        Check.done("InputBoxTest child");
    }
}
