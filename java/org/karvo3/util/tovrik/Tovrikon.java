package org.karvo3.util.tovrik;

/**
 * Modal dialogs through the desktop's own dialog programs.
 *
 * <p>The {@code n} methods are the library's native entry points: they take
 * and return raw native addresses of NUL-terminated UTF-8 texts (0 for null).
 * The other methods take and return {@code String}s and handle the native
 * memory themselves; use those.
 *
 * <p>The native library is loaded when this class is first used: from the file named by the
 * system property {@code tovrikon.library} when it is set, else as {@code karvo3_tovrik} from
 * {@code java.library.path} when it is there, else the copy that the jar carries for this
 * platform. Its state is process-wide and unguarded: call it from one thread at a time (the
 * methods here are synchronized for that).
 *
 * <p>{@link Dialogs} offers the message box with typed arguments and answers.
 */
public final class Tovrikon {
    static {
        NativeLibrary.load();
    }

    private Tovrikon() {}

    /**
     * The raw entry point of {@link #getGlobalChar}.
     *
     * @param name address of the NUL-terminated name, or 0
     * @return address of the library's own text, valid for the life of the library, or 0
     */
    public static native long ntovrik_getGlobalChar(long name);

    /**
     * The raw entry point of {@link #getGlobalInt}.
     *
     * @param name address of the NUL-terminated name, or 0
     * @return the setting's value, or -1 for an unknown name
     */
    public static native int ntovrik_getGlobalInt(long name);

    /**
     * The raw entry point of {@link #setGlobalInt}.
     *
     * @param name address of the NUL-terminated name, or 0
     * @param value the value to store
     * @return {@code value}, or -1 (and nothing stored) for an unknown name
     */
    public static native int ntovrik_setGlobalInt(long name, int value);

    /**
     * The raw entry point of {@link #messageBox}.
     *
     * @param title address of the NUL-terminated title, or 0
     * @param message address of the NUL-terminated message, or 0
     * @param dialogType address of the NUL-terminated dialog type, or 0
     * @param iconType address of the NUL-terminated icon type, or 0
     * @param defaultButton as for {@link #messageBox}
     * @return as for {@link #messageBox}
     */
    public static native int ntovrik_messageBox(
            long title, long message, long dialogType, long iconType, int defaultButton);

    /**
     * The raw entry point of {@link #inputBox}.
     *
     * @param title address of the NUL-terminated title, or 0
     * @param message address of the NUL-terminated message, or 0
     * @param defaultInput address of the NUL-terminated default text, or 0 for a password box
     * @return address of the library's answer buffer, valid until the next input box, or 0 when
     *     cancelled; in query mode 1 (not a text) for a desktop program, 0 otherwise
     */
    public static native long ntovrik_inputBox(long title, long message, long defaultInput);

    /**
     * The raw entry point of {@link #colorChooser}.
     *
     * @param title address of the NUL-terminated title, or 0
     * @param defaultHexRGB address of the NUL-terminated default "#rrggbb", or 0
     * @param defaultRGB address of three bytes (red, green, blue), or 0
     * @param resultRGB address of three bytes that receive the chosen color, or 0
     * @return address of the library's "#rrggbb" answer, valid until the next color chooser, or
     *     0 when cancelled; in query mode 1 (not a text) for a desktop program, 0 otherwise
     */
    public static native long ntovrik_colorChooser(
            long title, long defaultHexRGB, long defaultRGB, long resultRGB);

    /**
     * The raw entry point of {@link #saveFileDialog}.
     *
     * @param title address of the NUL-terminated title, or 0
     * @param defaultPath address of the NUL-terminated default path, or 0
     * @param filterCount the number of addresses at {@code filterPatterns}
     * @param filterPatterns address of an array of pattern text addresses, or 0
     * @param filterDescription address of the NUL-terminated description, or 0
     * @return address of the library's path, valid until the next save dialog, or 0 when
     *     cancelled; in query mode 1 (not a text) for a desktop program, 0 otherwise
     */
    public static native long ntovrik_saveFileDialog(
            long title, long defaultPath, int filterCount, long filterPatterns,
            long filterDescription);

    /**
     * The raw entry point of {@link #openFileDialog}.
     *
     * @param title address of the NUL-terminated title, or 0
     * @param defaultPath address of the NUL-terminated default path, or 0
     * @param filterCount the number of addresses at {@code filterPatterns}
     * @param filterPatterns address of an array of pattern text addresses, or 0
     * @param filterDescription address of the NUL-terminated description, or 0
     * @param multipleSelection nonzero to allow several files
     * @return address of the library's paths joined by "|", valid until the next open dialog,
     *     or 0 when cancelled; in query mode 1 (not a text) for a desktop program, 0 otherwise
     */
    public static native long ntovrik_openFileDialog(
            long title,
            long defaultPath,
            int filterCount,
            long filterPatterns,
            long filterDescription,
            int multipleSelection);

