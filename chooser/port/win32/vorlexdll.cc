// How the chooser becomes a Windows DLL: Windows calls DllMain when it maps
// the library into a process, and that is where a 16-bit library's start-up
// code called LibMain; the unload that called WEP is the detach. The
// exports VORLEX, FNNEW and WEP come from vorlex.def.
#include "vorlexport.h"

extern "C" {
int WINAPI LibMain(HINSTANCE hModule, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine);
int WINAPI WEP(int bSystemExit);

BOOL WINAPI DllMain(HINSTANCE hModule, DWORD dwReason, LPVOID lpReserved) {
  static char szNoCommandLine[1];
  switch (dwReason) {
    case DLL_PROCESS_ATTACH:
      // Threads of the caller come and go without concern to the chooser;
      // without this every one of them would call in here.
      DisableThreadLibraryCalls(hModule);
      return LibMain(hModule, 0, 0, szNoCommandLine) != 0;
    case DLL_PROCESS_DETACH:
      // A reserved pointer means the process is ending rather than freeing
      // the library.
      WEP(lpReserved ? WEP_SYSTEM_EXIT : WEP_FREE_DLL);
      return TRUE;
    default:
      return TRUE;
  }
}
}
