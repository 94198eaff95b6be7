package org.karvo3.util.tovrik;

import java.util.Objects;
import java.util.concurrent.Callable;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * The answer of a dialog shown by {@link AsyncDialogs}, to come. Closing it closes the dialog: {@link
 * #cancel}, {@link #close}, {@link #orTimeout} and {@link #completeOnTimeout} take the dialog off
 * the screen (or out of the queue, when it has not been shown yet), end its programs, and complete
 * the future with the dialog's cancel answer ({@link Answer#CANCEL} for a message box, {@code null}
 * for the others), or with the value given to {@link #completeOnTimeout}. Such a future completes
 * normally: {@link #isCancelled} stays false and {@link #get} returns the cancel answer.
 *
 * <p>Only this future closes the dialog: a stage made from it ({@code thenApply} and the like) is
 * a plain {@link CompletableFuture} whose {@code cancel} or {@code orTimeout} leaves the dialog
 * up.
 *
 * @param <T> the type of the answer
 */
public final class DialogFuture<T> extends CompletableFuture<T> {
    private static final int QUEUED = 0;
    private static final int RUNNING = 1;
    private static final int ENDED = 2;

    private final Callable<T> work;
    private final T cancelAnswer;
    private final AtomicInteger state = new AtomicInteger(QUEUED);

    DialogFuture(Callable<T> work, T cancelAnswer) {
        this.work = work;
        this.cancelAnswer = cancelAnswer;
    }

    /** Runs the dialog on the library's thread, unless it was closed while it waited. */
    void run() {
        T answer = null;
        Throwable failure = null;
        // The lock of the library's calls, held for the whole dialog: while this future runs, the
        // dialog call that the library runs is this one, and a cancel reaches no other.
        synchronized (Tovrikon.class) {
            if (!state.compareAndSet(QUEUED, RUNNING)) return;
            try {
                answer = work.call();
            } catch (Throwable e) {
                failure = e;
            }
            // Ended before the answer goes out: a stage that runs on completion, here, and
            // closes this future finds nothing left to close.
            state.set(ENDED);
        }
        if (failure != null) {
            completeExceptionally(failure);
        } else {
            complete(answer);
        }
    }

    /**
     * Closes the dialog and completes this future with the cancel answer; see the class comment.
     *
     * @param mayInterruptIfRunning not used: a dialog on the screen is always closed
     * @return true when this call completed the future
     */
    @Override
    public boolean cancel(boolean mayInterruptIfRunning) {
        return close();
    }

    /**
     * Closes the dialog (or takes it out of the queue) and completes this future with the cancel
     * answer. Returns once the dialog's programs have ended.
     *
     * @return true when this call completed the future, false when it was complete already
     */
    public boolean close() {
        return finish(cancelAnswer);
    }

    /**
     * Closes the dialog when it has not been answered within the time, and completes this future
     * with the cancel answer (not with a {@link java.util.concurrent.TimeoutException}).
     *
     * @param timeout how long to wait, in units of {@code unit}
     * @param unit the unit of {@code timeout}
     * @return this future
     */
    @Override
    public DialogFuture<T> orTimeout(long timeout, TimeUnit unit) {
        return completeOnTimeout(cancelAnswer, timeout, unit);
    }

    /**
     * Closes the dialog when it has not been answered within the time, and completes this future
     * with {@code value}.
     *
     * @param value the answer to complete with on timeout
     * @param timeout how long to wait, in units of {@code unit}
     * @param unit the unit of {@code timeout}
     * @return this future
     */
    @Override
    public DialogFuture<T> completeOnTimeout(T value, long timeout, TimeUnit unit) {
        Objects.requireNonNull(unit, "unit");
        if (!isDone()) {
            CompletableFuture.delayedExecutor(timeout, unit).execute(() -> finish(value));
        }
        return this;
    }

    private boolean finish(T value) {
        if (state.compareAndSet(QUEUED, ENDED)) return complete(value);
        // Already answered: the dialog is gone.
        if (!complete(value)) return false;
        // The dialog call may not have reached the library yet: then there is nothing to end
        // for a moment, and it is tried again until the call has ended.
        while (state.get() == RUNNING && Tovrikon.tovrik_cancel() == 0) {
            try {
                Thread.sleep(5);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                break;
            }
        }
        return true;
    }
}
