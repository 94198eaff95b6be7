import java.nio.file.Files;
import java.nio.file.Path;
import java.util.concurrent.TimeUnit;
import org.karvo3.util.tovrik.Answer;
import org.karvo3.util.tovrik.AsyncDialogs;
import org.karvo3.util.tovrik.DialogFuture;
import org.karvo3.util.tovrik.DialogType;
import org.karvo3.util.tovrik.IconType;

/**
 * A user's program that closes its own dialogs: "cancel" cancels a question once the file given
 * as second argument appears, "timeout" lets an input box time out, "exit" and "wait" keep a
 * question up (the first ends the JVM with System.exit once the file appears, the second waits
 * for a signal).
 */
public final class AsyncUser {
    public static void main(String[] args) throws Exception {
        Path go = Path.of(args[1]);
        switch (args[0]) {
            case "cancel": {
                DialogFuture<Answer> question =
                        AsyncDialogs.messageBox(
                                "AsyncCancel", "Keep?", DialogType.YES_NO, IconType.QUESTION, Answer.YES);
                awaitFile(go);
                System.out.println("cancel " + question.cancel(true) + " " + question.join());
                break;
            }
            case "timeout": {
                String typed =
                        AsyncDialogs.inputBox("AsyncTimeout", "Name:", "x")
                                .orTimeout(8, TimeUnit.SECONDS)
                                .join();
                System.out.println("timeout " + typed);
                break;
            }
            default: {
                AsyncDialogs.messageBox(
                        "AsyncEnd", "Keep?", DialogType.YES_NO, IconType.QUESTION, Answer.YES);
                awaitFile(go);
                if (args[0].equals("exit")) System.exit(0);
                Thread.sleep(Long.MAX_VALUE);
            }
        }
    }

    private static void awaitFile(Path file) throws InterruptedException {
        while (!Files.exists(file)) Thread.sleep(20);
    }
}
