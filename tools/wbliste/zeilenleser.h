// Reads a file line by line through one fixed buffer, however long its
// lines are: a line that fits the buffer comes whole, a longer one in
// pieces, so that no line is ever held whole in memory. Line ends are LF or
// CR LF; a last line without a line end counts. The first Ctrl-Z (0x1A)
// ends the file, as it ends a DOS text file for quillo.
#ifndef QUILLO_TOOLS_WBLISTE_ZEILENLESER_H_
#define QUILLO_TOOLS_WBLISTE_ZEILENLESER_H_

#include <cstddef>
#include <cstdio>

#include "utf8pruefung.h"

inline constexpr size_t kLesePuffer = 65536;

struct ZeilenLeser {
  FILE *fp;
  Utf8Pruefung *pPruefung;  // sees every byte as it is read, or nullptr
  size_t nPos;              // the next piece starts here in rgb
  size_t nEnde;             // rgb holds data up to here
  bool fDateiende;
  int nFehler;        // errno of a failed read, else 0
  bool fFortsetzung;  // the next piece continues a line
  unsigned char rgb[kLesePuffer];
};

struct ZeilenStueck {
  const char *p;  // valid until the next call
  size_t cb;      // without the line end
  bool fAnfang;   // the piece starts a line
  bool fSchluss;  // the piece ends its line
};

void BeginneLesen(ZeilenLeser *pLeser, FILE *fp, Utf8Pruefung *pPruefung);

// The next piece; false at the end of the file or when reading fails
// (nFehler then tells why).
bool LiesStueck(ZeilenLeser *pLeser, ZeilenStueck *pStueck);

#endif  // QUILLO_TOOLS_WBLISTE_ZEILENLESER_H_
