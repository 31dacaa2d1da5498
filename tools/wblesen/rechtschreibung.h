// The spell checker behind Pruefdienst: whether a word of a text is right by
// a dictionary that keeps only letter codes and one capital bit per word, and
// what it could have been meant to be.
//
// A word is right when the dictionary holds it in a case the file can tell
// (the letters after the first in any case; a capital first letter also
// finds a word held small, as at a sentence start; a word all in capitals
// any entry, with SS for ß), when it is a compound of dictionary words joined
// as German joins them, or when each part of it between hyphens is.
#ifndef QUILLO_TOOLS_WBLESEN_RECHTSCHREIBUNG_H_
#define QUILLO_TOOLS_WBLESEN_RECHTSCHREIBUNG_H_

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "pruefdienst.h"
#include "suche.h"
#include "wortbestand.h"

// Letters of a word the checker looks at; a longer one is wrong.
inline constexpr int kMaxFormlaenge = 96;

// A word as letter codes with the case of each letter.
struct Wortform {
  unsigned char rgCodes[kMaxFormlaenge];  // 1 to 31; kFormStrich for a hyphen
  bool rgfGross[kMaxFormlaenge];
  int n = 0;
};
inline constexpr unsigned char kFormStrich = 32;

struct Pruefer {
  Wortbestand *pBestand = nullptr;
  // Answers already given, by the word's UTF-8: a text repeats its words.
  std::unordered_map<std::string, bool> antworten;
  std::unordered_map<std::string, std::vector<std::string>> vorschlaege;
  // Counts for the measurements.
  long nZusammensetzungen = 0;  // distinct words right only as compounds
  // Of the word FormIstRichtig last found right: 1 a word of the
  // dictionary, 2 a compound of two parts, 3 of more (the most of its parts).
  int nTeile = 0;
  // And for a compound, how its best cutting is valued: 1 a part, more for a
  // short part or a joint (the most of its hyphenated parts).
  float fTeilKosten = 0.0f;
};

void OeffnePruefer(Pruefer *pP, Wortbestand *pBestand);

// pWort: cb bytes of UTF-8 (NFC), as the splitting of lines gives a word.
bool IstRichtig(Pruefer *pP, const char *pWort, size_t cb);

// Up to kMaxVorschlaege suggestions for a word, best first, each one
// IstRichtig accepts.
int GibVorschlaege(Pruefer *pP, const char *pWort, size_t cb, PfnVorschlag pfnVorschlag,
                   void *pKontext);

// The checker as the front ends see it.
Pruefdienst PruefdienstVon(Pruefer *pP);

// The word of cb bytes of UTF-8 as letter codes; false when a character has
// no letter code (or the word is too long), so that no dictionary holds it.
bool FormVonUtf8(const char *pWort, size_t cb, Wortform *pForm);

// Whether the dictionary holds the word of nCodes codes as a single word, in
// the case of szFall's rules (fGrossAnfang: it begins with a capital;
// fAlleGross: all its letters are capitals).
bool HaeltWort(Pruefer *pP, const unsigned char *pCodes, int nCodes, bool fGrossAnfang,
               bool fAlleGross);

// Whether the word is right: the checker's rules on a Wortform; pP->nTeile
// tells how.
bool FormIstRichtig(Pruefer *pP, const Wortform &form);

// A word (UTF-8) looked up as one entry of the dictionary, for --suche: the
// letters after the first in any case, a capital first letter also finding
// a word held small, a word all in capitals any entry (SS for ß); no
// compounds. *pfUnsicher: only some of the readings of its group hold it.
SuchErgebnis SucheEintrag(Wortbestand *pB, const char *szUtf8, bool *pfUnsicher);

#endif  // QUILLO_TOOLS_WBLESEN_RECHTSCHREIBUNG_H_
