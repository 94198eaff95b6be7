/**
 * Modal dialogs for Java programs on Unix desktops, shown through the desktop's own dialog
 * programs. Start with {@link org.karvo3.util.tovrik.Dialogs} or {@link
 * org.karvo3.util.tovrik.Tovrikon}.
 */
module org.karvo3.util.tovrik {
    // Only where the program has it: a call on the Swing event thread keeps that thread
    // dispatching events while the dialog is up.
    requires static java.desktop;

    // Java 17 to 21 copy texts to native memory through sun.misc.Unsafe.
    requires jdk.unsupported;

    exports org.karvo3.util.tovrik;
}
