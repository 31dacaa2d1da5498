// Reading a word list the way DOS reads a text file, a line at a time: CR LF
// is one line feed, a lone CR stays, and the first Ctrl-Z (0x1A) is the end
// of the input. The bytes come from binary reads into a buffer the caller
// owns; every line is handed out where it lies in that buffer, whole, with
// its length and its letter codes, which are made for a whole fill in one
// pass. Before the buffer is filled again, the unread tail (a part of a
// line) moves to its front, so a line never lies across two fills; a line
// handed out before that the caller still holds moves along with it.
#ifndef QUILLO_DOSTEXT_H_
#define QUILLO_DOSTEXT_H_

#include <bit>
#include <cstdint>
#include <cstdio>

#include "kodierung.h"

// A fill holds at most this many bytes; the caller's buffer has
// kDosTextRand bytes more behind them, so that a line near the end may be
// read in whole blocks.
inline constexpr int kDosTextFuellung = 20480;
inline constexpr int kDosTextRand = 64;
inline constexpr int kDosTextPuffer = kDosTextFuellung + kDosTextRand;
// The longest line handed out whole, as a 52-byte line buffer would take it;
// a longer one comes in pieces of this length.
inline constexpr int kZeileMax = 51;

struct Zeile {
  const char *pText;            // in the reader's buffer, not terminated
  const unsigned char *pCodes;  // letter code of each character, 0 for none
  int cch;                      // characters, without the line end
  int nFremd;                   // first character without a code; cch for none
};
// When nFremd is cch, the code string is terminated at pCodes[cch]; both
// pText and pCodes may be read in blocks of 40 bytes.

struct DosText {
  FILE *fp;
  unsigned char *pPuffer;  // kDosTextPuffer bytes
  int cchLesen;            // bytes asked of one read at most
  int nPos;                // start of the next line
  int nFuellung;           // end of the bytes in the buffer (a Ctrl-Z cuts it)
  int fEnde;               // physical end or Ctrl-Z seen: nothing more is read
  int fFehler;             // a read failed
};

// The codes of the bytes in the buffer and the bitmap of those without one.
extern unsigned char rgbTextCodes[kDosTextFuellung + kFuellungRand];
extern uint64_t rgTextFremd[BitmapWorte(kDosTextFuellung)];

// cchLesen is at most kDosTextFuellung; a smaller one puts lines across
// fills at other places.
void DosTextBeginne(DosText *pText, FILE *fp, unsigned char *pPuffer, int cchLesen);

// Moves the unread tail to the front and reads more behind it; *pBehalten,
// where it is a line of this buffer, moves along and stays valid. 0, or -1
// when the read failed.
int FuelleDosText(DosText *pText, Zeile *pBehalten);

// The first line feed or Ctrl-Z of the line at nPos, if it comes within
// kZeileMax bytes; else the end of the fill.
int SucheZeilenende(const DosText *pText, int nPos);

// The first set bit at or behind nPos, if it lies within the next 64
// positions; else some position more than 64 behind nPos. nPos lies inside
// the fill or at its end.
inline int NaechstesBit(const uint64_t *pBits, int nPos) {
  int w = nPos >> 6;
  uint64_t m = pBits[w] >> (nPos & 63);
  if (m != 0)
    return nPos + std::countr_zero(m);
  m = pBits[w + 1];
  return (w + 1) * 64 + (m != 0 ? std::countr_zero(m) : 64);
}

// The next line into *pZeile. Returns 1, 0 at the end of the input, or -1
// when a read failed, even when part of a line had come. A line of more
// than kZeileMax characters comes as its first kZeileMax, and the rest as
// the lines after it. *pBehalten (a line handed out before, or one of the
// caller's own) stays valid: the caller holds the word before in it.
inline int LiesZeile(DosText *pText, Zeile *pZeile, Zeile *pBehalten) {
  for (;;) {
    int nPos = pText->nPos;
    const unsigned char *p = pText->pPuffer;
    // A good line ends at its first byte without a code, its line feed or
    // CR LF; only where that byte is something else is the line end
    // searched.
    int nFremd = NaechstesBit(rgTextFremd, nPos);
    int cch = nFremd - nPos;
    int nWeiter;
    if (cch < kZeileMax && nFremd < pText->nFuellung && p[nFremd] == '\n') {
      nWeiter = nFremd + 1;
    } else if (cch < kZeileMax && nFremd + 1 < pText->nFuellung && p[nFremd] == '\r' &&
               p[nFremd + 1] == '\n') {
      nWeiter = nFremd + 2;
    } else {
      int nEnde = SucheZeilenende(pText, nPos);
      if (nEnde < pText->nFuellung) {
        if (p[nEnde] != '\n') {
          // Ctrl-Z: the input ends here, whatever lies behind it.
          pText->nFuellung = nEnde;
          pText->fEnde = 1;
          continue;
        }
        cch = nEnde - nPos;
        if (cch > 0 && p[nEnde - 1] == '\r')
          --cch;
        nWeiter = nEnde + 1;
        if (cch >= kZeileMax) {
          // As much as a 52-byte line buffer takes; the line feed is left.
          cch = kZeileMax;
          nWeiter = nPos + kZeileMax;
        }
      } else {
        int nDa = pText->nFuellung - nPos;
        if (nDa <= kZeileMax && !pText->fEnde) {
          // The line may go on in the next fill.
          if (FuelleDosText(pText, pBehalten) != 0)
            return -1;
          continue;
        }
        if (nDa == 0)
          return 0;
        // A line cut short, or the last one without a line feed.
        cch = nDa > kZeileMax ? kZeileMax : nDa;
        nWeiter = nPos + cch;
      }
    }
    pZeile->pText = reinterpret_cast<const char *>(p) + nPos;
    pZeile->pCodes = rgbTextCodes + nPos;
    pZeile->cch = cch;
    pZeile->nFremd = nFremd - nPos < cch ? nFremd - nPos : cch;
    pText->nPos = nWeiter;
    return 1;
  }
}

#endif  // QUILLO_DOSTEXT_H_
