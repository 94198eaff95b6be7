// The process-wide settings and texts.  Plain variables: every room reads
// the integer settings directly, afresh on each use; the public accessors
// that set and read them by name are in api/global_settings.cpp.
//
// Floor: settings/, the lowest; it includes nothing of the library.
#pragma once

extern char const tovrik_version[];
extern char const tovrik_needs[];
extern char tovrik_response[1024];

extern int tovrik_verbose;
extern int tovrik_silent;
extern int tovrik_allowCursesDialogs;
extern int tovrik_forceConsole;
extern int tovrik_assumeGraphicDisplay;
// Nonzero (the default): what the probes learn about an installed tool is
// kept for later processes (shell/probe_cache.h).
extern int tovrik_probeCache;

// Title of the missing-software warning, shown with tovrik_needs at most once
// per process; gWarningShown only ever goes from 0 to 1.
extern char const gWarningTitle[];
extern int gWarningShown;

// Writes a complete NUL-terminated backend name into tovrik_response.
void setResponse(char const* aName);
