package org.karvo3.util.tovrik;

import java.nio.charset.StandardCharsets;

/**
 * The native copies of texts, as the running JDK makes them: through sun.misc.Unsafe on Java 17
 * to 21, through the Foreign Function and Memory API from Java 22 (where the test runs with
 * Unsafe denied). Both must give the same bytes back.
 */
public final class NativeTextsTest {
    public static void main(String[] args) {
        String[] texts = {
            "", "a", "h\u00e9llo  w\u00f6rld", "\ud83d\ude00 four bytes", "x".repeat(1 << 20),
            "lone \ud800 surrogate", "tab\tnewline\n",
        };
        try (NativeTexts copies = new NativeTexts()) {
            Check.equal(0L, copies.put((String) null), "null text");
            Check.equal(null, copies.read(0), "address 0");
            for (String text : texts) {
                String what = text.length() > 40 ? text.length() + " characters" : "<" + text + ">";
                // What UTF-8 can carry: a lone surrogate becomes '?'.
                byte[] bytes = text.getBytes(StandardCharsets.UTF_8);
                String expected = new String(bytes, StandardCharsets.UTF_8);
                long address = copies.put(text);
                Check.isTrue(address != 0, what + " has an address");
                Check.equal(expected, copies.read(address), what + " read back");
            }
            // A NUL ends the text the library sees.
            Check.equal("a", copies.read(copies.put("a\0b")), "embedded NUL");
            // Colors: three bytes, each value taken modulo 256.
            int[] color = {0, 0, 0};
            copies.readBytes(copies.putBytes(new int[] {300, -1, 7}), color);
            Check.equal("[44, 255, 7]", java.util.Arrays.toString(color), "color bytes");
            Check.equal(0L, copies.putBytes(null), "no color");
            Check.equal(0L, copies.put((String[]) null), "no text array");
            // The library reads the copies: a name it knows, and one it does not.
            Check.equal(0, Tovrikon.ntovrik_getGlobalInt(copies.put("tovrik_verbose")), "name read");
            long longer = copies.put("tovrik_verbose\u00e9");
            Check.equal(-1, Tovrikon.ntovrik_getGlobalInt(longer), "longer name");
        }
        NativeTexts twice = new NativeTexts();
        twice.put("x");
        twice.close();
        twice.close();
        Check.done("NativeTextsTest");
    }
}
