// What the parts of the layer share among themselves and nobody else uses.
#ifndef VORLEX_WIN16_INTERNAL_H_
#define VORLEX_WIN16_INTERNAL_H_

#include <cstddef>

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

// Reads a resource script and the controls of its dialog statement named
// lpTemplate. FALSE when the script holds no such dialog, szError then
// empty, or when it holds anything the reader does not take, szError then
// saying which line and why.
BOOL Win16FindDialog(const char *szScript, LPCSTR lpTemplate, Win16DialogTemplate *pTemplate,
                     char *szError, size_t cchError);

// The resource script of a registered module, or null for a handle that
// names no module.
const char *Win16ModuleScript(HINSTANCE hModule);

void Win16SetFileFaults(UINT fFaults);

#endif  // VORLEX_WIN16_INTERNAL_H_
