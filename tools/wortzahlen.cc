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
  // Without values: the sum's count t gets, from a run of b's counts
  // c0 .. c1 of w ways each, w times the ways of a's counts t - c1 .. t - c0,
  // a difference of running sums of a.
  const int64_t nA = sa.n;
  std::vector<uint32_t> laufend(static_cast<size_t>(nA) + 1, 0);
  for (int64_t k = 0; k < nA; ++k)
    laufend[static_cast<size_t>(k) + 1] = laufend[static_cast<size_t>(k)] + sa.pWege[k];
  // Sums of ways reach beyond 2: collected wide, saturated at the end.
  std::vector<uint32_t> breit(static_cast<size_t>(summe.n), 0);
  for (int64_t k = 0; k < nB;) {
    const uint8_t w = b.wege[static_cast<size_t>(k)];
    int64_t e = k + 1;
    while (e < nB && b.wege[static_cast<size_t>(e)] == w) ++e;
    if (w != 0) {
      const int64_t c0 = b.nMin + k, c1 = b.nMin + e - 1;
      for (int64_t t = 0; t < summe.n; ++t) {
        // a's counts t' with t' + c in [c0, c1] for the sum's count summe.nMin + t.
        const int64_t nGanz = summe.nMin + t;
        const int64_t lo = std::max<int64_t>(nGanz - c1 - sa.nMin, 0);
        const int64_t hi = std::min<int64_t>(nGanz - c0 - sa.nMin, nA - 1);
        if (lo <= hi) {
          const uint64_t nNeu =
              breit[static_cast<size_t>(t)] + uint64_t{w} * (laufend[static_cast<size_t>(hi) + 1] -
                                                             laufend[static_cast<size_t>(lo)]);
          breit[static_cast<size_t>(t)] = static_cast<uint32_t>(std::min<uint64_t>(nNeu, 2));
        }
      }
    }
    k = e;
  }
  for (int64_t t = 0; t < summe.n; ++t) {
    const uint32_t w = summe.pWege[t] + std::min<uint32_t>(breit[static_cast<size_t>(t)], 2);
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
