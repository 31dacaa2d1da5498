#include "wortzahlen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Counts with long runs of equal ways and short ones, as the groups and
// the sums over them have.
Wortzahlen Zufallszahlen(uint32_t *pZustand, int64_t nMin, int64_t n) {
  auto zufall = [pZustand](uint32_t nBis) {
    *pZustand = *pZustand * 1103515245u + 12345u;
    return (*pZustand >> 8) % nBis;
  };
  Wortzahlen z;
  z.nMin = nMin;
  while (static_cast<int64_t>(z.wege.size()) < n) {
    const uint8_t w = static_cast<uint8_t>(zufall(3));
    const size_t nLauf = zufall(4) == 0 ? 1 + zufall(40) : 1 + zufall(3);
    for (size_t k = 0; k < nLauf && static_cast<int64_t>(z.wege.size()) < n; ++k)
      z.wege.push_back(w);
  }
  return z;
}

// The sum of two pieces without values, run against run, gives for every
// count of the sum the saturated number of ways that trying every pair of
// counts gives, added to what the sum held.
TEST(Falte, AddsTheWaysOfEveryPairOfCounts) {
  uint32_t nZustand = 20261225;
  for (int nFall = 0; nFall < 3000; ++nFall) {
    const Wortzahlen a = Zufallszahlen(&nZustand, nFall % 7, 1 + nFall % 61);
    const Wortzahlen b = Zufallszahlen(&nZustand, nFall % 5, 1 + (nFall / 3) % 47);
    const int64_t nVon = nFall % 11, nBis = nVon + (nFall / 7) % 120;
    Wortzahlen summe;
    LeereWortzahlen(&summe, nVon, nBis, false, false);
    Wortzahlen vorher = Zufallszahlen(&nZustand, nVon, nBis - nVon + 1);
    if (nFall % 2 == 0)
      std::fill(vorher.wege.begin(), vorher.wege.end(), 0);
    summe.wege = vorher.wege;
    Falte(&summe, a, b);
    for (int64_t t = nVon; t <= nBis; ++t) {
      unsigned nWege = Wege(vorher, t);
      for (size_t i = 0; i < a.wege.size(); ++i) {
        nWege += a.wege[i] * Wege(b, t - a.nMin - static_cast<int64_t>(i));
      }
      ASSERT_EQ(Wege(summe, t), std::min(nWege, 2u)) << "Fall " << nFall << ", Wortzahl " << t;
    }
  }
}

}  // namespace
