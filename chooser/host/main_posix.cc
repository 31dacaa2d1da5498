// vorlex-host on Linux: stands in for the word processor's macro. Loads the
// chooser library, binds VORLEX by its export name and calls it with a
// 201-byte buffer, while the layer's scripted user carries out the actions
// of the command line.
#include <dlfcn.h>

#include <cstdio>

#include "hostscript.h"

namespace {

typedef int (*VORLEXPROC)(LPSTR lpTemplate);

struct Player {
  const HostScript *pScript;
  int iNext;
};

BOOL PlayNextAction(HWND hDlg, void *pContext) {
  Player *pPlayer = static_cast<Player *>(pContext);
  if (pPlayer->iNext == pPlayer->pScript->cActions)
    return FALSE;
  const HostAction &action = pPlayer->pScript->rgAction[pPlayer->iNext++];
  BOOL fDone = TRUE;
  switch (action.nKind) {
    case kActionSelect:
      fDone = Win16UserClickItem(hDlg, action.nControl, action.nIndex);
      break;
    case kActionDoubleClick:
      fDone = Win16UserDoubleClickItem(hDlg, action.nControl, action.nIndex);
      break;
    case kActionOk:
      fDone = Win16UserClickButton(hDlg, IDOK);
      break;
    case kActionCancel:
      fDone = Win16UserClickButton(hDlg, IDCANCEL);
      break;
    case kActionShow:
      PrintListItems(stdout, hDlg, action.nControl);
      break;
  }
  // Like a click beside the list, an action on nothing changes nothing, but
  // the user of the script should know.
  if (!fDone)
    fprintf(stderr, "vorlex-host: %s: no such item or button\n", action.sz);
  return TRUE;
}

}  // namespace

int main(int argc, char **argv) {
  static HostScript script;
  int nExit = 0;
  if (!TakeHostCommandLine(argc, argv, &script, &nExit))
    return nExit;
  void *hLibrary = dlopen(script.szLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!hLibrary) {
    fprintf(stderr, "vorlex-host: cannot load %s: %s\n", script.szLibrary, dlerror());
    return 1;
  }
  VORLEXPROC pfnVorlex = reinterpret_cast<VORLEXPROC>(dlsym(hLibrary, "VORLEX"));
  if (!pfnVorlex) {
    fprintf(stderr, "vorlex-host: %s exports no VORLEX\n", script.szLibrary);
    dlclose(hLibrary);
    return 1;
  }
  Player player{&script, 0};
  Win16SetUser(PlayNextAction, &player);
  char rgchTemplate[201] = {};
  int nResult = pfnVorlex(rgchTemplate);
  Win16SetUser(nullptr, nullptr);
  fflush(stdout);
  PrintHostResult(stdout, nResult, rgchTemplate);
  dlclose(hLibrary);
  return 0;
}
