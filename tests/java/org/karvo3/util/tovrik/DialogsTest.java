package org.karvo3.util.tovrik;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * The typed message box. A fake program records its arguments and presses the button that the
 * title names ("press 101"), so each case shows both what the library asked for and what it made
 * of the answer. gxmessage shows the buttons and the focused one; yad shows the icon.
 */
public final class DialogsTest {
    private static final String FAKE =
            "#!/bin/sh\n"
                    + "printf '%s\\n' \"$@\" >\"${0%/*}/../args\"\n"
                    + "for a; do case \"$a\" in *press\\ *) exit \"${a##*press }\";; esac; done\n"
                    + "exit 1\n";

    private static final String OK_CANCEL = "Ok:101,Cancel:100";
    private static final String YES_NO = "Yes:101,No:100";
    private static final String THREE = "Yes:101,No:102,Cancel:100";

    private static Path args;

    public static void main(String[] args) throws Exception {
        if (args.length == 2) {
            DialogsTest.args = Path.of(args[1]);
            if (args[0].equals("gxmessage")) onGxmessageMachine();
            else onYadMachine();
            return;
        }
        Path dir = Files.createTempDirectory("tovrik-typed");
        try {
            for (String program : new String[] {"gxmessage", "yad"}) {
                Path bin = Files.createDirectories(dir.resolve(program).resolve("bin"));
                Path fake = bin.resolve(program);
                Files.writeString(fake, FAKE, StandardCharsets.UTF_8);
                fake.toFile().setExecutable(true);
                Check.equal(0, child(program, bin), program + " machine");
            }
        } finally {
            try (Stream<Path> files = Files.walk(dir)) {
                files.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
            }
        }
        Check.done("DialogsTest");
    }

    private static void onGxmessageMachine() throws Exception {
        Check.equal("gxmessage", Dialogs.messageBoxProgram(DialogType.YES_NO), "program");
        Check.equal("gxmessage", Dialogs.inputBoxProgram(false), "input box program");
        Object[][] cases = {
            // type, focused, button pressed (exit status), answer, buttons, focus option
            {DialogType.OK, Answer.OK, "101", Answer.OK, "Ok:101", "Ok"},
            {DialogType.OK, Answer.OK, "1", Answer.CANCEL, "Ok:101", "Ok"},
            {DialogType.OK_CANCEL, Answer.CANCEL, "100", Answer.CANCEL, OK_CANCEL, "Cancel"},
            {DialogType.OK_CANCEL, Answer.OK, "101", Answer.OK, OK_CANCEL, "Ok"},
            {DialogType.YES_NO, Answer.NO, "100", Answer.NO, YES_NO, "No"},
            {DialogType.YES_NO, Answer.YES, "101", Answer.YES, YES_NO, "Yes"},
            {DialogType.YES_NO, Answer.YES, "1", Answer.NO, YES_NO, "Yes"},
            {DialogType.YES_NO_CANCEL, Answer.NO, "102", Answer.NO, THREE, "No"},
            {DialogType.YES_NO_CANCEL, Answer.YES, "101", Answer.YES, THREE, "Yes"},
            {DialogType.YES_NO_CANCEL, Answer.CANCEL, "1", Answer.CANCEL, THREE, "Cancel"},
        };
        for (Object[] c : cases) {
            String what = c[0] + " focused " + c[1] + " pressed " + c[2];
            DialogType type = (DialogType) c[0];
            Answer answer = Dialogs.messageBox("press " + c[2], "M", type, IconType.INFO, (Answer) c[1]);
            Check.equal(c[3], answer, what);
            List<String> seen = Files.readAllLines(args);
            Check.equal(c[4], after(seen, "-buttons"), what + ": buttons");
            Check.equal(c[5], after(seen, "-default"), what + ": focus");
        }
        // The String form takes a misspelt type as a one-button box.
        Check.equal(1, Tovrikon.messageBox("press 101", "M", "YesNo", "info", 1), "misspelt type");
        Check.equal("Ok:101", after(Files.readAllLines(args), "-buttons"), "misspelt type's box");

        Files.delete(args);
        Object[][] refused = {
            {DialogType.OK, Answer.YES},
            {DialogType.OK, Answer.CANCEL},
            {DialogType.OK_CANCEL, Answer.NO},
            {DialogType.YES_NO, Answer.OK},
            {DialogType.YES_NO, Answer.CANCEL},
            {DialogType.YES_NO_CANCEL, Answer.OK},
        };
        for (Object[] c : refused) {
            String what = c[0] + " focused " + c[1];
            DialogType type = (DialogType) c[0];
            Answer focused = (Answer) c[1];
            Check.isTrue(
                    throwsIllegalArgument(
                            () -> Dialogs.messageBox("press 101", "M", type, null, focused)),
                    what + " refused");
        }
        Check.isTrue(
                throwsIllegalArgument(
                        () -> Dialogs.messageBox("tovrik_query", "M", DialogType.OK, null, Answer.OK)),
                "query title refused");
        Check.isTrue(!Files.exists(args), "nothing shown for a refused call");
        Check.done("DialogsTest gxmessage");
    }

