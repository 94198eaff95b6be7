package org.karvo3.util.tovrik;

import java.util.List;
import java.util.Objects;

/**
 * The files a file dialog lists: name patterns such as {@code "*.txt"} and one description for
 * all of them. Every dialog also offers "All files".
 *
 * @param description what the patterns list, such as "Text files", or null
 * @param patterns the shell-style name patterns; none means no filter
 */
public record FileFilter(String description, List<String> patterns) {
    /**
     * A filter of these patterns.
     *
     * @param description what the patterns list, or null
     * @param patterns the name patterns (copied)
     * @throws NullPointerException when {@code patterns} or one of them is null
     */
    public FileFilter {
        patterns = List.copyOf(Objects.requireNonNull(patterns, "patterns"));
    }

    /**
     * A filter of these patterns.
     *
     * @param description what the patterns list, or null
     * @param patterns the name patterns, such as {@code "*.txt"}
     * @return the filter
     */
    public static FileFilter of(String description, String... patterns) {
        return new FileFilter(description, List.of(patterns));
    }

    String[] patternArray() {
        return patterns.toArray(new String[0]);
    }
}
