package app;

import java.nio.file.Files;
import java.nio.file.Path;
import org.karvo3.util.tovrik.Answer;
import org.karvo3.util.tovrik.DialogType;
import org.karvo3.util.tovrik.Dialogs;
import org.karvo3.util.tovrik.IconType;
import org.karvo3.util.tovrik.Tovrikon;

/** A user's program: one real dialog, one query, and where the library came from. */
public final class App {
    public static void main(String[] args) throws Exception {
        System.out.println("program " + Dialogs.messageBoxProgram(DialogType.YES_NO));
        Answer answer =
                Dialogs.messageBox(
                        "Title", "Go on?", DialogType.YES_NO, IconType.QUESTION, Answer.YES);
        System.out.println("answer " + answer);
        System.out.println("answer " + Tovrikon.messageBox("cancel", "M", "okcancel", "info", 1));
        for (String line : Files.readAllLines(Path.of("/proc/self/maps"))) {
            int at = line.indexOf('/');
            if (line.contains("libkarvo3_tovrik")) {
                System.out.println("loaded " + line.substring(at));
                break;
            }
        }
    }
}
