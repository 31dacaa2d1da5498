#include "wortzahlen.h"

#include <algorithm>

void LeereWortzahlen(Wortzahlen *pZ, int64_t nVon, int64_t nBis, bool fWerte, bool fWahl) {
  const size_t n = nBis >= nVon ? static_cast<size_t>(nBis - nVon + 1) : 0;
  pZ->nMin = nVon;
  pZ->wege.assign(n, 0);
  pZ->werte.assign(fWerte ? n : 0, kKeinWert);
  pZ->wahl.assign(fWahl ? n : 0, -1);
}

Zahlensicht Sicht(Wortzahlen *pZ) {
  return Zahlensicht{pZ->nMin, static_cast<int64_t>(pZ->wege.size()), pZ->wege.data(),
                     pZ->werte.empty() ? nullptr : pZ->werte.data(),
                     pZ->wahl.empty() ? nullptr : pZ->wahl.data()};
}

Zahlensicht Sicht(const Wortzahlen &z) {
  return Sicht(const_cast<Wortzahlen *>(&z));
}

void FalteEin(Zahlensicht *pSumme, const Zahlensicht &teil, int64_t nVerschiebung, uint8_t nMal,
              float fWert, int32_t nWahl) {
  // The counts both hold: teil's k lands on the sum's k + nVerschiebung.
  const int64_t nVon = std::max(teil.nMin, pSumme->nMin - nVerschiebung);
  const int64_t nBis = std::min(teil.nMin + teil.n, pSumme->nMin + pSumme->n - nVerschiebung);
  if (nVon >= nBis || nMal == 0)
    return;
  const int64_t n = nBis - nVon;
  const uint8_t *__restrict pVon = teil.pWege + (nVon - teil.nMin);
  uint8_t *__restrict pZu = pSumme->pWege + (nVon + nVerschiebung - pSumme->nMin);
  if (pSumme->pWerte == nullptr || teil.pWerte == nullptr) {
    if (nMal == 1) {
      // Ways are at most 2, so their sum fits a byte: added and capped
      // byte by byte, many at a time (every step of a search comes by here).
      for (int64_t k = 0; k < n; ++k) {
        const uint8_t w = static_cast<uint8_t>(pZu[k] + pVon[k]);
        pZu[k] = w < 2 ? w : 2;
      }
      return;
    }
    for (int64_t k = 0; k < n; ++k) {
      const unsigned w = pZu[k] + static_cast<unsigned>(pVon[k]) * nMal;
      pZu[k] = static_cast<uint8_t>(w > 2 ? 2 : w);
    }
    return;
  }
  const float *pWertVon = teil.pWerte + (nVon - teil.nMin);
  float *pWertZu = pSumme->pWerte + (nVon + nVerschiebung - pSumme->nMin);
  int32_t *pWahlZu =
      pSumme->pWahl == nullptr ? nullptr : pSumme->pWahl + (nVon + nVerschiebung - pSumme->nMin);
  for (int64_t k = 0; k < n; ++k) {
    if (pVon[k] == 0)
      continue;
    const unsigned w = pZu[k] + static_cast<unsigned>(pVon[k]) * nMal;
    const float f = pWertVon[k] + fWert;
    if (pZu[k] == 0 || f > pWertZu[k]) {
      pWertZu[k] = f;
      if (pWahlZu != nullptr)
        pWahlZu[k] = nWahl;
    }
    pZu[k] = static_cast<uint8_t>(w > 2 ? 2 : w);
  }
}

namespace {

// A run of counts nVon .. nBis with the same ways, not 0.
struct Lauf {
  int64_t nVon, nBis;
  int32_t nWege;
};

// The runs of n counts from nMin on.
std::vector<Lauf> LaeufeVon(int64_t nMin, const uint8_t *pWege, int64_t n) {
  std::vector<Lauf> l;
  for (int64_t k = 0; k < n;) {
    int64_t e = k + 1;
    while (e < n && pWege[e] == pWege[k]) ++e;
    if (pWege[k] != 0)
      l.push_back(Lauf{nMin + k, nMin + e - 1, pWege[k]});
    k = e;
  }
  return l;
}

}  // namespace

