package org.karvo3.util.tovrik;

import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.List;

/**
 * A dialog ends with its program: a JVM with a dialog up (held by the yad stand-in) that calls
 * System.exit from another thread, lets main end, gets SIGTERM or SIGINT, or is killed with
 * SIGKILL, leaves no dialog program behind.
 */
public final class ProgramEndTest {
    public static void main(String[] args) throws Exception {
        if (args.length == 2) {
            withDialogUp(Path.of(args[0]), args[1]);
            return;
        }
        for (String ending : List.of("exit", "mainEnds", "sigterm", "sigint", "sigkill")) {
            try (HeldDialog machine = new HeldDialog()) {
                Process child = machine.childJvm(ProgramEndTest.class, ending).start();
                BufferedReader lines =
                        new BufferedReader(
                                new InputStreamReader(
                                        child.getInputStream(), StandardCharsets.UTF_8));
                Check.equal("up", lines.readLine(), ending + ": the dialog is up");
                long pid = HeldDialog.started(machine.dir).get(0);
                switch (ending) {
                    case "sigterm":
                        child.destroy();
                        break;
                    case "sigint":
                        new ProcessBuilder("/bin/kill", "-INT", Long.toString(child.pid()))
                                .start()
                                .waitFor();
                        break;
                    case "sigkill":
                        child.destroyForcibly();
                        break;
                    default:
                        break;
                }
                child.waitFor();
                Check.isTrue(HeldDialog.gone(pid), ending + ": the dialog's program ended");
            }
        }
        Check.done("ProgramEndTest");
    }

    private static void withDialogUp(Path dir, String ending) throws Exception {
        DialogFuture<Answer> up =
                AsyncDialogs.messageBox("Up", "M", DialogType.OK_CANCEL, IconType.INFO, Answer.OK);
        HeldDialog.awaitStarted(dir, 1);
        System.out.println("up");
        System.out.flush();
        if (ending.equals("exit")) {
            Thread exiting = new Thread(() -> System.exit(0));
            exiting.start();
            exiting.join();
        }
        if (ending.equals("mainEnds")) return;
        up.join();
    }
}
