// Turns a word list as users have it (UTF-8, any order, words the builder
// cannot take, the same word in several letter cases) into a list the
// builder accepts: code page 437, 2 to 32 characters of the Zeichensatz, one
// entry per code string, in the builder's collation.
#ifndef QUILLO_TOOLS_WBLISTE_AUFBEREITUNG_H_
#define QUILLO_TOOLS_WBLISTE_AUFBEREITUNG_H_

#include <cstddef>
#include <cstdint>
#include <vector>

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

struct ListenWort {
  unsigned char rgCodes[kMaxCodes + 1];  // code string, zero-terminated
  char szWort[kMaxCodes + 1];            // the word in code page 437
  uint8_t nCodes;
  uint8_t fGross;   // capital flag of the first character
  uint8_t nGross;   // capitals in the whole word
  uint32_t nZeile;  // line number in the input, from 1
};

struct VerworfeneZeile {
  uint32_t nZeile;
  Verwerfgrund grund;
  size_t nAnfang;  // the line's bytes in the input, without its line end
  size_t cb;
};

struct Aufbereitung {
  long lGelesen;
  long rglVerworfen[kGruende];
  std::vector<ListenWort> woerter;         // kept, in the builder's order
  std::vector<VerworfeneZeile> verworfen;  // in input order
};

// Reads every line of pDaten (LF or CR LF line ends; a last line without a
// line end counts) and fills *pErg. With fCp437 the input is taken as code
// page 437 bytes, else as UTF-8.
void BereiteListeAuf(const char *pDaten, size_t cb, bool fCp437, Aufbereitung *pErg);

#endif  // QUILLO_TOOLS_WBLISTE_AUFBEREITUNG_H_
