// Reading a word list the way DOS reads a text file: CR LF is one line feed,
// a lone CR stays, and the first Ctrl-Z (0x1A) is the end of the input. The
// bytes come from binary reads into a buffer the caller owns.
#ifndef QUILLO_DOSTEXT_H_
#define QUILLO_DOSTEXT_H_

#include <cstdio>

struct DosText {
  FILE *fp;
  unsigned char *pPuffer;
  int cchPuffer;
  int nFuellung;    // bytes in the buffer from the last read
  int nPos;         // next byte to hand out
  int fEnde;        // physical end or Ctrl-Z seen: nothing more is read
  int fFehler;      // a read failed
  int nGemerkt;     // byte read ahead after a CR, or one of the kDos* values
  int nFuellungen;  // reads that brought bytes: tells a new fill from the last
};

inline constexpr int kDosEnde = -1;
inline constexpr int kDosFehler = -2;
inline constexpr int kDosNichts = -3;

void DosTextBeginne(DosText *pText, FILE *fp, unsigned char *pPuffer, int cchPuffer);

// Next byte after the text rules, or kDosEnde / kDosFehler.
int LiesDosByte(DosText *pText);

// Reads bytes up to and including the next line feed, at most cchMax - 1 of
// them, into pZeile and adds a zero. Returns the number of bytes read (zero
// bytes of the line included), 0 at the end of the input, or -1 when a read
// failed, even when part of a line had come.
int LiesZeile(DosText *pText, char *pZeile, int cchMax);

#endif  // QUILLO_DOSTEXT_H_
