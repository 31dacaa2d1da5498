#include "dostext.h"

#include <cstdint>
#include <cstring>

unsigned char rgbTextCodes[kDosTextFuellung + kFuellungRand];
uint64_t rgTextFremd[BitmapWorte(kDosTextFuellung)];

void DosTextBeginne(DosText *pText, FILE *fp, unsigned char *pPuffer, int cchLesen) {
  pText->fp = fp;
  pText->pPuffer = pPuffer;
  pText->cchLesen = cchLesen;
  pText->nPos = 0;
  pText->nFuellung = 0;
  pText->fEnde = 0;
  pText->fFehler = 0;
  // An empty fill: the first line asks for the first read.
  KodiereFuellung(pPuffer, 0, kDosTextFuellung, rgbTextCodes, rgTextFremd);
}

int SucheZeilenende(const DosText *pText, int nPos) {
  // One byte more than a line buffer takes: a line whose end lies further
  // is cut in any case.
  int nBis = nPos + kZeileMax + 1;
  if (nBis > pText->nFuellung)
    nBis = pText->nFuellung;
  for (int i = nPos; i < nBis; ++i)
    if (pText->pPuffer[i] == '\n' || pText->pPuffer[i] == 0x1A)
      return i;
  return pText->nFuellung;
}

int FuelleDosText(DosText *pText, Zeile *pBehalten) {
  if (pText->fFehler)
    return -1;
  // From the held line on, if it lies in the buffer, else from the tail.
  int nAb = pText->nPos;
  // Compared as addresses: the held line may lie anywhere.
  uintptr_t nBehalten = reinterpret_cast<uintptr_t>(pBehalten->pText);
  uintptr_t nPuffer = reinterpret_cast<uintptr_t>(pText->pPuffer);
  bool fImPuffer =
      nBehalten >= nPuffer && nBehalten < nPuffer + static_cast<uintptr_t>(pText->nFuellung);
  if (fImPuffer && nBehalten - nPuffer < static_cast<uintptr_t>(nAb))
    nAb = static_cast<int>(nBehalten - nPuffer);
  int nDa = pText->nFuellung - nAb;
  memmove(pText->pPuffer, pText->pPuffer + nAb, static_cast<size_t>(nDa));
  if (fImPuffer) {
    // Its codes are made anew with the fill, at their new place.
    pBehalten->pText -= nAb;
    pBehalten->pCodes -= nAb;
  }
  pText->nPos -= nAb;
  pText->nFuellung = nDa;
  int nLesen = kDosTextFuellung - nDa;
  if (nLesen > pText->cchLesen)
    nLesen = pText->cchLesen;
  size_t n = fread(pText->pPuffer + nDa, 1, static_cast<size_t>(nLesen), pText->fp);
  if (n == 0) {
    if (ferror(pText->fp)) {
      pText->fFehler = 1;
      return -1;
    }
    pText->fEnde = 1;
  }
  pText->nFuellung = nDa + static_cast<int>(n);
  KodiereFuellung(pText->pPuffer, pText->nFuellung, kDosTextFuellung, rgbTextCodes, rgTextFremd);
  return 0;
}
