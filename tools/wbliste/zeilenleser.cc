#include "zeilenleser.h"

#include <cerrno>
#include <cstring>

void BeginneLesen(ZeilenLeser *pLeser, FILE *fp, Utf8Pruefung *pPruefung) {
  pLeser->fp = fp;
  pLeser->pPruefung = pPruefung;
  pLeser->nPos = 0;
  pLeser->nEnde = 0;
  pLeser->fDateiende = false;
  pLeser->nFehler = 0;
  pLeser->fFortsetzung = false;
}

static void Gib(ZeilenLeser *pLeser, const unsigned char *p, size_t cb, bool fSchluss,
                ZeilenStueck *pStueck) {
  pStueck->p = reinterpret_cast<const char *>(p);
  pStueck->cb = cb;
  pStueck->fAnfang = !pLeser->fFortsetzung;
  pStueck->fSchluss = fSchluss;
  pLeser->fFortsetzung = !fSchluss;
}

bool LiesStueck(ZeilenLeser *pLeser, ZeilenStueck *pStueck) {
  for (;;) {
    if (pLeser->nFehler != 0)
      return false;
    unsigned char *pAnfang = pLeser->rgb + pLeser->nPos;
    size_t cbDa = pLeser->nEnde - pLeser->nPos;
    auto *pLf = static_cast<unsigned char *>(memchr(pAnfang, '\n', cbDa));
    if (pLf != nullptr) {
      size_t cb = static_cast<size_t>(pLf - pAnfang);
      pLeser->nPos += cb + 1;
      if (cb > 0 && pAnfang[cb - 1] == '\r')
        --cb;
      Gib(pLeser, pAnfang, cb, true, pStueck);
      return true;
    }
    if (pLeser->fDateiende) {
      if (cbDa == 0 && !pLeser->fFortsetzung)
        return false;
      pLeser->nPos = pLeser->nEnde;
      if (cbDa > 0 && pAnfang[cbDa - 1] == '\r')
        --cbDa;
      Gib(pLeser, pAnfang, cbDa, true, pStueck);
      return true;
    }
    if (cbDa == kLesePuffer) {
      // A piece of a long line. A CR at its end may start the line end, so
      // it waits for the next piece.
      size_t cb = pAnfang[cbDa - 1] == '\r' ? cbDa - 1 : cbDa;
      pLeser->nPos += cb;
      Gib(pLeser, pAnfang, cb, false, pStueck);
      return true;
    }
    memmove(pLeser->rgb, pAnfang, cbDa);
    pLeser->nPos = 0;
    pLeser->nEnde = cbDa;
    size_t n = fread(pLeser->rgb + cbDa, 1, kLesePuffer - cbDa, pLeser->fp);
    // A DOS text file ends at its first Ctrl-Z, as quillo reads it: what
    // follows is no part of the list, nor of the test of its encoding.
    auto *pStrgZ = static_cast<unsigned char *>(memchr(pLeser->rgb + cbDa, 0x1A, n));
    if (pStrgZ != nullptr) {
      n = static_cast<size_t>(pStrgZ - (pLeser->rgb + cbDa));
      pLeser->fDateiende = true;
    }
    if (pLeser->pPruefung != nullptr)
      PruefeUtf8(pLeser->pPruefung, pLeser->rgb + cbDa, n);
    pLeser->nEnde += n;
    if (n == 0 && !pLeser->fDateiende) {
      if (ferror(pLeser->fp) != 0) {
        pLeser->nFehler = errno != 0 ? errno : EIO;
      } else {
        pLeser->fDateiende = true;
      }
    }
  }
}
