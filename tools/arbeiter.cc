/*
 * Shares out n pieces of work through one atomic counter, from which each thread draws its next
 * index until none is left. The caller works as number 0 beside the threads it starts, and joins
 * them before returning, because the counter and their arguments live on its stack.
 */
#include "arbeiter.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace {

struct Verteilung {
  size_t n;
  std::atomic<size_t> nNaechste;
  void (*pfnArbeit)(void *, int, size_t);
  void *pKontext;
};

struct Arbeiter {
  Verteilung *pV;
  int iArbeiter;
};

void Arbeite(Verteilung *pV, int iArbeiter) {
  for (;;) {
    // Relaxed order is enough: fetch_add alone makes each k unique, and creating and joining the
    // threads orders the other memory.
    const size_t k = pV->nNaechste.fetch_add(1, std::memory_order_relaxed);
    if (k >= pV->n)
      return;
    pV->pfnArbeit(pV->pKontext, iArbeiter, k);
  }
}

void *Faden(void *pArg) {
  const Arbeiter *pA = static_cast<const Arbeiter *>(pArg);
  Arbeite(pA->pV, pA->iArbeiter);
  return nullptr;
}

constexpr int kMaxArbeiter = 64;

}  // namespace

void VerteileArbeit(size_t n, int nArbeiter,
                    void (*pfnArbeit)(void *pKontext, int iArbeiter, size_t k), void *pKontext) {
  Verteilung v{n, {0}, pfnArbeit, pKontext};
  nArbeiter = std::clamp(nArbeiter, 1, kMaxArbeiter);
  // Asking 8 threads for 3 pieces gives 3; with n = 0 the caller alone finds nothing to draw.
  if (static_cast<size_t>(nArbeiter) > n)
    nArbeiter = n == 0 ? 1 : static_cast<int>(n);
  Arbeiter rgA[kMaxArbeiter];
  pthread_t rgFaden[kMaxArbeiter];
  bool rgfLaeuft[kMaxArbeiter] = {};
  for (int i = 1; i < nArbeiter; ++i) {
    rgA[i] = Arbeiter{&v, i};
    rgfLaeuft[i] = pthread_create(&rgFaden[i], nullptr, Faden, &rgA[i]) == 0;
  }
  Arbeite(&v, 0);
  for (int i = 1; i < nArbeiter; ++i) {
    if (rgfLaeuft[i])
      pthread_join(rgFaden[i], nullptr);
  }
}

int Arbeiterzahl(int nMax) {
  // The cores this process may run on, where the system says; else those
  // the machine has.
  cpu_set_t satz;
  long n = sched_getaffinity(0, sizeof satz, &satz) == 0 ? CPU_COUNT(&satz)
                                                         : sysconf(_SC_NPROCESSORS_ONLN);
  // A failed sysconf gives -1, which becomes 1. Raising nMax to at least 1 keeps the clamp's
  // bounds in order.
  return static_cast<int>(std::clamp<long>(n, 1, std::max(nMax, 1)));
}
