// The color chooser: a color tool when there is one, else a hexadecimal text
// typed into the input box.
#include "api/input_box.h"
#include "routes/color_notation.h"
#include "routes/result_slot.h"
#include "routes/route.h"
#include "routes/screening.h"
#include "shell/runner.h"
#include "shell/text.h"
#include "tools/applescript.h"
#include "tools/dialog_style.h"
#include "tools/kdialog.h"
#include "tools/tkinter.h"
#include "tools/yad.h"
#include "tools/zenity.h"
#include "tovrikon.h"

#include <cstring>
#include <string>

namespace {

// Between calls it keeps the last answer, or after a NULL result that call's
// default text.
ResultSlot gColorAnswer;

// Any answer line a tool may print is shorter than this.
constexpr std::size_t kLineRoom = 128;

// More than any tool prints for one color; a runaway tool ends early.
constexpr std::size_t kOutputLimit = 64 * 1024;

// The first usable route, in this order.
Route chooseRoute() {
    ZenityFamily zenity;
    if (osascriptUsable()) return {Backend::applescript, "applescript"};
    if (kdialogUsable()) return {Backend::kdialog, "kdialog"};
    if ((zenity = colorZenityFamily()) != ZenityFamily::none)
        return zenityRoute(zenity,
                           zenity == ZenityFamily::zenity ? "zenity3" : zenityFamilyName(zenity));
    if (yadUsable()) return {Backend::yad, "yad"};
    if (xdialogUsable()) return styleRoute(DialogStyle::xdialog, "xdialog");
    if (tkinter3Usable()) return {Backend::python3, "python3-tkinter"};
    if (tkinter2Usable()) return {Backend::python2, "python2-tkinter"};
    return {Backend::inputBox, nullptr};
}

ColorDefault defaultColor(char const* aDefaultHexRGB, unsigned char const aDefaultRGB[3]) {
    ColorDefault color{};
    if (usableDefaultText(aDefaultHexRGB)) {
        readHexPairs(aDefaultHexRGB, color.rgb);
        color.text = std::string("#") + (aDefaultHexRGB + 1);
    } else {
        if (aDefaultRGB) std::memcpy(color.rgb, aDefaultRGB, 3);
        color.text = formatColor(color.rgb);
    }
    return color;
}

// The text typed into the input box counts only as "#" and six hexadecimal
// digits; the input box's earlier answer is put back either way.
char const* typedColor(char const* aTitle, ColorDefault const& aDefault,
                       unsigned char aResultRGB[3]) {
    std::string typed;
    if (!askThroughInputBox(aTitle, "Enter hex rgb color (i.e. #f5ca20)", aDefault.text.c_str(),
                            typed))
        return nullptr;
    if (!isHexColor(typed)) return nullptr;
    readHexPairs(typed.c_str(), aResultRGB);
    return keepResult(gColorAnswer, typed);
}

char const* runColorCommand(std::string const& aCommand, ColorForm aForm,
                            unsigned char aResultRGB[3]) {
    std::string output;
    if (!runDialogCommandWhole(aCommand, output, kOutputLimit)) return nullptr;
    std::string const line = lastLine(output);
    if (line.size() >= kLineRoom) return nullptr;
    // The caller's bytes change only with a color.
    unsigned char rgb[3];
    std::memcpy(rgb, aResultRGB, 3);
    std::string text;
    ColorAnswer const answer = readColorAnswer(line, aForm, rgb, text);
    if (answer == ColorAnswer::none) return nullptr;
    if (answer == ColorAnswer::color) std::memcpy(aResultRGB, rgb, 3);
    return keepResult(gColorAnswer, text);
}

char const* colorChooser(char const* aTitle, char const* aDefaultHexRGB,
                         unsigned char const aDefaultRGB[3], unsigned char aResultRGB[3]) {
    bool const query = isQuery(aTitle);
    aTitle = screened(aTitle, TextKind::title);
    aDefaultHexRGB = screened(aDefaultHexRGB, TextKind::defaultColor);

    ColorDefault const color = defaultColor(aDefaultHexRGB, aDefaultRGB);
    keepResult(gColorAnswer, color.text);
    // Without the caller's array the text result is all there is.
    unsigned char ignored[3] = {0, 0, 0};
    unsigned char* result = aResultRGB ? aResultRGB : ignored;

    Route const route = chooseRoute();
    if (query && route.backend == Backend::inputBox)
        return tovrik_inputBox(aTitle, nullptr, nullptr);
    if (query) return answerQuery(route, Dialog::colorChooser) ? kQueryMarker : nullptr;

    std::string command;
    ColorForm form = ColorForm::hexadecimal;
    switch (route.backend) {
    case Backend::applescript:
        appendColorAppleScript(command, color);
        form = ColorForm::decimal;
        break;
    case Backend::kdialog:
        appendColorKdialog(command, aTitle, color);
        break;
    case Backend::zenity:
        appendColorZenity(command, route.zenity, aTitle, color);
        form = ColorForm::zenityFamily;
        break;
    case Backend::yad:
        appendColorYad(command, aTitle, color);
        break;
    case Backend::dialogStyle:
        appendColorXdialog(command, aTitle, color);
        form = ColorForm::decimal;
        break;
    case Backend::python3:
        appendColorPython3(command, aTitle, color);
        break;
    case Backend::python2:
        appendColorPython2(command, aTitle, color);
        break;
    case Backend::inputBox:
        return typedColor(aTitle, color, result);
    default:
        return nullptr; // not on this dialog's list
    }
    return runColorCommand(command, form, result);
}

} // namespace

extern "C" char const* tovrik_colorChooser(char const* aTitle, char const* aDefaultHexRGB,
                                           unsigned char const aDefaultRGB[3],
                                           unsigned char aResultRGB[3]) {
    // Nothing may leave a C function; a command that cannot be built is a
    // command that could not be started.
    try {
        return colorChooser(aTitle, aDefaultHexRGB, aDefaultRGB, aResultRGB);
    } catch (...) {
        return nullptr;
    }
}
