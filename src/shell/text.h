// Rewrites of texts: substitution, the lines of an output, and path
// splitting.
//
// Floor: shell/ (may include settings/ and shell/).
#pragma once

#include <string>

// Appends aSource to aDestination with every occurrence of aPattern (never
// empty) replaced by aReplacement, left to right, without overlaps.  A NULL
// source appends nothing.
void appendSubstituted(std::string& aDestination, char const* aSource, char const* aPattern,
                       char const* aReplacement);

// Removes one newline at the end of aLine, if there is one.
void cutTrailingNewline(char* aLine);

// The last line of a command's output: one newline at its end is cut, then
// whatever follows the last remaining newline (the whole text without one).
std::string lastLine(std::string const& aOutput);

// "/" separates; "\" does only in a path without any "/".  The caller's
// buffer must hold the whole path.
void directoryPart(char* aDestination, char const* aPath);     // before the last separator
void lastPathComponent(char* aDestination, char const* aPath); // after it (all without one)

// The same as texts of their own: folder and file part of a path (empty
// texts for NULL).
std::string folderPart(char const* aPath);
std::string filePart(char const* aPath);
