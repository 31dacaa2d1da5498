// Random word lists in the builder's collation, made word by word: each word
// comes strictly after the one before as code strings, so a list of any
// length needs neither sorting nor memory. A word is a stem, a counter in
// base 31 of as many letters as the expected length of the list needs,
// spread over all their combinations, and a random rest; a few words in a
// row share their stem, each lengthening or raising the one before, so that
// prefixes are shared deep. Words are 3 to 32 characters of the whole
// alphabet (umlauts, ß and the apostrophe among them) in random letter case.
// The benchmark's generator and the tests draw their lists from here.
#ifndef QUILLO_BENCH_WORTFOLGE_H_
#define QUILLO_BENCH_WORTFOLGE_H_

#include <cstdint>

#include "zeichensatz.h"

struct Wortfolge {
  uint64_t nZufall;
  int nStammLaenge;   // letters of the counter
  uint64_t lStamm;    // the counter's value for the current stem
  uint64_t lSchritt;  // from one stem to the next
  uint64_t lRaum;     // 31 to the power of nStammLaenge
  int nNochImStamm;   // further words on the current stem
  unsigned char rgCodes[kMaxCodes + 1];
  int nCodes;  // 0 before the first word
};

// nErwartet: about how many words will be drawn.
void BeginneWortfolge(Wortfolge *pFolge, uint32_t nSaat, long nErwartet);

// The next word as code page 437 text into szWort (kMaxCodes + 1 bytes).
// False when no word can follow the one before.
bool NaechstesWort(Wortfolge *pFolge, char *szWort);

// A random number below n from the sequence's own generator.
uint32_t Zufall(Wortfolge *pFolge, uint32_t n);

#endif  // QUILLO_BENCH_WORTFOLGE_H_
