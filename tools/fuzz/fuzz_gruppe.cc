// The group reader alone on arbitrary bytes: the first two bytes choose the
// letter pair and the rules, the rest is the group. Every reading it hands
// out must keep the rules it searched by and have the count it was found
// with; the search that drops the states leading nowhere, early and often,
// must answer exactly as the one that keeps them all (and makes no runs of
// records every reading takes into one step): the same counts, readings,
// values and words; and the one that keeps only the codes a later record
// reads must find the same counts.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gruppe.h"
#include "gruppe_testing.h"

struct Pruefung {
  unsigned char rgAlt[33];
  int nAlt;
  uint32_t nWoerter;
};

static void PruefeWort(void *pKontext, const unsigned char *pCodes, int nCodes, int, size_t) {
  Pruefung *p = static_cast<Pruefung *>(pKontext);
  if (nCodes < 2 || nCodes > 32)
    abort();
  for (int i = 0; i < nCodes; ++i) {
    if (pCodes[i] < 1 || pCodes[i] > 31)
      abort();
  }
  if (p->nWoerter > 0) {
    int n = nCodes < p->nAlt ? nCodes : p->nAlt;
    int c = memcmp(pCodes, p->rgAlt, static_cast<size_t>(n));
    if (c < 0 || (c == 0 && nCodes <= p->nAlt))
      abort();  // not ascending
  }
  memcpy(p->rgAlt, pCodes, static_cast<size_t>(nCodes));
  p->nAlt = nCodes;
  ++p->nWoerter;
}

// A value of a word that depends on all its codes and is seldom the same
// for two words, so that the best reading of a count is mostly one.
static double Wert(void *, const unsigned char *pCodes, int nCodes) {
  uint32_t h = 2166136261u;
  for (int i = 0; i < nCodes; ++i) h = (h ^ pCodes[i]) * 16777619u;
  return static_cast<double>(h % 1000) / 7.0;
}

// What a search's valuation and its words hand out, to set one search
// against another of the same group.
struct Bewertet {
  bool fBewertet = false;  // within the valuation's bounds
  std::vector<float> werte;
  std::vector<std::vector<uint32_t>> lesarten;
  std::vector<std::vector<unsigned char>> woerter;
};

