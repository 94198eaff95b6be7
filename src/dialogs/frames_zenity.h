// What the commands of the zenity family (zenity, matedialog, shellementary,
// qarma) share.
#pragma once

#include <string>

// For a query: the probes a zenity command asks (see askAppleScriptProbes).
void askZenityProbes();

enum class ZenityFamily { none, zenity, matedialog, shellementary, qarma };
// The first usable of zenity, matedialog, shellementary and qarma.
ZenityFamily chooseZenityFamily();
// The program's name, which is also its name in query mode.
char const* zenityFamilyName(ZenityFamily aTool);
// The program's name with its attach option where it has one.
void appendZenityName(std::string& aCommand, ZenityFamily aTool);
// "szAnswer=$(" and appendZenityName.
void appendZenityProgram(std::string& aCommand, ZenityFamily aTool);
