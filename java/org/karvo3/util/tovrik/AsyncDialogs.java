package org.karvo3.util.tovrik;

import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import java.util.Objects;
import java.util.Optional;

/**
 * The dialogs without waiting: each method queues its dialog for the library's own thread (a
 * daemon thread; the library shows one dialog at a time, so later dialogs wait for earlier ones)
 * and returns at once a {@link DialogFuture} of the answer. Closing the future closes the dialog
 * on the screen: {@code future.cancel(true)}, {@code future.close()}, {@code
 * future.orTimeout(30, TimeUnit.SECONDS)}; the future then completes with the dialog's cancel
 * answer, {@link Answer#CANCEL} or {@code null}. {@link #closeRunningDialog} closes whichever
 * dialog is up.
 *
 * <p>The answers arrive on the library's thread. A Swing program hands them to its event thread
 * with {@code future.thenAcceptAsync(action, SwingUtilities::invokeLater)}, a JavaFX program with
 * {@code future.thenAcceptAsync(action, Platform::runLater)}.
 *
 * <p>The blocking methods of {@link Dialogs} and {@link Tovrikon} need none of this on the Swing
 * event thread: called there, they run the dialog on the library's thread and keep dispatching
 * the application's events meanwhile (a {@link java.awt.SecondaryLoop}), so its windows go on
 * painting. The JavaFX application thread gets no such loop from the library: use these methods
 * with {@code Platform::runLater} as above, or wait for the future inside {@code
 * Platform.enterNestedEventLoop}, leaving it with {@code Platform.exitNestedEventLoop} from the
 * future's completion (posted with {@code Platform.runLater}).
 *
 * <p>A dialog that is still up when the program ends (System.exit, the end of main, SIGTERM or
 * SIGINT) is closed by the library's shutdown hook; one whose JVM is killed goes with it.
 */
public final class AsyncDialogs {
    private static final String QUERY = "tovrik_query";

    private AsyncDialogs() {}

    /**
     * A message box, as {@link Dialogs#messageBox}.
     *
     * @param title the window title, or null
     * @param message the message, or null
     * @param type the buttons
     * @param icon the icon, or null
     * @param focused the button that has the focus; one of {@code type}'s buttons
     * @return the button pressed, to come; {@link Answer#CANCEL} when the future is closed. A
     *     {@code focused} that is not one of {@code type}'s buttons completes it exceptionally
     *     with an {@link IllegalArgumentException}, as {@link Dialogs#messageBox} throws one.
     * @throws NullPointerException when {@code type} or {@code focused} is null
     */
    public static DialogFuture<Answer> messageBox(
            String title, String message, DialogType type, IconType icon, Answer focused) {
        Objects.requireNonNull(type, "type");
        Objects.requireNonNull(focused, "focused");
        notQuery(title);
        return DialogThread.submit(
                () -> Dialogs.messageBox(title, message, type, icon, focused), Answer.CANCEL);
    }

    /**
     * An input box, as {@link Tovrikon#inputBox}.
     *
     * @param title the window title, or null
     * @param message the message, or null
     * @param defaultInput the text the field starts with, or null for a password box
     * @return the typed text, to come; null when cancelled
     */
    public static DialogFuture<String> inputBox(String title, String message, String defaultInput) {
        notQuery(title);
        return DialogThread.submit(() -> Tovrikon.inputBox(title, message, defaultInput), null);
    }

    /**
     * A save file dialog, as {@link Tovrikon#saveFileDialog}.
     *
     * @param title the window title, or null
     * @param defaultPath the file or folder the dialog starts with, or null
     * @param filterPatterns name patterns such as "*.txt", or null for none
     * @param filterDescription one description for all patterns, or null
     * @return the chosen path, to come; null when cancelled
     */
    public static DialogFuture<String> saveFileDialog(
            String title, String defaultPath, String[] filterPatterns, String filterDescription) {
        notQuery(title);
        String[] patterns = filterPatterns == null ? null : filterPatterns.clone();
        return DialogThread.submit(
                () -> Tovrikon.saveFileDialog(title, defaultPath, patterns, filterDescription),
                null);
    }