static Bewertet Bewerte(GruppenSuche *pSuche, GruppenErgebnis *pErg) {
  Bewertet b;
  SammleLesartWoerter(
      pSuche,
      [](void *pK, const unsigned char *pCodes, int nCodes, int fGross, bool fUnsicher) {
        std::vector<unsigned char> w(pCodes, pCodes + nCodes);
        w.push_back(static_cast<unsigned char>(fGross * 2 + (fUnsicher ? 1 : 0)));
        static_cast<Bewertet *>(pK)->woerter.push_back(w);
      },
      &b);
  // The search held as runs takes fewer cells: only where both stay within
  // the bounds do they compare.
  b.fBewertet = BewerteGruppe(pSuche, 0, INT32_MAX, Wert, nullptr, pErg) == kGruppeGelesen;
  if (!b.fBewertet)
    return b;
  b.werte = pErg->zahlen.werte;
  for (size_t k = 0; k < pErg->zahlen.wege.size(); ++k) {
    if (pErg->zahlen.wege[k] != 0 &&
        !WaehleLesart(pSuche, pErg->zahlen.nMin + static_cast<int64_t>(k), pErg))
      abort();
    b.lesarten.push_back(pErg->anfaenge);
  }
  return b;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t cb) {
  if (cb < 2)
    return 0;
  unsigned char c0 = static_cast<unsigned char>(pData[0] % 31 + 1);
  unsigned char c1 = static_cast<unsigned char>(pData[1] % 31 + 1);
  GruppenRegeln regeln;
  regeln.fGanzesPraefix = (pData[0] & 0x80) != 0;
  regeln.fGrossbit = (pData[1] & 0x80) != 0;
  static GruppenSuche *pSuche = NeueGruppenSuche();
  GruppenErgebnis erg, verdichtet;
  // From eight steps on, then each time it has doubled: often, in linear time.
  const GruppenVerdichtung vorher = SetzeGruppenVerdichtung(GruppenVerdichtung{8, 0});
  const GruppenAntwort aVerdichtet =
      LiesGruppe(pData + 2, cb - 2, c0, c1, regeln, pSuche, &verdichtet);
  std::vector<std::vector<uint32_t>> lesarten;
  for (size_t k = 0; aVerdichtet == kGruppeGelesen && k < verdichtet.zahlen.wege.size(); ++k) {
    if (verdichtet.zahlen.wege[k] != 0 &&
        !WaehleLesart(pSuche, verdichtet.zahlen.nMin + static_cast<int64_t>(k), &verdichtet))
      abort();
    lesarten.push_back(verdichtet.anfaenge);
  }
  Bewertet bVerdichtet;
  if (aVerdichtet == kGruppeGelesen)
    bVerdichtet = Bewerte(pSuche, &verdichtet);
  SetzeGruppenVerdichtung(GruppenVerdichtung{SIZE_MAX, SIZE_MAX});
  const GruppenAntwort a = LiesGruppe(pData + 2, cb - 2, c0, c1, regeln, pSuche, &erg);
  SetzeGruppenVerdichtung(vorher);
  if (a != aVerdichtet || erg.nWeitestePos != verdichtet.nWeitestePos)
    abort();
  if (a != kGruppeGelesen)
    return 0;
  if (erg.zahlen.nMin != verdichtet.zahlen.nMin || erg.zahlen.wege != verdichtet.zahlen.wege)
    abort();
  for (size_t k = 0; k < erg.zahlen.wege.size(); ++k) {
    if (erg.zahlen.wege[k] == 0)
      continue;
    const int64_t nWoerter = erg.zahlen.nMin + static_cast<int64_t>(k);
    Pruefung p{{}, 0, 0};
    if (!WaehleLesart(pSuche, nWoerter, &erg) || erg.anfaenge != lesarten[k])
      abort();
    GibWoerter(pData + 2, cb - 2, c0, c1, erg.anfaenge.data(), erg.anfaenge.size(), PruefeWort, &p);
    if (p.nWoerter != nWoerter)
      abort();
    if (p.nWoerter > 0 && (p.rgAlt[0] != c0 || p.rgAlt[1] != c1))
      abort();
  }
  {
    GruppenErgebnis ganz = erg;
    const Bewertet b = Bewerte(pSuche, &ganz);
    if (b.woerter != bVerdichtet.woerter)
      abort();
    if (b.fBewertet && bVerdichtet.fBewertet &&
        (b.werte != bVerdichtet.werte || b.lesarten != bVerdichtet.lesarten))
      abort();
  }
  // Every word of some reading once, ascending.
  Pruefung alle{{}, 0, 0};
  SammleLesartWoerter(
      pSuche,
      [](void *pK, const unsigned char *pCodes, int nCodes, int fGross, bool) {
        PruefeWort(pK, pCodes, nCodes, fGross, 0);
      },
      &alle);
  // Keeping only the codes a later record reads: the same counts, and a
  // reading of each (not necessarily the same one).
  GruppenRegeln nurZahlen = regeln;
  nurZahlen.fNurZahlen = true;
  GruppenErgebnis zahlen;
  if (LiesGruppe(pData + 2, cb - 2, c0, c1, nurZahlen, pSuche, &zahlen) != kGruppeGelesen ||
      zahlen.nWeitestePos != erg.nWeitestePos || zahlen.zahlen.nMin != erg.zahlen.nMin ||
      zahlen.zahlen.wege != erg.zahlen.wege)
    abort();
  for (size_t k = 0; k < zahlen.zahlen.wege.size(); ++k) {
    if (zahlen.zahlen.wege[k] == 0)
      continue;
    const int64_t nWoerter = zahlen.zahlen.nMin + static_cast<int64_t>(k);
    Pruefung p{{}, 0, 0};
    if (!WaehleLesart(pSuche, nWoerter, &zahlen))
      abort();
    GibWoerter(pData + 2, cb - 2, c0, c1, zahlen.anfaenge.data(), zahlen.anfaenge.size(),
               PruefeWort, &p);
    if (p.nWoerter != nWoerter)
      abort();
  }
  return 0;
}
