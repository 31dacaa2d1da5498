// Moveable global memory: a handle names a block whose address is only valid
// while it is locked, and the block remembers how often it is locked so that
// a caller that frees a block it still holds locked is refused, as a block
// that is in use must not move or vanish.
#include <cstdlib>
#include <cstring>

#include "win16.h"
#include "win16_internal.h"
#include "win16_testing.h"

struct Win16Block {
  void *pData;  // null marks a free slot
  DWORD cbSize;
  UINT cLocks;
};

namespace {

constexpr int cBlocksMax = 256;
// The largest block 16-bit Windows in enhanced mode hands out; a request
// beyond it is a caller's fault and fails as it would there.
constexpr DWORD cbBlockMax = 16ul * 1024 * 1024;

Win16Block rgBlock[cBlocksMax];
UINT fMemoryFaults;

BOOL IsLive(HGLOBAL hMem) {
  return hMem >= rgBlock && hMem < rgBlock + cBlocksMax && hMem->pData != nullptr;
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT uFlags, DWORD dwBytes) {
  if ((fMemoryFaults & WIN16_FAIL_ALLOC) || dwBytes > cbBlockMax)
    return nullptr;
  if (uFlags & ~(UINT)(GMEM_MOVEABLE | GMEM_ZEROINIT))
    return nullptr;
  for (int i = 0; i < cBlocksMax; i++) {
    if (rgBlock[i].pData)
      continue;
    // A zero-byte block still needs an address of its own.
    void *pData = malloc(dwBytes == 0 ? 1 : dwBytes);
    if (!pData)
      return nullptr;
    // Like the debugging KERNEL, fill a fresh block with junk, so that a
    // caller that reads what it never wrote sees it at once.
    memset(pData, (uFlags & GMEM_ZEROINIT) ? 0 : 0xFB, dwBytes);
    rgBlock[i] = Win16Block{pData, dwBytes, 0};
    return &rgBlock[i];
  }
  return nullptr;
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem) {
  if (!IsLive(hMem) || (fMemoryFaults & WIN16_FAIL_LOCK))
    return nullptr;
  hMem->cLocks++;
  return hMem->pData;
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem) {
  if (!IsLive(hMem) || hMem->cLocks == 0)
    return FALSE;
  hMem->cLocks--;
  return hMem->cLocks != 0;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL hMem) {
  if (!IsLive(hMem) || hMem->cLocks != 0)
    return hMem;
  free(hMem->pData);
  *hMem = Win16Block{nullptr, 0, 0};
  return nullptr;
}

LPSTR WINAPI lstrcpy(LPSTR lpString1, LPCSTR lpString2) {
  if (!lpString1 || !lpString2)
    return nullptr;
  return strcpy(lpString1, lpString2);
}

int Win16CountGlobalBlocks(void) {
  int c = 0;
  for (int i = 0; i < cBlocksMax; i++) c += rgBlock[i].pData != nullptr;
  return c;
}

void Win16SetFaults(UINT fFaults) {
  fMemoryFaults = fFaults & (WIN16_FAIL_ALLOC | WIN16_FAIL_LOCK);
  Win16SetFileFaults(fFaults & WIN16_FAIL_READ);
}
