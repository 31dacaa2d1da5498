// Turning text into letter codes: the one coding loop over the Zeichensatz,
// for a word and for a whole fill of the input buffer.
#ifndef QUILLO_KODIERUNG_H_
#define QUILLO_KODIERUNG_H_

#include <cstdint>

#include "zeichensatz.h"

// Codes the cch bytes at p into pCodes and returns the position of the first
// byte outside the Zeichensatz, or cch when every byte has a row. With
// fBisFremd the loop stops there and pCodes is complete only up to it;
// without, every byte is coded, 0 for a byte outside. A zero byte is a
// character like any other and has no row.
inline int KodiereZeichen(const unsigned char *p, int cch, unsigned char *pCodes, bool fBisFremd) {
  int nFremd = cch;
  for (int i = 0; i < cch; ++i) {
    unsigned char nCode = BuchstabenCode(p[i]);
    pCodes[i] = nCode;
    if (nCode == 0 && nFremd == cch) {
      nFremd = i;
      if (fBisFremd)
        break;
    }
  }
  return nFremd;
}

// Encodes the zero-terminated szWort into pCodes (its length plus one bytes)
// without ending the run: returns the position of the first character
// outside the Zeichensatz, or -1 when every character has a row and the code
// string is complete. *pfGross receives the capital flag of the first
// character (0 for an empty word).
inline int KodiereWortOhneAbbruch(const char *szWort, unsigned char *pCodes, int16_t *pfGross) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(szWort);
  int cch = 0;
  while (p[cch] != 0) ++cch;
  *pfGross = (cch > 0 && IstGross(p[0])) ? 1 : 0;
  int nFremd = KodiereZeichen(p, cch, pCodes, true);
  if (nFremd < cch)
    return nFremd;
  pCodes[cch] = 0;
  return -1;
}

// Prints the character message for ch in the word szWort and ends the run.
[[noreturn]] void MeldeZeichenFehlt(unsigned char ch, const char *szWort);

// A whole fill of the input buffer coded in one pass, with a bitmap of the
// bytes that have no code (bit j of word j / 64 for position j). Every bit
// from position cch on is set, so a search never runs past the fill; the
// codes behind it are 0 for kFuellungRand bytes.
inline constexpr int kFuellungRand = 128;
inline constexpr int BitmapWorte(int cchPuffer) {
  return cchPuffer / 64 + 4;
}
// pCodes has room for cchPuffer + kFuellungRand codes, the bitmap for
// BitmapWorte(cchPuffer) words; cch is at most cchPuffer.
void KodiereFuellung(const unsigned char *p, int cch, int cchPuffer, unsigned char *pCodes,
                     uint64_t *pFremd);

#endif  // QUILLO_KODIERUNG_H_
