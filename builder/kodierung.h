// Turning a word into its code string, ending the run on a character that is
// not in the alphabet.
#ifndef QUILLO_KODIERUNG_H_
#define QUILLO_KODIERUNG_H_

#include <cstdint>

#include "zeichensatz.h"

// Prints the character message for ch in the word pWort and ends the run.
[[noreturn]] void MeldeZeichenFehlt(unsigned char ch, const char *pWort);

// Encodes the cch bytes at pWort, which may hold zero bytes, into pCodes
// (cch plus one bytes) and returns the capital flag of the first character.
// A zero byte inside a line is a character like any other and has no row.
// The first character without a row in Zeichensatz ends the run with the
// character message. Inline: it runs once for every word of the list.
inline int16_t KodiereZeile(const char *pWort, int cch, unsigned char *pCodes) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(pWort);
  for (int i = 0; i < cch; ++i) {
    unsigned char nCode = BuchstabenCode(p[i]);
    if (nCode == 0)
      MeldeZeichenFehlt(p[i], pWort);
    pCodes[i] = nCode;
  }
  pCodes[cch] = 0;
  return (cch > 0 && IstGross(p[0])) ? 1 : 0;
}

// Encodes the zero-terminated szWort into pCodes (its length plus one bytes)
// and returns the capital flag of its first character.
int16_t KodiereWort(const char *szWort, unsigned char *pCodes);

#endif  // QUILLO_KODIERUNG_H_
