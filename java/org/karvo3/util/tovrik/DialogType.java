package org.karvo3.util.tovrik;

/** The buttons of a message box. */
public enum DialogType {
    /** One OK button. */
    OK("ok"),
    /** OK and Cancel. */
    OK_CANCEL("okcancel"),
    /** Yes and No. */
    YES_NO("yesno"),
    /** Yes, No and Cancel. */
    YES_NO_CANCEL("yesnocancel");

    final String text;

    DialogType(String text) {
        this.text = text;
    }
}
