// Files of the DOS build: a FILE is a DOS handle, read and written with
// int 21h and never buffered here (the builder keeps its own buffers).
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "datei_dos.h"
#include "dos.h"

struct FILE {
  int fOffen;
  int fFehler;
  uint16_t nHandle;
  char szVollerName[128];  // as DOS names it (TRUENAME), or empty
};

namespace {

// The builder has two files open at most.
FILE rgDateien[4];

FILE *FreieDatei() {
  for (FILE &datei : rgDateien)
    if (!datei.fOffen)
      return &datei;
  return nullptr;
}

// DOS moves at most 64 KB - 1 per call; the builder's blocks are smaller.
constexpr size_t kMaxBlock = 0xFE00;

}  // namespace

bool DosVollerName(const char *szName, char *pZiel) {
  DosRegister r = {};
  r.ax = 0x6000;
  DosAdresse(szName, &r.ds, &r.si);
  DosAdresse(pZiel, &r.es, &r.di);
  if (!DosRufe(&r)) {
    pZiel[0] = 0;
    return false;
  }
  return true;
}

const char *DosDateiName(FILE *fp) {
  return fp->szVollerName;
}

extern "C" {

FILE *fopen(const char *szName, const char *szModus) {
  FILE *fp = FreieDatei();
  if (fp == nullptr)
    return nullptr;
  DosRegister r = {};
  if (szModus[0] == 'r') {
    r.ax = 0x3D00;  // open, read only
  } else if (szModus[0] == 'w') {
    r.ax = 0x3C00;  // create or truncate, no attributes
  } else {
    return nullptr;
  }
  DosZeigerInDsDx(&r, szName);
  if (!DosRufe(&r))
    return nullptr;
  fp->fOffen = 1;
  fp->fFehler = 0;
  fp->nHandle = r.ax;
  DosVollerName(szName, fp->szVollerName);
  return fp;
}

int fclose(FILE *fp) {
  DosRegister r = {};
  r.ax = 0x3E00;
  r.bx = fp->nHandle;
  fp->fOffen = 0;
  return DosRufe(&r) ? 0 : EOF;
}

size_t fread(void *p, size_t cbTeil, size_t nTeile, FILE *fp) {
  size_t cb = cbTeil * nTeile;
  size_t cbGelesen = 0;
  unsigned char *pZiel = static_cast<unsigned char *>(p);
  while (cbGelesen < cb) {
    size_t n = cb - cbGelesen > kMaxBlock ? kMaxBlock : cb - cbGelesen;
    DosRegister r = {};
    r.ax = 0x3F00;
    r.bx = fp->nHandle;
    r.cx = static_cast<uint16_t>(n);
    DosZeigerInDsDx(&r, pZiel + cbGelesen);
    if (!DosRufe(&r)) {
      fp->fFehler = 1;
      break;
    }
    if (r.ax == 0)
      break;
    cbGelesen += r.ax;
  }
  return cbTeil == 0 ? 0 : cbGelesen / cbTeil;
}

size_t fwrite(const void *p, size_t cbTeil, size_t nTeile, FILE *fp) {
  size_t cb = cbTeil * nTeile;
  size_t cbGeschrieben = 0;
  const unsigned char *pQuelle = static_cast<const unsigned char *>(p);
  // A write of 0 bytes would cut the file at the position: never asked.
  while (cbGeschrieben < cb) {
    size_t n = cb - cbGeschrieben > kMaxBlock ? kMaxBlock : cb - cbGeschrieben;
    DosRegister r = {};
    r.ax = 0x4000;
    r.bx = fp->nHandle;
    r.cx = static_cast<uint16_t>(n);
    DosZeigerInDsDx(&r, pQuelle + cbGeschrieben);
    bool fGut = DosRufe(&r);
    if (fGut)
      cbGeschrieben += r.ax;
    // Fewer bytes than asked: the disk is full.
    if (!fGut || r.ax != n) {
      fp->fFehler = 1;
      break;
    }
  }
  return cbTeil == 0 ? 0 : cbGeschrieben / cbTeil;
}

int fseek(FILE *fp, long lOffset, int nVon) {
  DosRegister r = {};
  r.ax = static_cast<uint16_t>(0x4200 | (nVon & 3));
  r.bx = fp->nHandle;
  uint32_t l = static_cast<uint32_t>(lOffset);
  r.cx = static_cast<uint16_t>(l >> 16);
  r.dx = static_cast<uint16_t>(l);
  return DosRufe(&r) ? 0 : -1;
}

long ftell(FILE *fp) {
  DosRegister r = {};
  r.ax = 0x4201;
  r.bx = fp->nHandle;
  if (!DosRufe(&r))
    return -1;
  return static_cast<long>(static_cast<uint32_t>(r.dx) << 16 | r.ax);
}

int fflush(FILE *fp) {
  // Nothing waits here; a write error was seen when it happened.
  return fp->fFehler ? EOF : 0;
}

int ferror(FILE *fp) {
  return fp->fFehler;
}

int setvbuf(FILE *, char *, int nArt, size_t) {
  // Only no buffering is offered.
  return nArt == _IONBF ? 0 : -1;
}

}  // extern "C"
