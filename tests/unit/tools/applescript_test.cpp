// AppleScript through osascript, in every dialog, where no macOS is needed: the
// exact commands and how the answers are read.
#include "color_chooser_cases.h"

#include <gtest/gtest.h>

// The color chooser's answer: the text, the bytes, and NULL with the caller's
// bytes untouched for anything that is no color.
namespace cccases {

AnswerCase const kColorChooserAnswers[] = {
    // Decimal: AppleScript, and Xdialog through its error stream.
    {"appleScriptDecimal", Route::applescript, "245 202 32", "#f5ca20", {245, 202, 32}},
    {"appleScriptExtremes", Route::applescript, "0 255 0", "#00ff00", {0, 255, 0}},
    {"appleScriptCancelled", Route::applescript, std::nullopt, nullptr, kBefore},
    // Read in part: the numbers read are stored, the text is of all three bytes.
    {"decimalTwoOfThree", Route::applescript, "245 202", "#f5ca09", {245, 202, 9}},
    {"decimalOneThenText", Route::applescript, "12 abc", "#0c0809", {12, 8, 9}},
    {"decimalNoNumberAtAll", Route::applescript, "execution error", nullptr, kBefore},
};

INSTANTIATE_TEST_SUITE_P(AppleScript, ColorChooserAnswer, testing::ValuesIn(kColorChooserAnswers),
                         labelOf<AnswerCase>);

} // namespace cccases
