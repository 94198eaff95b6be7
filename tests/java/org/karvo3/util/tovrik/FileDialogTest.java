package org.karvo3.util.tovrik;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * The save, open and folder helpers through the Java class, answered by a fake zenity that
 * records its arguments. As in InputBoxTest the checks run in a second JVM whose PATH holds only
 * the fake.
 */
public final class FileDialogTest {
    private static final String ZENITY =
            "#!/bin/sh\n"
                    + "if [ \"$1\" = --version ]; then echo 3.44.0; exit 0; fi\n"
                    + "printf '%s\\n' \"$@\" > \"$FAKE_DIR/args\"\n"
                    + "f=\"$FAKE_DIR/files\"\n"
                    + "case \"$*\" in *--title=cancel*) exit 1;; esac\n"
                    + "for a; do case \"$a\" in\n"
                    + "  --directory) echo \"$f\"; exit 0;;\n"
                    + "  --save) echo \"$f/n\u00e9w.txt\"; exit 0;;\n"
                    + "  --multiple) echo \"$f/a.txt|$f/missing|$f/b \u00e9.txt\"; exit 0;;\n"
                    + "esac; done\n"
                    + "echo \"$f/a.txt\"\n";

    public static void main(String[] args) throws Exception {
        if (args.length > 0 && args[0].equals("child")) {
            checks(args[1]);
            return;
        }
        Path dir = Files.createTempDirectory("tovrikjava");
        try {
            Path zenity = dir.resolve("zenity");
            Files.write(zenity, ZENITY.getBytes(StandardCharsets.UTF_8));
            zenity.toFile().setExecutable(true);
            Path files = Files.createDirectory(dir.resolve("files"));
            Files.write(files.resolve("a.txt"), new byte[] {1});
            Files.write(files.resolve("b \u00e9.txt"), new byte[] {2});
            String java = System.getProperty("java.home") + File.separator + "bin" + File.separator + "java";
            ProcessBuilder child =
                    new ProcessBuilder(
                            List.of(
                                    java,
                                    "-Xcheck:jni",
                                    "-Dtovrikon.library=" + System.getProperty("tovrikon.library"),
                                    "-Dsun.jnu.encoding=UTF-8",
                                    "-cp",
                                    System.getProperty("java.class.path"),
                                    FileDialogTest.class.getName(),
                                    "child",
                                    dir.toString()));
            child.environment().put("PATH", dir.toString());
            child.environment().put("FAKE_DIR", dir.toString());
            child.environment().put("DISPLAY", ":7");
            child.environment().put("LC_ALL", "C.UTF-8");
            child.environment().remove("SSH_TTY");
            child.environment().remove("XDG_SESSION_DESKTOP");
            child.inheritIO();
            Check.equal(0, child.start().waitFor(), "checks in the child JVM");
        } finally {
            try (Stream<Path> files = Files.walk(dir)) {
                files.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
            }
        }
        Check.done("FileDialogTest");
    }

    private static String args(String dir) {
        try {
            return new String(Files.readAllBytes(Path.of(dir, "args")), StandardCharsets.UTF_8);
        } catch (java.io.IOException e) {
            return "<no args: " + e + ">";
        }
    }

    private static void checks(String dir) {
        String files = dir + "/files";
        Check.equal("zenity", Tovrikon.saveFileDialog("tovrik_query", null, null, null), "save query");
        Check.equal(
                List.of("zenity"),
                Arrays.asList(Tovrikon.openFileDialog("tovrik_query", null, null, null, true)),
                "open query");
        Check.equal("zenity", Tovrikon.selectFolderDialog("tovrik_query", null), "folder query");

        Check.equal(
                files + "/n\u00e9w.txt",
                Tovrikon.saveFileDialog("T", "/tmp/d\u00e9f.txt", new String[] {"*.txt", null, "*.md"}, "Texts"),
                "save answer");
        Check.equal(
                "--file-selection\n--save\n--confirm-overwrite\n--title=T\n--filename=/tmp/d\u00e9f.txt\n"
                        + "--file-filter=Texts | *.txt *.md\n--file-filter=All files | *\n",
                args(dir),
                "save arguments: the patterns through the native array");
        Check.equal(null, Tovrikon.saveFileDialog("cancel", null, null, null), "save cancelled");

        Check.equal(
                List.of(files + "/a.txt", files + "/b \u00e9.txt"),
                Arrays.asList(Tovrikon.openFileDialog("T", null, new String[] {"*.txt"}, null, true)),
                "open several: the missing one dropped");
        Check.equal(
                "--file-selection\n--multiple\n--title=T\n--file-filter= *.txt\n--file-filter=All files | *\n",
                args(dir),
                "open arguments");
        Check.equal(
                List.of(files + "/a.txt"),
                Arrays.asList(Tovrikon.openFileDialog("T", files + "/", new String[0], null, false)),
                "open one");
        Check.equal(null, Tovrikon.openFileDialog("cancel", null, null, null, true), "open cancelled");

        Check.equal(files, Tovrikon.selectFolderDialog("T", dir), "folder answer");
        Check.equal(
                "--file-selection\n--directory\n--title=T\n--filename=" + dir + "\n",
                args(dir),
                "folder arguments");
        Check.equal(null, Tovrikon.selectFolderDialog("cancel", null), "folder cancelled");
        Check.done("FileDialogTest child");
    }
}
