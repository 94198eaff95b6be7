package org.karvo3.util.tovrik;

import java.util.Arrays;

/**
 * The color chooser through the Java class, answered by a fake zenity whose answer depends on the
 * title. The checks run in a second JVM whose PATH holds only the fake.
 */
public final class ColorChooserTest {
    private static final String ZENITY =
            "#!/bin/sh\n"
                    + "if [ \"$1\" = --version ]; then echo 3.44.0; exit 0; fi\n"
                    + "color=\n"
                    + "for a; do case \"$a\" in --color=*) color=${a#--color=};; esac; done\n"
                    + "for a; do case \"$a\" in\n"
                    + "  --title=rgb) echo 'rgb(245,202,32)';;\n"
                    + "  --title=echo) echo \"$color\";;\n"
                    + "  --title=raw) echo yellow;;\n"
                    + "  --title=cancel) exit 1;;\n"
                    + "esac; done\n";

    public static void main(String[] args) throws Exception {
        if (args.length > 0 && args[0].equals("child")) {
            checks();
            return;
        }
        Check.equal(
                0, Check.inChildJvm(ColorChooserTest.class, "zenity", ZENITY), "checks in the child JVM");
        Check.done("ColorChooserTest");
    }

    private static void checks() {
        Check.equal("zenity3", Tovrikon.colorChooser("tovrik_query", null, null, null), "query");

        int[] rgb = {7, 8, 9};
        Check.equal("#f5ca20", Tovrikon.colorChooser("rgb", "#102030", null, rgb), "rgb answer");
        Check.equal("[245, 202, 32]", Arrays.toString(rgb), "its components");

        Check.equal("#0102ff", Tovrikon.colorChooser("echo", null, new int[] {1, 2, 255}, rgb),
                "default from the components");
        Check.equal("[1, 2, 255]", Arrays.toString(rgb), "the default's components");
        Check.equal("#A0b0C0", Tovrikon.colorChooser("echo", "#A0b0C0", new int[] {1, 2, 3}, rgb),
                "default text wins, its case kept");
        Check.equal("[160, 176, 192]", Arrays.toString(rgb), "the text's components");

        rgb = new int[] {7, 8, 9};
        Check.equal(null, Tovrikon.colorChooser("cancel", "#102030", null, rgb), "cancelled");
        Check.equal("[7, 8, 9]", Arrays.toString(rgb), "untouched when cancelled");
        Check.equal(null, Tovrikon.colorChooser("raw", null, null, rgb), "a name is no color");
        Check.equal("[7, 8, 9]", Arrays.toString(rgb), "untouched by a name");
        Check.equal("#f5ca20", Tovrikon.colorChooser("rgb", null, null, null), "no arrays");
        Check.equal("#000000", Tovrikon.colorChooser("echo", "$HOME12", null, null),
                "unsafe default dropped: black");

        boolean refused = false;
        try {
            Tovrikon.colorChooser("rgb", null, new int[] {1, 2}, null);
        } catch (IllegalArgumentException e) {
            refused = true;
        }
        Check.isTrue(refused, "two components refused");
        Check.done("ColorChooserTest child");
    }
}
