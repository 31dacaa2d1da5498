// Console seam for DOS: code page 437 bytes go to standard output as they
// are, each line feed as CR LF like a DOS program's text; the key is read
// through DOS with its echo (from a redirected file, shown here); the clock
// is DOS's.
#include <cstdint>
#include <cstring>

#include "datei_dos.h"
#include "dos.h"
#include "konsole.h"

namespace {

constexpr uint16_t kStdin = 0;
constexpr uint16_t kStdout = 1;

void SchreibeHandle(uint16_t nHandle, const char *p, int cch) {
  while (cch > 0) {
    DosRegister r = {};
    r.ax = 0x4000;
    r.bx = nHandle;
    r.cx = static_cast<uint16_t>(cch);
    DosZeigerInDsDx(&r, p);
    // A full disk under a redirection shows as fewer bytes: nothing more
    // can be shown then.
    if (!DosRufe(&r) || r.ax == 0)
      return;
    p += r.ax;
    cch -= r.ax;
  }
}

}  // namespace

void KonsoleSchreibe(const char *pText, int cch) {
  char rgch[512];
  int n = 0;
  for (int i = 0; i < cch; ++i) {
    if (n >= static_cast<int>(sizeof rgch) - 2) {
      SchreibeHandle(kStdout, rgch, n);
      n = 0;
    }
    if (pText[i] == '\n')
      rgch[n++] = '\r';
    rgch[n++] = pText[i];
  }
  SchreibeHandle(kStdout, rgch, n);
}

void KonsoleSchreibeHost(const char *szText) {
  KonsoleSchreibe(szText, static_cast<int>(strlen(szText)));
}

void KonsoleLeere() {
  // DOS writes at once.
}

int KonsoleLiesTaste() {
  DosRegister r = {};
  r.ax = 0x4400;
  r.bx = kStdin;
  if (DosRufe(&r) && (r.dx & 0x80) == 0) {
    // Standard input redirected from a file: one byte from it, shown like
    // every other text (DOSBox's AH=01h would not show it). At the end of
    // the file no key will come.
    unsigned char ch = 0;
    r = {};
    r.ax = 0x3F00;
    r.bx = kStdin;
    r.cx = 1;
    DosZeigerInDsDx(&r, &ch);
    if (!DosRufe(&r) || r.ax != 1)
      return -1;
    KonsoleSchreibe(reinterpret_cast<const char *>(&ch), 1);
    return ch;
  }
  // The keyboard: one key press, read and shown by DOS.
  r = {};
  r.ax = 0x0100;
  DosInt21(&r);
  return r.ax & 0xFF;
}

int IstDieselbeDatei(FILE *fp, const char *szName) {
  // DOS has no links: the same full name is the same file.
  char szVoll[128];
  const char *szOffen = DosDateiName(fp);
  if (szOffen[0] == 0 || !DosVollerName(szName, szVoll))
    return 0;
  return strcmp(szOffen, szVoll) == 0 ? 1 : 0;
}

namespace {

bool HoleAttribute(const char *szName, uint16_t *pnAttribute) {
  DosRegister r = {};
  r.ax = 0x4300;
  DosZeigerInDsDx(&r, szName);
  if (!DosRufe(&r))
    return false;
  *pnAttribute = r.cx;
  return true;
}

}  // namespace

int DateiExistiert(const char *szName) {
  uint16_t nAttribute;
  return HoleAttribute(szName, &nAttribute) ? 1 : 0;
}

int IstVerzeichnis(const char *szName) {
  uint16_t nAttribute;
  return HoleAttribute(szName, &nAttribute) && (nAttribute & 0x10) != 0 ? 1 : 0;
}

namespace {

void HoleDatum(DosRegister *pr) {
  *pr = {};
  pr->ax = 0x2A00;
  DosInt21(pr);
}

}  // namespace

void HoleOrtszeit(Ortszeit *pZeit) {
  // The date again after the time: a run at midnight takes the time of the
  // day it read.
  DosRegister rDatum, rZeit, rDanach;
  do {
    HoleDatum(&rDatum);
    rZeit = {};
    rZeit.ax = 0x2C00;
    DosInt21(&rZeit);
    HoleDatum(&rDanach);
  } while (rDatum.dx != rDanach.dx);
  pZeit->nTag = rDatum.dx & 0xFF;
  pZeit->nMonat = rDatum.dx >> 8;
  pZeit->nJahr = rDatum.cx;
  pZeit->nStunde = rZeit.cx >> 8;
  pZeit->nMinute = rZeit.cx & 0xFF;
}
