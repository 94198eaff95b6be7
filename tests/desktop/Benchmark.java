import java.io.BufferedReader;
import java.io.File;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;
import org.karvo3.util.tovrik.Tovrikon;

/**
 * What a dialog costs the JVM: the time from the Java call to the dialog's window being managed
 * by the window manager, for the first and the second call of a fresh JVM, and the JVM's resident
 * memory while the dialog is up. The library against the same zenity command started with
 * ProcessBuilder and against a Swing JOptionPane. Each figure is the median of several JVMs.
 *
 * <p>Needs DISPLAY (an X server with a window manager that keeps _NET_CLIENT_LIST), zenity,
 * xprop and xdotool: the rig's desktop gives all of them (tovrikon_benchmark).
 */
public final class Benchmark {
    private static final String TITLE = "tovrikon benchmark";
    private static final String TEXT = "Measuring";
    private static final int RUNS = 7;

    public static void main(String[] args) throws Exception {
        if (args.length == 1) {
            child(args[0]);
            return;
        }
        String java = System.getProperty("java.home") + File.separator + "bin" + File.separator + "java";
        System.out.printf("%d fresh JVMs each (%s), medians; window mapped = managed by the window manager%n",
                RUNS, System.getProperty("java.version"));
        System.out.printf("%-34s %12s %12s %14s%n", "", "first call", "second call", "JVM RSS up");
        String[][] modes = {
            {"library", "tovrikon (zenity)"},
            {"process", "zenity through ProcessBuilder"},
            {"swing", "Swing JOptionPane"},
        };
        for (String[] mode : modes) {
            List<Double> first = new ArrayList<>();
            List<Double> second = new ArrayList<>();
            List<Double> rss = new ArrayList<>();
            String failure = null;
            for (int i = 0; i < RUNS && failure == null; i++) {
                ProcessBuilder builder =
                        new ProcessBuilder(java, "-cp", System.getProperty("java.class.path"),
                                "Benchmark", mode[0]);
                builder.redirectErrorStream(true);
                Process process = builder.start();
                String out = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
                if (process.waitFor() != 0) {
                    failure = out.trim();
                    break;
                }
                for (String line : out.split("\n")) {
                    String[] words = line.trim().split(" ");
                    if (words.length != 2) continue;
                    double value = Double.parseDouble(words[1]);
                    if (words[0].equals("first")) first.add(value);
                    if (words[0].equals("second")) second.add(value);
                    if (words[0].equals("rss")) rss.add(value);
                }
            }
            if (failure != null) {
                System.out.printf("%-34s not measured: %s%n", mode[1], failure.replace('\n', ' '));
            } else {
                String memory = mode[0].equals("process") ? "-" : String.format("%.0f MiB", median(rss) / 1024);
                System.out.printf("%-34s %9.0f ms %9.0f ms %14s%n", mode[1], median(first), median(second), memory);
            }
        }
    }

    private static double median(List<Double> values) {
        List<Double> sorted = new ArrayList<>(values);
        Collections.sort(sorted);
        int n = sorted.size();
        return n % 2 == 1 ? sorted.get(n / 2) : (sorted.get(n / 2 - 1) + sorted.get(n / 2)) / 2;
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
