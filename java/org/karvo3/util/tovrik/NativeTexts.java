package org.karvo3.util.tovrik;

import java.lang.reflect.Field;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;

/**
 * Native copies of Java texts, freed together when the call is over.
 *
 * <p>Java 17 to 21 have no supported way to reach native memory without JNI code of one's own, so
 * this form uses {@code sun.misc.Unsafe}. Java 22 and later load the form beside it in the
 * multi-release part of the jar, which uses the Foreign Function and Memory API; both take and
 * give the same values.
 */
final class NativeTexts implements AutoCloseable {
    private static final sun.misc.Unsafe UNSAFE = unsafe();
    private final ArrayList<Long> blocks = new ArrayList<>();

    /** The address of a NUL-terminated UTF-8 copy of {@code text}, 0 for null. */
    long put(String text) {
        if (text == null) return 0;
        byte[] bytes = text.getBytes(StandardCharsets.UTF_8);
        long block = UNSAFE.allocateMemory(bytes.length + 1L);
        blocks.add(block);
        for (int i = 0; i < bytes.length; i++) UNSAFE.putByte(block + i, bytes[i]);
        UNSAFE.putByte(block + bytes.length, (byte) 0);
        return block;
    }

    /** A native array of the texts' addresses (0 for a null array), freed with them. */
    long put(String[] texts) {
        if (texts == null) return 0;
        long size = UNSAFE.addressSize();
        long array = UNSAFE.allocateMemory(Math.max(1, texts.length) * size);
        blocks.add(array);
        for (int i = 0; i < texts.length; i++) UNSAFE.putAddress(array + i * size, put(texts[i]));
        return array;
    }

    /** The NUL-terminated UTF-8 text at {@code address}, null for 0. */
    String read(long address) {
        if (address == 0) return null;
        int length = 0;
        while (UNSAFE.getByte(address + length) != 0) length++;
        byte[] bytes = new byte[length];
        for (int i = 0; i < length; i++) bytes[i] = UNSAFE.getByte(address + i);
        return new String(bytes, StandardCharsets.UTF_8);
    }

    /** The bytes of the NUL-terminated text at {@code address}, without its NUL; null for 0. */
    byte[] bytesAt(long address) {
        if (address == 0) return null;
        int length = 0;
        while (UNSAFE.getByte(address + length) != 0) length++;
        byte[] bytes = new byte[length];
        for (int i = 0; i < length; i++) bytes[i] = UNSAFE.getByte(address + i);
        return bytes;
    }

    /** Three bytes from the first three values (each taken modulo 256); 0 for null. */
    long putBytes(int[] values) {
        if (values == null) return 0;
        long block = UNSAFE.allocateMemory(3);
        blocks.add(block);
        for (int i = 0; i < 3; i++) UNSAFE.putByte(block + i, (byte) values[i]);
        return block;
    }

    /** The three bytes at the address into the first three values, each 0 to 255. */
    void readBytes(long address, int[] values) {
        for (int i = 0; i < 3; i++) values[i] = UNSAFE.getByte(address + i) & 0xff;
    }

    @Override
    public void close() {
        for (long block : blocks) UNSAFE.freeMemory(block);
        blocks.clear();
    }

    private static sun.misc.Unsafe unsafe() {
        try {
            Field field = sun.misc.Unsafe.class.getDeclaredField("theUnsafe");
            field.setAccessible(true);
            return (sun.misc.Unsafe) field.get(null);
        } catch (ReflectiveOperationException e) {
            throw new ExceptionInInitializerError(e);
        }
    }
}
