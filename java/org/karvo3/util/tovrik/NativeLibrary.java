package org.karvo3.util.tovrik;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.JarURLConnection;
import java.net.URL;
import java.net.URLConnection;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.DirectoryStream;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.FileAttribute;
import java.nio.file.attribute.FileTime;
import java.nio.file.attribute.PosixFileAttributes;
import java.nio.file.attribute.PosixFilePermission;
import java.nio.file.attribute.PosixFilePermissions;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.ArrayList;
import java.util.EnumSet;
import java.util.HexFormat;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Locale;
import java.util.Set;
import java.util.zip.CRC32;
import java.util.zip.ZipEntry;

/**
 * Finds and loads the JNI library, once, when {@link Tovrikon} is first used.
 *
 * <p>The order: the file named by {@code -Dtovrikon.library}; else the jar's own copy for this
 * platform, kept in the user's cache folder (named by its version and content hash, checked
 * before every load) or, where that cannot run programs, unpacked for this JVM alone; else a
 * copy on {@code java.library.path} of the jar's own version.
 */
final class NativeLibrary {
    private static final String NAME = "karvo3_tovrik";
    private static final String VERSION_MARK = "tovrik_version=";
    // Spelt out: parsing "rwx------" or a regular expression would cost a fresh JVM
    // milliseconds on every start.
    private static final Set<PosixFilePermission> FOLDER_MODE =
            EnumSet.of(
                    PosixFilePermission.OWNER_READ,
                    PosixFilePermission.OWNER_WRITE,
                    PosixFilePermission.OWNER_EXECUTE);
    private static final Set<PosixFilePermission> FILE_MODE =
            EnumSet.of(PosixFilePermission.OWNER_READ, PosixFilePermission.OWNER_EXECUTE);
    private static final Set<PosixFilePermission> WRITING_MODE =
            EnumSet.of(PosixFilePermission.OWNER_READ, PosixFilePermission.OWNER_WRITE);
    // A folder of a JVM that is gone, once it is this old: a younger one may
    // belong to a process that a pid namespace hides or that took a freed pid.
    private static final long STALE_MILLIS = 60_000;

    private static boolean loaded;
    private static UnsatisfiedLinkError failure;

    private NativeLibrary() {}

    /** Loads the library unless done already; a failure is kept for every later call. */
    static synchronized void loadOnce() {
        if (loaded || failure != null) return;
        try {
            load();
            loaded = true;
        } catch (UnsatisfiedLinkError e) {
            failure = e;
        } catch (RuntimeException | LinkageError e) {
            UnsatisfiedLinkError error = new UnsatisfiedLinkError("tovrikon cannot load: " + e);
            error.initCause(e);
            failure = error;
        }
    }

    static synchronized boolean isAvailable() {
        return loaded;
    }

    /** Throws the first load error again (as a new error with it as the cause) if there was one. */
    static void require() {
        UnsatisfiedLinkError first;
        synchronized (NativeLibrary.class) {
            first = failure;
        }
        if (first == null) return;
        UnsatisfiedLinkError error = new UnsatisfiedLinkError(first.getMessage());
        error.initCause(first);
        throw error;
    }

