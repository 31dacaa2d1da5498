// The words of a dictionary as the spell check asks for them: one group at a
// time, loaded the first time a word of it is asked for, so that a short
// text reads only the few groups its words begin with. The words of a group
// come from one load function alone, every word that some reading of the
// group keeps the rules with, so no word of the list the file was built from
// is ever missing where a group reads more than one way.
#ifndef QUILLO_TOOLS_WBLESEN_WORTBESTAND_H_
#define QUILLO_TOOLS_WBLESEN_WORTBESTAND_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "wbdatei.h"

// Hands out, each once, the words of the group of Index entry iEintrag of the
// dictionary of cb bytes at pDatei; false when the file cannot be read.
typedef bool (*PfnLiesGruppe)(const unsigned char *pDatei, size_t cb, int iEintrag,
                              PfnWbWort pfnWort, void *pKontext);

// What the dictionary holds of a code string.
inline constexpr int kBestandKlein = 1;  // with a small first letter
inline constexpr int kBestandGross = 2;  // with a capital
// In every reading of its group, not only in some (WbWort::fUnsicher unset):
// what a compound is made of, since readings that die out later add words
// of chance letters.
inline constexpr int kBestandSicher = 4;

// The words of one group, by the hash of their codes behind the pair: a
// group is small, so a lookup stays within a table that fits the cache.
struct Gruppenwoerter {
  // Per slot: the hash's high half, then the word's offset + 1 into
  // Wortbestand::daten; 0 free. Size a power of two, at most half full.
  std::vector<uint64_t> tabelle;
  size_t nWoerter = 0;
  uint64_t nLaengen = 0;  // bit n: a word of n codes is there
};

struct Wortbestand {
  const unsigned char *pDatei = nullptr;
  size_t cb = 0;
  PfnLiesGruppe pfnLies = nullptr;
  bool fFehler = false;  // a group could not be read
  uint8_t rgfGeladen[kIndexEintraege] = {};
  // Per group: a word of it stands in a reading chosen among several.
  uint8_t rgfUnsicher[kIndexEintraege] = {};
  int nGeladen = 0;  // groups loaded
  Gruppenwoerter rgGruppen[kIndexEintraege];
  // Per word: its number of codes, its kBestand bits, then the codes.
  std::vector<unsigned char> daten;
  size_t nWoerter = 0;
};

void OeffneWortbestand(Wortbestand *pB, const unsigned char *pDatei, size_t cb,
                       PfnLiesGruppe pfnLies);

// The kBestand bits of the word of nCodes letter codes (1 to 31), 0 when the
// dictionary lacks it; loads its group first where that has not been done.
int FindeCodes(Wortbestand *pB, const unsigned char *pCodes, int nCodes);

// Loads every group: for lookups of a whole text, when most are needed anyway.
void LadeAlleGruppen(Wortbestand *pB);

#endif  // QUILLO_TOOLS_WBLESEN_WORTBESTAND_H_
