// One probe per outside dialog tool.  Each finds out once whether its tool is
// installed (and how capable it is) and applies the session gate on every
// call, so a later change of DISPLAY or of the settings is still seen.
#pragma once

// Interpreter names left behind by the Python probes, for the dialogs'
// Python commands.  gPythonName is the one whose D-Bus module works.
extern char gPython2Name[16];
extern char gPython3Name[16];
extern char gPythonName[16];

int gxmessageUsable();
int gmessageUsable();
int notifySendUsable();
int xdialogUsable();
int gdialogUsable();
int qarmaUsable();
int matedialogUsable();
int xpropUsable();
int zenityUsable();
int yadUsable();
int shellementaryUsable(); // always 0
int osascriptUsable();
int perlDbusUsable();      // 2 means usable
int pythonDbusUsable();
int tkinter3Usable();
int tkinter2Usable();
int zenityVersionClass();  // 0, 2, 3, 4 or 5
int kdialogUsable();       // 0, 1, or 2 when --attach and --passivepopup work
int macosAfter10_8();

// The shared presence cache of osascript; its first fill while SSH_TTY is set
// suppresses the missing-software warning.
int osascriptPresent();
