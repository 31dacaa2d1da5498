// The builder's alphabet: which code page 437 characters a word may hold, the
// 5-bit letter code each stands for, and whether it is a capital.
//
// Zeichensatz is the only table written by hand. The per-byte lookup table
// below is derived from it at compile time by the same binary search with
// VergleicheZeichen that a lookup at run time would make, so both always agree.
#ifndef QUILLO_ZEICHENSATZ_H_
#define QUILLO_ZEICHENSATZ_H_

#include <algorithm>
#include <array>
#include <cstdint>

struct ZeichenZeile {
  int16_t chZeichen;  // code page 437 value in the low byte
  int16_t nCode;      // letter code 1..31 in the low byte
  int16_t fGross;     // 1 for a capital letter
};

inline constexpr int kZeichensatzZeilen = 60;
inline constexpr int kMaxCodes = 32;  // longest word the builder takes

// Rows in ascending order of the unsigned character value, each character once.
inline constexpr ZeichenZeile Zeichensatz[kZeichensatzZeilen] = {
    {0x27, 31, 0},  // apostrophe
    {'A', 1, 1},   {'B', 2, 1},  {'C', 3, 1},  {'D', 4, 1},  {'E', 5, 1},   {'F', 6, 1},
    {'G', 7, 1},   {'H', 8, 1},  {'I', 9, 1},  {'J', 10, 1}, {'K', 11, 1},  {'L', 12, 1},
    {'M', 13, 1},  {'N', 14, 1}, {'O', 15, 1}, {'P', 16, 1}, {'Q', 17, 1},  {'R', 18, 1},
    {'S', 19, 1},  {'T', 20, 1}, {'U', 21, 1}, {'V', 22, 1}, {'W', 23, 1},  {'X', 24, 1},
    {'Y', 25, 1},  {'Z', 26, 1}, {'a', 1, 0},  {'b', 2, 0},  {'c', 3, 0},   {'d', 4, 0},
    {'e', 5, 0},   {'f', 6, 0},  {'g', 7, 0},  {'h', 8, 0},  {'i', 9, 0},   {'j', 10, 0},
    {'k', 11, 0},  {'l', 12, 0}, {'m', 13, 0}, {'n', 14, 0}, {'o', 15, 0},  {'p', 16, 0},
    {'q', 17, 0},  {'r', 18, 0}, {'s', 19, 0}, {'t', 20, 0}, {'u', 21, 0},  {'v', 22, 0},
    {'w', 23, 0},  {'x', 24, 0}, {'y', 25, 0}, {'z', 26, 0}, {0x81, 29, 0},  // ü
    {0x84, 27, 0},                                                           // ä
    {0x8E, 27, 1},                                                           // Ä
    {0x94, 28, 0},                                                           // ö
    {0x99, 28, 1},                                                           // Ö
    {0x9A, 29, 1},                                                           // Ü
    {0xE1, 30, 0},                                                           // ß
};

// The comparison of the binary search: the character's value minus the low
// byte of the row's character, both unsigned. Negative: the character sorts
// before the row; zero: the row matches.
constexpr int16_t VergleicheZeichen(const unsigned char *pKey, const ZeichenZeile *pZeile) {
  return static_cast<int16_t>(static_cast<int>(*pKey) - (pZeile->chZeichen & 0xFF));
}

// Binary search over Zeichensatz: the row number of the character, or -1
// when it has no row. Works on row numbers, not pointers, so that it stays a
// constant expression in sanitizer builds too (g++ cannot fold a pointer's
// comparison with nullptr there).
constexpr int SucheZeilenNummer(unsigned char ch) {
  const ZeichenZeile *pErste = Zeichensatz;
  const ZeichenZeile *pEnde = Zeichensatz + kZeichensatzZeilen;
  const ZeichenZeile *p = std::lower_bound(
      pErste, pEnde, ch,
      [](const ZeichenZeile &zeile, unsigned char c) { return VergleicheZeichen(&c, &zeile) > 0; });
  if (p == pEnde || VergleicheZeichen(&ch, p) != 0)
    return -1;
  return static_cast<int>(p - pErste);
}

// One entry per byte value, the search's answer made at compile time:
// bits 0..4 the letter code (0: no row), bit 5 the capital flag.
inline constexpr unsigned char kCodeMaske = 0x1F;
inline constexpr unsigned char kGrossBit = 0x20;

constexpr std::array<unsigned char, 256> BaueCodeTabelle() {
  std::array<unsigned char, 256> tabelle{};
  for (int ch = 0; ch < 256; ++ch) {
    int nZeile = SucheZeilenNummer(static_cast<unsigned char>(ch));
    if (nZeile >= 0) {
      const ZeichenZeile &zeile = Zeichensatz[nZeile];
      tabelle[ch] = static_cast<unsigned char>((zeile.nCode & kCodeMaske) |
                                               (zeile.fGross != 0 ? kGrossBit : 0));
    }
  }
  return tabelle;
}

inline constexpr std::array<unsigned char, 256> kCodeTabelle = BaueCodeTabelle();

// Letter code of a character, 0 when it is outside the Zeichensatz.
constexpr unsigned char BuchstabenCode(unsigned char ch) {
  return kCodeTabelle[ch] & kCodeMaske;
}
constexpr bool IstGross(unsigned char ch) {
  return (kCodeTabelle[ch] & kGrossBit) != 0;
}

#endif  // QUILLO_ZEICHENSATZ_H_
