// A user's own word list beside the dictionary: one word a line, UTF-8. The
// spell check asks it before the dictionary; an editor adds to it and has it
// saved. A save writes a new file beside the old one and renames it over,
// so a crash or a full disk leaves the old list as it was.
#ifndef QUILLO_TOOLS_WBLESEN_EIGENE_H_
#define QUILLO_TOOLS_WBLESEN_EIGENE_H_

#include <cstddef>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "pruefdienst.h"

struct EigeneListe {
  std::string sDatei;                       // empty: a list for this session only
  std::vector<std::string> zeilen;          // every line in order, unusable ones too
  std::unordered_set<std::string> woerter;  // the words as they stand
  std::unordered_set<std::string> gross;    // the same in capitals
  std::vector<std::string> neu;             // the words added since the last save
  bool fGeaendert = false;                  // words added since the last save
  long long nUnbrauchbar = 0;               // lines named as no word on loading
};

// Reads szDatei into *pL, which it empties first. A file that does not exist
// gives an empty list (the first save makes it). Each line that cannot be a
// word (not UTF-8, empty, with a blank or a control character) is named with
// its number on fpMeldungen (may be null) and kept in the file, though the
// check does not use it. False, with the reason on fpMeldungen, when the file
// exists but cannot be read.
bool LadeEigeneListe(const char *szDatei, EigeneListe *pL, const char *szProgramm,
                     FILE *fpMeldungen);

// True when the list holds the word (cb bytes of UTF-8) in a form that
// allows it: the same, or for a word in lower case also with a capital
// first letter, and any word all in capitals.
bool IstEigenesWort(const EigeneListe &l, const char *pWort, size_t cb);

// Adds a word, or with fKlein its lower-case form. False, and nothing added,
// when it cannot stand as a line of the list (see LadeEigeneListe).
bool NimmEigenesWortAuf(EigeneListe *pL, const char *pWort, size_t cb, bool fKlein);

// Writes the list to its file if words were added: the file as it is now,
// so that what another session saved meanwhile stays, with the added words
// at its end, into a new file beside it, flushed to the disk and renamed over
// the old one (through a symbolic link to where it points). *pL then holds
// what was written. False, with the reason on standard error and the old
// file untouched, when that fails.
bool SpeichereEigeneListe(EigeneListe *pL, const char *szProgramm);

// A checker that asks the lists (either may be null) before pInnen; its
// suggestions are pInnen's. The lists and pInnen must outlive it.
struct EigenePruefung {
  const EigeneListe *pEigene;
  const EigeneListe *pSitzung;
  const Pruefdienst *pInnen;
};
Pruefdienst MitEigenenWoertern(EigenePruefung *pP);

#endif  // QUILLO_TOOLS_WBLESEN_EIGENE_H_
