package org.karvo3.util.tovrik;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * A machine whose only dialog program is a yad stand-in that holds its dialog up until it is
 * released: each run appends its process id to {@code yad.pids}, waits for the file {@code go}
 * (which it removes) and answers the first button. The tests run their JVM on it through {@link
 * #childJvm}.
 */
final class HeldDialog implements AutoCloseable {
    final Path dir;

    HeldDialog() throws IOException {
        dir = Files.createTempDirectory("tovrik-held");
        Path bin = Files.createDirectory(dir.resolve("bin"));
        Path yad = bin.resolve("yad");
        Files.writeString(
                yad,
                "#!/bin/sh\n"
                        + "echo $$ >> " + dir.resolve("yad.pids") + "\n"
                        + "while [ ! -f " + dir.resolve("go") + " ]; do /bin/sleep 0.02; done\n"
                        + "/bin/rm -f " + dir.resolve("go") + "\n"
                        + "exit 101\n",
                StandardCharsets.UTF_8);
        yad.toFile().setExecutable(true);
    }

    /** A JVM running {@code main} with {@code args} on this machine, told where it is. */
    ProcessBuilder childJvm(Class<?> main, String... args) {
        List<String> all = new ArrayList<>(List.of(args));
        all.add(0, dir.toString());
        ProcessBuilder child = Check.childJvm(main, all.toArray(new String[0]));
        child.environment().put("PATH", dir.resolve("bin").toString());
        child.environment().put("DISPLAY", ":7");
        return child;
    }

    /** The process ids of the dialogs started so far. */
    static List<Long> started(Path dir) throws IOException {
        List<Long> pids = new ArrayList<>();
        Path file = dir.resolve("yad.pids");
        if (!Files.exists(file)) return pids;
        for (String line : Files.readAllLines(file)) {
            if (!line.isBlank()) pids.add(Long.parseLong(line.trim()));
        }
        return pids;
    }

    /** Waits (up to a generous bound, which only a fault reaches) until {@code count} have started. */
    static List<Long> awaitStarted(Path dir, int count) throws Exception {
        for (int i = 0; i < 3000; i++) {
            List<Long> pids = started(dir);
            if (pids.size() >= count) return pids;
            Thread.sleep(10);
        }
        return started(dir);
    }

    /** Whether the process is gone, waiting for it up to the same bound. */
    static boolean gone(long pid) throws InterruptedException {
        for (int i = 0; i < 3000; i++) {
            if (!new File("/proc/" + pid).exists() || zombie(pid)) return true;
            Thread.sleep(10);
        }
        return false;
    }

    /** A process that has ended but is not yet collected by its parent. */
    private static boolean zombie(long pid) {
        try {
            String stat = Files.readString(Path.of("/proc/" + pid + "/stat"));
            return stat.substring(stat.lastIndexOf(')') + 2).startsWith("Z");
        } catch (IOException | RuntimeException e) {
            return true;
        }
    }

    static void release(Path dir) throws IOException {
        Files.writeString(dir.resolve("go"), "");
    }

    @Override
    public void close() throws IOException {
        try (Stream<Path> files = Files.walk(dir)) {
            files.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
        }
    }
}
