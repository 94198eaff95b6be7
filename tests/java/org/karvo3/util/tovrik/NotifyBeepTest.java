package org.karvo3.util.tovrik;

import java.io.BufferedReader;
import java.io.File;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.concurrent.TimeUnit;

/**
 * The notification popup and the beep through the Java class, each on a machine of its own (a
 * child JVM with its own PATH): one with a notify-send stand-in and a display, one with a pactl
 * stand-in. After the beep the JVM must still run its shutdown hooks on SIGINT.
 */
public final class NotifyBeepTest {
    public static void main(String[] args) throws Exception {
        if (args.length == 2 && args[0].equals("notify")) {
            onNotifyMachine(Path.of(args[1]));
            return;
        }
        if (args.length == 1 && args[0].equals("beep")) {
            onBeepMachine();
            return;
        }
        Path dir = Files.createTempDirectory("tovrik-java-alerts");
        try {
            Path bin = Files.createDirectory(dir.resolve("bin"));
            // Each stand-in appends its arguments, one per line, to a log.
            tool(bin, "notify-send", "printf '%s\\n' \"$@\" >> " + dir.resolve("notify.log") + "\n");
            tool(bin, "pactl",
                    "printf '%s\\n' \"$*\" >> " + dir.resolve("pactl.log") + "\n"
                            + "[ \"$1\" = load-module ] && echo 23\nexit 0\n");
            notifyMachine(dir, bin);
            beepMachine(dir, bin);
        } finally {
            try (var walk = Files.walk(dir)) {
                walk.sorted(java.util.Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        Check.done("NotifyBeepTest");
    }

    private static void tool(Path bin, String name, String body) throws IOException {
        Path file = bin.resolve(name);
        Files.writeString(file, "#!/bin/sh\n" + body, StandardCharsets.UTF_8);
        file.toFile().setExecutable(true);
    }

    private static void notifyMachine(Path dir, Path bin) throws Exception {
        Process child = start(List.of("notify", dir.toString()), bin.toString(), ":99");
        String output = readAll(child);
        Check.equal(0, child.waitFor(), "notify machine: " + output);
        // The notifier runs detached from the call: it may still be writing.
        Path log = dir.resolve("notify.log");
        for (int i = 0; i < 3000 && !(Files.exists(log) && Files.readString(log).endsWith("next\n")); i++) {
            Thread.sleep(10);
        }
        Check.equal(
                "-i\ninfo\nBackup | done & <ok> | next\n",
                Files.readString(dir.resolve("notify.log")),
                "notify-send's arguments");
    }

    private static void onNotifyMachine(Path dir) {
        Check.equal(1, Tovrikon.notifyPopup("tovrik_query", "M", "info"), "query");
        Check.equal("notifysend", Tovrikon.getGlobalChar("tovrik_response"), "query name");
        Check.isTrue(!Files.exists(dir.resolve("notify.log")), "a query shows nothing");
        Check.equal(1, Tovrikon.notifyPopup("Backup", "done & <ok>\nnext", "info"), "notified");
        Check.done("NotifyBeepTest notify");
    }

    private static void beepMachine(Path dir, Path bin) throws Exception {
        // The system folders after the stand-ins: the tone's command needs sleep.
        Process child = start(List.of("beep"), bin + ":/usr/bin:/bin", null);
        BufferedReader lines =
                new BufferedReader(
                        new InputStreamReader(child.getInputStream(), StandardCharsets.UTF_8));
        StringBuilder seen = new StringBuilder();
        String line;
        while ((line = lines.readLine()) != null) {
            seen.append(line).append('\n');
            if (line.equals("beeped")) break;
        }
        Check.isTrue(line != null, "the child beeped: " + seen);
        Process kill = new ProcessBuilder("kill", "-INT", Long.toString(child.pid())).start();
        Check.equal(0, kill.waitFor(), "kill -INT");
        boolean ended = child.waitFor(30, TimeUnit.SECONDS);
        if (!ended) child.destroyForcibly();
        while ((line = lines.readLine()) != null) seen.append(line).append('\n');
        Check.isTrue(ended, "SIGINT ended the JVM");
        Check.isTrue(seen.toString().contains("shutdown hook ran\n"), "shutdown hook: " + seen);
        Check.equal(
                "load-module module-sine frequency=440\nunload-module 23\n",
                Files.readString(dir.resolve("pactl.log")),
                "pactl's calls");
    }

    private static void onBeepMachine() throws InterruptedException {
        Runtime.getRuntime().addShutdownHook(new Thread(() -> System.out.println("shutdown hook ran")));
        Tovrikon.beep();
        System.out.println("beeped");
        System.out.flush();
        Thread.sleep(60_000);
        System.out.println("SIGINT never came");
    }

    private static Process start(List<String> machine, String path, String display)
            throws IOException {
        ProcessBuilder builder = Check.childJvm(NotifyBeepTest.class, machine.toArray(new String[0]));
        builder.environment().put("PATH", path);
        builder.environment().remove("DISPLAY");
        if (display != null) builder.environment().put("DISPLAY", display);
        builder.redirectErrorStream(true);
        builder.redirectInput(ProcessBuilder.Redirect.from(new File("/dev/null")));
        return builder.start();
    }

    private static String readAll(Process process) throws IOException {
        return new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
    }
}
