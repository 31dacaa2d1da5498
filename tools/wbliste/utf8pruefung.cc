/*
 * Decodes UTF-8 byte by byte with its state in Utf8Pruefung, so that each PruefeUtf8 call resumes
 * inside a sequence the previous one left open.
 */
#include "utf8pruefung.h"

void BeginneUtf8Pruefung(Utf8Pruefung *pPruefung) {
  pPruefung->nWert = 0;
  pPruefung->nMin = 0;
  pPruefung->nOffen = 0;
  pPruefung->fUngueltig = false;
}

void PruefeUtf8(Utf8Pruefung *pPruefung, const unsigned char *p, size_t cb) {
  if (pPruefung->fUngueltig)
    return;
  uint32_t nWert = pPruefung->nWert;
  uint32_t nMin = pPruefung->nMin;
  unsigned nOffen = pPruefung->nOffen;
  for (size_t i = 0; i < cb; ++i) {
    unsigned char b = p[i];
    if (nOffen == 0) {
      if (b < 0x80)
        continue;
      if ((b & 0xE0) == 0xC0) {
        nOffen = 1, nMin = 0x80, nWert = b & 0x1Fu;
      } else if ((b & 0xF0) == 0xE0) {
        nOffen = 2, nMin = 0x800, nWert = b & 0x0Fu;
      } else if ((b & 0xF8) == 0xF0) {
        nOffen = 3, nMin = 0x10000, nWert = b & 0x07u;
      } else {
        // A continuation byte with no sequence open (0x80 to 0xBF), or 0xF8 and above.
        pPruefung->fUngueltig = true;
        return;
      }
      continue;
    }
    if ((b & 0xC0) != 0x80) {
      pPruefung->fUngueltig = true;
      return;
    }
    nWert = (nWert << 6) | (b & 0x3Fu);
    // Only the complete value can be judged: C0 AF gives 0x2F, below nMin 0x80, so it is overlong.
    if (--nOffen == 0 &&
        (nWert < nMin || nWert > 0x10FFFF || (nWert >= 0xD800 && nWert <= 0xDFFF))) {
      pPruefung->fUngueltig = true;
      return;
    }
  }
  // The early returns skip this, as fUngueltig alone then decides.
  pPruefung->nWert = nWert;
  pPruefung->nMin = nMin;
  pPruefung->nOffen = static_cast<uint8_t>(nOffen);
}

bool IstGanzUtf8(const Utf8Pruefung *pPruefung) {
  return !pPruefung->fUngueltig && pPruefung->nOffen == 0;
}
