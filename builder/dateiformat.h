// The layout of deutsch.wb, byte for byte: where each field of the
// Dateiheader lies, its fixed texts, and where a letter pair's Index entry
// stands. The builder writes by it and the tools read by it; it depends on
// nothing, so that a reader of the file needs nothing else of the builder.
#ifndef QUILLO_DATEIFORMAT_H_
#define QUILLO_DATEIFORMAT_H_

#include <cstdint>

// The Dateiheader: text header, reserved bytes, Index; the word area follows.
inline constexpr int kDateiheaderGroesse = 4268;
inline constexpr int kTextheaderGroesse = 164;
inline constexpr int kReserviertOffset = 164;
inline constexpr int kReserviertLaenge = 8;
inline constexpr int kIndexOffset = 172;
inline constexpr int kIndexEintraege = 1024;
inline constexpr int kIndexEintragGroesse = 4;

// The first line of the text header: "QX0104 dd.mm.yy hh:mm 01" and the word
// count. Every byte no field names is a blank.
inline constexpr int kKennungOffset = 0;
inline constexpr char kKennung[] = "QX";
inline constexpr int kVersionOffset = 2;
inline constexpr char kVersion[] = "0104";
inline constexpr int kDatumOffset = 7;
inline constexpr int kDatumLaenge = 8;
inline constexpr int kZeitOffset = 16;
inline constexpr int kZeitLaenge = 5;
inline constexpr int kNummerOffset = 22;
inline constexpr char kNummer[] = "01";
inline constexpr int kWortzahlOffset = 24;
inline constexpr int kWortzahlLaenge = 8;

// Five lines of 32, 30, 30, 30 and 30 characters, each ended by CR LF, then
// two Ctrl-Z: the text header reads as a DOS text file.
inline constexpr int kErstesZeilenende = 32;
inline constexpr int kZeilenabstand = 32;
inline constexpr int kLetztesZeilenende = 160;
inline constexpr int kTextendeOffset = 162;

// The title and the three notices, each at the start of a 30-byte field
// filled up with blanks. Code page 437 (0x94 is ö).
inline constexpr int kFeldLaenge = 30;
inline constexpr int kTitelOffset = 34;
inline constexpr char kTitel[] = "Deutsches W\x94rterbuch (Demo)";
inline constexpr int kHinweisCopyrightOffset = 66;
inline constexpr char kHinweisCopyright[] = "(C) 2026 Quillo-Werkstatt";
inline constexpr int kHinweisAutorOffset = 98;
inline constexpr char kHinweisAutor[] = "Autor: Quillo-Werkstatt";
inline constexpr int kHinweisRechteOffset = 130;
inline constexpr char kHinweisRechte[] = "Alle Rechte vorbehalten";

// The Index entry of a word whose first two letter codes are c0 and c1 (1 to
// 31 each): row c0 - 1, column c1 - 1 of 32. Row 31 and column 31 are never
// reached.
constexpr int IndexNummer(unsigned char c0, unsigned char c1) {
  return (c0 - 1) * 32 + (c1 - 1);
}
constexpr long IndexEintragOffset(int nEintrag) {
  return kIndexOffset + static_cast<long>(kIndexEintragGroesse) * nEintrag;
}

// Numbers of more than one byte are little-endian.
inline uint32_t LiesLe32(const unsigned char *p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline void SchreibeLe32(unsigned char *p, uint32_t l) {
  p[0] = static_cast<unsigned char>(l);
  p[1] = static_cast<unsigned char>(l >> 8);
  p[2] = static_cast<unsigned char>(l >> 16);
  p[3] = static_cast<unsigned char>(l >> 24);
}

#endif  // QUILLO_DATEIFORMAT_H_
