// The spell check on arbitrary text: the splitting of lines must hand out
// words that lie within their line, in well-formed UTF-8, never longer than
// promised; the checker must answer every word, and every suggestion it
// makes must be one it accepts.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "rechtschreibung.h"
#include "textwoerter.h"
#include "wortform.h"

namespace {

// A small dictionary without a file: its load function hands out the words
// of a fixed list that begin with the group's two letters.
const char *const kWoerter[] = {
    "Haus", "Tür",      "gehen",   "Straße",     "Version", "Nummer", "gar",  "nicht", "Zug",  "ab",
    "aber", "Benutzer", "Sitzung", "freundlich", "Text",    "hab'",   "Über", "Öl",    "große"};

bool LiesListe(const unsigned char *, size_t, int iEintrag, PfnWbWort pfnWort, void *pKontext) {
  for (const char *sz : kWoerter) {
    Wortform f;
    if (!FormVonUtf8(sz, strlen(sz), &f) || IndexNummer(f.rgCodes[0], f.rgCodes[1]) != iEintrag)
      continue;
    char szWort[kWortPlatz + 1];
    CodesNachWort(f.rgCodes, f.n, f.rgfGross[0] ? 1 : 0, szWort);
    pfnWort(pKontext, WbWort{szWort, f.rgCodes, f.n, f.rgfGross[0], false});
  }
  return true;
}

bool IstUtf8(const char *p, size_t cb) {
  for (size_t i = 0; i < cb;) {
    unsigned char b = static_cast<unsigned char>(p[i]);
    size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (n == 0 || i + n > cb)
      return false;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(p[i + k]) & 0xC0) != 0x80)
        return false;
    }
    i += n;
  }
  return true;
}

struct Lauf {
  const uint8_t *pText;
  size_t cb;
  Pruefer *pPruefer;
  int nVorschlagWoerter;
};

void Vorschlag(void *pKontext, const char *sz) {
  Pruefer *pP = static_cast<Pruefer *>(pKontext);
  std::string s = sz;
  size_t nLeer = s.find(' ');
  bool fRichtig = nLeer == std::string::npos
                      ? IstRichtig(pP, s.data(), s.size())
                      : IstRichtig(pP, s.data(), nLeer) &&
                            IstRichtig(pP, s.data() + nLeer + 1, s.size() - nLeer - 1);
  if (!fRichtig)
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t cb) {
  static Wortbestand bestand;
  static Pruefer pruefer;
  OeffneWortbestand(&bestand, nullptr, 0, LiesListe);
  OeffnePruefer(&pruefer, &bestand);
  // Line by line as the ispell pipe would, so each word's place is known.
  Lauf lauf{pData, cb, &pruefer, 0};
  for (size_t i = 0; i < cb;) {
    size_t cbEnde = 0;
    size_t n = FindeZeilenende(pData + i, cb - i, &cbEnde);
    if (i + n + cbEnde > cb || (cbEnde == 0 && i + n != cb))
      abort();
    struct Zeile {
      Lauf *pLauf;
      size_t cb;
    } zeile{&lauf, n};
    size_t nErstes = 0;
    size_t nUngueltig = ZerlegeZeile(
        pData + i, n,
        [](void *p, const Zeilenwort &w) {
          Zeile *pZ = static_cast<Zeile *>(p);
          if (w.nByte + w.cbZeile > pZ->cb || w.cb > kMaxTextwort || w.szWort[w.cb] != 0 ||
              w.cbZeile == 0 || w.nZeichen > w.nByte || w.nZeichenZeile > w.cbZeile ||
              !IstUtf8(w.szWort, w.cb))
            abort();
          Pruefer *pP = pZ->pLauf->pPruefer;
          if (!IstRichtig(pP, w.szWort, w.cb) && pZ->pLauf->nVorschlagWoerter++ < 4)
            GibVorschlaege(pP, w.szWort, w.cb, Vorschlag, pP);
        },
        &zeile, &nErstes);
    if ((nUngueltig == 0) != (nErstes == n))
      abort();
    i += n + cbEnde;
  }
  return 0;
}
