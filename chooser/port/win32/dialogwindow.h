// How a second thread, playing the user, finds the chooser's dialog and
// tells whether it can still be worked. Shared by vorlex-host and the DLL's
// own test.
#ifndef VORLEX_PORT_WIN32_DIALOGWINDOW_H_
#define VORLEX_PORT_WIN32_DIALOGWINDOW_H_

#include "vorlexport.h"

// For EnumThreadWindows: stores the first shown dialog window (class
// #32770) in the HWND that lParam points to and ends the enumeration. A
// dialog box is shown only once its modal loop runs.
BOOL CALLBACK TakeDialog(HWND hwnd, LPARAM lParam);

// Whether the user can still act on hDlg. EndDialog hides the dialog at once
// but leaves the window to its modal loop, which destroys it only when it
// comes round again; a command sent in between would still reach the dialog
// procedure and a second EndDialog would replace the result. A user can
// click only a dialog that is shown.
bool IsDialogShown(HWND hDlg);

#endif  // VORLEX_PORT_WIN32_DIALOGWINDOW_H_
