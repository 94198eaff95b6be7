package org.karvo3.util.tovrik;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * The message box through the Java class. The library chooses its program by what the machine
 * offers, so each machine is a child JVM with a PATH of its own: one with a yad stand-in and a
 * display, one with nothing at all.
 */
public final class MessageBoxTest {
    public static void main(String[] args) throws Exception {
        if (args.length == 1 && args[0].equals("yad")) {
            onYadMachine();
        } else if (args.length == 1 && args[0].equals("bare")) {
            onBareMachine();
        } else {
            Path dir = Files.createTempDirectory("tovrik-java");
            try {
                Path bin = Files.createDirectory(dir.resolve("bin"));
                Path yad = bin.resolve("yad");
                // yad exits with the number of the pressed button: 102 is No.
                Files.writeString(yad, "#!/bin/sh\nexit 102\n", StandardCharsets.UTF_8);
                yad.toFile().setExecutable(true);
                Path empty = Files.createDirectory(dir.resolve("empty"));
                Check.equal(0, child("yad", bin, ":99"), "yad machine");
                Check.equal(0, child("bare", empty, null), "bare machine");
            } finally {
                for (String name : new String[] {"bin/yad", "bin", "empty", ""}) {
                    Files.deleteIfExists(dir.resolve(name));
                }
            }
            Check.done("MessageBoxTest");
        }
    }

    private static void onYadMachine() {
        Check.equal(1, Tovrikon.messageBox("tovrik_query", "M", "yesno", "info", 1), "query");
        Check.equal("yad", Tovrikon.getGlobalChar("tovrik_response"), "query name");
        // A message with a quote queries like any other.
        Check.equal(1, Tovrikon.messageBox("tovrik_query", "it's", "ok", null, 0), "quoted message");
        Check.equal(2, Tovrikon.messageBox("Title", "Save & quit?", "yesnocancel", "question", 1),
                "No pressed");
        Check.equal(2, Tovrikon.messageBox(null, null, null, null, 0), "null texts reach yad");
        Check.done("MessageBoxTest yad");
    }

    private static void onBareMachine() {
        Check.equal(0, Tovrikon.messageBox("tovrik_query", null, null, null, 0), "query");
        Check.equal("basicinput", Tovrikon.getGlobalChar("tovrik_response"), "console name");
        Check.done("MessageBoxTest bare");
    }

    private static int child(String machine, Path path, String display)
            throws IOException, InterruptedException {
        ProcessBuilder builder = Check.childJvm(MessageBoxTest.class, machine);
        builder.environment().put("PATH", path.toString());
        builder.environment().remove("DISPLAY");
        if (display != null) builder.environment().put("DISPLAY", display);
        builder.redirectErrorStream(true);
        builder.redirectInput(ProcessBuilder.Redirect.from(new File("/dev/null")));
        Process process = builder.start();
        String output = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        int status = process.waitFor();
        System.out.print(output);
        return status;
    }
}
