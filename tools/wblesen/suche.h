// Looking words up in a dictionary: the words of the reading the read-back
// gives, held in a hash set, so that a lookup and the read-back always give
// the same answer for a word.
#ifndef QUILLO_TOOLS_WBLESEN_SUCHE_H_
#define QUILLO_TOOLS_WBLESEN_SUCHE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "wbdatei.h"

enum SuchErgebnis {
  kSucheEnthalten,  // the dictionary holds the word in this form
  kSucheNurGross,   // held only with a capital first letter
  kSucheFehlt,      // not held
  kSucheKeinWort,   // the word cannot stand in a dictionary
};

// The words by their letter codes, each with its capital bit.
struct Wortmenge {
  // Per word: its number of codes, its capital bit (1) and whether it is
  // uncertain (2), then the codes.
  std::vector<unsigned char> daten;
  std::vector<uint32_t> tabelle;  // offset + 1 into daten, 0 free; size a power of two
  size_t nWoerter = 0;
  // Per Index entry: the group reads more than one way and the word count
  // leaves the choice open, so its answers follow the chosen reading.
  bool rgfUnsicher[kIndexEintraege] = {};
};

// Takes one word as LiesWoerterbuch hands it out; pKontext is the Wortmenge.
void NimmInWortmenge(void *pKontext, const WbWort &wort);

// Looks szWort (code page 437) up, with the case rules of a dictionary that
// keeps only the first letter's case: a capital first letter also finds the
// lower-case entry (a sentence start), a lower-case one does not find an
// entry held only with a capital; the other letters must be lower case
// unless the whole word is in capitals. *pfUnsicher (may be null): the
// answer follows the reading chosen: for a word held, that word was handed
// out uncertain; else, some word of its group was.
SuchErgebnis SucheWort(const Wortmenge &menge, const char *szWort, bool *pfUnsicher);

#endif  // QUILLO_TOOLS_WBLESEN_SUCHE_H_
