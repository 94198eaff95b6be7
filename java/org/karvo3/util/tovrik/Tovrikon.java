package org.karvo3.util.tovrik;

import java.lang.reflect.Field;
import java.nio.charset.StandardCharsets;

/**
 * Modal dialogs through the desktop's own dialog programs.
 *
 * <p>The {@code n} methods are the library's native entry points: they take
 * and return raw native addresses of NUL-terminated UTF-8 texts (0 for null).
 * The other methods take and return {@code String}s and handle the native
 * memory themselves; use those.
 *
 * <p>The library is loaded from the file named by the system property
 * {@code tovrikon.library} when it is set, else as {@code karvo3_tovrik} from
 * {@code java.library.path}.  Its state is process-wide and unguarded: call it
 * from one thread at a time (the methods here are synchronized for that).
 */
public final class Tovrikon {
    static {
        String file = System.getProperty("tovrikon.library");
        if (file != null && !file.isEmpty()) {
            System.load(file);
        } else {
            System.loadLibrary("karvo3_tovrik");
        }
    }

    private Tovrikon() {}

    public static native long ntovrik_getGlobalChar(long name);

    public static native int ntovrik_getGlobalInt(long name);

    public static native int ntovrik_setGlobalInt(long name, int value);

    public static native int ntovrik_messageBox(
            long title, long message, long dialogType, long iconType, int defaultButton);

    public static native long ntovrik_inputBox(long title, long message, long defaultInput);

    /** defaultRGB and resultRGB: addresses of three bytes (red, green, blue), or 0. */
    public static native long ntovrik_colorChooser(
            long title, long defaultHexRGB, long defaultRGB, long resultRGB);

    public static native long ntovrik_saveFileDialog(
            long title, long defaultPath, int filterCount, long filterPatterns,
            long filterDescription);

    public static native long ntovrik_openFileDialog(
            long title,
            long defaultPath,
            int filterCount,
            long filterPatterns,
            long filterDescription,
            int multipleSelection);

    public static native long ntovrik_selectFolderDialog(long title, long defaultPath);

    public static native int ntovrik_notifyPopup(long title, long message, long iconType);

    public static native void tovrik_beep();

    /** "tovrik_version", "tovrik_needs" or "tovrik_response"; null for any other name. */
    public static synchronized String getGlobalChar(String name) {
        try (NativeTexts texts = new NativeTexts()) {
            return texts.read(ntovrik_getGlobalChar(texts.put(name)));
        }
    }

    /** One of the five integer settings; -1 for any other name. */
    public static synchronized int getGlobalInt(String name) {
        try (NativeTexts texts = new NativeTexts()) {
            return ntovrik_getGlobalInt(texts.put(name));
        }
    }

    /** Stores and returns the value; -1 (and nothing stored) for an unknown name. */
    public static synchronized int setGlobalInt(String name, int value) {
        try (NativeTexts texts = new NativeTexts()) {
            return ntovrik_setGlobalInt(texts.put(name), value);
        }
    }

    /**
     * Shows a message box and waits for the answer.
     *
     * @param dialogType "ok", "okcancel", "yesno" or "yesnocancel"
     * @param iconType "info", "warning", "error" or "question"
     * @param defaultButton 0 cancel/no, 1 ok/yes, 2 no in "yesnocancel"
     * @return 0 cancel (and no in "yesno"), 1 ok/yes, 2 no in "yesnocancel"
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
     * @param filterPatterns name patterns such as "*.txt", or null for none
     * @param filterDescription one description for all patterns, or null
     * @return the chosen path, or null when cancelled. In query mode the name of the program
     *     that would be used, or null for the curses dialog.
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
            return texts.read(answer);
        }
    }

    /**
     * Asks for one existing file, or several when {@code multipleSelection} is set.
     *
     * @return the chosen readable files, or null when cancelled or none is left. In query mode
     *     a one-element array with the name of the program that would be used, or null for the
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
            String paths = texts.read(answer);
            return paths == null ? null : paths.split("\\|");
        }
    }

    /**
     * Asks for an existing folder.
     *
     * @return the chosen folder, or null when cancelled. In query mode the name of the program
     *     that would be used, or null for the curses dialog.
     */
    public static synchronized String selectFolderDialog(String title, String defaultPath) {
        try (NativeTexts texts = new NativeTexts()) {
            long answer = ntovrik_selectFolderDialog(texts.put(title), texts.put(defaultPath));
            if (answer == 1) return getGlobalChar("tovrik_response");
            return texts.read(answer);
        }
    }

    /**
     * Shows a passive desktop notification and returns without waiting for anyone.
     *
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

    /** Native copies of Java texts, freed together when the call is over. */
    static final class NativeTexts implements AutoCloseable {
        private static final sun.misc.Unsafe UNSAFE = unsafe();
        private final java.util.ArrayList<Long> blocks = new java.util.ArrayList<>();

        long put(String text) {
            if (text == null) return 0;
            byte[] bytes = text.getBytes(StandardCharsets.UTF_8);
            long block = UNSAFE.allocateMemory(bytes.length + 1L);
            blocks.add(block);
            for (int i = 0; i < bytes.length; i++) UNSAFE.putByte(block + i, bytes[i]);
            UNSAFE.putByte(block + bytes.length, (byte) 0);
            return block;
        }

        /** A native array of the texts' addresses (0 for a null array), freed with them. */
        long put(String[] texts) {
            if (texts == null) return 0;
            long size = UNSAFE.addressSize();
            long array = UNSAFE.allocateMemory(Math.max(1, texts.length) * size);
            blocks.add(array);
            for (int i = 0; i < texts.length; i++) UNSAFE.putAddress(array + i * size, put(texts[i]));
            return array;
        }

        String read(long address) {
            if (address == 0) return null;
            int length = 0;
            while (UNSAFE.getByte(address + length) != 0) length++;
            byte[] bytes = new byte[length];
            for (int i = 0; i < length; i++) bytes[i] = UNSAFE.getByte(address + i);
            return new String(bytes, StandardCharsets.UTF_8);
        }

        /** Three bytes from the first three values (each taken modulo 256); 0 for null. */
        long putBytes(int[] values) {
            if (values == null) return 0;
            long block = UNSAFE.allocateMemory(3);
            blocks.add(block);
            for (int i = 0; i < 3; i++) UNSAFE.putByte(block + i, (byte) values[i]);
            return block;
        }

        /** The three bytes at the address into the first three values, each 0 to 255. */
        void readBytes(long address, int[] values) {
            for (int i = 0; i < 3; i++) values[i] = UNSAFE.getByte(address + i) & 0xff;
        }

        @Override
        public void close() {
            for (long block : blocks) UNSAFE.freeMemory(block);
            blocks.clear();
        }

        private static sun.misc.Unsafe unsafe() {
            try {
                Field field = sun.misc.Unsafe.class.getDeclaredField("theUnsafe");
                field.setAccessible(true);
                return (sun.misc.Unsafe) field.get(null);
            } catch (ReflectiveOperationException e) {
                throw new ExceptionInInitializerError(e);
            }
        }
    }
}
