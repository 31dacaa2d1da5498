/*
 * Checks that each index is worked on exactly once under a valid thread number, and that the
 * thread count keeps its limits.
 */
#include "arbeiter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

struct Zaehlung {
  std::vector<std::atomic<int>> rgnMal;  // per k, how often it was done
  std::atomic<bool> fFremderArbeiter{false};
  int nArbeiter;
};

void Zaehle(void *pKontext, int iArbeiter, size_t k) {
  Zaehlung *pZ = static_cast<Zaehlung *>(pKontext);
  if (iArbeiter < 0 || iArbeiter >= pZ->nArbeiter)
    pZ->fFremderArbeiter = true;
  // Atomic, so that an index wrongly given to two threads at once would still be counted twice.
  ++pZ->rgnMal[k];
}

TEST(VerteileArbeit, DoesEveryPieceOnceOnThreadsOfItsOwnNumbering) {
  const struct {
    size_t n;
    int nArbeiter;
  } faelle[] = {{0, 4}, {1, 4}, {3, 8}, {1000, 1}, {1000, 4}, {100000, 16}, {5, 0}};
  for (const auto &f : faelle) {
    // VerteileArbeit raises 0 threads to 1, so the case {5, 0} must accept number 0.
    Zaehlung z{std::vector<std::atomic<int>>(f.n), {}, std::max(f.nArbeiter, 1)};
    VerteileArbeit(f.n, f.nArbeiter, Zaehle, &z);
    EXPECT_FALSE(z.fFremderArbeiter) << f.n << " " << f.nArbeiter;
    size_t nFalsch = 0;
    // Counting the wrong entries gives one failure a case instead of up to 100,000.
    for (const std::atomic<int> &n : z.rgnMal) nFalsch += n != 1 ? 1 : 0;
    EXPECT_EQ(nFalsch, 0u) << f.n << " " << f.nArbeiter;
  }
}

TEST(Arbeiterzahl, StaysWithinOneAndTheLimit) {
  EXPECT_EQ(Arbeiterzahl(1), 1);
  EXPECT_EQ(Arbeiterzahl(0), 1);
  const int n = Arbeiterzahl(4);
  EXPECT_GE(n, 1);
  EXPECT_LE(n, 4);
}

}  // namespace
