// The builder run inside the calling process, for the tests and the fuzz
// target: the run's one exit jumps back here with its status, and every run
// starts from the state of program start.
#ifndef QUILLO_IMPROZESS_H_
#define QUILLO_IMPROZESS_H_

#include <cstddef>
#include <cstdint>
#include <string>

// A whole run of the main program; returns its exit status.
int LaufeImProzess(int argc, char **argv);

// What the compile step made of a list: how it ended, what it printed, what
// it wrote, and the state it left.
struct Kompiliert {
  int nStatus;  // -1: returned, else the exit status
  std::string konsole;
  std::string datei;
  std::string dateiheader;
  uint32_t lWoerter;
  int16_t rgnStatistik[4];
};

// The compile step alone on the cb bytes of a list, read cchLesen bytes at
// a time (at most the driver's buffer size).
void KompiliereImProzess(const void *pListe, size_t cb, int cchLesen, Kompiliert *pK);

bool GleichKompiliert(const Kompiliert &a, const Kompiliert &b);

#endif  // QUILLO_IMPROZESS_H_
