#include "dialogs/frames.h"

#include "boundary/settings.h"
#include "common/files.h"
#include "common/text.h"
#include "probe/runner.h"

#include <cstdio>
#include <cstring>

char const kActiveWindowAttach[] =
    " --attach=$(xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2)";

bool isText(char const* aText, char const* aWord) {
    return aText && !std::strcmp(aText, aWord);
}

bool isQuery(char const* aTitle) {
    return isText(aTitle, "tovrik_query");
}

void appendText(std::string& aCommand, char const* aText) {
    if (!isEmpty(aText)) aCommand += aText;
}

void appendWrapped(std::string& aCommand, char const* aOpen, char const* aText,
                   char const* aClose) {
    if (isEmpty(aText)) return;
    aCommand += aOpen;
    aCommand += aText;
    aCommand += aClose;
}

bool runDialogCommand(std::string const& aCommand, char* aAnswer, int aSize, ScratchUse aScratch) {
    if (tovrik_verbose) std::printf("lDialogString: %s\n", aCommand.c_str());
    if (aCommand.size() >= kMaxCommandBytes) return false;
    if (aScratch != ScratchUse::none && !prepareScratchFile(gScratchFile)) return false;
    if (aScratch == ScratchUse::answerAndCopy && !prepareScratchFile(gScratchFile0)) return false;
    if (!readLastLine(aCommand.c_str(), aAnswer, aSize)) return false;
    cutTrailingNewline(aAnswer);
    return true;
}