    /**
     * The raw entry point of {@link #selectFolderDialog}.
     *
     * @param title address of the NUL-terminated title, or 0
     * @param defaultPath address of the NUL-terminated default path, or 0
     * @return address of the library's folder path, valid until the next folder dialog, or 0
     *     when cancelled; in query mode 1 (not a text) for a desktop program, 0 otherwise
     */
    public static native long ntovrik_selectFolderDialog(long title, long defaultPath);

    /**
     * The raw entry point of {@link #notifyPopup}.
     *
     * @param title address of the NUL-terminated title, or 0
     * @param message address of the NUL-terminated message, or 0
     * @param iconType address of the NUL-terminated icon type, or 0
     * @return as for {@link #notifyPopup}
     */
    public static native int ntovrik_notifyPopup(long title, long message, long iconType);

    /** The entry point of {@link #beep}, which takes nothing and so has no raw form. */
    public static native void tovrik_beep();

    /**
     * Reads one of the library's texts.
     *
     * @param name "tovrik_version", "tovrik_needs" (which programs the library can use) or
     *     "tovrik_response" (the program named by the last query)
     * @return the text, or null for any other name
     */
    public static synchronized String getGlobalChar(String name) {
        try (NativeTexts texts = new NativeTexts()) {
            return texts.read(ntovrik_getGlobalChar(texts.put(name)));
        }
    }

    /**
     * Reads one of the integer settings.
     *
     * @param name "tovrik_verbose", "tovrik_silent", "tovrik_allowCursesDialogs",
     *     "tovrik_forceConsole", "tovrik_assumeGraphicDisplay" or "tovrik_probeCache"
     * @return the setting's value, or -1 for any other name
     */
    public static synchronized int getGlobalInt(String name) {
        try (NativeTexts texts = new NativeTexts()) {
            return ntovrik_getGlobalInt(texts.put(name));
        }
    }

    /**
     * Sets one of the integer settings; nonzero means on.
     *
     * @param name a name as for {@link #getGlobalInt}
     * @param value the value to store
     * @return {@code value}, or -1 (and nothing stored) for an unknown name
     */
    public static synchronized int setGlobalInt(String name, int value) {
        try (NativeTexts texts = new NativeTexts()) {
            return ntovrik_setGlobalInt(texts.put(name), value);
        }
    }

    /**
     * Shows a message box and waits for the answer.
     *
     * @param title the window title; "tovrik_query" shows nothing and names the program that
     *     would be used in {@code getGlobalChar("tovrik_response")}
     * @param message the message, or null
     * @param dialogType "ok", "okcancel", "yesno" or "yesnocancel"
     * @param iconType "info", "warning", "error" or "question"
     * @param defaultButton 0 cancel/no, 1 ok/yes, 2 no in "yesnocancel"
     * @return 0 cancel (and no in "yesno"), 1 ok/yes, 2 no in "yesnocancel"; 0 also when the
     *     window was closed or nothing could be shown. In query mode 1 for a desktop program, 0
     *     for a terminal or console one.
     */
    public static synchronized int messageBox(
            String title, String message, String dialogType, String iconType, int defaultButton) {
        try (NativeTexts texts = new NativeTexts()) {
            return ntovrik_messageBox(
                    texts.put(title),
                    texts.put(message),
                    texts.put(dialogType),
                    texts.put(iconType),
                    defaultButton);
        }
    }

    /**
     * Asks for one line of text; a null {@code defaultInput} asks for a password.
     *
     * @param title the window title, or "tovrik_query" (see below)
     * @param message the message, or null
     * @param defaultInput the text the field starts with, or null for a password box
     * @return the typed text ("" for an accepted empty entry), or null when cancelled. In
     *     query mode (title "tovrik_query") the name of the program that would be used, or null
     *     for a terminal or console one; see {@code getGlobalChar("tovrik_response")}.
     */
    public static synchronized String inputBox(String title, String message, String defaultInput) {
        try (NativeTexts texts = new NativeTexts()) {
            long answer =
                    ntovrik_inputBox(texts.put(title), texts.put(message), texts.put(defaultInput));
            // The query marker 1 is no text address.
            if (answer == 1) return getGlobalChar("tovrik_response");
            return texts.read(answer);
        }
    }

