package org.karvo3.util.tovrik;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Objects;
import java.util.Optional;

/**
 * The message box with typed arguments and answers, and the names of the programs the dialogs
 * would use (their query mode, without the query title). A misspelt type cannot reach the library here: {@link Tovrikon#messageBox} takes
 * any text that is not a known type as a one-button box.
 */
public final class Dialogs {
    private static final String QUERY = "tovrik_query";

    private Dialogs() {}

    /**
     * Shows a message box and waits for the answer.
     *
     * @param title the window title, or null
     * @param message the message, or null
     * @param type the buttons
     * @param icon the icon, or null (most programs then show {@link IconType#INFO})
     * @param focused the button that has the focus; one of {@code type}'s buttons
     * @return the button pressed; see {@link Answer} for what a closed window or a dialog that
     *     could not be shown answers
     * @throws IllegalArgumentException when {@code focused} is not one of {@code type}'s
     *     buttons, or when the title is the library's query marker "tovrik_query" (use {@link
     *     #messageBoxProgram})
     * @throws NullPointerException when {@code type} or {@code focused} is null
     */
    public static Answer messageBox(
            String title, String message, DialogType type, IconType icon, Answer focused) {
        Objects.requireNonNull(type, "type");
        Objects.requireNonNull(focused, "focused");
        if (QUERY.equals(title)) {
            throw new IllegalArgumentException(QUERY + " is no title: use messageBoxProgram");
        }
        String iconText = icon == null ? null : icon.text;
        int answer = Tovrikon.messageBox(title, message, type.text, iconText, button(type, focused));
        boolean ok = type == DialogType.OK || type == DialogType.OK_CANCEL;
        if (answer == 1) return ok ? Answer.OK : Answer.YES;
        if (answer == 2 && type == DialogType.YES_NO_CANCEL) return Answer.NO;
        return type == DialogType.YES_NO ? Answer.NO : Answer.CANCEL;
    }

    /**
     * Tells which program a message box of this type would use now, and shows nothing.
     *
     * @param type the buttons
     * @return the program's name, such as "zenity", "kdialog", "python3-tkinter" or "basicinput"
     *     (a terminal window or the console)
     * @throws NullPointerException when {@code type} is null
     */
    public static String messageBoxProgram(DialogType type) {
        Objects.requireNonNull(type, "type");
        synchronized (Tovrikon.class) {
            Tovrikon.messageBox(QUERY, null, type.text, null, 0);
            return Tovrikon.getGlobalChar("tovrik_response");
        }
    }

    /**
     * Tells which program an input box would use now, and shows nothing.
     *
     * @param password true for a password box (typing hidden), false for plain text
     * @return the program's name, such as "zenity", "kdialog", "python3-tkinter" or "basicinput"
     *     (a terminal window or the console)
     */
    public static String inputBoxProgram(boolean password) {
        synchronized (Tovrikon.class) {
            Tovrikon.inputBox(QUERY, null, password ? null : "");
            return Tovrikon.getGlobalChar("tovrik_response");
        }
    }

    /**
     * Tells which program the color chooser would use now, and shows nothing.
     *
     * @return the program's name, as for {@link #messageBoxProgram}
     */
    public static String colorChooserProgram() {
        synchronized (Tovrikon.class) {
            Tovrikon.colorChooser(QUERY, null, null, null);
            return Tovrikon.getGlobalChar("tovrik_response");
        }
    }

    /**
     * Tells which program the save file dialog would use now, and shows nothing.
     *
     * @return the program's name, as for {@link #messageBoxProgram}
     */
    public static String saveFileDialogProgram() {
        synchronized (Tovrikon.class) {
            Tovrikon.saveFileDialog(QUERY, null, null, null);
            return Tovrikon.getGlobalChar("tovrik_response");
        }
    }

    /**
     * Tells which program the open file dialog would use now, and shows nothing.
     *
     * @param multipleSelection true for a dialog that lets the user choose several files
     * @return the program's name, as for {@link #messageBoxProgram}
     */
    public static String openFileDialogProgram(boolean multipleSelection) {
        synchronized (Tovrikon.class) {
            Tovrikon.openFileDialog(QUERY, null, null, null, multipleSelection);
            return Tovrikon.getGlobalChar("tovrik_response");
        }
    }

    /**
     * Tells which program the select folder dialog would use now, and shows nothing.
     *
     * @return the program's name, as for {@link #messageBoxProgram}
     */
    public static String selectFolderDialogProgram() {
        synchronized (Tovrikon.class) {
            Tovrikon.selectFolderDialog(QUERY, null);
            return Tovrikon.getGlobalChar("tovrik_response");
        }
    }

    /**
     * Tells which program a notification would go through now, and shows nothing.
     *
     * @return the program's name, as for {@link #messageBoxProgram}
     */
    public static String notifyPopupProgram() {
        synchronized (Tovrikon.class) {
            Tovrikon.notifyPopup(QUERY, null, null);
            return Tovrikon.getGlobalChar("tovrik_response");
        }
    }

