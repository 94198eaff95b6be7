package org.karvo3.util.tovrik;

/**
 * A color of the color chooser: red, green and blue, each 0 to 255.
 *
 * @param red the red component, 0 to 255
 * @param green the green component, 0 to 255
 * @param blue the blue component, 0 to 255
 */
public record RgbColor(int red, int green, int blue) {
    /**
     * A color of these components.
     *
     * @param red the red component, 0 to 255
     * @param green the green component, 0 to 255
     * @param blue the blue component, 0 to 255
     * @throws IllegalArgumentException when a component is not between 0 and 255
     */
    public RgbColor {
        if ((red | green | blue) < 0 || red > 255 || green > 255 || blue > 255) {
            throw new IllegalArgumentException(
                    "components are 0 to 255: " + red + ", " + green + ", " + blue);
        }
    }

    /**
     * The color of a "#rrggbb" text.
     *
     * @param hex "#" and six hexadecimal digits
     * @return the color
     * @throws IllegalArgumentException when {@code hex} is not of that form
     */
    public static RgbColor parse(String hex) {
        if (hex == null || !hex.matches("#[0-9A-Fa-f]{6}")) {
            throw new IllegalArgumentException("not a #rrggbb color: " + hex);
        }
        int rgb = Integer.parseInt(hex.substring(1), 16);
        return new RgbColor(rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff);
    }

    /**
     * The color as "#rrggbb", in lower case.
     *
     * @return the text
     */
    public String hex() {
        return String.format("#%02x%02x%02x", red, green, blue);
    }

    int[] components() {
        return new int[] {red, green, blue};
    }
}
