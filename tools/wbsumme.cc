// The count search across the groups: the groups read independently of
// each other, so the readings of the whole file are one reading per group,
// and their word counts add up. Whether they can add up to the header's
// word count is a sum over the groups' counts (Falte), kept only for the
// totals from which the header's count can still be reached: those lie
// between what the groups so far and the groups still to come can give.
#include <algorithm>
#include <vector>

#include "wbdatei_intern.h"

namespace {

// The work of the sum (totals times runs of a group's counts) and the bits
// kept for choosing, beyond which a file is not decided: far beyond any
// file the builder makes (every pair's group of all four-letter words, the
// header's count in the middle of what the readings allow, needs 2^29 of
// the work and 2^28 bits).
constexpr int64_t kMaxArbeit = int64_t{1} << 33;
constexpr int64_t kMaxBits = int64_t{1} << 31;
// The choice by the best sum of values keeps a value per total and group,
// and costs the totals times each group's counts.
constexpr int64_t kMaxWertZellen = int64_t{1} << 23;
constexpr int64_t kMaxWertArbeit = int64_t{1} << 28;

struct Spannen {
  std::vector<int64_t> lo, hi;          // per group its least and greatest count
  std::vector<int64_t> nachLo, nachHi;  // of the groups from k on, together
};

Spannen BildeSpannen(const Dateipruefung &P) {
  Spannen s;
  const size_t n = P.gruppen.size();
  s.lo.assign(n, 0);
  s.hi.assign(n, 0);
  s.nachLo.assign(n + 1, 0);
  s.nachHi.assign(n + 1, 0);
  for (size_t k = 0; k < n; ++k) Spanne(P.gruppen[k].erg.zahlen, &s.lo[k], &s.hi[k]);
  for (size_t k = n; k-- > 0;) {
    s.nachLo[k] = s.nachLo[k + 1] + s.lo[k];
    s.nachHi[k] = s.nachHi[k + 1] + s.hi[k];
  }
  return s;
}

int64_t Laeufe(const Wortzahlen &z) {
  int64_t n = 1;
  for (size_t k = 1; k < z.wege.size(); ++k) n += z.wege[k] != z.wege[k - 1] ? 1 : 0;
  return n;
}

// The sum over the groups, each step kept to the totals that can still
// reach nZiel; pfnSchritt sees the sum before each group. False past the
// bounds.
template <typename F>
bool Summiere(const Dateipruefung &P, const Spannen &s, int64_t nZiel, bool fWerte,
              Wortzahlen *pSumme, F pfnSchritt) {
  LeereWortzahlen(pSumme, 0, 0, fWerte, false);
  pSumme->wege[0] = 1;
  if (fWerte)
    pSumme->werte[0] = 0.0f;
  int64_t nVorLo = 0, nVorHi = 0, nArbeit = 0;
  Wortzahlen neu;
  for (size_t k = 0; k < P.gruppen.size(); ++k) {
    if (!pfnSchritt(k, *pSumme))
      return false;
    const Wortzahlen &g = P.gruppen[k].erg.zahlen;
    nVorLo += s.lo[k];
    nVorHi += s.hi[k];
    const int64_t a = std::max(nVorLo, nZiel - s.nachHi[k + 1]);
    const int64_t b = std::min(nVorHi, nZiel - s.nachLo[k + 1]);
    nArbeit += (b - a + 1) * (fWerte ? static_cast<int64_t>(g.wege.size()) : Laeufe(g)) +
               static_cast<int64_t>(pSumme->wege.size());
    if (nArbeit > kMaxArbeit)
      return false;
    LeereWortzahlen(&neu, a, b, fWerte, false);
    Falte(&neu, *pSumme, g);
    std::swap(neu, *pSumme);
  }
  return true;
}

}  // namespace