    /**
     * Asks for the path of a file to write: its folder exists, the file need not.
     *
     * @param title the window title, or null
     * @param defaultPath the file, or the folder, the dialog starts with, or null
     * @param filter the files listed, or null for all
     * @return the chosen path; empty when cancelled, or when the chosen name is not UTF-8 (no
     *     Java text names that file)
     * @throws IllegalArgumentException when the title is the query marker "tovrik_query" (use
     *     {@link #saveFileDialogProgram})
     */
    public static Optional<Path> saveFile(String title, Path defaultPath, FileFilter filter) {
        refuseQuery(title, "saveFileDialogProgram");
        String path =
                Tovrikon.saveFileDialog(
                        title, start(defaultPath), patterns(filter), description(filter));
        return Optional.ofNullable(path).map(Path::of);
    }

    /**
     * Asks for one existing file to read, or several.
     *
     * @param title the window title, or null
     * @param defaultPath the file, or the folder, the dialog starts with, or null
     * @param filter the files listed, or null for all
     * @param multipleSelection true to let the user choose several files
     * @return the chosen readable files in their order; empty when cancelled or when none is
     *     left. A name that is not UTF-8 is left out, and so is, when several may be chosen, a
     *     name that holds "|" (see the README)
     * @throws IllegalArgumentException when the title is the query marker "tovrik_query" (use
     *     {@link #openFileDialogProgram})
     */
    public static List<Path> openFiles(
            String title, Path defaultPath, FileFilter filter, boolean multipleSelection) {
        refuseQuery(title, "openFileDialogProgram");
        String[] paths =
                Tovrikon.openFileDialog(
                        title,
                        start(defaultPath),
                        patterns(filter),
                        description(filter),
                        multipleSelection);
        List<Path> chosen = new ArrayList<>();
        if (paths != null) for (String path : paths) chosen.add(Path.of(path));
        return List.copyOf(chosen);
    }

    /**
     * Asks for an existing folder.
     *
     * @param title the window title, or null
     * @param defaultPath the folder the dialog starts with, or null
     * @return the chosen folder; empty when cancelled, or when its name is not UTF-8
     * @throws IllegalArgumentException when the title is the query marker "tovrik_query" (use
     *     {@link #selectFolderDialogProgram})
     */
    public static Optional<Path> selectFolder(String title, Path defaultPath) {
        refuseQuery(title, "selectFolderDialogProgram");
        String path =
                Tovrikon.selectFolderDialog(
                        title, defaultPath == null ? null : defaultPath.toString());
        return Optional.ofNullable(path).map(Path::of);
    }

    /**
     * Lets the user choose a color.
     *
     * @param title the window title, or null
     * @param initial the color the chooser starts with, or null for black
     * @return the chosen color; empty when cancelled
     * @throws IllegalArgumentException when the title is the query marker "tovrik_query" (use
     *     {@link #colorChooserProgram})
     */
    public static Optional<RgbColor> chooseColor(String title, RgbColor initial) {
        refuseQuery(title, "colorChooserProgram");
        int[] chosen = new int[3];
        String hex =
                Tovrikon.colorChooser(
                        title,
                        initial == null ? null : initial.hex(),
                        initial == null ? null : initial.components(),
                        chosen);
        if (hex == null) return Optional.empty();
        return Optional.of(new RgbColor(chosen[0], chosen[1], chosen[2]));
    }

    private static void refuseQuery(String title, String instead) {
        if (QUERY.equals(title)) {
            throw new IllegalArgumentException(QUERY + " is no title: use " + instead);
        }
    }

    // The library takes a start path that ends in "/" as a folder; Path drops that "/".
    private static String start(Path path) {
        if (path == null) return null;
        String text = path.toString();
        return Files.isDirectory(path) && !text.endsWith("/") ? text + "/" : text;
    }

    private static String[] patterns(FileFilter filter) {
        return filter == null || filter.patterns().isEmpty() ? null : filter.patternArray();
    }

    private static String description(FileFilter filter) {
        return filter == null ? null : filter.description();
    }

    /**
     * Prints the library's version and the programs its dialogs would use on this machine now:
     * {@code java -jar tovrikon.jar}.
     *
     * @param args not used
     */
    public static void main(String[] args) {
        System.out.println("tovrikon " + Tovrikon.getGlobalChar("tovrik_version"));
        System.out.println("message box: " + messageBoxProgram(DialogType.OK_CANCEL));
        System.out.println("input box: " + inputBoxProgram(false));
        System.out.println("password box: " + inputBoxProgram(true));
        System.out.println("color chooser: " + colorChooserProgram());
        System.out.println("save file dialog: " + saveFileDialogProgram());
        System.out.println("open file dialog: " + openFileDialogProgram(false));
        System.out.println("select folder dialog: " + selectFolderDialogProgram());
        System.out.println("notification: " + notifyPopupProgram());
    }

    private static int button(DialogType type, Answer focused) {
        switch (focused) {
            case OK:
                if (type == DialogType.OK || type == DialogType.OK_CANCEL) return 1;
                break;
            case YES:
                if (type == DialogType.YES_NO || type == DialogType.YES_NO_CANCEL) return 1;
                break;
            case NO:
                if (type == DialogType.YES_NO) return 0;
                if (type == DialogType.YES_NO_CANCEL) return 2;
                break;
            case CANCEL:
                if (type == DialogType.OK_CANCEL || type == DialogType.YES_NO_CANCEL) return 0;
                break;
        }
        throw new IllegalArgumentException(type + " has no " + focused + " button");
    }
}
