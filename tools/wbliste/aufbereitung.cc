#include "aufbereitung.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cp437.h"
#include "kodierung.h"
#include "wortform.h"
#include "zeilenleser.h"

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
  pWort->nCodes = static_cast<uint8_t>(cch);
  pWort->fGross = static_cast<uint8_t>(fGross);
  uint8_t nGross = 0;
  uint32_t lMaske = 0;
  for (size_t i = 0; i < cch; ++i) {
    if (IstGross(static_cast<unsigned char>(rgchWort[i]))) {
      ++nGross;
      lMaske |= 1u << i;
    }
  }
  pWort->nGross = nGross;
  pWort->lGrossMaske = lMaske;
  return true;
}

void WortText(const ListenWort &wort, char *szWort) {
  for (int i = 0; i < wort.nCodes; ++i) {
    const CodeZeichen &z = kCodeZeichen[wort.rgCodes[i]];
    szWort[i] = static_cast<char>((wort.lGrossMaske >> i & 1) != 0 ? z.chGross : z.chKlein);
  }
  szWort[wort.nCodes] = 0;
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
  if (a.lGrossMaske != b.lGrossMaske) {
    char szA[kMaxCodes + 1];
    char szB[kMaxCodes + 1];
    WortText(a, szA);
    WortText(b, szB);
    return strcmp(szA, szB) < 0;
  }
  return a.nZeile < b.nZeile;
}

// Notes a dropped line, or a piece of one, in the scratch file.
static bool MerkeVerworfen(Aufbereitung *pErg, uint32_t nZeile, const char *p, size_t cb,
                           bool fAnfang, bool fSchluss) {
  FILE *fp = pErg->fpVerworfen;
  if (fp == nullptr)
    return true;
  if (fAnfang && fprintf(fp, "%u ", static_cast<unsigned>(nZeile)) < 0)
    return false;
  if (fwrite(p, 1, cb, fp) != cb)
    return false;
  return !fSchluss || putc('\n', fp) != EOF;
}

static void Leere(Aufbereitung *pErg) {
  pErg->lGelesen = 0;
  for (long &l : pErg->rglVerworfen) l = 0;
  pErg->woerter.clear();
  pErg->doppelte.clear();
  BeendeAufbereitung(pErg);
}

// One buffer for the input, however long its lines.
static ZeilenLeser gLeser;

AufbereitungsErgebnis BereiteListeAuf(FILE *fp, Kodierung kodierung, bool fVerworfene,
                                      Aufbereitung *pErg) {
  Utf8Pruefung pruefung;
  // Twice at most: the second time as code page 437.
  for (;;) {
    Leere(pErg);
    pErg->kodierung = kodierung == kKodierungCp437 ? kKodierungCp437 : kKodierungUtf8;
    if (fVerworfene) {
      pErg->fpVerworfen = tmpfile();
      if (pErg->fpVerworfen == nullptr)
        return kZwischenablageFehlt;
    }
    bool fCp437 = kodierung == kKodierungCp437;
    bool fPruefen = kodierung == kKodierungErkennen;
    BeginneUtf8Pruefung(&pruefung);
    BeginneLesen(&gLeser, fp, fPruefen ? &pruefung : nullptr);
    bool fNochmal = false;
    uint32_t nZeile = 0;
    ZeilenStueck stueck;
    while (LiesStueck(&gLeser, &stueck)) {
      const char *p = stueck.p;
      size_t cb = stueck.cb;
      if (stueck.fAnfang) {
        nZeile = static_cast<uint32_t>(++pErg->lGelesen);
        if (nZeile == 1 && !fCp437 && cb >= 3 && memcmp(p, "\xEF\xBB\xBF", 3) == 0) {
          // Windows editors start UTF-8 with a byte-order mark; it is no
          // part of the first word, and it settles the encoding.
          p += 3;
          cb -= 3;
          fPruefen = false;
          gLeser.pPruefung = nullptr;
        }
      }
      // The check runs ahead with the reading: stop at once, not at the end.
      if (fPruefen && pruefung.fUngueltig) {
        fNochmal = true;
        break;
      }
      bool fGut = true;
      if (stueck.fAnfang && stueck.fSchluss) {
        ListenWort wort;
        Verwerfgrund grund = kGrundLeer;
        if (PruefeZeile(p, cb, fCp437, &wort, &grund)) {
          wort.nZeile = nZeile;
          pErg->woerter.push_back(wort);
        } else {
          ++pErg->rglVerworfen[grund];
          fGut = MerkeVerworfen(pErg, nZeile, p, cb, true, true);
        }
      } else {
        // Longer than the buffer, so far longer than any word.
        if (stueck.fAnfang)
          ++pErg->rglVerworfen[kGrundZuLang];
        fGut = MerkeVerworfen(pErg, nZeile, p, cb, stueck.fAnfang, stueck.fSchluss);
      }
      if (!fGut)
        return kZwischenablageFehlt;
    }
    if (gLeser.nFehler != 0) {
      errno = gLeser.nFehler;
      return kLesefehler;
    }
    if (fPruefen && !IstGanzUtf8(&pruefung))
      fNochmal = true;
    if (!fNochmal)
      break;
    if (fseek(fp, 0, SEEK_SET) != 0)
      return kNichtWiederholbar;
    clearerr(fp);
    kodierung = kKodierungCp437;
  }

  std::sort(pErg->woerter.begin(), pErg->woerter.end(), KommtVor);
  size_t nBehalten = 0;
  for (size_t k = 0; k < pErg->woerter.size(); ++k) {
    const ListenWort &w = pErg->woerter[k];
    if (nBehalten > 0 &&
        strcmp(reinterpret_cast<const char *>(w.rgCodes),
               reinterpret_cast<const char *>(pErg->woerter[nBehalten - 1].rgCodes)) == 0) {
      pErg->doppelte.push_back(w);
      ++pErg->rglVerworfen[kGrundDoppelt];
      continue;
    }
    pErg->woerter[nBehalten++] = w;
  }
  pErg->woerter.resize(nBehalten);
  pErg->woerter.shrink_to_fit();
  std::sort(pErg->doppelte.begin(), pErg->doppelte.end(),
            [](const ListenWort &a, const ListenWort &b) { return a.nZeile < b.nZeile; });
  return kAufbereitet;
}

