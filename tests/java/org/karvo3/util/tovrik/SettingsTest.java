package org.karvo3.util.tovrik;

import java.io.IOException;
import java.util.jar.JarFile;

/** The settings family through a real JVM: the String helpers and the raw entry points. */
public final class SettingsTest {
    public static void main(String[] args) throws IOException {
        Check.equal("3.15.1", Tovrikon.getGlobalChar("tovrik_version"), "version");
        // One version for the library and its jar.
        try (JarFile jar =
                new JarFile(Tovrikon.class.getProtectionDomain().getCodeSource().getLocation().getPath())) {
            Check.equal(Tovrikon.getGlobalChar("tovrik_version"),
                    jar.getManifest().getMainAttributes().getValue("Implementation-Version"),
                    "jar version");
        }
        Check.isTrue(Tovrikon.getGlobalChar("tovrik_needs").startsWith(" ___________\n"), "needs");
        Check.isTrue(Tovrikon.getGlobalChar("tovrik_needs").endsWith("basic input."), "needs end");
        Check.equal("", Tovrikon.getGlobalChar("tovrik_response"), "response before a query");
        Check.equal(null, Tovrikon.getGlobalChar("tovrik_verbose"), "int name as text");
        Check.equal(null, Tovrikon.getGlobalChar(null), "null text name");
        Check.equal(null, Tovrikon.getGlobalChar(""), "empty text name");

        Check.equal(1, Tovrikon.getGlobalInt("tovrik_silent"), "silent starts at 1");
        Check.equal(0, Tovrikon.getGlobalInt("tovrik_verbose"), "verbose starts at 0");
        Check.equal(-1, Tovrikon.getGlobalInt("tovrik_version"), "text name as int");
        Check.equal(-1, Tovrikon.getGlobalInt(null), "null int name");
        Check.equal(-1, Tovrikon.setGlobalInt("Tovrik_verbose", 3), "case differs");
        Check.equal(0, Tovrikon.getGlobalInt("tovrik_verbose"), "unchanged after a wrong name");
        Check.equal(7, Tovrikon.setGlobalInt("tovrik_allowCursesDialogs", 7), "set returns value");
        Check.equal(7, Tovrikon.getGlobalInt("tovrik_allowCursesDialogs"), "read back");
        Check.equal(5, Tovrikon.setGlobalInt("tovrik_verbose", 5), "verbose set");
        Check.equal(5, Tovrikon.getGlobalInt("tovrik_verbose"), "verbose read back");
        Check.equal(0, Tovrikon.setGlobalInt("tovrik_verbose", 0), "verbose off");
        // A jint crosses unchanged, both ways.
        for (int value : new int[] {Integer.MIN_VALUE, Integer.MAX_VALUE, 0x10000, -1}) {
            Check.equal(value, Tovrikon.setGlobalInt("tovrik_forceConsole", value), "set " + value);
            Check.equal(value, Tovrikon.getGlobalInt("tovrik_forceConsole"), "get " + value);
        }
        Check.equal(-1, Tovrikon.setGlobalInt("", 3), "empty name set");
        Check.equal(-1, Tovrikon.setGlobalInt(null, 3), "null name set");
        Check.equal(-1, Tovrikon.getGlobalInt("tovrik_verbos\u00e9"), "non-ASCII name");
        Check.equal(null, Tovrikon.getGlobalChar("tovrik_versi\u00f3n"), "non-ASCII text name");

        // The banner byte for byte, through the UTF-8 conversion.
        String needs =
                String.join(
                        "\n",
                        " ___________",
                        "/           \\ ",
                        "|  tovrikon |",
                        "|           |",
                        "\\_____  ____/",
                        "      \\|",
                        "tovrikon on UNIX needs:",
                        "   applescript or kdialog or yad or Xdialog",
                        "or zenity (or matedialog or shellementary or qarma)",
                        "or python (2 or 3) + tkinter + python-dbus (optional)",
                        "or dialog (opens console if needed) ** Disabled by default **",
                        "or xterm + bash (opens console for basic input)",
                        "or existing console for basic input.");
        Check.equal(needs, Tovrikon.getGlobalChar("tovrik_needs"), "needs banner");

        // The raw entry points, with addresses handled here.
        try (NativeTexts texts = new NativeTexts()) {
            Check.equal(0L, Tovrikon.ntovrik_getGlobalChar(0), "address 0 gives 0");
            long version = Tovrikon.ntovrik_getGlobalChar(texts.put("tovrik_version"));
            Check.equal("3.15.1", texts.read(version), "raw version");
            long silent = texts.put("tovrik_silent");
            Check.equal(0, Tovrikon.ntovrik_setGlobalInt(silent, 0), "raw set");
            Check.equal(0, Tovrikon.ntovrik_getGlobalInt(silent), "raw get");
            Check.equal(-1, Tovrikon.ntovrik_getGlobalInt(0), "raw get of address 0");
            Check.equal(-1, Tovrikon.ntovrik_setGlobalInt(0, 3), "raw set of address 0");
            // The response is the library's own buffer: one address, valid
            // for the life of the library, holding an empty text before any
            // query.
            long response = Tovrikon.ntovrik_getGlobalChar(texts.put("tovrik_response"));
            Check.isTrue(response != 0, "response address");
            Check.equal(response, Tovrikon.ntovrik_getGlobalChar(texts.put("tovrik_response")),
                    "same response address");
            Check.equal("", texts.read(response), "raw response before a query");
            Check.equal(version, Tovrikon.ntovrik_getGlobalChar(texts.put("tovrik_version")),
                    "same version address");
            Check.equal(0L, Tovrikon.ntovrik_getGlobalChar(texts.put("tovrik_silent")),
                    "raw int name as text");
        }
        Check.done("SettingsTest");
    }
}
