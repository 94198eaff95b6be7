package org.karvo3.util.tovrik;

import java.util.concurrent.Callable;
import java.util.concurrent.CompletionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The library's own thread, on which the dialogs of {@link AsyncDialogs} run one after the other,
 * and on which a blocking call made on an event thread runs while that thread goes on handling
 * its events.
 */
final class DialogThread {
    private static final ExecutorService THREAD =
            Executors.newSingleThreadExecutor(
                    work -> {
                        Thread thread = new Thread(work, "tovrikon-dialogs");
                        thread.setDaemon(true);
                        return thread;
                    });

    private DialogThread() {}

    /** Queues {@code work} for the library's thread. */
    static <T> DialogFuture<T> submit(Callable<T> work, T cancelAnswer) {
        DialogFuture<T> future = new DialogFuture<>(work, cancelAnswer);
        THREAD.execute(future::run);
        return future;
    }

    /**
     * Runs {@code work} here, or, on the Swing event thread, on the library's thread while a
     * secondary loop goes on dispatching the application's events.
     */
    static <T> T call(Callable<T> work) {
        // A caller that holds the library's lock (a query inside Dialogs) must not wait for the
        // library's thread, which needs that lock.
        if (Thread.holdsLock(Tovrikon.class) || !EventThreads.onSwingEventThread()) {
            try {
                return work.call();
            } catch (RuntimeException | Error e) {
                throw e;
            } catch (Exception e) {
                throw new IllegalStateException(e);
            }
        }
        DialogFuture<T> future = submit(work, null);
        EventThreads.loopUntilDone(future);
        try {
            return future.join();
        } catch (CompletionException e) {
            Throwable cause = e.getCause();
            if (cause instanceof RuntimeException) throw (RuntimeException) cause;
            if (cause instanceof Error) throw (Error) cause;
            throw e;
        }
    }
}
