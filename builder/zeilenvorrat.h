// The letter codes of one whole fill of the input buffer, made in one pass
// as soon as the bytes arrive, and a bitmap of where a code is 0.
//
// A good list line is 2 to 32 alphabet characters followed by a line feed
// (or CR LF), and every byte that is not in the alphabet has code 0. So the
// end of the line starting at a position is the next set bit of the bitmap
// behind it, found without touching the bytes, and the line's code string
// already lies in the Vorrat, terminated by the code 0 of its line end. The
// compile loop thus never waits on one word before it can find the next.
#ifndef QUILLO_ZEILENVORRAT_H_
#define QUILLO_ZEILENVORRAT_H_

#include <bit>
#include <cstdint>

#include "treiber.h"

// Behind the codes of a fill: room for reading a code string in whole
// blocks of 8 (40 bytes) and copying a Wortrest as a 32-byte block from up
// to 31 codes into the word.
inline constexpr int kVorratRand = 128;
inline constexpr int kGrenzWorte = kPufferGroesse / 64 + 4;

// Letter code (capital bit masked off) of each byte of the fill, 0 for bytes
// outside the alphabet; the bytes behind the fill are 0.
extern unsigned char rgbVorratCodes[kPufferGroesse + kVorratRand];
// Bit j of word j / 64: rgbVorratCodes[j] is 0. Every bit from the end of
// the fill on is set, so a search never runs past it.
extern uint64_t rgVorratGrenzen[kGrenzWorte];

// Fills both from the cch bytes at pText (at most kPufferGroesse).
void KodiereVorrat(const unsigned char *pText, int cch);

// The first position at or behind nPos whose code is 0, if it lies within
// the next 64 positions or so; else a position more than 64 behind nPos.
// nPos must lie inside the fill or at its end.
inline int NaechsteGrenze(int nPos) {
  int w = nPos >> 6;
  uint64_t m = rgVorratGrenzen[w] >> (nPos & 63);
  if (m != 0)
    return nPos + std::countr_zero(m);
  m = rgVorratGrenzen[w + 1];
  // All 64 codes of the next word are letters: the line is too long anyway.
  return (w + 1) * 64 + (m != 0 ? std::countr_zero(m) : 64);
}

// The letter code of a byte below 0x80 as the fast pass computes it: letters
// keep their low five bits whatever their case, the apostrophe is 31. Checked
// against the alphabet's table at compile time.
constexpr unsigned char AsciiCode(unsigned char ch) {
  unsigned char chKlein = static_cast<unsigned char>(ch | 0x20);
  if (chKlein >= 'a' && chKlein <= 'z')
    return static_cast<unsigned char>(ch & 0x1F);
  return ch == 0x27 ? 31 : 0;
}

#endif  // QUILLO_ZEILENVORRAT_H_
