import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashSet;
import java.util.Set;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;
import org.karvo3.util.tovrik.Tovrikon;

/**
 * One fresh JVM of the benchmark (tovrikon_benchmark, which runs it and prints the figures): two
 * message boxes (the library's or Swing's JOptionPane) or two save dialogs of the library, each closed with Return as soon as the
 * window manager lists its window; prints "first MS" and "second MS", the time from the call to
 * the managed window, and the JVM's resident memory while the first box is up ("rss KIB").
 *
 * <p>Needs DISPLAY (an X server with a window manager that keeps _NET_CLIENT_LIST), zenity, xprop
 * and xdotool: the rig's desktop gives all of them.
 */
public final class Benchmark {
    private static final String TITLE = "tovrikon benchmark";
    private static final String TEXT = "Measuring";
    private static final String SAVE_PATH = "/tmp/tovrikon-benchmark.txt";

    public static void main(String[] args) throws Exception {
        if (args.length != 1) {
            System.err.println("usage: Benchmark library|library-save|process|swing (run tovrikon_benchmark)");
            System.exit(2);
        }
        child(args[0]);
    }

    /** One JVM: two dialogs, each closed with Return as soon as its window is there. */
    private static void child(String mode) throws Exception {
        Windows windows = new Windows();
        try {
            for (String call : new String[] {"first", "second"}) {
                long[] mapped = {0};
                long[] rss = {0};
                Thread closer =
                        new Thread(
                                () -> {
                                    String id = windows.next(30);
                                    mapped[0] = System.nanoTime();
                                    rss[0] = residentKiB();
                                    if (id != null) {
                                        press(id);
                                    }
                                });
                long start = System.nanoTime();
                closer.start();
                show(mode);
                closer.join();
                if (mapped[0] == 0) throw new IllegalStateException("no window appeared");
                System.out.println(call + " " + (mapped[0] - start) / 1e6);
                if (call.equals("first")) System.out.println("rss " + rss[0]);
            }
        } finally {
            windows.close();
        }
        System.exit(0);
    }

    private static void show(String mode) throws Exception {
        switch (mode) {
            case "library":
                Tovrikon.messageBox(TITLE, TEXT, "ok", "info", 1);
                break;
            case "library-save":
                Tovrikon.saveFileDialog(TITLE, SAVE_PATH, null, null);
                break;
            case "process":
                // The arguments the library gives zenity for this box.
                new ProcessBuilder("zenity", "--info", "--title=" + TITLE, "--no-wrap", "--text=" + TEXT,
                                "--icon-name=dialog-information")
                        .redirectError(ProcessBuilder.Redirect.DISCARD)
                        .start()
                        .waitFor();
                break;
            default:
                javax.swing.JOptionPane.showMessageDialog(
                        null, TEXT, TITLE, javax.swing.JOptionPane.INFORMATION_MESSAGE);
        }
    }

    private static void press(String id) {
        try {
            new ProcessBuilder("xdotool", "windowactivate", "--sync", id, "key", "Return")
                    .redirectErrorStream(true)
                    .redirectOutput(ProcessBuilder.Redirect.DISCARD)
                    .start()
                    .waitFor(10, TimeUnit.SECONDS);
        } catch (IOException | InterruptedException e) {
            throw new IllegalStateException(e);
        }
    }

    private static long residentKiB() {
        try {
            for (String line : Files.readAllLines(Path.of("/proc/self/status"))) {
                if (line.startsWith("VmRSS:")) return Long.parseLong(line.replaceAll("[^0-9]", ""));
            }
        } catch (IOException e) {
            // Reported as 0.
        }
        return 0;
    }

    /** New top-level windows as the window manager lists them, through xprop -spy. */
    private static final class Windows {
        private final Process spy;
        private final BlockingQueue<Set<String>> lists = new LinkedBlockingQueue<>();
        private Set<String> known;

        Windows() throws IOException, InterruptedException {
            spy =
                    new ProcessBuilder("xprop", "-spy", "-root", "_NET_CLIENT_LIST")
                            .redirectError(ProcessBuilder.Redirect.DISCARD)
                            .start();
            Thread reader =
                    new Thread(
                            () -> {
                                try (BufferedReader in =
                                        new BufferedReader(new InputStreamReader(spy.getInputStream()))) {
                                    for (String line; (line = in.readLine()) != null; ) {
                                        Set<String> ids = new HashSet<>();
                                        for (String word : line.split("[ ,]+")) {
                                            if (word.startsWith("0x")) ids.add(word);
                                        }
                                        lists.add(ids);
                                    }
                                } catch (IOException e) {
                                    // The spy has ended.
                                }
                            });
            reader.setDaemon(true);
            reader.start();
            known = lists.poll(10, TimeUnit.SECONDS);
            if (known == null) throw new IllegalStateException("xprop -spy printed nothing");
        }

        /** The id of the next window that appears, or null after aSeconds. */
        String next(double aSeconds) {
            long end = System.nanoTime() + (long) (aSeconds * 1e9);
            try {
                while (System.nanoTime() < end) {
                    Set<String> ids = lists.poll(end - System.nanoTime(), TimeUnit.NANOSECONDS);
                    if (ids == null) return null;
                    Set<String> added = new HashSet<>(ids);
                    added.removeAll(known);
                    known = ids;
                    if (!added.isEmpty()) return added.iterator().next();
                }
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
            return null;
        }

        void close() {
            spy.destroy();
        }
    }
}
