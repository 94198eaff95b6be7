package org.karvo3.util.tovrik;

import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * The file dialogs' answers as Java texts. The library joins the several files of a multiple
 * selection by "|" and leaves a name that holds a "|" out of such a list, so a multiple answer
 * splits at every "|" and a single one never. A name that is not UTF-8 has no Java text that
 * gives its bytes back (the decoder would put U+FFFD in their place, naming another file), so it
 * is no answer: null, or left out of a list.
 */
final class ChosenPaths {
    /** What the library puts between the files of a multiple selection. */
    static final byte SEPARATOR = '|';

    private ChosenPaths() {}

    /** The text of exactly these UTF-8 bytes; null for null or for bytes that are not UTF-8. */
    static String exact(byte[] bytes) {
        if (bytes == null) return null;
        try {
            return StandardCharsets.UTF_8
                    .newDecoder()
                    .onMalformedInput(CodingErrorAction.REPORT)
                    .onUnmappableCharacter(CodingErrorAction.REPORT)
                    .decode(ByteBuffer.wrap(bytes))
                    .toString();
        } catch (CharacterCodingException e) {
            return null;
        }
    }

    /**
     * The chosen files of the answer {@code joined}: one for a single selection, the pieces
     * between the separators for a multiple one, without those that are not UTF-8 or empty; null
     * for no answer or when nothing is left.
     */
    static String[] split(byte[] joined, boolean multipleSelection) {
        if (joined == null) return null;
        List<String> paths = new ArrayList<>();
        int start = 0;
        for (int i = 0; i <= joined.length; i++) {
            if (i < joined.length && (!multipleSelection || joined[i] != SEPARATOR)) continue;
            byte[] piece = new byte[i - start];
            System.arraycopy(joined, start, piece, 0, piece.length);
            String path = exact(piece);
            if (path != null && !path.isEmpty()) paths.add(path);
            start = i + 1;
        }
        return paths.isEmpty() ? null : paths.toArray(new String[0]);
    }
}
