// Turns a word list as users have it (UTF-8 or code page 437, any order,
// words the builder cannot take, the same word in several letter cases)
// into a list the builder accepts: code page 437, 2 to 32 characters of the
// Zeichensatz, one entry per code string, in the builder's collation.
#ifndef QUILLO_TOOLS_WBLISTE_AUFBEREITUNG_H_
#define QUILLO_TOOLS_WBLISTE_AUFBEREITUNG_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>

#include "zeichensatz.h"

enum Verwerfgrund {
  kGrundLeer,
  kGrundUtf8,
  kGrundCp437,
  kGrundZuKurz,
  kGrundZuLang,
  kGrundZeichensatz,
  kGrundDoppelt,
  kGruende,
};

// German description of each reason, UTF-8.
extern const char *const kGrundText[kGruende];

enum Kodierung {
  kKodierungErkennen,  // UTF-8 if the whole input is, or it starts with a BOM
  kKodierungUtf8,
  kKodierungCp437,
};

// A kept word in 44 bytes: its letter codes and which of them are capitals
// give back its characters, each letter having one small and one capital.
struct ListenWort {
  unsigned char rgCodes[kMaxCodes + 1];  // code string, zero-terminated
  uint8_t nCodes;
  uint32_t lGrossMaske;  // bit i: character i is a capital
  uint8_t fGross;        // capital flag of the first character
  uint8_t nGross;        // capitals in the whole word
  uint32_t nZeile;       // line number in the input, from 1
};

// The word in code page 437 into szWort (room for kMaxCodes + 1 bytes).
void WortText(const ListenWort &wort, char *szWort);

struct Aufbereitung {
  Kodierung kodierung;  // what the input was read as: UTF-8 or code page 437
  long lGelesen;
  long rglVerworfen[kGruende];
  // In blocks that never move as they grow: no second copy of the list while
  // it is read.
  std::deque<ListenWort> woerter;   // kept, in the builder's order
  std::deque<ListenWort> doppelte;  // dropped as case variants, by line
  // The other dropped lines, each as "<line number> <its bytes>\n", in input
  // order; nullptr unless they are kept for SchreibeVerworfene.
  FILE *fpVerworfen;
};

enum AufbereitungsErgebnis {
  kAufbereitet,
  kLesefehler,           // errno tells why
  kNichtWiederholbar,    // not UTF-8 after all, and the input cannot be read again
  kZwischenablageFehlt,  // no scratch file for the dropped lines; errno tells why
};

// Reads every line of fp and fills *pErg (which starts empty: fpVerworfen
// nullptr). With kKodierungErkennen reading starts as UTF-8 and, at the
// first byte that is not well-formed UTF-8, starts again from the beginning
// as code page 437; fp must then be a file that can be read again. A UTF-8
// byte-order mark at the start is skipped. A line longer than any word is
// dropped as too long as soon as that is plain, without keeping it whole.
// With fVerworfene the dropped lines are kept in a scratch file for
// SchreibeVerworfene; memory grows with the kept words only.
AufbereitungsErgebnis BereiteListeAuf(FILE *fp, Kodierung kodierung, bool fVerworfene,
                                      Aufbereitung *pErg);

// Writes every dropped line as it stands in the input, without its line end,
// one a line, in input order; false on a read or write failure.
bool SchreibeVerworfene(Aufbereitung *pErg, FILE *fpAus);

// Closes the scratch file.
void BeendeAufbereitung(Aufbereitung *pErg);

#endif  // QUILLO_TOOLS_WBLISTE_AUFBEREITUNG_H_
