package org.karvo3.util.tovrik;

import java.util.concurrent.CompletableFuture;

/**
 * What the library knows of the Swing event thread, without needing {@code java.desktop}: the
 * AWT classes are touched only where that module is present and the calling thread is named as
 * AWT's event thread names itself, so a program without a user interface never starts AWT.
 */
final class EventThreads {
    private static final boolean DESKTOP =
            ModuleLayer.boot().findModule("java.desktop").isPresent();

    private EventThreads() {}

    static boolean onSwingEventThread() {
        if (!DESKTOP || !Thread.currentThread().getName().startsWith("AWT-EventQueue")) {
            return false;
        }
        try {
            return SwingLoop.onEventThread();
        } catch (LinkageError absent) {
            return false;
        }
    }

    /** Dispatches events on this (the event) thread until {@code future} is complete. */
    static void loopUntilDone(CompletableFuture<?> future) {
        SwingLoop.loopUntilDone(future);
    }
}