void Falte(Wortzahlen *pSumme, const Wortzahlen &a, const Wortzahlen &b) {
  Zahlensicht summe = Sicht(pSumme);
  const Zahlensicht sa = Sicht(a);
  const int64_t nB = static_cast<int64_t>(b.wege.size());
  if (summe.pWerte != nullptr && sa.pWerte != nullptr) {
    // A piece not valued is worth the same whatever its count.
    for (int64_t k = 0; k < nB; ++k) {
      const size_t i = static_cast<size_t>(k);
      if (b.wege[i] == 0)
        continue;
      const float f = b.werte.empty() ? 0.0f : b.werte[i];
      if (f == kKeinWert)
        continue;
      FalteEin(&summe, sa, b.nMin + k, b.wege[i], f, static_cast<int32_t>(b.nMin + k));
    }
    return;
  }
  // Without values the ways are saturated at 2, so a run of a's counts
  // x0 .. x1 of u ways each and a run of b's y0 .. y1 of w each add to the
  // sum's count t u times w times the number of pairs x + y = t: that is 1
  // at both ends of x0 + y0 .. x1 + y1 and at least 2 in between where both
  // runs are longer than one count. So every pair of runs adds at most
  // three stretches of 1 or 2, collected as differences; the work is the
  // runs of a times those of b, and the sum's counts once.
  const std::vector<Lauf> laeufeA = LaeufeVon(sa.nMin, sa.pWege, sa.n);
  const std::vector<Lauf> laeufeB = LaeufeVon(b.nMin, b.wege.data(), nB);
  std::vector<int64_t> differenz(static_cast<size_t>(summe.n) + 1, 0);
  const int64_t nVon = summe.nMin, nBis = summe.nMin + summe.n - 1;
  auto addiere = [&](int64_t t0, int64_t t1, int64_t w) {
    t0 = std::max(t0, nVon);
    t1 = std::min(t1, nBis);
    if (t0 > t1)
      return;
    differenz[static_cast<size_t>(t0 - nVon)] += w;
    differenz[static_cast<size_t>(t1 - nVon) + 1] -= w;
  };
  for (const Lauf &la : laeufeA) {
    for (const Lauf &lb : laeufeB) {
      const int64_t t0 = la.nVon + lb.nVon, t1 = la.nBis + lb.nBis;
      if (t1 < nVon || t0 > nBis)
        continue;
      const bool fLang = la.nBis > la.nVon && lb.nBis > lb.nVon;
      if (la.nWege * lb.nWege >= 2 || !fLang) {
        addiere(t0, t1, la.nWege * lb.nWege >= 2 ? 2 : 1);
      } else {
        addiere(t0, t0, 1);
        addiere(t0 + 1, t1 - 1, 2);
        addiere(t1, t1, 1);
      }
    }
  }
  int64_t nLaufend = 0;
  for (int64_t t = 0; t < summe.n; ++t) {
    nLaufend += differenz[static_cast<size_t>(t)];
    const int64_t w = summe.pWege[t] + std::min<int64_t>(nLaufend, 2);
    summe.pWege[t] = static_cast<uint8_t>(w > 2 ? 2 : w);
  }
}

bool Spanne(const Wortzahlen &z, int64_t *pnMin, int64_t *pnMax) {
  int64_t a = -1, b = -1;
  for (size_t k = 0; k < z.wege.size(); ++k) {
    if (z.wege[k] == 0)
      continue;
    if (a < 0)
      a = static_cast<int64_t>(k);
    b = static_cast<int64_t>(k);
  }
  if (a < 0)
    return false;
  *pnMin = z.nMin + a;
  *pnMax = z.nMin + b;
  return true;
}

uint8_t AlleWege(const Wortzahlen &z) {
  unsigned w = 0;
  for (uint8_t x : z.wege) w = std::min(2u, w + x);
  return static_cast<uint8_t>(w);
}
