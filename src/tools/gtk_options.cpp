/*
 * Appends icon names, a starting path and file filters to a command's text, quoted for the shell
 * that later runs it.
 */
#include "tools/gtk_options.h"

#include "shell/command_text.h"

void appendThemeIcon(std::string& aCommand, char const* aIconType) {
    if (isText(aIconType, "question") || isText(aIconType, "error") || isText(aIconType, "warning"))
        aCommand += aIconType;
    else
        aCommand += "information";
}

// Unlike appendThemeIcon, "question" falls through to "info" here.
void appendIconBoxKind(std::string& aCommand, char const* aIconType) {
    if (isText(aIconType, "error"))
        aCommand += "error";
    else if (isText(aIconType, "warning"))
        aCommand += "warning";
    else
        aCommand += "info";
}

// The working folder's name may hold blanks: inside the double quotes it
// stays one argument.
void appendFilenameOption(std::string& aCommand, char const* aDefaultPath) {
    if (isEmpty(aDefaultPath)) return;
    aCommand += " --filename=\"";
    // The shell expands $PWD when the command runs, so "docs/a.txt" starts from its working
    // folder.
    if (aDefaultPath[0] != '/') aCommand += "$PWD/";
    appendText(aCommand, aDefaultPath);
    aCommand += "\"";
}

void appendGtkFileFilter(std::string& aCommand, FileFilter const& aFilter) {
    std::vector<char const*> const patterns = filterPatterns(aFilter);
    // Without a usable pattern, even the "All files" entry is left out.
    if (patterns.empty()) return;
    aCommand += " --file-filter='";
    appendWrapped(aCommand, "", aFilter.description, " |", Quoting::singleQuoted);
    // "*.png" and "*.jpg" become " *.png *.jpg"; the single quotes keep the shell from expanding
    // them.
    for (char const* pattern : patterns) {
        aCommand += " ";
        appendText(aCommand, pattern, Quoting::singleQuoted);
    }
    aCommand += "' --file-filter='All files | *'";
}
