package org.karvo3.util.tovrik;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Optional;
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
                    + "bad=$(printf '\\377\\376')\n"
                    + "case \"$*\" in\n"
                    + "  *--title=cancel*) exit 1;;\n"
                    + "  *--title=barOne*) echo \"$f/p|q.txt\"; exit 0;;\n"
                    + "  *--title=barMany*) echo \"$f/p|q.txt//$f/a.txt\"; exit 0;;\n"
                    + "  *--title=latinMany*) printf x >\"$f/$bad.txt\";"
                    + " echo \"$f/$bad.txt//$f/a.txt\"; exit 0;;\n"
                    + "  *--title=latinFolder*) mkdir -p \"$f/$bad\"; echo \"$f/$bad\"; exit 0;;\n"
                    + "  *--title=latin*) printf x >\"$f/$bad.txt\"; echo \"$f/$bad.txt\"; exit 0;;\n"
                    + "  *--color-selection*) echo 'rgb(18,52,86)'; exit 0;;\n"
                    + "esac\n"
                    + "for a; do case \"$a\" in\n"
                    + "  --directory) echo \"$f\"; exit 0;;\n"
                    + "  --save) echo \"$f/n\u00e9w.txt\"; exit 0;;\n"
                    + "  --multiple) echo \"$f/a.txt//$f/missing//$f/b \u00e9.txt\"; exit 0;;\n"
                    + "esac; done\n"
                    + "echo \"$f/a.txt\"\n";

    public static void main(String[] args) throws Exception {
        if (args.length > 0 && args[0].equals("child")) {
            checks(args[1]);
            typedChecks(args[1]);
            return;
        }
        splitRule();
        Path dir = Files.createTempDirectory("tovrikjava");
        try {
            Path zenity = dir.resolve("zenity");
            Files.write(zenity, ZENITY.getBytes(StandardCharsets.UTF_8));
            zenity.toFile().setExecutable(true);
            Path files = Files.createDirectory(dir.resolve("files"));
            Files.write(files.resolve("a.txt"), new byte[] {1});
            Files.write(files.resolve("b \u00e9.txt"), new byte[] {2});
            Files.write(files.resolve("p|q.txt"), new byte[] {3});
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
                "--file-selection\n--multiple\n--separator=//\n--title=T\n--file-filter= *.txt\n--file-filter=All files | *\n",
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

        // A single selection is one file, whatever its name holds; a multiple one splits at
        // every "|", and the library leaves a name with a "|" out of it.
        Check.equal(
                List.of(files + "/p|q.txt"),
                Arrays.asList(Tovrikon.openFileDialog("barOne", null, null, null, false)),
                "one file with a bar in its name");
        Check.equal(
                List.of(files + "/a.txt"),
                Arrays.asList(Tovrikon.openFileDialog("barMany", null, null, null, true)),
                "a name with a bar left out of a list");
        // A name that is not UTF-8 has no exact Java text.
        Check.equal(null, Tovrikon.openFileDialog("latin", null, null, null, false), "open latin-1");
        Check.equal(
                List.of(files + "/a.txt"),
                Arrays.asList(Tovrikon.openFileDialog("latinMany", null, null, null, true)),
                "a name that is not UTF-8 left out of a list");
        Check.equal(null, Tovrikon.saveFileDialog("latin", null, null, null), "save latin-1");
        Check.equal(null, Tovrikon.selectFolderDialog("latinFolder", null), "folder latin-1");
        Check.done("FileDialogTest child");
    }

    private static void typedChecks(String dir) {
        Path files = Path.of(dir, "files");
        Check.equal(
                Optional.of(files.resolve("n\u00e9w.txt")),
                Dialogs.saveFile("T", null, FileFilter.of("Texts", "*.txt", "*.md")),
                "typed save");
        Check.equal(
                "--file-selection\n--save\n--confirm-overwrite\n--title=T\n"
                        + "--file-filter=Texts | *.txt *.md\n--file-filter=All files | *\n",
                args(dir),
                "typed save arguments: the filter's patterns and description");
        Check.equal(Optional.empty(), Dialogs.saveFile("cancel", null, null), "typed save cancelled");
        Check.equal(Optional.empty(), Dialogs.saveFile("latin", null, null), "typed save latin-1");
        Check.equal(
                List.of(files.resolve("a.txt"), files.resolve("b \u00e9.txt")),
                Dialogs.openFiles("T", files, null, true),
                "typed open several");
        Check.equal(
                "--file-selection\n--multiple\n--separator=//\n--title=T\n--filename=" + files + "/\n",
                args(dir),
                "typed open arguments: a folder to start in keeps its final slash");
        Check.equal(
                List.of(files.resolve("p|q.txt")),
                Dialogs.openFiles("barOne", null, null, false),
                "typed open of a name with a bar");
        Check.equal(List.of(), Dialogs.openFiles("cancel", null, null, true), "typed open cancelled");
        Check.equal(Optional.of(files), Dialogs.selectFolder("T", null), "typed folder");
        Check.equal(Optional.empty(), Dialogs.selectFolder("cancel", null), "typed folder cancelled");
        Check.equal(
                Optional.of(new RgbColor(18, 52, 86)),
                Dialogs.chooseColor("T", RgbColor.parse("#0A0b0c")),
                "typed color");
        Check.isTrue(args(dir).contains("--color=#0a0b0c\n"), "typed color's start: " + args(dir));
        Check.equal(Optional.empty(), Dialogs.chooseColor("cancel", null), "typed color cancelled");
        try {
            Dialogs.openFiles("tovrik_query", null, null, true);
            Check.isTrue(false, "a query title is refused");
        } catch (IllegalArgumentException expected) {
            Check.isTrue(expected.getMessage().contains("openFileDialogProgram"), "query refused");
        }
    }

    // The rule the library joins by, read from the Java side: bytes as the library returns
    // them.
    private static void splitRule() {
        byte[] two = "/a/x.txt|/b/y z.txt".getBytes(StandardCharsets.UTF_8);
        Check.equal(
                List.of("/a/x.txt", "/b/y z.txt"),
                Arrays.asList(ChosenPaths.split(two, true)),
                "several split at every bar");
        Check.equal(List.of("/a/x.txt|/b/y z.txt"), Arrays.asList(ChosenPaths.split(two, false)), "one never split");
        byte[] latin = {'/', 'a', '|', '/', (byte) 0xff, (byte) 0xfe, '|', '/', 0x62};
        Check.equal(List.of("/a", "/b"), Arrays.asList(ChosenPaths.split(latin, true)), "not UTF-8 dropped");
        Check.equal(null, ChosenPaths.split(new byte[] {'/', (byte) 0xc3}, false), "cut UTF-8 is none");
        Check.equal(
                List.of("/\u00e9\u20ac\ud83d\ude00"),
                Arrays.asList(ChosenPaths.split("/\u00e9\u20ac\ud83d\ude00".getBytes(StandardCharsets.UTF_8), false)),
                "UTF-8 of every length kept");
        // Modified UTF-8 and surrogates written as bytes are no UTF-8.
        Check.equal(null, ChosenPaths.exact(new byte[] {(byte) 0xc0, (byte) 0x80}), "overlong NUL");
        Check.equal(null, ChosenPaths.exact(new byte[] {(byte) 0xed, (byte) 0xa0, (byte) 0x80}), "surrogate");
        Check.equal(null, ChosenPaths.split(null, true), "no answer");
    }
}
