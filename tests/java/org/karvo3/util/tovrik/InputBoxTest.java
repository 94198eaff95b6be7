package org.karvo3.util.tovrik;

/**
 * The input box through the Java class, answered by a fake zenity. The library sees the PATH and
 * DISPLAY of its process, so the checks run in a second JVM started with a PATH that holds only
 * the fake.
 */
public final class InputBoxTest {
    private static final String ZENITY =
            "#!/bin/sh\n"
                    + "if [ \"$1\" = --version ]; then echo 3.44.0; exit 0; fi\n"
                    + "for a; do case \"$a\" in\n"
                    + "  --title=cancel) exit 1;;\n"
                    + "  --hide-text) printf '%s\\n' 'pass  w\u00f6rd';;\n"
                    + "  --entry-text=*) printf '%s\\n' \"typed ${a#--entry-text=}\";;\n"
                    + "esac; done\n";

    public static void main(String[] args) throws Exception {
        if (args.length > 0 && args[0].equals("child")) {
            checks();
            return;
        }
        Check.equal(
                0, Check.inChildJvm(InputBoxTest.class, "zenity", ZENITY), "checks in the child JVM");
        Check.done("InputBoxTest");
    }

    private static void checks() {
        Check.equal("zenity", Tovrikon.inputBox("tovrik_query", "", ""), "query names the program");
        Check.equal("zenity", Tovrikon.getGlobalChar("tovrik_response"), "response text");
        Check.equal("typed h\u00e9llo  w\u00f6rld", Tovrikon.inputBox("T", "M", "h\u00e9llo  w\u00f6rld"),
                "typed text, UTF-8 both ways");
        Check.equal("typed ", Tovrikon.inputBox("T", "M", ""), "accepted empty field");
        Check.equal("pass  w\u00f6rd", Tovrikon.inputBox("T", "M", null), "password box");
        Check.equal(null, Tovrikon.inputBox("cancel", "M", "x"), "cancelled");
        String longText = "w\u00f6rd ".repeat(12000);
        Check.equal("typed " + longText, Tovrikon.inputBox("T", "M", longText),
                "a 72,000-byte answer comes back whole");
        Check.equal("typed O'Brien \"Bob\" $HOME `date`",
                Tovrikon.inputBox("T", "M", "O'Brien \"Bob\" $HOME `date`"),
                "default with quotes and expansions as written");
        Check.done("InputBoxTest child");
    }
}
