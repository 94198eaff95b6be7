// The hostile-input fuzz on the macOS route (uname reports Darwin here):
// every dialog through AppleScript, whose script the shell gets in single
// quotes.  A fake osascript records its arguments; the caller's text must
// stand whole between the double quotes of an AppleScript string.
#include "hostile_texts.h"

#include "settings/settings.h"
#include "tovrikon.h"

#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace fuzz;

// The caller's text as an AppleScript string literal holds it: a backslash
// and a double quote with a backslash before them.
std::string appleScriptLiteral(std::string const& aText) {
    std::string literal;
    for (char c : aText) {
        if (c == '\\' || c == '"') literal += '\\';
        literal += c;
    }
    return literal;
}

std::string joined(std::vector<std::string> const& aArguments) {
    std::string all;
    for (std::string const& argument : aArguments)
        all += argument + "\n";
    return all;
}

TEST(HostileFuzzAppleScript, TextsRunNothingAndArriveAsWritten) {
    FakeTools tools;
    tools.activate();
    // The version query answers a recent macOS; every script answers as a
    // pressed OK with "ok" typed.
    tools.add("osascript", "case \"$*\" in *'system version'*) echo 14.1; exit 0;; esac\n"
                           "printf '%s\\0' \"$@\" > \"$FAKE_DIR/osascript.argv\"\necho 1ok");
    gWarningShown = 1;
    tovrik_silent = 0;
    ASSERT_EQ(chdir(tools.dir().c_str()), 0);
    std::string const canary = tools.path("CANARY");
    unsigned const seed = seedFor("applescript");
    std::mt19937 random(seed);
    int const texts = std::getenv("TOVRIK_FUZZ_TEXTS") && *std::getenv("TOVRIK_FUZZ_TEXTS")
                          ? std::atoi(std::getenv("TOVRIK_FUZZ_TEXTS"))
                          : 300;
    int strict = 0, calls = 0, failures = 0;
    for (int i = 0; i < texts && failures < 20; ++i) {
        std::string const text = randomText(random);
        char const* const t = text.c_str();
        char const* const patterns[] = {"*.txt"};
        unsigned char rgb[3] = {1, 2, 3};
        // Each dialog with the text in one text parameter: what it shows.
        struct Call {
            char const* name;
            std::function<void()> run;
        } const dialogs[] = {
            {"messageTitle", [&] { tovrik_messageBox(t, "M", "yesno", "info", 1); }},
            {"messageText", [&] { tovrik_messageBox("T", t, "okcancel", "info", 1); }},
            {"inputTitle", [&] { tovrik_inputBox(t, "M", "D"); }},
            {"inputMessage", [&] { tovrik_inputBox("T", t, nullptr); }},
            {"inputDefault", [&] { tovrik_inputBox("T", "M", t); }},
            {"save", [&] { tovrik_saveFileDialog(t, "/tmp/a.txt", 1, patterns, "Text"); }},
            {"open", [&] { tovrik_openFileDialog(t, "/tmp/", 1, patterns, "Text", 0); }},
            {"folder", [&] { tovrik_selectFolderDialog(t, "/tmp"); }},
            // AppleScript's color picker has no title: nothing to check there.
            {"color", [&] { tovrik_colorChooser(t, "#102030", nullptr, rgb); }},
            {"notify", [&] { tovrik_notifyPopup(t, t, "info"); }},
        };
        for (Call const& call : dialogs) {
            std::remove(tools.path("osascript.argv").c_str());
            tovriktest::StdoutCapture errors(2);
            tovriktest::StdoutCapture out;
            errors.start();
            out.start();
            tovrik_verbose = 1;
            call.run();
            tovrik_verbose = 0;
            std::string const command = tovriktest::dialogString(out.stop());
            std::string const trace = "seed " + std::to_string(seed) + " text #" +
                                      std::to_string(i) + " " + call.name + ": <" + text + ">\n" +
                                      command;
            ++calls;
            bool ok = ranCleanly(canary, errors.stop(), true, trace);
            if (std::string(call.name) != "color") {
                std::string const shown = appleScriptLiteral(text);
                std::string const script = joined(received(tools, "osascript"));
                if (script.find("\"" + shown + "\"") == std::string::npos &&
                    script.find("\"" + shown + " \"") == std::string::npos) {
                    ADD_FAILURE() << "the script does not hold the text:\n" << script << trace;
                    ok = false;
                } else {
                    ++strict;
                }
            }
            failures += !ok;
        }
    }
    std::printf("hostile fuzz applescript: seed %u, %d texts in %d calls: %d checked to "
                "arrive as written\n",
                seed, texts, calls, strict);
    EXPECT_GT(strict, texts);
}

} // namespace
