// How the chooser becomes a Linux shared library: the exports VORLEX, FNNEW
// and WEP by those names (the version script hides every other symbol), and
// LibMain called once when the library is loaded, with an instance handle
// under which the layer finds the library's own resource script.
#include "vorlexport.h"

extern "C" {
int WINAPI Vorlex(LPSTR lpTemplate);
INT_PTR CALLBACK fnNew(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
int WINAPI LibMain(HINSTANCE hModule, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine);
int WINAPI WEP(int bSystemExit);

// The text of vorlex.rc, embedded at build time.
extern const char rgchVorlexResource[];

int VORLEX(LPSTR lpTemplate) {
  return Vorlex(lpTemplate);
}

INT_PTR FNNEW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return fnNew(hwnd, msg, wParam, lParam);
}
}

namespace {

HINSTANCE hModuleVorlex;
char szNoCommandLine[1];

__attribute__((constructor)) void AttachVorlex() {
  hModuleVorlex = Win16LoadModule("VORLEX", rgchVorlexResource);
  LibMain(hModuleVorlex, 0, 0, szNoCommandLine);
}

__attribute__((destructor)) void DetachVorlex() {
  WEP(WEP_FREE_DLL);
  Win16FreeModule(hModuleVorlex);
}

}  // namespace
