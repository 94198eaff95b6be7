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

// The functional and decimal forms: the numbers read go into aRGB, the others
// stay.  Not a single number read is no color at all: a tool's error line
// ("Xdialog: cannot open display") must not give the caller's old bytes back
// as a choice.
ColorAnswer readNumbers(std::string const& aLine, char const* aFormat, unsigned char aRGB[3],
                        std::string& aText) {
    unsigned char read[3] = {aRGB[0], aRGB[1], aRGB[2]};
    int const count = std::sscanf(aLine.c_str(), aFormat, &read[0], &read[1], &read[2]);
    if (count < 1) return ColorAnswer::none;
    std::memcpy(aRGB, read, count);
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
    if (aLine[0] == '#') {
        if (aLine.size() <= 7) return readHex(aLine, aRGB, aText);
        // Four digits per component: the first two of each are its byte.
        if (aLine.size() != 13 || !hexDigits(aLine.c_str() + 1, 12)) return ColorAnswer::none;
        std::string const shortForm = {'#',      aLine[1], aLine[2], aLine[5],
                                       aLine[6], aLine[9], aLine[10]};
        return readHex(shortForm, aRGB, aText);
    }
    if (aLine.size() > 3 && aLine[3] == '(')
        return readNumbers(aLine, "rgb(%hhu,%hhu,%hhu", aRGB, aText);
    if (aLine.size() > 4 && aLine[4] == '(')
        return readNumbers(aLine, "rgba(%hhu,%hhu,%hhu", aRGB, aText);
    aText = aLine;
    return ColorAnswer::raw;
}

} // namespace

ColorAnswer readColorAnswer(std::string const& aLine, ColorForm aForm, unsigned char aRGB[3],
                            std::string& aText) {
    if (aLine.empty()) return ColorAnswer::none;
    switch (aForm) {
    case ColorForm::decimal:
        return readNumbers(aLine, "%hhu %hhu %hhu", aRGB, aText);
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
