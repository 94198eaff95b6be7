package app;

import org.karvo3.util.tovrik.DialogType;
import org.karvo3.util.tovrik.Dialogs;
import org.karvo3.util.tovrik.Tovrikon;

/** A program on a machine the library cannot load on: what every call reports. */
public final class Unavailable {
    public static void main(String[] args) {
        System.out.println("available " + Tovrikon.isAvailable());
        for (int i = 0; i < 2; i++) {
            try {
                Tovrikon.getGlobalChar("tovrik_version");
                System.out.println("no error");
            } catch (Throwable e) {
                System.out.println(e.getClass().getName() + ": " + e.getMessage());
            }
        }
        try {
            Dialogs.messageBoxProgram(DialogType.OK);
            System.out.println("no error");
        } catch (Throwable e) {
            System.out.println(e.getClass().getName() + ": " + e.getMessage());
        }
    }
}
