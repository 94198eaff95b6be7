/* tovrikon: modal dialogs through the desktop's own dialog programs.
 *
 * Texts are NUL-terminated bytes owned by the caller; the library only reads
 * them during the call.  NULL and "" both mean "absent".  A title of exactly
 * "tovrik_query" asks which program would be used: its name is written into
 * the text setting "tovrik_response" and nothing is shown.
 *
 * Text results belong to the library: each dialog keeps its answer in a
 * static buffer of its own, valid until the next call of the same dialog.
 * NULL means cancelled or failed.
 *
 * The library keeps process-wide state: call it from one thread at a time.
 * The one exception is tovrik_cancel, which any thread may call while a
 * dialog call runs.
 */
#ifndef TOVRIKON_H
#define TOVRIKON_H

#ifdef __cplusplus
extern "C" {
#endif

/* Exported from the shared libtovrikon.so, whatever the caller's default
 * visibility. */
#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif

/* Named settings.  Text names: "tovrik_version", "tovrik_needs",
 * "tovrik_response" (read-only; NULL for any other name).  Integer names:
 * "tovrik_verbose", "tovrik_silent", "tovrik_allowCursesDialogs",
 * "tovrik_forceConsole", "tovrik_assumeGraphicDisplay", "tovrik_probeCache"
 * (-1 for any other name; setting returns the stored value).
 * "tovrik_probeCache" (1 at start): what the probes learn about an installed
 * tool (zenity's version, kdialog's options, ...) is kept in
 * $XDG_CACHE_HOME/tovrikon/probes (else ~/.cache/tovrikon/probes) and read
 * back by later processes while the tool's file is unchanged; 0 keeps
 * nothing and reads nothing. */
char const* tovrik_getGlobalChar(char const* aName);
int tovrik_getGlobalInt(char const* aName);
int tovrik_setGlobalInt(char const* aName, int aValue);

/* aDialogType: "ok" "okcancel" "yesno" "yesnocancel"; aIconType: "info"
 * "warning" "error" "question"; aDefaultButton: 0 cancel/no, 1 ok/yes,
 * 2 no (yesnocancel).  Returns 0 (cancel, no in "yesno", failure), 1 (ok,
 * yes) or 2 (no in "yesnocancel"). */
int tovrik_messageBox(char const* aTitle, char const* aMessage, char const* aDialogType,
                      char const* aIconType, int aDefaultButton);

/* aDefaultInput NULL asks for a password (typing hidden where possible).
 * Returns the typed text ("" for an accepted empty entry) or NULL.  In query
 * mode the result is the marker (char const*)1 for a desktop program or NULL;
 * never read it as text.  All three arguments NULL returns the result buffer
 * itself, untouched. */
char const* tovrik_inputBox(char const* aTitle, char const* aMessage, char const* aDefaultInput);

/* File dialogs.  aFilterPatterns: aFilterCount shell-style name patterns
 * such as "*.txt" (NULL entries are skipped; a NULL array means none), with
 * one aFilterDescription for all of them; the filter only narrows what the
 * chooser lists.  A relative aDefaultPath is taken from the working folder.
 * Each returns the chosen path, or NULL when cancelled or when the answer
 * fails its checks (also when it is longer than any path); in query mode the
 * marker (char const*)1, or NULL for the curses dialog, never to be read as
 * text.  With no chooser program the path is typed into the input box.
 *
 * Save: a path whose folder exists (the file need not) and whose file name
 * holds none of \ / : * ? " < > |.  Valid until the next save call. */
char const* tovrik_saveFileDialog(char const* aTitle, char const* aDefaultPath, int aFilterCount,
                                  char const* const* aFilterPatterns,
                                  char const* aFilterDescription);

/* Open: readable regular files; with aMultipleSelection non-zero possibly
 * several, joined by "|" in the order chosen (entries that are no such file
 * are dropped; NULL when none is left).  Valid until the next open call
 * (also a query). */
char const* tovrik_openFileDialog(char const* aTitle, char const* aDefaultPath, int aFilterCount,
                                  char const* const* aFilterPatterns,
                                  char const* aFilterDescription, int aMultipleSelection);

/* Select folder: an existing folder.  Valid until the next folder call. */
char const* tovrik_selectFolderDialog(char const* aTitle, char const* aDefaultPath);

/* Color chooser.  The default color is aDefaultHexRGB when it is 7
 * characters whose last six are hexadecimal digits (the first is not looked
 * at; the tools get "#" and those six digits), else the
 * red, green and blue bytes of aDefaultRGB (NULL: black).  Returns the chosen
 * color as "#rrggbb" text (a tool that prints upper-case hexadecimal digits
 * keeps them) and writes its bytes into aResultRGB (which may be NULL), or
 * NULL when cancelled; aResultRGB then stays as it was.  Valid until the next
 * color call.  In query mode the marker (char const*)1, or what the input box
 * returns in query mode when the color is typed there. */
char const* tovrik_colorChooser(char const* aTitle, char const* aDefaultHexRGB,
                                unsigned char const aDefaultRGB[3], unsigned char aResultRGB[3]);

/* Alerts.  The notification popup shows aTitle and aMessage with the icon
 * name aIconType ("info", "warning", "error", "question") as a passive
 * desktop notification and never waits for the user: the notifier is
 * started detached from the call, which returns at once.  Returns 1 when the
 * notifier was started (whether it was seen is not known), 0 when it could
 * not be started; without a notifier the texts go to an "ok" message box and its
 * result is returned.  Titled "tovrik_query" it shows nothing, names its
 * notifier in "tovrik_response" and returns 1 (or the message box's query
 * result).  The beep plays a short tone, or rings the terminal
 * bell when no sound program is found; a SIGINT during the tone stops the
 * tone instead of the process, and the caller's own SIGINT handling is
 * back in place when the beep returns. */
int tovrik_notifyPopup(char const* aTitle, char const* aMessage, char const* aIconType);
void tovrik_beep(void);

/* Ends the dialog call that runs now, on another thread: the one call that
 * may overlap another.  The dialog's programs are ended as a whole (each
 * dialog command runs in a process group of its own; one started while the
 * caller has the foreground of its terminal stays in the caller's group, so
 * that it can read the terminal, and is ended process by process, and the
 * terminal's settings are put back as they were), and the blocked call
 * returns at once as cancelled: 0 from the message box, NULL from the
 * others; it shows nothing more, and its scratch files are removed.
 * tovrik_cancel returns once the dialog's programs have ended (a program
 * that ignores the request to end is killed after half a second): 1, or 0
 * when no dialog call was running (then nothing changes; a later call is not
 * affected).  The library calls it from an atexit handler too, so a program
 * that exits while a dialog is up takes the dialog with it; a program that
 * is killed, even with SIGKILL, takes it too (a watcher beside each dialog
 * command in a group of its own sees the calling process gone; one started
 * from the foreground of a terminal is left to the terminal).  A console
 * box that waits for a key in this process itself ends at its next key.  A
 * notification is not a dialog call: it is handed over and stays as long as
 * its notifier shows it.  A beep's short tone plays to its end (the cancel
 * answers 1 and no further player or bell follows). */
int tovrik_cancel(void);

#if defined(__GNUC__)
#pragma GCC visibility pop
#endif

#ifdef __cplusplus
}
#endif

#endif
