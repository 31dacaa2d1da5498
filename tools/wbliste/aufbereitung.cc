#include "aufbereitung.h"

#include <algorithm>
#include <cstring>

#include "cp437.h"

const char *const kGrundText[kGruende] = {
    "leere Zeile",
    "kein gültiges UTF-8",
    "Zeichen nicht in Codepage 437",
    "kürzer als 2 Zeichen",
    "länger als 32 Zeichen",
    "Zeichen nicht im Zeichensatz",
    "doppelt (auch bis auf Groß-/Kleinschreibung)",
};

// Room for a line well past the longest word: a longer line is too long
// whatever it holds.
static constexpr size_t kZeileMax = 255;

// Checks one line and, when it is a word the builder takes, fills *pWort.
static bool PruefeZeile(const char *pZeile, size_t cb, bool fCp437, ListenWort *pWort,
                        Verwerfgrund *pGrund) {
  if (cb == 0) {
    *pGrund = kGrundLeer;
    return false;
  }
  char rgchWort[kZeileMax + 1];
  size_t cch = 0;
  if (fCp437) {
    cch = std::min(cb, kZeileMax + 1);
    if (cch > kZeileMax) {
      *pGrund = kGrundZuLang;
      return false;
    }
    memcpy(rgchWort, pZeile, cch);
    rgchWort[cch] = 0;
  } else {
    switch (Utf8NachCp437(pZeile, cb, rgchWort, kZeileMax, &cch)) {
      case kUtf8Gut:
        break;
      case kUtf8Ungueltig:
        *pGrund = kGrundUtf8;
        return false;
      case kUtf8NichtCp437:
        *pGrund = kGrundCp437;
        return false;
      case kUtf8ZuLang:
        *pGrund = kGrundZuLang;
        return false;
    }
  }
  // The builder's order of checks: length before characters. A zero byte
  // would cut the word short there, so it counts as a foreign character.
  if (cch > static_cast<size_t>(kMaxCodes)) {
    *pGrund = kGrundZuLang;
    return false;
  }
  if (cch < 2) {
    *pGrund = kGrundZuKurz;
    return false;
  }
  if (memchr(rgchWort, 0, cch) != nullptr) {
    *pGrund = kGrundZeichensatz;
    return false;
  }
  int16_t fGross = 0;
  if (KodiereWortOhneAbbruch(rgchWort, pWort->rgCodes, &fGross) >= 0) {
    *pGrund = kGrundZeichensatz;
    return false;
  }
  memcpy(pWort->szWort, rgchWort, cch + 1);
  pWort->nCodes = static_cast<uint8_t>(cch);
  pWort->fGross = static_cast<uint8_t>(fGross);
  uint8_t nGross = 0;
  for (size_t i = 0; i < cch; ++i) {
    if (IstGross(static_cast<unsigned char>(rgchWort[i])))
      ++nGross;
  }
  pWort->nGross = nGross;
  return true;
}

// The builder's collation first; among words of the same code string the one
// to keep comes first: lower-case first letter (the dictionary then accepts
// both forms), then fewer capitals, then byte order, then input order, so the
// choice does not depend on the order of the input.
static bool KommtVor(const ListenWort &a, const ListenWort &b) {
  int n =
      strcmp(reinterpret_cast<const char *>(a.rgCodes), reinterpret_cast<const char *>(b.rgCodes));
  if (n != 0)
    return n < 0;
  if (a.fGross != b.fGross)
    return a.fGross < b.fGross;
  if (a.nGross != b.nGross)
    return a.nGross < b.nGross;
  n = strcmp(a.szWort, b.szWort);
  if (n != 0)
    return n < 0;
  return a.nZeile < b.nZeile;
}

void BereiteListeAuf(const char *pDaten, size_t cb, bool fCp437, Aufbereitung *pErg) {
  pErg->lGelesen = 0;
  for (long &l : pErg->rglVerworfen) l = 0;
  pErg->woerter.clear();
  pErg->verworfen.clear();

  // Where each line stands in the input, by line number, to name the
  // duplicates found after sorting.
  std::vector<size_t> zeilenAnfang;
  std::vector<size_t> zeilenLaenge;
  size_t i = 0;
  while (i < cb) {
    const char *pEnde = static_cast<const char *>(memchr(pDaten + i, '\n', cb - i));
    size_t nEnde = pEnde != nullptr ? static_cast<size_t>(pEnde - pDaten) : cb;
    size_t cbZeile = nEnde - i;
    if (cbZeile > 0 && pDaten[i + cbZeile - 1] == '\r')
      --cbZeile;
    ++pErg->lGelesen;
    uint32_t nZeile = static_cast<uint32_t>(pErg->lGelesen);
    zeilenAnfang.push_back(i);
    zeilenLaenge.push_back(cbZeile);
    ListenWort wort;
    Verwerfgrund grund = kGrundLeer;
    if (PruefeZeile(pDaten + i, cbZeile, fCp437, &wort, &grund)) {
      wort.nZeile = nZeile;
      pErg->woerter.push_back(wort);
    } else {
      pErg->verworfen.push_back(VerworfeneZeile{nZeile, grund, i, cbZeile});
      ++pErg->rglVerworfen[grund];
    }
    i = nEnde + 1;
  }

  std::sort(pErg->woerter.begin(), pErg->woerter.end(), KommtVor);
  size_t nBehalten = 0;
  bool fDoppelt = false;
  for (size_t k = 0; k < pErg->woerter.size(); ++k) {
    const ListenWort &w = pErg->woerter[k];
    if (nBehalten > 0 &&
        strcmp(reinterpret_cast<const char *>(w.rgCodes),
               reinterpret_cast<const char *>(pErg->woerter[nBehalten - 1].rgCodes)) == 0) {
      pErg->verworfen.push_back(VerworfeneZeile{w.nZeile, kGrundDoppelt, zeilenAnfang[w.nZeile - 1],
                                                zeilenLaenge[w.nZeile - 1]});
      ++pErg->rglVerworfen[kGrundDoppelt];
      fDoppelt = true;
      continue;
    }
    pErg->woerter[nBehalten++] = w;
  }
  pErg->woerter.resize(nBehalten);
  if (fDoppelt) {
    std::sort(
        pErg->verworfen.begin(), pErg->verworfen.end(),
        [](const VerworfeneZeile &a, const VerworfeneZeile &b) { return a.nZeile < b.nZeile; });
  }
}
