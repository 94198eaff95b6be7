package org.karvo3.util.tovrik;

import java.nio.file.Path;
import java.util.List;
import java.util.Optional;
import java.util.concurrent.TimeUnit;

/**
 * Dialogs through the futures, on a machine whose yad stand-in holds every dialog up until it is
 * closed or released: one dialog at a time with later ones queued, and each way of closing one
 * (cancel, close before it was shown, a timeout, closing whatever is up) ends its program and
 * completes the future as cancelled; a later dialog is not touched by an earlier cancel.
 */
public final class AsyncDialogsTest {
    public static void main(String[] args) throws Exception {
        if (args.length == 2 && args[1].equals("async")) {
            onMachine(Path.of(args[0]));
            return;
        }
        try (HeldDialog machine = new HeldDialog()) {
            ProcessBuilder child = machine.childJvm(AsyncDialogsTest.class, "async");
            child.inheritIO();
            Check.equal(0, child.start().waitFor(), "the held dialog machine");
        }
        Check.done("AsyncDialogsTest");
    }

    private static void onMachine(Path dir) throws Exception {
        Check.isTrue(!AsyncDialogs.closeRunningDialog(), "nothing to close before any dialog");

        DialogFuture<Answer> first =
                AsyncDialogs.messageBox("First", "M", DialogType.OK_CANCEL, IconType.INFO, Answer.OK);
        DialogFuture<String> second = AsyncDialogs.inputBox("Second", "M", "D");
        DialogFuture<Answer> never =
                AsyncDialogs.messageBox("Never", "M", DialogType.YES_NO, IconType.INFO, Answer.YES);
        long firstPid = HeldDialog.awaitStarted(dir, 1).get(0);
        Check.isTrue(!second.isDone() && !never.isDone(), "later dialogs wait their turn");

        // Closed while queued: it never shows.
        Check.isTrue(never.close(), "closing a queued dialog completes it");
        Check.equal(Answer.CANCEL, never.getNow(null), "a queued dialog closed");

        Check.isTrue(first.cancel(true), "cancel completes the future");
        Check.equal(Answer.CANCEL, first.join(), "the cancelled message box");
        Check.isTrue(!first.isCancelled(), "it completed with its cancel answer");
        Check.isTrue(HeldDialog.gone(firstPid), "the cancelled dialog's program ended");

        // The next one shows, and a timeout closes it.
        long secondPid = HeldDialog.awaitStarted(dir, 2).get(1);
        Check.equal(null, second.orTimeout(300, TimeUnit.MILLISECONDS).join(), "timed out input");
        Check.isTrue(HeldDialog.gone(secondPid), "the timed-out dialog's program ended");

        // Closing whatever is up, from the program.
        DialogFuture<List<String>> open = AsyncDialogs.openFileDialog("Open", null, null, null, true);
        long openPid = HeldDialog.awaitStarted(dir, 3).get(2);
        Check.isTrue(AsyncDialogs.closeRunningDialog(), "a dialog was up");
        Check.equal(null, open.join(), "the closed open dialog");
        Check.isTrue(HeldDialog.gone(openPid), "the closed dialog's program ended");

        // The typed dialogs, closed each way, complete with their own empty answers.
        DialogFuture<Optional<Path>> save = AsyncDialogs.saveFile("Save", Path.of("a.txt"), null);
        DialogFuture<List<Path>> files = AsyncDialogs.openFiles("Files", null, null, true);
        DialogFuture<Optional<RgbColor>> color = AsyncDialogs.chooseColor("Color", null);
        long savePid = HeldDialog.awaitStarted(dir, 4).get(3);
        Check.isTrue(save.cancel(true), "cancel completes the typed save dialog");
        Check.equal(Optional.empty(), save.join(), "the cancelled typed save dialog");
        Check.isTrue(HeldDialog.gone(savePid), "the typed save dialog's program ended");
        long filesPid = HeldDialog.awaitStarted(dir, 5).get(4);
        Check.isTrue(AsyncDialogs.closeRunningDialog(), "the typed open dialog was up");
        Check.equal(List.of(), files.join(), "the closed typed open dialog");
        Check.isTrue(HeldDialog.gone(filesPid), "the typed open dialog's program ended");
        long colorPid = HeldDialog.awaitStarted(dir, 6).get(5);
        Check.equal(
                Optional.empty(),
                color.orTimeout(300, TimeUnit.MILLISECONDS).join(),
                "the timed-out typed color chooser");
        Check.isTrue(HeldDialog.gone(colorPid), "the typed color chooser's program ended");

        // A timeout that comes after the answer changes nothing; an earlier cancel does not
        // reach a later call.
        DialogFuture<Answer> answered =
                AsyncDialogs.messageBox("Answered", "M", DialogType.OK_CANCEL, null, Answer.OK)
                        .orTimeout(1, TimeUnit.HOURS);
        HeldDialog.awaitStarted(dir, 7);
        HeldDialog.release(dir);
        Check.equal(Answer.OK, answered.join(), "an answered dialog");
        HeldDialog.release(dir);
        Check.equal(1, Tovrikon.messageBox("Blocking", "M", "okcancel", null, 1), "blocking call");
        // Closed from the program, a yes/no box answers as a closed window: No.
        DialogFuture<Answer> yesNo =
                AsyncDialogs.messageBox("Closed", "M", DialogType.YES_NO, null, Answer.YES);
        HeldDialog.awaitStarted(dir, 9);
        Check.isTrue(AsyncDialogs.closeRunningDialog(), "the yes/no box was up");
        Check.equal(Answer.NO, yesNo.join(), "the yes/no box closed from the program");
        Check.equal(9, HeldDialog.started(dir).size(), "dialogs shown (the queued one never)");
        Check.isTrue(!AsyncDialogs.closeRunningDialog(), "nothing to close at the end");
        Check.done("AsyncDialogsTest async");
    }
}
