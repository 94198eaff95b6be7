/**
 * Modal dialogs for Java programs on Unix desktops, shown through the desktop's own dialog
 * programs. Start with {@link org.karvo3.util.tovrik.Dialogs} or {@link
 * org.karvo3.util.tovrik.Tovrikon}.
 */
module org.karvo3.util.tovrik {
    // Java 17 to 21 copy texts to native memory through sun.misc.Unsafe.
    requires jdk.unsupported;

    exports org.karvo3.util.tovrik;
}
