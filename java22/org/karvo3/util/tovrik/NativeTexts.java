package org.karvo3.util.tovrik;

import java.lang.foreign.Arena;
import java.lang.foreign.MemorySegment;
import java.lang.foreign.ValueLayout;

/**
 * Native copies of Java texts, freed together when the call is over: the Java 22 form, through
 * the Foreign Function and Memory API, so that no {@code sun.misc.Unsafe} method is called.
 */
final class NativeTexts implements AutoCloseable {
    private final Arena arena = Arena.ofConfined();

    /** The address of a NUL-terminated UTF-8 copy of {@code text}, 0 for null. */
    long put(String text) {
        if (text == null) return 0;
        return arena.allocateFrom(text).address();
    }

    /** A native array of the texts' addresses (0 for a null array), freed with them. */
    long put(String[] texts) {
        if (texts == null) return 0;
        MemorySegment array = arena.allocate(ValueLayout.ADDRESS, Math.max(1, texts.length));
        for (int i = 0; i < texts.length; i++) {
            array.setAtIndex(ValueLayout.ADDRESS, i, MemorySegment.ofAddress(put(texts[i])));
        }
        return array.address();
    }

    /** The NUL-terminated UTF-8 text at {@code address}, null for 0. */
    @SuppressWarnings("restricted")
    String read(long address) {
        if (address == 0) return null;
        // The library's texts have no known size: read up to their NUL.
        return MemorySegment.ofAddress(address).reinterpret(Long.MAX_VALUE).getString(0);
    }

    /** The bytes of the NUL-terminated text at {@code address}, without its NUL; null for 0. */
    @SuppressWarnings("restricted")
    byte[] bytesAt(long address) {
        if (address == 0) return null;
        MemorySegment text = MemorySegment.ofAddress(address).reinterpret(Long.MAX_VALUE);
        long length = 0;
        while (text.get(ValueLayout.JAVA_BYTE, length) != 0) length++;
        return text.asSlice(0, length).toArray(ValueLayout.JAVA_BYTE);
    }

    /** Three bytes from the first three values (each taken modulo 256); 0 for null. */
    long putBytes(int[] values) {
        if (values == null) return 0;
        MemorySegment block = arena.allocate(3);
        for (int i = 0; i < 3; i++) block.set(ValueLayout.JAVA_BYTE, i, (byte) values[i]);
        return block.address();
    }

    /** The three bytes at the address into the first three values, each 0 to 255. */
    @SuppressWarnings("restricted")
    void readBytes(long address, int[] values) {
        MemorySegment block = MemorySegment.ofAddress(address).reinterpret(3);
        for (int i = 0; i < 3; i++) values[i] = block.get(ValueLayout.JAVA_BYTE, i) & 0xff;
    }

    @Override
    public void close() {
        if (arena.scope().isAlive()) arena.close();
    }
}
