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
     * Reads one of the five integer settings.
     *
     * @param name "tovrik_verbose", "tovrik_silent", "tovrik_allowCursesDialogs",
     *     "tovrik_forceConsole" or "tovrik_assumeGraphicDisplay"
     * @return the setting's value, or -1 for any other name
     */
    public static synchronized int getGlobalInt(String name) {
        try (NativeTexts texts = new NativeTexts()) {
            return ntovrik_getGlobalInt(texts.put(name));
        }
    }

    /**
     * Sets one of the five integer settings; nonzero means on.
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
}
