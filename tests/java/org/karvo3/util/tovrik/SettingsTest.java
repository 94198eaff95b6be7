package org.karvo3.util.tovrik;

/** The settings family through a real JVM: the String helpers and the raw entry points. */
public final class SettingsTest {
    public static void main(String[] args) {
        Check.equal("3.15.1", Tovrikon.getGlobalChar("tovrik_version"), "version");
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

        // The raw entry points, with addresses handled here.
        try (Tovrikon.NativeTexts texts = new Tovrikon.NativeTexts()) {
            Check.equal(0L, Tovrikon.ntovrik_getGlobalChar(0), "address 0 gives 0");
            long version = Tovrikon.ntovrik_getGlobalChar(texts.put("tovrik_version"));
            Check.equal("3.15.1", texts.read(version), "raw version");
            long silent = texts.put("tovrik_silent");
            Check.equal(0, Tovrikon.ntovrik_setGlobalInt(silent, 0), "raw set");
            Check.equal(0, Tovrikon.ntovrik_getGlobalInt(silent), "raw get");
        }
        Check.done("SettingsTest");
    }
}
