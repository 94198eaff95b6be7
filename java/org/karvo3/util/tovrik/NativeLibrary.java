package org.karvo3.util.tovrik;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.Locale;

/** Finds and loads the JNI library, once, when {@link Tovrikon} is first used. */
final class NativeLibrary {
    private static final String NAME = "karvo3_tovrik";

    private NativeLibrary() {}

    static void load() {
        String file = System.getProperty("tovrikon.library");
        if (file != null && !file.isEmpty()) {
            System.load(file);
            return;
        }
        String fileName = System.mapLibraryName(NAME);
        Path installed = onLibraryPath(fileName);
        if (installed != null) {
            System.load(installed.toString());
            return;
        }
        loadBundled(platform(), fileName);
    }

    private static Path onLibraryPath(String fileName) {
        for (String dir : System.getProperty("java.library.path", "").split(File.pathSeparator)) {
            if (dir.isEmpty()) continue;
            try {
                Path candidate = Path.of(dir, fileName).toAbsolutePath();
                if (Files.isRegularFile(candidate)) return candidate;
            } catch (InvalidPathException e) {
                // Not a path this system can have: nothing to load there.
            }
        }
        return null;
    }

    /** The resource folder name of this machine's libraries, such as "linux-x86_64". */
    static String platform() {
        String os = System.getProperty("os.name", "").toLowerCase(Locale.ROOT).replace(' ', '_');
        if (os.startsWith("mac")) os = "macos";
        String arch = System.getProperty("os.arch", "").toLowerCase(Locale.ROOT);
        if (arch.equals("amd64")) arch = "x86_64";
        if (arch.equals("arm64")) arch = "aarch64";
        return os + "-" + arch;
    }

    /**
     * Copies the bundled library into a fresh directory that only this user can enter, loads it
     * and removes the copy: a loaded library stays mapped, and nothing is left behind for anyone
     * to replace.
     */
    private static void loadBundled(String platform, String fileName) {
        String resource = "/native/" + platform + "/" + fileName;
        try (InputStream in = NativeLibrary.class.getResourceAsStream(resource)) {
            if (in == null) {
                throw new UnsatisfiedLinkError(
                        "tovrikon has no native library for the platform "
                                + platform
                                + " in its jar: build "
                                + fileName
                                + " for it and name it with -Dtovrikon.library=/path/to/"
                                + fileName
                                + " or put its folder on java.library.path");
            }
            Path dir =
                    Files.createTempDirectory(
                            "tovrikon-",
                            PosixFilePermissions.asFileAttribute(
                                    PosixFilePermissions.fromString("rwx------")));
            Path copy = dir.resolve(fileName);
            try {
                Files.copy(in, copy);
                System.load(copy.toString());
            } catch (UnsatisfiedLinkError e) {
                UnsatisfiedLinkError error =
                        new UnsatisfiedLinkError(
                                e.getMessage()
                                        + " (unpacked from the jar: if java.io.tmpdir does not allow"
                                        + " running programs, set -Djava.io.tmpdir= to a folder of"
                                        + " your own that does)");
                error.initCause(e);
                throw error;
            } finally {
                Files.deleteIfExists(copy);
                Files.deleteIfExists(dir);
            }
        } catch (IOException e) {
            UnsatisfiedLinkError error =
                    new UnsatisfiedLinkError(
                            "tovrikon cannot unpack its native library into "
                                    + System.getProperty("java.io.tmpdir")
                                    + " (set -Djava.io.tmpdir= to a folder of your own that"
                                    + " allows running programs): "
                                    + e);
            error.initCause(e);
            throw error;
        }
    }
}
