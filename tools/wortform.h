// The way back from letter codes to characters, derived from the builder's
// Zeichensatz so that both directions always agree: each letter code has one
// lower-case character and, for the letters, one capital.
#ifndef QUILLO_TOOLS_WORTFORM_H_
#define QUILLO_TOOLS_WORTFORM_H_

#include <array>

#include "zeichensatz.h"

struct CodeZeichen {
  unsigned char chKlein;  // 0 when the code has no character
  unsigned char chGross;  // 0 when the code has no capital (ß, apostrophe)
};

constexpr std::array<CodeZeichen, 32> BaueCodeZeichen() {
  std::array<CodeZeichen, 32> tabelle{};
  for (const ZeichenZeile &zeile : Zeichensatz) {
    CodeZeichen &z = tabelle[zeile.nCode & 0x1F];
    unsigned char ch = static_cast<unsigned char>(zeile.chZeichen & 0xFF);
    if (zeile.fGross != 0) {
      z.chGross = ch;
    } else {
      z.chKlein = ch;
    }
  }
  return tabelle;
}

inline constexpr std::array<CodeZeichen, 32> kCodeZeichen = BaueCodeZeichen();

// Writes the word of nCodes letter codes as code page 437 text into szWort
// (room for nCodes + 1 bytes): the first letter a capital where fGross is set
// and the code has one, everything else lower case, as the dictionary keeps it.
inline void CodesNachWort(const unsigned char *pCodes, int nCodes, int fGross, char *szWort) {
  // Every letter lower case, then the first one set again: a loop without a
  // test inside.
  for (int i = 0; i < nCodes; ++i)
    szWort[i] = static_cast<char>(kCodeZeichen[pCodes[i] & 0x1F].chKlein);
  if (nCodes > 0) {
    const CodeZeichen &z = kCodeZeichen[pCodes[0] & 0x1F];
    szWort[0] = static_cast<char>(fGross != 0 && z.chGross != 0 ? z.chGross : z.chKlein);
  }
  szWort[nCodes] = 0;
}

// Lower-case form of one code page 437 character of the Zeichensatz; other
// characters come back unchanged.
constexpr unsigned char KleinBuchstabe(unsigned char ch) {
  unsigned char nCode = BuchstabenCode(ch);
  return nCode != 0 ? kCodeZeichen[nCode].chKlein : ch;
}

#endif  // QUILLO_TOOLS_WORTFORM_H_
