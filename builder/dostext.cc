#include "dostext.h"

namespace {

int LiesRohByte(DosText *pText) {
  if (pText->fFehler)
    return kDosFehler;
  if (pText->nPos < pText->nFuellung)
    return pText->pPuffer[pText->nPos++];
  if (pText->fEnde)
    return kDosEnde;
  size_t n = fread(pText->pPuffer, 1, static_cast<size_t>(pText->cchPuffer), pText->fp);
  if (n == 0) {
    if (ferror(pText->fp)) {
      pText->fFehler = 1;
      return kDosFehler;
    }
    pText->fEnde = 1;
    return kDosEnde;
  }
  pText->nFuellung = static_cast<int>(n);
  ++pText->nFuellungen;
  pText->nPos = 1;
  return pText->pPuffer[0];
}

}  // namespace

void DosTextBeginne(DosText *pText, FILE *fp, unsigned char *pPuffer, int cchPuffer) {
  pText->fp = fp;
  pText->pPuffer = pPuffer;
  pText->cchPuffer = cchPuffer;
  pText->nFuellung = 0;
  pText->nPos = 0;
  pText->fEnde = 0;
  pText->fFehler = 0;
  pText->nGemerkt = kDosNichts;
  pText->nFuellungen = 0;
}

int LiesDosByte(DosText *pText) {
  int ch;
  if (pText->nGemerkt != kDosNichts) {
    ch = pText->nGemerkt;
    pText->nGemerkt = kDosNichts;
  } else {
    ch = LiesRohByte(pText);
  }
  if (ch == 0x1A) {
    // Nothing behind the mark counts, not even what is already buffered.
    pText->fEnde = 1;
    pText->nPos = pText->nFuellung;
    return kDosEnde;
  }
  if (ch == '\r') {
    // The byte after the CR may only come with the next buffer fill.
    int chNach = LiesRohByte(pText);
    if (chNach == '\n')
      return '\n';
    pText->nGemerkt = chNach;
  }
  return ch;
}

int LiesZeile(DosText *pText, char *pZeile, int cchMax) {
  int cch = 0;
  while (cch < cchMax - 1) {
    // Ordinary bytes go straight from the buffer into the line; only line
    // feed, CR and Ctrl-Z need the rules of LiesDosByte.
    if (pText->nGemerkt == kDosNichts && pText->nPos < pText->nFuellung) {
      const unsigned char *p = pText->pPuffer + pText->nPos;
      int nRest = pText->nFuellung - pText->nPos;
      if (nRest > cchMax - 1 - cch)
        nRest = cchMax - 1 - cch;
      int i = 0;
      while (i < nRest && p[i] != '\n' && p[i] != '\r' && p[i] != 0x1A) {
        pZeile[cch + i] = static_cast<char>(p[i]);
        ++i;
      }
      pText->nPos += i;
      cch += i;
      if (i < nRest && p[i] == '\n') {
        pZeile[cch++] = '\n';
        ++pText->nPos;
        break;
      }
      // Stopped by the end of the buffer or of the line: go on above.
      if (i == nRest)
        continue;
    }
    int ch = LiesDosByte(pText);
    if (ch == kDosFehler) {
      pZeile[cch] = 0;
      return -1;
    }
    if (ch == kDosEnde)
      break;
    pZeile[cch++] = static_cast<char>(ch);
    if (ch == '\n')
      break;
  }
  pZeile[cch] = 0;
  return cch;
}
