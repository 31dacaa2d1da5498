// Modules: each loaded library registers itself with its resource script,
// and its instance handle is what finds its resources again.
#include <cstring>

#include "win16.h"
#include "win16_internal.h"

struct Win16Module {
  const char *szScript;  // null marks a free slot
  char szName[9];        // module names are at most eight characters
};

namespace {

constexpr int cModulesMax = 8;
Win16Module rgModule[cModulesMax];

}  // namespace

HINSTANCE Win16LoadModule(const char *szModuleName, const char *szResourceScript) {
  if (!szModuleName || !szResourceScript)
    return nullptr;
  for (int i = 0; i < cModulesMax; i++) {
    if (rgModule[i].szScript)
      continue;
    rgModule[i].szScript = szResourceScript;
    strncpy(rgModule[i].szName, szModuleName, sizeof rgModule[i].szName - 1);
    rgModule[i].szName[sizeof rgModule[i].szName - 1] = 0;
    return &rgModule[i];
  }
  return nullptr;
}

void Win16FreeModule(HINSTANCE hModule) {
  if (Win16ModuleScript(hModule))
    *hModule = Win16Module{};
}

const char *Win16ModuleScript(HINSTANCE hModule) {
  if (hModule < rgModule || hModule >= rgModule + cModulesMax)
    return nullptr;
  return hModule->szScript;
}
