/*
 * Builds the shell command pieces that the dialogs have in common and runs the finished command.
 * The append functions extend one growing string. A run goes through readyToRun, then
 * readAllOutput, and runDialogCommand cuts the output down to its last line.
 */
#include "dialogs/frames.h"

#include "boundary/settings.h"
#include "common/files.h"
#include "common/text.h"
#include "probe/runner.h"

#include <cstdio>
#include <cstring>

// Only a real window id makes an option: where no window is active xprop
// prints "0x0" or a sentence of its own, and a tool given that as its attach
// value refuses to start.
char const kActiveWindowAttach[] =
    " $(w=$(xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);"
    "case \"$w\" in 0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)";

bool isText(char const* aText, char const* aWord) {
    return aText && !std::strcmp(aText, aWord);
}

bool isQuery(char const* aTitle) {
    return isText(aTitle, "tovrik_query");
}

void appendText(std::string& aCommand, char const* aText, Quoting aQuoting) {
    if (!isEmpty(aText)) appendQuoted(aCommand, aText, aQuoting);
}

void appendWrapped(std::string& aCommand, char const* aOpen, char const* aText, char const* aClose,
                   Quoting aQuoting) {
    if (isEmpty(aText)) return;
    aCommand += aOpen;
    appendQuoted(aCommand, aText, aQuoting);
    aCommand += aClose;
}

namespace {

// The length is tested before any scratch file is prepared, so an overlong command touches none; a
// size of exactly kMaxCommandBytes is already refused. The verbose line appears even then.
bool readyToRun(std::string const& aCommand, ScratchUse aScratch) {
    if (tovrik_verbose) std::printf("lDialogString: %s\n", aCommand.c_str());
    if (aCommand.size() >= kMaxCommandBytes) return false;
    if (aScratch != ScratchUse::none && !prepareScratchFile(gScratchFile)) return false;
    return aScratch != ScratchUse::answerAndCopy || prepareScratchFile(gScratchFile0);
}

} // namespace

void appendXMessageProgram(std::string& aCommand, char const* aProgram, char const* aMessage) {
    // The fixed "%s" format keeps percent signs and backslashes of the message literal: "-5%"
    // arrives unchanged.
    if (optionLike(aMessage)) appendWrapped(aCommand, "printf \"%s\" \"", aMessage, "\" | ");
    aCommand += aProgram;
}

void appendXMessageText(std::string& aCommand, char const* aMessage) {
    // Same test as in appendXMessageProgram, so both need the same message; otherwise "-file -"
    // would read an input that nothing feeds.
    if (optionLike(aMessage)) {
        aCommand += " -center -file -";
        return;
    }
    aCommand += " -center \"";
    appendText(aCommand, aMessage);
    aCommand += "\"";
}

bool runDialogCommandWhole(std::string const& aCommand, std::string& aOutput, std::size_t aLimit,
                           ScratchUse aScratch) {
    aOutput.clear();
    return readyToRun(aCommand, aScratch) && readAllOutput(aCommand.c_str(), aOutput, aLimit);
}

bool runDialogCommand(std::string const& aCommand, std::string& aAnswer, ScratchUse aScratch) {
    std::string output;
    bool const ran = runDialogCommandWhole(aCommand, output, kMaxOutputBytes, aScratch);
    // Callers need the returned flag, as aAnswer is also empty after a run whose last line was
    // blank.
    aAnswer = ran ? lastLine(output) : std::string();
    return ran;
}
