#include "speicher.h"

// (Before the test: the C library's headers say which it is.)
#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The heap grows by this much more than asked at a time: a file of 1 MB
// fits in the first growth. What is free at its top is given back past
// kZurueckAb, down to kVorrat again.
constexpr int kVorrat = 32 << 20;
constexpr int kZurueckAb = 40 << 20;
// A block the heap cannot give from what it has is mapped on its own from
// this size on, and given back when freed: the hardest groups' searches
// grow their vectors to hundreds of megabytes, and a heap grown for each
// would keep the holes the smaller ones leave.
constexpr int kEigeneAbbildungAb = 4 << 20;
constexpr uintptr_t kGrosseSeite = uintptr_t{2} << 20;

}  // namespace

void RichteSpeicherEin() {
  if (mallopt(M_MMAP_THRESHOLD, kEigeneAbbildungAb) == 0 || mallopt(M_TOP_PAD, kVorrat) == 0 ||
      mallopt(M_TRIM_THRESHOLD, kZurueckAb) == 0)
    return;
  // A block larger than what the heap has free makes it grow now, by the
  // store above; freed, it stays the heap's.
  void *p = malloc(size_t{1} << 20);
  if (p == nullptr)
    return;
  const uintptr_t nVon = (reinterpret_cast<uintptr_t>(p) + kGrosseSeite - 1) & ~(kGrosseSeite - 1);
  const uintptr_t nBis = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(kGrosseSeite - 1);
  // Only where the block lies in the heap just grown (the allocator of a
  // checking build has its own places).
  if (nBis > nVon && nBis - nVon <= uintptr_t{2} * kVorrat)
    madvise(reinterpret_cast<void *>(nVon), nBis - nVon, MADV_HUGEPAGE);
  free(p);
}

#else

void RichteSpeicherEin() {}

#endif