    private static void onYadMachine() throws Exception {
        Check.equal("yad", Dialogs.messageBoxProgram(DialogType.OK), "program");
        // The other dialogs' queries, through the same helper.
        Check.equal("yad", Dialogs.colorChooserProgram(), "color chooser program");
        Check.equal("yad", Dialogs.saveFileDialogProgram(), "save program");
        Check.equal("yad", Dialogs.openFileDialogProgram(true), "open program");
        Check.equal("yad", Dialogs.selectFolderDialogProgram(), "folder program");
        Check.equal("yad", Dialogs.notifyPopupProgram(), "notification program");
        Check.isTrue(!Files.exists(args), "the queries ran no dialog");
        String[] icons = {"information", "warning", "error", "question"};
        for (IconType icon : IconType.values()) {
            Answer answer = Dialogs.messageBox("press 101", "M", DialogType.YES_NO, icon, Answer.YES);
            Check.equal(Answer.YES, answer, "" + icon);
            Check.isTrue(
                    Files.readAllLines(args).contains("--image=dialog-" + icons[icon.ordinal()]),
                    icon + " reaches yad: " + Files.readAllLines(args));
        }
        // yad focuses its first button: the focused one comes first.
        Object[][] first = {
            {DialogType.YES_NO, Answer.NO, "--button=No:100"},
            {DialogType.YES_NO, Answer.YES, "--button=Yes:101"},
            {DialogType.OK_CANCEL, Answer.CANCEL, "--button=Cancel:100"},
            {DialogType.YES_NO_CANCEL, Answer.NO, "--button=No:102"},
            {DialogType.YES_NO_CANCEL, Answer.CANCEL, "--button=Cancel:100"},
            {DialogType.YES_NO_CANCEL, Answer.YES, "--button=Yes:101"},
        };
        for (Object[] c : first) {
            Dialogs.messageBox("press 101", "M", (DialogType) c[0], null, (Answer) c[1]);
            String firstButton =
                    Files.readAllLines(args).stream()
                            .filter(a -> a.startsWith("--button="))
                            .findFirst()
                            .orElse(null);
            Check.equal(c[2], firstButton, c[0] + " focused " + c[1]);
        }
        DialogType three = DialogType.YES_NO_CANCEL;
        Check.equal(Answer.NO, Dialogs.messageBox("press 102", "M", three, null, Answer.NO), "No");
        Check.equal(Answer.CANCEL, Dialogs.messageBox("press 252", "M", three, null, Answer.NO), "closed");
        Check.done("DialogsTest yad");
    }

    private static String after(List<String> arguments, String option) {
        int at = arguments.indexOf(option);
        return at < 0 || at + 1 >= arguments.size() ? null : arguments.get(at + 1);
    }

    private static boolean throwsIllegalArgument(Runnable call) {
        try {
            call.run();
            return false;
        } catch (IllegalArgumentException e) {
            return true;
        }
    }

    private static int child(String machine, Path bin) throws Exception {
        ProcessBuilder builder =
                Check.childJvm(DialogsTest.class, machine, bin.resolveSibling("args").toString());
        builder.environment().put("PATH", bin.toString());
        builder.environment().put("DISPLAY", ":7");
        builder.inheritIO();
        return builder.start().waitFor();
    }
}
