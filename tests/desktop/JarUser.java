import org.karvo3.util.tovrik.Answer;
import org.karvo3.util.tovrik.DialogType;
import org.karvo3.util.tovrik.Dialogs;
import org.karvo3.util.tovrik.IconType;
import org.karvo3.util.tovrik.Tovrikon;

/** A user's program, built against nothing but tovrikon.jar: one question, one input box. */
public final class JarUser {
    public static void main(String[] args) {
        System.out.println("program " + Dialogs.messageBoxProgram(DialogType.YES_NO));
        Answer answer =
                Dialogs.messageBox(
                        "JarQuestion", "Keep the changes?", DialogType.YES_NO, IconType.QUESTION, Answer.YES);
        System.out.println("answer " + answer);
        System.out.println("typed " + Tovrikon.inputBox("JarInput", "Your name:", "Ad\u00e4"));
    }
}
