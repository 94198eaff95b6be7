#include "routes/color_notation.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool hexDigits(char const* aText, int aCount) {
    for (int i = 0; i < aCount; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(aText[i]))) return false;
    return true;
}

unsigned char hexPair(char const* aPair) {
    char pair[3] = {aPair[0], aPair[1], '\0'};
    return static_cast<unsigned char>(std::strtoul(pair, nullptr, 16));
}

// A component of at most three decimal digits, 0 to 255, at aText[aAt];
// aAt then stands after it.
bool readComponent(std::string const& aText, std::size_t& aAt, unsigned char& aValue) {
    std::size_t digits = 0;
    unsigned value = 0;
    while (aAt + digits < aText.size() && digits < 4 &&
           std::isdigit(static_cast<unsigned char>(aText[aAt + digits])))
        value = value * 10 + static_cast<unsigned>(aText[aAt + digits++] - '0');
    if (digits == 0 || digits > 3 || value > 255) return false;
    aAt += digits;
    aValue = static_cast<unsigned char>(value);
    return true;
}

bool readText(std::string const& aText, std::size_t& aAt, char const* aExpected) {
    std::size_t const length = std::strlen(aExpected);
    if (aText.compare(aAt, length, aExpected) != 0) return false;
    aAt += length;
    return true;
}

// An opacity: "0", "1", or a decimal fraction of at most one ("0.5", "1.0").
bool readOpacity(std::string const& aText, std::size_t& aAt) {
    std::size_t const start = aAt;
    while (aAt < aText.size() &&
           (std::isdigit(static_cast<unsigned char>(aText[aAt])) || aText[aAt] == '.'))
        ++aAt;
    std::string const number = aText.substr(start, aAt - start);
    if (number.empty() || number.front() == '.' || number.back() == '.' ||
        number.find('.') != number.rfind('.'))
        return false;
    return std::strtod(number.c_str(), nullptr) <= 1.0;
}

// The three components, each followed by its separator (aLast after the
// third), and nothing after the line's end: "245 202 32", "rgb(245,202,32)".
// Anything else, a component out of range or a line with more in it, is no
// color: a tool's error line must not give the caller a color it never
// chose, nor a number that wraps around.
ColorAnswer readComponents(std::string const& aLine, char const* aOpening, char const* aSeparator,
                           bool aOpacity, char const* aClosing, unsigned char aRGB[3],
                           std::string& aText) {
    unsigned char read[3];
    std::size_t at = 0;
    if (!readText(aLine, at, aOpening)) return ColorAnswer::none;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && !readText(aLine, at, aSeparator)) return ColorAnswer::none;
        if (!readComponent(aLine, at, read[i])) return ColorAnswer::none;
    }
    if (aOpacity && !(readText(aLine, at, aSeparator) && readOpacity(aLine, at)))
        return ColorAnswer::none;
    if (!readText(aLine, at, aClosing) || at != aLine.size()) return ColorAnswer::none;
    std::memcpy(aRGB, read, 3);
    aText = formatColor(aRGB);
    return ColorAnswer::color;
}

// "#" and six digits: the answer stays as printed.
ColorAnswer readHex(std::string const& aLine, unsigned char aRGB[3], std::string& aText) {
    if (!isHexColor(aLine)) return ColorAnswer::none;
    readHexPairs(aLine.c_str(), aRGB);
    aText = aLine;
    return ColorAnswer::color;
}

ColorAnswer readZenity(std::string const& aLine, unsigned char aRGB[3], std::string& aText) {
    if (aLine.size() == 13 && aLine[0] == '#') {
        // Four digits per component: the first two of each are its byte.
        if (!hexDigits(aLine.c_str() + 1, 12)) return ColorAnswer::none;
        std::string const shortForm = {'#',      aLine[1], aLine[2], aLine[5],
                                       aLine[6], aLine[9], aLine[10]};
        return readHex(shortForm, aRGB, aText);
    }
    if (aLine[0] == '#') return readHex(aLine, aRGB, aText);
    if (aLine.rfind("rgba(", 0) == 0)
        return readComponents(aLine, "rgba(", ",", true, ")", aRGB, aText);
    return readComponents(aLine, "rgb(", ",", false, ")", aRGB, aText);
}

} // namespace

ColorAnswer readColorAnswer(std::string const& aLine, ColorForm aForm, unsigned char aRGB[3],
                            std::string& aText) {
    if (aLine.empty()) return ColorAnswer::none;
    switch (aForm) {
    case ColorForm::decimal:
        return readComponents(aLine, "", " ", false, "", aRGB, aText);
    case ColorForm::hexadecimal:
        return readHex(aLine, aRGB, aText);
    case ColorForm::zenityFamily:
        return readZenity(aLine, aRGB, aText);
    }
    return ColorAnswer::none;
}

bool isHexColor(std::string const& aText) {
    return aText.size() == 7 && aText[0] == '#' && hexDigits(aText.c_str() + 1, 6);
}

bool usableDefaultText(char const* aText) {
    return aText && std::strlen(aText) == 7 && hexDigits(aText + 1, 6);
}

void readHexPairs(char const* aText, unsigned char aRGB[3]) {
    for (int i = 0; i < 3; ++i)
        aRGB[i] = hexPair(aText + 1 + 2 * i);
}

std::string formatColor(unsigned char const aRGB[3]) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", aRGB[0], aRGB[1], aRGB[2]);
    return text;
}