uint32_t ZaehleWege(Dateipruefung *pP, int64_t nZiel) {
  const Spannen s = BildeSpannen(*pP);
  const size_t n = pP->gruppen.size();
  if (nZiel < s.nachLo[0] || nZiel > s.nachHi[0])
    return 0;
  Wortzahlen summe;
  if (!Summiere(*pP, s, nZiel, false, &summe, [](size_t, const Wortzahlen &) { return true; }))
    return 3;
  const uint32_t nWege = Wege(summe, nZiel);
  // What each group can give, the others giving what they can at most and least.
  for (size_t k = 0; k < n; ++k) {
    Gruppe &g = pP->gruppen[k];
    g.nErlaubtMin = std::max(s.lo[k], nZiel - (s.nachHi[0] - s.hi[k]));
    g.nErlaubtMax = std::min(s.hi[k], nZiel - (s.nachLo[0] - s.lo[k]));
    unsigned w = 0;
    for (int64_t c = g.nErlaubtMin; c <= g.nErlaubtMax; ++c)
      w = std::min(2u, w + Wege(g.erg.zahlen, c));
    g.fOffen = w > 1;
  }
  return nWege;
}

bool WaehleWortzahlen(Dateipruefung *pP, int64_t nZiel) {
  const Spannen s = BildeSpannen(*pP);
  const size_t n = pP->gruppen.size();
  // With values where the sum with them stays small (it is the totals
  // times each group's counts): then the choice is the best sum of the
  // groups' values. Else each group takes its best valued count of those
  // the groups before it leave possible.
  int64_t nZellen = 0, nArbeit = 0, nVorLo = 0, nVorHi = 0;
  for (size_t k = 0; k < n; ++k) {
    nVorLo += s.lo[k];
    nVorHi += s.hi[k];
    const int64_t w =
        std::min(nVorHi, nZiel - s.nachLo[k + 1]) - std::max(nVorLo, nZiel - s.nachHi[k + 1]) + 1;
    nZellen += w;
    nArbeit += w * (s.hi[k] - s.lo[k] + 1);
  }
  const bool fWerte = nZellen <= kMaxWertZellen && nArbeit <= kMaxWertArbeit;
  // Per group the totals the groups before it can give: their best values,
  // or as bits whether they can.
  std::vector<Wortzahlen> vorWerte(fWerte ? n : 0);
  std::vector<int64_t> vorMin(n, 0);
  std::vector<std::vector<uint64_t>> vor(n);
  int64_t nBits = 0;
  Wortzahlen summe;
  const bool fGut = Summiere(*pP, s, nZiel, fWerte, &summe, [&](size_t k, const Wortzahlen &z) {
    vorMin[k] = z.nMin;
    if (fWerte) {
      vorWerte[k] = z;
      return true;
    }
    nBits += static_cast<int64_t>(z.wege.size());
    if (nBits > kMaxBits)
      return false;
    vor[k].assign(z.wege.size() / 64 + 1, 0);
    for (size_t t = 0; t < z.wege.size(); ++t)
      vor[k][t / 64] |= uint64_t{z.wege[t] != 0} << (t % 64);
    return true;
  });
  if (!fGut || Wege(summe, nZiel) == 0)
    return false;
  // Back from the last group: each takes the count that leaves a total the
  // groups before it can give with the best sum.
  int64_t t = nZiel;
  for (size_t k = n; k-- > 0;) {
    Gruppe &g = pP->gruppen[k];
    int64_t nBest = -1;
    float fBest = kKeinWert;
    for (int64_t c = s.lo[k]; c <= s.hi[k]; ++c) {
      const int64_t r = t - c - vorMin[k];
      if (Wege(g.erg.zahlen, c) == 0 || r < 0)
        continue;
      float f = g.fBewertet ? g.erg.zahlen.werte[static_cast<size_t>(c - g.erg.zahlen.nMin)] : 0.0f;
      if (fWerte) {
        if (Wege(vorWerte[k], t - c) == 0)
          continue;
        f += vorWerte[k].werte[static_cast<size_t>(r)];
      } else if (r >= static_cast<int64_t>(vor[k].size()) * 64 ||
                 ((vor[k][static_cast<size_t>(r / 64)] >> (r % 64)) & 1) == 0) {
        continue;
      }
      if (f == kKeinWert)
        continue;
      if (nBest < 0 || f >= fBest) {
        nBest = c;
        fBest = f;
      }
    }
    if (nBest < 0)
      return false;
    g.nGewaehlt = nBest;
    t -= nBest;
  }
  return t == 0;
}