    /**
     * Lets the user choose a color.
     *
     * @param title the window title, or "tovrik_query" (see below)
     * @param defaultHexRGB the default as "#rrggbb" (its first character is not looked at); when
     *     it is not 7 characters whose last six are hexadecimal digits, {@code defaultRGB} gives
     *     the default instead
     * @param defaultRGB red, green and blue, 0 to 255 (null: black)
     * @param resultRGB receives the chosen red, green and blue, 0 to 255 (may be null); left as it
     *     was when nothing is chosen
     * @return the chosen color as "#rrggbb" text, or null when cancelled. In query mode (title
     *     "tovrik_query") the name of the program that would be used, or null for a terminal or
     *     console one.
     */
    public static synchronized String colorChooser(
            String title, String defaultHexRGB, int[] defaultRGB, int[] resultRGB) {
        if (defaultRGB != null && defaultRGB.length < 3
                || resultRGB != null && resultRGB.length < 3) {
            throw new IllegalArgumentException("a color needs three components");
        }
        try (NativeTexts texts = new NativeTexts()) {
            long result = texts.putBytes(resultRGB);
            long answer =
                    ntovrik_colorChooser(
                            texts.put(title),
                            texts.put(defaultHexRGB),
                            texts.putBytes(defaultRGB),
                            result);
            if (answer == 1) return getGlobalChar("tovrik_response");
            if (answer != 0 && resultRGB != null) texts.readBytes(result, resultRGB);
            return texts.read(answer);
        }
    }

    /**
     * Asks for the path of a file to write; its folder exists, the file need not.
     *
     * @param title the window title, or "tovrik_query" (see below)
     * @param defaultPath the file or folder the dialog starts with, or null
     * @param filterPatterns name patterns such as "*.txt", or null for none
     * @param filterDescription one description for all patterns, or null
     * @return the chosen path, or null when cancelled or when the name is not UTF-8 (no Java
     *     text names that file). In query mode the name of the program that would be used, or
     *     null for the curses dialog.
     */
    public static synchronized String saveFileDialog(
            String title, String defaultPath, String[] filterPatterns, String filterDescription) {
        try (NativeTexts texts = new NativeTexts()) {
            long answer =
                    ntovrik_saveFileDialog(
                            texts.put(title),
                            texts.put(defaultPath),
                            filterPatterns == null ? 0 : filterPatterns.length,
                            texts.put(filterPatterns),
                            texts.put(filterDescription));
            if (answer == 1) return getGlobalChar("tovrik_response");
            return ChosenPaths.exact(texts.bytesAt(answer));
        }
    }

    /**
     * Asks for one existing file, or several when {@code multipleSelection} is set.
     *
     * @param title the window title, or "tovrik_query" (see below)
     * @param defaultPath the file or folder the dialog starts with, or null
     * @param filterPatterns name patterns such as "*.txt", or null for none
     * @param filterDescription one description for all patterns, or null
     * @param multipleSelection true to let the user choose several files
     * @return the chosen readable files, or null when cancelled or none is left: one file, even
     *     when its name holds a "|", unless several may be chosen; then the files whose names
     *     hold no "|" (see the README). A name that is not UTF-8 is left out. In query mode a
     *     one-element array with the name of the program that would be used, or null for the
     *     curses dialog.
     */
    public static synchronized String[] openFileDialog(
            String title,
            String defaultPath,
            String[] filterPatterns,
            String filterDescription,
            boolean multipleSelection) {
        try (NativeTexts texts = new NativeTexts()) {
            long answer =
                    ntovrik_openFileDialog(
                            texts.put(title),
                            texts.put(defaultPath),
                            filterPatterns == null ? 0 : filterPatterns.length,
                            texts.put(filterPatterns),
                            texts.put(filterDescription),
                            multipleSelection ? 1 : 0);
            if (answer == 1) return new String[] {getGlobalChar("tovrik_response")};
            return ChosenPaths.split(texts.bytesAt(answer), multipleSelection);
        }
    }

    /**
     * Asks for an existing folder.
     *
     * @param title the window title, or "tovrik_query" (see below)
     * @param defaultPath the folder the dialog starts with, or null
     * @return the chosen folder, or null when cancelled or when its name is not UTF-8. In query
     *     mode the name of the program that would be used, or null for the curses dialog.
     */
    public static synchronized String selectFolderDialog(String title, String defaultPath) {
        try (NativeTexts texts = new NativeTexts()) {
            long answer = ntovrik_selectFolderDialog(texts.put(title), texts.put(defaultPath));
            if (answer == 1) return getGlobalChar("tovrik_response");
            return ChosenPaths.exact(texts.bytesAt(answer));
        }
    }

    /**
     * Shows a passive desktop notification and returns without waiting for anyone.
     *
     * @param title the notification's title, or null
     * @param message the notification's text, or null
     * @param iconType "info", "warning", "error" or "question" (or null for none)
     * @return 1 when the notifier ran, 0 when it could not; where no notifier exists the texts
     *     are shown in an "ok" message box and its answer is returned
     */
    public static synchronized int notifyPopup(String title, String message, String iconType) {
        try (NativeTexts texts = new NativeTexts()) {
            return ntovrik_notifyPopup(texts.put(title), texts.put(message), texts.put(iconType));
        }
    }

    /**
     * Plays a short tone (or rings the terminal bell). A SIGINT during the tone ends the tone,
     * not the program; afterwards the JVM handles SIGINT as before.
     */
    public static synchronized void beep() {
        tovrik_beep();
    }
}