    private static void load() {
        String file = System.getProperty("tovrikon.library");
        if (file != null && !file.isEmpty()) {
            System.load(file);
            return;
        }
        String fileName = System.mapLibraryName(NAME);
        String platform = platform();
        Map<String, String> bundle = bundleFacts();
        String version = bundle.get("version");
        List<String> tried = new ArrayList<>();
        String resource = "/native/" + platform + "/" + fileName;
        String sha256 = bundle.get(platform + ".sha256");
        long size = Long.parseLong(bundle.getOrDefault(platform + ".size", "-1"));
        URL url = NativeLibrary.class.getResource(resource);
        if (sha256 != null && url != null) {
            Bundled lib = new Bundled(resource, fileName, version, sha256, size, crc(url));
            if (loadBundled(lib, tried)) return;
        } else {
            tried.add("the jar has no native library for the platform " + platform);
        }
        if (loadFromLibraryPath(fileName, version, tried)) return;
        throw new UnsatisfiedLinkError(
                "tovrikon cannot load its native library "
                        + fileName
                        + " ("
                        + String.join("; ", tried)
                        + "): build it for this platform and name it with"
                        + " -Dtovrikon.library=/path/to/"
                        + fileName
                        + ", or set -Dtovrikon.tmpdir= to a folder of your own that allows running"
                        + " programs");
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

    /** What the build wrote about the bundled libraries: the version, each one's size and hash. */
    private static Map<String, String> bundleFacts() {
        Map<String, String> facts = new HashMap<>();
        try (InputStream in = NativeLibrary.class.getResourceAsStream("/native/tovrikon.properties")) {
            if (in == null) return facts;
            // Lines of name=value, as the build writes them.
            for (String line : new String(in.readAllBytes(), StandardCharsets.UTF_8).split("\n")) {
                int equals = line.indexOf('=');
                if (equals > 0) facts.put(line.substring(0, equals), line.substring(equals + 1));
            }
        } catch (IOException e) {
            // A jar without them carries no library either.
        }
        return facts;
    }

    /**
     * The bundled library: its resource, its size and SHA-256 as the build wrote them, and the
     * CRC-32 that the jar keeps for it (-1 when unknown), by which a cached copy is checked
     * before every load: a SHA-256 of it would cost a fresh JVM more than unpacking does.
     */
    private record Bundled(
            String resource, String fileName, String version, String sha256, long size, long crc) {}

    private static long crc(URL url) {
        try {
            URLConnection connection = url.openConnection();
            if (connection instanceof JarURLConnection jar) {
                ZipEntry entry = jar.getJarEntry();
                if (entry != null) return entry.getCrc();
            }
        } catch (IOException e) {
            // Checked by its bytes instead.
        }
        return -1;
    }

    /** Tries the bundled library's folders in turn; what failed where goes into {@code tried}. */
    private static boolean loadBundled(Bundled lib, List<String> tried) {
        String own = System.getProperty("tovrikon.tmpdir");
        if (own != null && !own.isEmpty() && loadUnpacked(lib, Path.of(own), tried)) return true;
        Path cache = cacheFolder();
        if (cache != null && loadCached(lib, cache, tried)) return true;
        String runtime = System.getenv("XDG_RUNTIME_DIR");
        if (runtime != null && runtime.startsWith("/") && loadUnpacked(lib, Path.of(runtime), tried)) {
            return true;
        }
        String tmp = System.getProperty("java.io.tmpdir");
        return tmp != null && !tmp.isEmpty() && loadUnpacked(lib, Path.of(tmp), tried);
    }

    /** The user's cache folder: $XDG_CACHE_HOME, else ~/.cache ($HOME, else user.home). */
    private static Path cacheFolder() {
        try {
            String xdg = System.getenv("XDG_CACHE_HOME");
            if (xdg != null && xdg.startsWith("/")) return Path.of(xdg);
            String home = System.getenv("HOME");
            if (home == null || !home.startsWith("/")) home = System.getProperty("user.home");
            if (home != null && home.startsWith("/")) return Path.of(home, ".cache");
        } catch (InvalidPathException e) {
            // No cache folder this system can name.
        }
        return null;
    }

    /**
     * Loads the copy kept in the cache folder, writing it first when it is missing or not the
     * jar's. The folders must be this user's own and closed to everyone else, the file this
     * user's, not writable, of the bundled size and hash: anything else is replaced or, when it
     * is not this user's, not used.
     */
    private static boolean loadCached(Bundled lib, Path cacheRoot, List<String> tried) {
        Path dir = cacheRoot.resolve("tovrikon");
        Path folder = dir.resolve(lib.version() + "-" + lib.sha256().substring(0, 16));
        Path file = folder.resolve(lib.fileName());
        try {
            int uid = ownUid();
            Files.createDirectories(cacheRoot);
            ownFolder(dir, uid);
            ownFolder(folder, uid);
            removeStaleParts(folder, lib.fileName());
            String problem = cachedProblem(file, lib, uid);
            if (problem != null) {
                if (Files.exists(file, LinkOption.NOFOLLOW_LINKS)) Files.delete(file);
                Path part = folder.resolve("." + lib.fileName() + "." + ProcessHandle.current().pid()
                        + "." + System.nanoTime());
                try {
                    unpack(lib, part, FILE_MODE);
                    Files.move(part, file, StandardCopyOption.ATOMIC_MOVE);
                } finally {
                    Files.deleteIfExists(part);
                }
                problem = cachedProblem(file, lib, uid);
                if (problem != null) throw new IOException(problem);
            }
            System.load(file.toString());
            return true;
        } catch (IOException | UnsupportedOperationException | SecurityException e) {
            tried.add("not cached in " + folder + ": " + e.getMessage());
        } catch (UnsatisfiedLinkError e) {
            tried.add(e.getMessage());
        }
        return false;
    }

    /** Makes the folder if it is missing; fails unless it is this user's own and closed. */
    private static void ownFolder(Path folder, int uid) throws IOException {
        try {
            Files.createDirectory(folder, PosixFilePermissions.asFileAttribute(FOLDER_MODE));
        } catch (FileAlreadyExistsException e) {
            // Checked below.
        }
        PosixFileAttributes info =
                Files.readAttributes(folder, PosixFileAttributes.class, LinkOption.NOFOLLOW_LINKS);
        int owner = (Integer) Files.getAttribute(folder, "unix:uid", LinkOption.NOFOLLOW_LINKS);
        if (!info.isDirectory() || owner != uid || !info.permissions().equals(FOLDER_MODE)) {
            throw new IOException(
                    folder + " is not a folder of this user's own with mode 700");
        }
    }

    /** Why the cached file is not the jar's copy, or null when it is. */
    private static String cachedProblem(Path file, Bundled lib, int uid) throws IOException {
        if (!Files.exists(file, LinkOption.NOFOLLOW_LINKS)) return "missing";
        PosixFileAttributes info =
                Files.readAttributes(file, PosixFileAttributes.class, LinkOption.NOFOLLOW_LINKS);
        int owner = (Integer) Files.getAttribute(file, "unix:uid", LinkOption.NOFOLLOW_LINKS);
        if (!info.isRegularFile()) return file + " is no regular file";
        if (owner != uid) return file + " is not this user's";
        if (!info.permissions().equals(FILE_MODE)) return file + " has mode " + info.permissions();
        if (info.size() != lib.size()) return file + " has " + info.size() + " bytes";
        if (lib.crc() >= 0) {
            CRC32 crc = new CRC32();
            try (FileChannel in = FileChannel.open(file, StandardOpenOption.READ)) {
                crc.update(in.map(FileChannel.MapMode.READ_ONLY, 0, info.size()));
            }
            if (crc.getValue() != lib.crc()) return file + " is not the jar's";
        } else if (!sha256(Files.readAllBytes(file)).equals(lib.sha256())) {
            return file + " is not the jar's";
        }
        return null;
    }

    /** The user id this process runs as, the owner of its own /proc entry. */
    private static int ownUid() throws IOException {
        return (Integer) Files.getAttribute(Path.of("/proc/self"), "unix:uid");
    }

    /**
     * Copies the bundled library into a fresh folder of this JVM's own under {@code base}, loads
     * it and removes the copy: a loaded library stays mapped, and nothing is left behind. Folders
     * that earlier JVMs left there (killed while unpacking) are removed first.
     */
    private static boolean loadUnpacked(Bundled lib, Path base, List<String> tried) {
        Path dir = null;
        Path copy = null;
        try {
            removeStale(base, lib.fileName());
            long pid = ProcessHandle.current().pid();
            FileAttribute<Set<PosixFilePermission>> closed =
                    PosixFilePermissions.asFileAttribute(FOLDER_MODE);
            for (long n = System.nanoTime(); dir == null; n++) {
                try {
                    dir = Files.createDirectory(base.resolve("tovrikon-" + pid + "-" + n), closed);
                } catch (FileAlreadyExistsException e) {
                    // Taken: the next number.
                }
            }
            copy = dir.resolve(lib.fileName());
            unpack(lib, copy, FILE_MODE);
            System.load(copy.toString());
            return true;
        } catch (IOException | UnsupportedOperationException | SecurityException e) {
            tried.add("cannot unpack into " + base + ": " + e);
        } catch (UnsatisfiedLinkError e) {
            tried.add(e.getMessage());
        } finally {
            try {
                if (copy != null) Files.deleteIfExists(copy);
                if (dir != null) Files.deleteIfExists(dir);
            } catch (IOException e) {
                // Left for the next JVM to remove.
            }
        }
        return false;
    }

    /**
     * Removes this user's unpacking folders of JVMs that are gone: {@code tovrikon-<pid>-<n>}, with
     * what they hold, and the {@code tovrikon-<n>} of earlier versions, which held only the
     * library while it loaded (left alone when they hold anything else).
     */
    private static void removeStale(Path base, String fileName) {
        long now = System.currentTimeMillis();
        try (DirectoryStream<Path> entries = Files.newDirectoryStream(base, "tovrikon-*")) {
            int uid = ownUid();
            for (Path entry : entries) {
                String[] parts = entry.getFileName().toString().split("-");
                boolean earlier = parts.length == 2 && digits(parts[1]);
                if (!earlier && (parts.length != 3 || !digits(parts[2]))) continue;
                try {
                    if (!abandoned(entry, earlier ? null : parts[1], now)) continue;
                    if (!Files.isDirectory(entry, LinkOption.NOFOLLOW_LINKS)) continue;
                    if ((Integer) Files.getAttribute(entry, "unix:uid", LinkOption.NOFOLLOW_LINKS)
                            != uid) {
                        continue;
                    }
                    List<Path> inside = new ArrayList<>();
                    boolean onlyTheLibrary = true;
                    try (DirectoryStream<Path> listing = Files.newDirectoryStream(entry)) {
                        for (Path left : listing) {
                            inside.add(left);
                            onlyTheLibrary &= left.getFileName().toString().equals(fileName);
                        }
                    }
                    if (earlier && !onlyTheLibrary) continue;
                    for (Path left : inside) Files.deleteIfExists(left);
                    Files.deleteIfExists(entry);
                } catch (IOException | NumberFormatException e) {
                    // Someone else's, or going away anyway: left alone.
                }
            }
        } catch (IOException | UnsupportedOperationException | SecurityException e) {
            // No folder to clean: unpacking there reports what is wrong.
        }
    }

    /**
     * Removes the half-written copies ({@code .<fileName>.<pid>.<n>}) that JVMs killed while
     * writing the cached copy left in its folder, which is this user's own.
     */
    private static void removeStaleParts(Path folder, String fileName) {
        String prefix = "." + fileName + ".";
        long now = System.currentTimeMillis();
        try (DirectoryStream<Path> entries = Files.newDirectoryStream(folder)) {
            for (Path entry : entries) {
                String name = entry.getFileName().toString();
                if (!name.startsWith(prefix)) continue;
                String[] parts = name.substring(prefix.length()).split("\\.");
                if (parts.length != 2 || !digits(parts[0]) || !digits(parts[1])) continue;
                try {
                    if (abandoned(entry, parts[0], now)) Files.deleteIfExists(entry);
                } catch (IOException | NumberFormatException e) {
                    // Going away anyway.
                }
            }
        } catch (IOException | SecurityException e) {
            // Nothing to clean that could be cleaned.
        }
    }

    /**
     * Whether {@code entry} was left behind: the process {@code pid} (when given) is gone, and the
     * entry has not changed for {@link #STALE_MILLIS}.
     */
    private static boolean abandoned(Path entry, String pid, long now) throws IOException {
        if (pid != null && ProcessHandle.of(Long.parseLong(pid)).isPresent()) return false;
        FileTime changed = Files.getLastModifiedTime(entry, LinkOption.NOFOLLOW_LINKS);
        return now - changed.toMillis() >= STALE_MILLIS;
    }

    /** Whether {@code text} is one or more decimal digits. */
    private static boolean digits(String text) {
        if (text.isEmpty()) return false;
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c < '0' || c > '9') return false;
        }
        return true;
    }

    /** Writes the bundled library to {@code target} (which must not exist) and checks it. */
    private static void unpack(Bundled lib, Path target, Set<PosixFilePermission> mode)
            throws IOException {
        byte[] bytes;
        try (InputStream in = NativeLibrary.class.getResourceAsStream(lib.resource())) {
            if (in == null) throw new IOException("no " + lib.resource() + " in the jar");
            bytes = in.readAllBytes();
        }
        if (bytes.length != lib.size() || !sha256(bytes).equals(lib.sha256())) {
            throw new IOException("the jar's " + lib.resource() + " is damaged");
        }
        Files.createFile(target, PosixFilePermissions.asFileAttribute(WRITING_MODE));
        try (OutputStream out = Files.newOutputStream(target)) {
            out.write(bytes);
        }
        Files.setPosixFilePermissions(target, mode);
    }

    private static String sha256(byte[] bytes) {
        try {
            return HexFormat.of().formatHex(MessageDigest.getInstance("SHA-256").digest(bytes));
        } catch (NoSuchAlgorithmException e) {
            throw new IllegalStateException("SHA-256 is part of every Java runtime", e);
        }
    }

    /**
     * Loads a copy from java.library.path, but only one of the jar's own version: another
     * version's entry points may differ, which would fail only at the first call.
     */
    private static boolean loadFromLibraryPath(String fileName, String version, List<String> tried) {
        for (String dir : System.getProperty("java.library.path", "").split(File.pathSeparator)) {
            if (dir.isEmpty()) continue;
            Path candidate;
            try {
                candidate = Path.of(dir, fileName).toAbsolutePath();
            } catch (InvalidPathException e) {
                continue; // Not a path this system can have: nothing to load there.
            }
            if (!Files.isRegularFile(candidate)) continue;
            String found = versionOf(candidate);
            if (version != null && !version.equals(found)) {
                tried.add(
                        "not loaded "
                                + candidate
                                + " of version "
                                + (found == null ? "unknown" : found)
                                + ", the jar is "
                                + version);
                continue;
            }
            System.load(candidate.toString());
            return true;
        }
        return false;
    }

    /** The version text a library file carries after its mark, read without loading it. */
    static String versionOf(Path library) {
        byte[] bytes;
        try {
            bytes = Files.readAllBytes(library);
        } catch (IOException | OutOfMemoryError e) {
            return null;
        }
        byte[] mark = VERSION_MARK.getBytes(StandardCharsets.US_ASCII);
        outer:
        for (int at = 0; at + mark.length < bytes.length; at++) {
            for (int i = 0; i < mark.length; i++) {
                if (bytes[at + i] != mark[i]) continue outer;
            }
            int end = at + mark.length;
            while (end < bytes.length && bytes[end] != 0) end++;
            return new String(bytes, at + mark.length, end - at - mark.length,
                    StandardCharsets.US_ASCII);
        }
        return null;
    }
}
