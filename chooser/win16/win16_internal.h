// What the parts of the layer share among themselves and nobody else uses.
#ifndef VORLEX_WIN16_INTERNAL_H_
#define VORLEX_WIN16_INTERNAL_H_

#include "win16.h"

enum Win16ControlKind { kControlOther, kControlButton, kControlListBox };

struct Win16Control {
  int nId;
  Win16ControlKind nKind;
  DWORD dwStyle;
};

constexpr int cDialogControlsMax = 32;

struct Win16DialogTemplate {
  int cControls;
  Win16Control rgControl[cDialogControlsMax];
};

// Looks up the dialog statement lpTemplate (a name, or a number made with
// MAKEINTRESOURCE) in a resource script and reads its controls. FALSE when
// the script holds no such dialog or its controls cannot be read.
BOOL Win16FindDialog(const char *szScript, LPCSTR lpTemplate, Win16DialogTemplate *pTemplate);

// The resource script of a registered module, or null for a handle that
// names no module.
const char *Win16ModuleScript(HINSTANCE hModule);

void Win16SetFileFaults(UINT fFaults);

#endif  // VORLEX_WIN16_INTERNAL_H_
