package org.karvo3.util.tovrik;

/** The icon of a message box, where the program that shows it has icons. */
public enum IconType {
    /** Information. */
    INFO("info"),
    /** A warning. */
    WARNING("warning"),
    /** An error. */
    ERROR("error"),
    /** A question. */
    QUESTION("question");

    final String text;

    IconType(String text) {
        this.text = text;
    }
}