// Writes the case variants that stood before line nBis, as they stood.
static bool SchreibeDoppelte(const Aufbereitung *pErg, size_t *pk, uint32_t nBis, FILE *fpAus) {
  for (; *pk < pErg->doppelte.size() && pErg->doppelte[*pk].nZeile < nBis; ++*pk) {
    const ListenWort &w = pErg->doppelte[*pk];
    // Every character of a kept word has its one UTF-8 form: the line's bytes.
    char rgchUtf8[3 * kMaxCodes + 1];
    char szWort[kMaxCodes + 1];
    WortText(w, szWort);
    const char *sz = szWort;
    if (pErg->kodierung == kKodierungUtf8) {
      if (Cp437NachUtf8(szWort, rgchUtf8, sizeof rgchUtf8 - 1) < 0)
        return false;
      sz = rgchUtf8;
    }
    if (fputs(sz, fpAus) == EOF || putc('\n', fpAus) == EOF)
      return false;
  }
  return true;
}

bool SchreibeVerworfene(Aufbereitung *pErg, FILE *fpAus) {
  size_t k = 0;
  FILE *fp = pErg->fpVerworfen;
  if (fp != nullptr) {
    if (fflush(fp) != 0 || fseek(fp, 0, SEEK_SET) != 0)
      return false;
    static unsigned char rgb[65536];
    bool fZahl = true;
    uint32_t nZeile = 0;
    size_t n;
    while ((n = fread(rgb, 1, sizeof rgb, fp)) > 0) {
      size_t i = 0;
      while (i < n) {
        if (fZahl) {
          unsigned char b = rgb[i++];
          if (b != ' ') {
            nZeile = nZeile * 10 + (b - '0');
            continue;
          }
          if (!SchreibeDoppelte(pErg, &k, nZeile, fpAus))
            return false;
          fZahl = false;
          continue;
        }
        auto *pLf = static_cast<unsigned char *>(memchr(rgb + i, '\n', n - i));
        size_t nBis = pLf != nullptr ? static_cast<size_t>(pLf - rgb) + 1 : n;
        if (fwrite(rgb + i, 1, nBis - i, fpAus) != nBis - i)
          return false;
        i = nBis;
        if (pLf != nullptr) {
          fZahl = true;
          nZeile = 0;
        }
      }
    }
    if (ferror(fp) != 0)
      return false;
  }
  return SchreibeDoppelte(pErg, &k, UINT32_MAX, fpAus);
}

void BeendeAufbereitung(Aufbereitung *pErg) {
  if (pErg->fpVerworfen != nullptr)
    fclose(pErg->fpVerworfen);
  pErg->fpVerworfen = nullptr;
}
