package org.karvo3.util.tovrik;

import java.awt.EventQueue;
import java.awt.SecondaryLoop;
import java.awt.Toolkit;
import java.util.concurrent.CompletableFuture;

/** The one class that uses AWT; loaded only through {@link EventThreads}. */
final class SwingLoop {
    private SwingLoop() {}

    static boolean onEventThread() {
        return EventQueue.isDispatchThread();
    }

    static void loopUntilDone(CompletableFuture<?> future) {
        SecondaryLoop loop = Toolkit.getDefaultToolkit().getSystemEventQueue().createSecondaryLoop();
        // The exit is an event of its own: it can only run inside the loop, never before it has
        // been entered.
        future.whenComplete((answer, failure) -> EventQueue.invokeLater(loop::exit));
        loop.enter();
    }
}
