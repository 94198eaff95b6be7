package org.karvo3.util.tovrik;

import java.lang.foreign.Arena;
import java.lang.foreign.MemorySegment;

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

    /** The NUL-terminated UTF-8 text at {@code address}, null for 0. */
    @SuppressWarnings("restricted")
    String read(long address) {
        if (address == 0) return null;
        // The library's texts have no known size: read up to their NUL.
        return MemorySegment.ofAddress(address).reinterpret(Long.MAX_VALUE).getString(0);
    }

    @Override
    public void close() {
        if (arena.scope().isAlive()) arena.close();
    }
}
