#include "suche.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "wbdatei.h"
#include "zeichensatz.h"

namespace {

// No real group comes near this; a file that claims more is broken.
constexpr size_t kMaxGruppe = 64u << 20;

struct Treffer {
  const unsigned char *pCodes;
  int nCodes;
  bool fGefunden;
};

void VergleicheWort(void *pKontext, const unsigned char *pCodes, int nCodes, int, size_t) {
  Treffer *pT = static_cast<Treffer *>(pKontext);
  if (nCodes == pT->nCodes && memcmp(pCodes, pT->pCodes, static_cast<size_t>(nCodes)) == 0)
    pT->fGefunden = true;
}

void ZaehleWort(void *pKontext, const unsigned char *pCodes, int nCodes, int, size_t) {
  ZaehleBuchstaben(static_cast<BuchstabenZaehlung *>(pKontext), pCodes, nCodes);
}

// Whether the word stands in the likeliest reading of the group: the one
// with the most words, and among those the one whose letter pairs look most
// like the group's own words.
bool InWahrscheinlichsterLesart(GruppenLeser *pLeser, const std::vector<unsigned char> &gruppe,
                                unsigned char c0, unsigned char c1, const unsigned char *pCodes,
                                int nCodes) {
  GruppenErgebnis erg;
  LiesGruppe(gruppe.data(), gruppe.size(), c0, c1, true, pLeser, &erg);
  uint32_t nMeiste = 0;
  for (const GruppenLesart &l : erg.lesarten) nMeiste = std::max(nMeiste, l.nWoerter);
  BuchstabenZaehlung zaehlung{};
  GibLesart(pLeser, gruppe.data(), nMeiste, ZaehleWort, &zaehlung);
  BuchstabenModell modell;
  BaueModell(zaehlung, &modell);
  pLeser->pModell = &modell;
  LiesGruppe(gruppe.data(), gruppe.size(), c0, c1, true, pLeser, &erg);
  // Of all readings, the one with the best value would favour the fewest
  // words; the most words were the better guess on real lists.
  Treffer t{pCodes, nCodes, false};
  GibLesart(pLeser, gruppe.data(), nMeiste, VergleicheWort, &t);
  pLeser->pModell = nullptr;
  return t.fGefunden;
}

SuchErgebnis Fehler(char *szFehler, size_t cbFehler, const char *szText) {
  snprintf(szFehler, cbFehler, "%s", szText);
  return kSucheDateifehler;
}

}  // namespace

SuchErgebnis SucheWort(FILE *fp, const char *szWort, GruppenLeser *pLeser, char *szFehler,
                       size_t cbFehler) {
  szFehler[0] = 0;
  size_t cch = strlen(szWort);
  unsigned char rgCodes[kMaxCodes + 1];
  int16_t fGross = 0;
  if (cch < 2 || cch > static_cast<size_t>(kMaxCodes) ||
      KodiereWortOhneAbbruch(szWort, rgCodes, &fGross) >= 0) {
    return kSucheKeinWort;
  }
  unsigned char rgbKopf[kVersionOffset + sizeof kVersion - 1];
  if (fseek(fp, 0, SEEK_SET) != 0 || fread(rgbKopf, 1, sizeof rgbKopf, fp) != sizeof rgbKopf ||
      memcmp(rgbKopf + kKennungOffset, kKennung, sizeof kKennung - 1) != 0 ||
      memcmp(rgbKopf + kVersionOffset, kVersion, sizeof kVersion - 1) != 0) {
    return Fehler(szFehler, cbFehler, "keine Wörterbuchdatei (Kennung QX0104 fehlt)");
  }
  unsigned char rgbEintrag[kIndexEintragGroesse];
  long lEintrag = IndexEintragOffset(IndexNummer(rgCodes[0], rgCodes[1]));
  if (fseek(fp, lEintrag, SEEK_SET) != 0 ||
      fread(rgbEintrag, 1, sizeof rgbEintrag, fp) != sizeof rgbEintrag) {
    return Fehler(szFehler, cbFehler, "Index nicht lesbar");
  }
  uint32_t v = LiesLe32(rgbEintrag);
  if (v == 0)
    return kSucheFehlt;
  if (v < static_cast<uint32_t>(kDateiheaderGroesse) ||
      fseek(fp, static_cast<long>(v), SEEK_SET) != 0) {
    return Fehler(szFehler, cbFehler, "Indexeintrag zeigt außerhalb des Wortbereichs");
  }
  std::vector<unsigned char> gruppe;
  unsigned char rgb[4096];
  bool fEnde = false;
  while (!fEnde) {
    size_t n = fread(rgb, 1, sizeof rgb, fp);
    if (n == 0) {
      return Fehler(szFehler, cbFehler,
                    ferror(fp) ? "Lesefehler" : "Wortgruppe ohne Endegruppe-Byte am Dateiende");
    }
    const unsigned char *pNull = static_cast<const unsigned char *>(memchr(rgb, 0, n));
    if (pNull != nullptr) {
      n = static_cast<size_t>(pNull - rgb);
      fEnde = true;
    }
    gruppe.insert(gruppe.end(), rgb, rgb + n);
    if (gruppe.size() > kMaxGruppe)
      return Fehler(szFehler, cbFehler, "Wortgruppe zu groß");
  }
  // The builder always stores the whole shared beginning as the prefix, so
  // only readings that do the same can be what it wrote. Without the word
  // count of the other groups a group may still read more than one way; the
  // answer is sure where the word stands in all readings or in none, and
  // only likely otherwise.
  GruppenErgebnis erg;
  LiesGruppe(gruppe.data(), gruppe.size(), rgCodes[0], rgCodes[1], true, pLeser, &erg);
  if (erg.fAbgebrochen || ZaehleLesarten(erg) == 0) {
    return Fehler(szFehler, cbFehler, "Wortgruppe nicht lesbar");
  }
  bool fNurGross = false;
  switch (SucheInLesarten(*pLeser, gruppe.data(), rgCodes, static_cast<int>(cch), &fNurGross)) {
    case kInKeinerLesart:
      return kSucheFehlt;
    case kInManchenLesarten:
      return InWahrscheinlichsterLesart(pLeser, gruppe, rgCodes[0], rgCodes[1], rgCodes,
                                        static_cast<int>(cch))
                 ? kSucheWahrscheinlich
                 : kSucheWahrscheinlichNicht;
    case kInAllenLesarten:
      break;
  }
  // A lower-case entry allows the word at a sentence start too; a capital
  // entry only in its capital form.
  if (fNurGross && fGross == 0)
    return kSucheNurGross;
  return kSucheEnthalten;
}
