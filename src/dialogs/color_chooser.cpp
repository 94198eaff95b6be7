// The color chooser: a color tool when there is one, else a hexadecimal text
// typed into the input box.
#include "dialogs/color_chooser.h"

#include "boundary/settings.h"
#include "common/text.h"
#include "dialogs/color_notation.h"
#include "dialogs/input_box.h"
#include "probe/runner.h"
#include "probe/session.h"
#include "probe/tools.h"
#include "tovrikon.h"

#include <cstdio>
#include <cstring>

namespace {

// Any answer line a tool may print (127 characters) and its NUL.  Between
// calls it keeps the last answer, or after a NULL result that call's
// default text.
char gColorAnswer[128];

char const* const kQueryMarker = reinterpret_cast<char const*>(1);

// More than any tool prints for one color; a runaway tool ends early.
constexpr std::size_t kOutputLimit = 64 * 1024;

char const* keep(std::string const& aText) {
    std::memcpy(gColorAnswer, aText.c_str(), aText.size() + 1);
    return gColorAnswer;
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
    return keep(typed);
}

char const* runColorCommand(std::string const& aCommand, ColorForm aForm,
                            unsigned char aResultRGB[3]) {
    if (tovrik_verbose) std::printf("lDialogString: %s\n", aCommand.c_str());
    std::string output;
    if (!readAllOutput(aCommand.c_str(), output, kOutputLimit)) return nullptr;
    std::string const line = lastLine(output);
    if (line.size() >= sizeof gColorAnswer) return nullptr;
    // The caller's bytes change only with a color.
    unsigned char rgb[3];
    std::memcpy(rgb, aResultRGB, 3);
    std::string text;
    ColorAnswer const answer = readColorAnswer(line, aForm, rgb, text);
    if (answer == ColorAnswer::none) return nullptr;
    if (answer == ColorAnswer::color) std::memcpy(aResultRGB, rgb, 3);
    return keep(text);
}

char const* colorChooser(char const* aTitle, char const* aDefaultHexRGB,
                         unsigned char const aDefaultRGB[3], unsigned char aResultRGB[3]) {
    // A query never shows anything, whatever screening makes of its title.
    bool const query = isQuery(aTitle);
    if (unsafeForShell(aTitle)) aTitle = "INVALID TITLE WITH QUOTES";
    // An unsafe default is dropped in favour of the bytes.
    if (unsafeForShell(aDefaultHexRGB)) aDefaultHexRGB = nullptr;

    ColorDefault const color = defaultColor(aDefaultHexRGB, aDefaultRGB);
    keep(color.text);
    // Without the caller's array the text result is all there is.
    unsigned char ignored[3] = {0, 0, 0};
    unsigned char* result = aResultRGB ? aResultRGB : ignored;

    std::string command;
    ColorForm form = ColorForm::hexadecimal;
    if (osascriptUsable()) {
        if (query) {
            askAppleScriptProbes();
            return answerQuery("applescript", kQueryMarker);
        }
        appendColorAppleScript(command, color);
        form = ColorForm::decimal;
    } else if (kdialogUsable()) {
        if (query) {
            askKdialogProbes();
            return answerQuery("kdialog", kQueryMarker);
        }
        appendColorKdialog(command, aTitle, color);
    } else if (zenityVersionClass() || matedialogUsable() || shellementaryUsable() ||
               qarmaUsable()) {
        // zenity only by its version class; an unknown version is no zenity here.
        ZenityFamily tool = ZenityFamily::qarma;
        if (zenityVersionClass())
            tool = ZenityFamily::zenity;
        else if (matedialogUsable())
            tool = ZenityFamily::matedialog;
        else if (shellementaryUsable())
            tool = ZenityFamily::shellementary;
        if (query) {
            askZenityProbes();
            return answerQuery(tool == ZenityFamily::zenity ? "zenity3" : zenityFamilyName(tool),
                               kQueryMarker);
        }
        appendColorZenity(command, tool, aTitle, color);
        form = ColorForm::zenityFamily;
    } else if (yadUsable()) {
        if (query) return answerQuery("yad", kQueryMarker);
        appendColorYad(command, aTitle, color);
    } else if (xdialogUsable()) {
        if (query) return answerQuery("xdialog", kQueryMarker);
        appendColorXdialog(command, aTitle, color);
        form = ColorForm::decimal;
    } else if (tkinter3Usable()) {
        if (query) return answerQuery("python3-tkinter", kQueryMarker);
        appendColorPython3(command, aTitle, color);
    } else if (tkinter2Usable()) {
        if (query) {
            // What the command asks: no verbose line of a probe later.
            isTerminalRunning();
            runningOnDarwin();
            return answerQuery("python2-tkinter", kQueryMarker);
        }
        appendColorPython2(command, aTitle, color);
    } else {
        if (query) return tovrik_inputBox(aTitle, nullptr, nullptr);
        return typedColor(aTitle, color, result);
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
