package org.karvo3.util.tovrik;

import java.nio.file.Path;
import java.util.concurrent.atomic.AtomicInteger;
import javax.swing.SwingUtilities;
import javax.swing.Timer;

/**
 * A dialog shown from the Swing event thread leaves that thread dispatching: a Swing timer keeps
 * ticking while the dialog is up. The held yad stand-in is released by the timer itself after a
 * few ticks, so the call can only return if the ticks happen. Beside it, the raw native call on
 * the same thread, released from elsewhere after a second: not one tick gets through.
 */
public final class EventThreadTest {
    public static void main(String[] args) throws Exception {
        if (args.length == 2 && args[1].equals("swing")) {
            onEventThread(Path.of(args[0]));
            return;
        }
        try (HeldDialog machine = new HeldDialog()) {
            ProcessBuilder child = machine.childJvm(EventThreadTest.class, "swing");
            child.command().add(1, "-Djava.awt.headless=true");
            child.inheritIO();
            Check.equal(0, child.start().waitFor(), "the event thread machine");
        }
        Check.done("EventThreadTest");
    }

    private static void onEventThread(Path dir) throws Exception {
        AtomicInteger ticks = new AtomicInteger();
        int[] during = new int[2];
        int[] answers = new int[2];
        Timer timer =
                new Timer(
                        10,
                        tick -> {
                            if (ticks.incrementAndGet() == 5) {
                                try {
                                    HeldDialog.release(dir);
                                } catch (Exception e) {
                                    throw new IllegalStateException(e);
                                }
                            }
                        });
        // Should the ticks not come, the dialog is released after a while all the same, so that
        // the test fails on the count instead of waiting for ever.
        Thread fallback =
                new Thread(
                        () -> {
                            try {
                                Thread.sleep(20000);
                                if (ticks.get() < 5) HeldDialog.release(dir);
                            } catch (Exception e) {
                                throw new IllegalStateException(e);
                            }
                        });
        fallback.setDaemon(true);
        fallback.start();
        SwingUtilities.invokeAndWait(
                () -> {
                    timer.start();
                    int before = ticks.get();
                    answers[0] = Tovrikon.messageBox("T", "M", "okcancel", "info", 1);
                    during[0] = ticks.get() - before;
                });
        Check.equal(1, answers[0], "the dialog's answer");
        Check.isTrue(during[0] >= 5, "ticks while the library's call was up: " + during[0]);
        Check.equal(1, HeldDialog.started(dir).size(), "one dialog shown");

        // The raw native call blocks the event thread itself.
        timer.stop();
        Thread releaser =
                new Thread(
                        () -> {
                            try {
                                HeldDialog.awaitStarted(dir, 2);
                                Thread.sleep(1000);
                                HeldDialog.release(dir);
                            } catch (Exception e) {
                                throw new IllegalStateException(e);
                            }
                        });
        releaser.start();
        SwingUtilities.invokeAndWait(
                () -> {
                    timer.start();
                    int before = ticks.get();
                    try (NativeTexts texts = new NativeTexts()) {
                        answers[1] =
                                Tovrikon.ntovrik_messageBox(
                                        texts.put("T"), texts.put("M"), texts.put("okcancel"),
                                        texts.put("info"), 1);
                    }
                    during[1] = ticks.get() - before;
                    timer.stop();
                });
        releaser.join();
        Check.equal(1, answers[1], "the raw call's answer");
        Check.equal(0, during[1], "ticks while the raw native call was up");
        Check.done("EventThreadTest swing");
    }
}