    /**
     * An open file dialog, as {@link Tovrikon#openFileDialog}.
     *
     * @param title the window title, or null
     * @param defaultPath the file or folder the dialog starts with, or null
     * @param filterPatterns name patterns such as "*.txt", or null for none
     * @param filterDescription one description for all patterns, or null
     * @param multipleSelection true to let the user choose several files
     * @return the chosen files, to come; null when cancelled or none is left
     */
    public static DialogFuture<List<String>> openFileDialog(
            String title,
            String defaultPath,
            String[] filterPatterns,
            String filterDescription,
            boolean multipleSelection) {
        notQuery(title);
        String[] patterns = filterPatterns == null ? null : filterPatterns.clone();
        return DialogThread.submit(
                () -> {
                    String[] paths =
                            Tovrikon.openFileDialog(
                                    title, defaultPath, patterns, filterDescription,
                                    multipleSelection);
                    return paths == null ? null : List.copyOf(Arrays.asList(paths));
                },
                null);
    }

    /**
     * A select folder dialog, as {@link Tovrikon#selectFolderDialog}.
     *
     * @param title the window title, or null
     * @param defaultPath the folder the dialog starts with, or null
     * @return the chosen folder, to come; null when cancelled
     */
    public static DialogFuture<String> selectFolderDialog(String title, String defaultPath) {
        notQuery(title);
        return DialogThread.submit(() -> Tovrikon.selectFolderDialog(title, defaultPath), null);
    }

    /**
     * A color chooser, as {@link Tovrikon#colorChooser}.
     *
     * @param title the window title, or null
     * @param defaultHexRGB the default as "#rrggbb", or null for black
     * @return the chosen color as "#rrggbb", to come; null when cancelled
     */
    public static DialogFuture<String> colorChooser(String title, String defaultHexRGB) {
        notQuery(title);
        return DialogThread.submit(
                () -> Tovrikon.colorChooser(title, defaultHexRGB, new int[3], null), null);
    }

    /**
     * A save dialog for a typed path, as {@link Dialogs#saveFile}.
     *
     * @param title the window title, or null
     * @param defaultPath the file or folder the dialog starts with, or null
     * @param filter the files listed, or null for all
     * @return the chosen path, to come; empty when cancelled or closed from the program
     */
    public static DialogFuture<Optional<Path>> saveFile(
            String title, Path defaultPath, FileFilter filter) {
        notQuery(title);
        return DialogThread.submit(
                () -> Dialogs.saveFile(title, defaultPath, filter), Optional.empty());
    }

    /**
     * An open dialog for typed paths, as {@link Dialogs#openFiles}.
     *
     * @param title the window title, or null
     * @param defaultPath the file or folder the dialog starts with, or null
     * @param filter the files listed, or null for all
     * @param multipleSelection true to let the user choose several files
     * @return the chosen files, to come; empty when cancelled or closed from the program
     */
    public static DialogFuture<List<Path>> openFiles(
            String title, Path defaultPath, FileFilter filter, boolean multipleSelection) {
        notQuery(title);
        return DialogThread.submit(
                () -> Dialogs.openFiles(title, defaultPath, filter, multipleSelection), List.of());
    }

    /**
     * A folder dialog for a typed path, as {@link Dialogs#selectFolder}.
     *
     * @param title the window title, or null
     * @param defaultPath the folder the dialog starts with, or null
     * @return the chosen folder, to come; empty when cancelled or closed from the program
     */
    public static DialogFuture<Optional<Path>> selectFolder(String title, Path defaultPath) {
        notQuery(title);
        return DialogThread.submit(() -> Dialogs.selectFolder(title, defaultPath), Optional.empty());
    }

    /**
     * A color chooser for a typed color, as {@link Dialogs#chooseColor}.
     *
     * @param title the window title, or null
     * @param initial the color the chooser starts with, or null for black
     * @return the chosen color, to come; empty when cancelled or closed from the program
     */
    public static DialogFuture<Optional<RgbColor>> chooseColor(String title, RgbColor initial) {
        notQuery(title);
        return DialogThread.submit(() -> Dialogs.chooseColor(title, initial), Optional.empty());
    }

    /**
     * Closes the dialog that is up now, whichever thread shows it (one of these futures, or a
     * blocking call on another thread), which then answers as a closed window does: {@link
     * Answer#CANCEL}, {@link Answer#NO} for a {@link DialogType#YES_NO} box, or {@code null}
     * (closing its future gives {@link Answer#CANCEL} in every box). Dialogs still queued
     * are left queued. Returns once its programs have ended.
     *
     * @return true when a dialog was up
     */
    public static boolean closeRunningDialog() {
        return Tovrikon.cancel();
    }

    /** The query title belongs to the {@code Dialogs.*Program} methods. */
    private static void notQuery(String title) {
        if (QUERY.equals(title)) {
            throw new IllegalArgumentException(QUERY + " is no title: use the Dialogs.*Program methods");
        }
    }
}
