package org.karvo3.util.tovrik;

/**
 * The answer of a message box.
 *
 * <p>The library cannot tell a closed window, or a dialog that could not be shown at all, from the
 * answer that its box gives for "no": such a call answers {@link #CANCEL}, or {@link #NO} for a
 * {@link DialogType#YES_NO} box.
 */
public enum Answer {
    /** OK was pressed; an {@link DialogType#OK} box answers it whenever its program reports one. */
    OK,
    /** Yes was pressed. */
    YES,
    /**
     * No was pressed. In a {@link DialogType#YES_NO} box also: the window was closed, or nothing
     * could be shown (no program could reach the user, or the text went out as a desktop
     * notification only).
     */
    NO,
    /**
     * Cancel was pressed, or the window was closed, or nothing could be shown (no program could
     * reach the user, or the text went out as a desktop notification only). The answer of an
     * {@link DialogType#OK} box that was not confirmed.
     */
    CANCEL
}
