// Word counts with the readings that have them: what a search of a group
// hands out for each of its states and for the whole group, and what the
// sum over the groups of a file is made of. The one place where counts are
// folded into a running sum.
#ifndef QUILLO_TOOLS_WORTZAHLEN_H_
#define QUILLO_TOOLS_WORTZAHLEN_H_

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// A value no reading has: where a count is reached, its best value is more.
inline constexpr float kKeinWert = -INFINITY;

// The counts nMin .. nMin + n - 1, each with how many readings have it (0,
// 1, or 2 for more than one), where valued the best value among them, and
// where asked what the best way took (a step of a search, a group's count).
// A view into storage that someone else owns.
struct Zahlensicht {
  int64_t nMin;
  int64_t n;
  uint8_t *pWege;
  float *pWerte;   // null: not valued
  int32_t *pWahl;  // null: no choice kept
};

// The same, owning its storage.
struct Wortzahlen {
  int64_t nMin = 0;
  std::vector<uint8_t> wege;
  std::vector<float> werte;   // empty: not valued
  std::vector<int32_t> wahl;  // empty: no choice kept
};

// *pZ holds the counts nVon .. nBis, none reached yet.
void LeereWortzahlen(Wortzahlen *pZ, int64_t nVon, int64_t nBis, bool fWerte, bool fWahl);
Zahlensicht Sicht(Wortzahlen *pZ);
Zahlensicht Sicht(const Wortzahlen &z);  // for reading only

// The ways of the count n in z (0 outside it).
inline uint8_t Wege(const Zahlensicht &z, int64_t n) {
  return n >= z.nMin && n < z.nMin + z.n ? z.pWege[n - z.nMin] : 0;
}
inline uint8_t Wege(const Wortzahlen &z, int64_t n) {
  return n >= z.nMin && n < z.nMin + static_cast<int64_t>(z.wege.size())
             ? z.wege[static_cast<size_t>(n - z.nMin)]
             : 0;
}

// Folds the readings of teil into *pSumme as readings nVerschiebung words
// longer, fWert more worth and nMal times as many; only the counts *pSumme
// holds are kept. Where a way is better than the best so far (or the
// first), its choice becomes nWahl. Values are kept only where both are
// valued.
void FalteEin(Zahlensicht *pSumme, const Zahlensicht &teil, int64_t nVerschiebung, uint8_t nMal,
              float fWert, int32_t nWahl);

// The readings of two independent pieces together: *pSumme, which holds the
// counts it is to keep, gets every count of a plus one of b, the ways
// multiplied and the values added, the choice being b's count. Without
// values a run of b's counts of equal ways is added as one sliding sum, so
// the work is the sum's counts times b's runs, not times b's counts.
void Falte(Wortzahlen *pSumme, const Wortzahlen &a, const Wortzahlen &b);

// The least and greatest count reached; false when none is.
bool Spanne(const Wortzahlen &z, int64_t *pnMin, int64_t *pnMax);

// All ways together, 2 standing for more than one.
uint8_t AlleWege(const Wortzahlen &z);

#endif  // QUILLO_TOOLS_WORTZAHLEN_H_
