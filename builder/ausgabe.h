// Writing deutsch.wb through the driver's own 20,480-byte buffer. The bytes
// reach fpAusgabe (unbuffered in stdio) a whole buffer at a time, so adding a
// byte costs no library call, and the write position is always known
// without asking the stream: the buffer's own position and its fill.
#ifndef QUILLO_AUSGABE_H_
#define QUILLO_AUSGABE_H_

#include <cstdint>
#include <cstring>

#include "dateien.h"

struct Ausgabe {
  int nFuellung;    // bytes waiting in rgchAusgabePuffer
  uint64_t lBasis;  // file position of the buffer's first byte
  int fFehler;      // a block could not be written: every later write fails
};

extern Ausgabe ausgabe;
extern unsigned char rgchAusgabePuffer[kPufferGroesse];

// Writes the waiting bytes to fpAusgabe. 0, or -1 when they could not all be
// written (they are dropped then, as a failed stdio flush drops them).
int LeereAusgabe();

// Appends cch bytes. 0, or -1 when a full buffer could not be written.
int SchreibeAusgabeLang(const void *p, int cch);

// Short writes (a Wortrest) are copied here without a call.
inline int SchreibeAusgabe(const void *p, int cch) {
  // Counted in 64 bits, so the test itself shows the compiler that the copy
  // stays inside the buffer.
  uint32_t nFuellung = static_cast<uint32_t>(ausgabe.nFuellung);
  if (static_cast<uint64_t>(nFuellung) + static_cast<uint32_t>(cch) > kPufferGroesse)
    return SchreibeAusgabeLang(p, cch);
  const unsigned char *pBytes = static_cast<const unsigned char *>(p);
  unsigned char *pZiel = rgchAusgabePuffer + nFuellung;
  for (int i = 0; i < cch; ++i) pZiel[i] = pBytes[i];
  ausgabe.nFuellung += cch;
  return 0;
}

// A Wortrest: cch bytes, at most kAusgabeBlock, from p, which may be read
// kAusgabeBlock bytes far. Copied as one block of that size where the buffer
// has room for it.
inline constexpr int kAusgabeBlock = 32;
inline int SchreibeAusgabeKurz(const void *p, int cch) {
  int nFuellung = ausgabe.nFuellung;
  if (nFuellung > kPufferGroesse - kAusgabeBlock)
    return SchreibeAusgabeLang(p, cch);
  memcpy(rgchAusgabePuffer + nFuellung, p, kAusgabeBlock);
  ausgabe.nFuellung = nFuellung + cch;
  return 0;
}

inline int SchreibeAusgabeByte(unsigned char b) {
  if (ausgabe.nFuellung == kPufferGroesse && LeereAusgabe() != 0)
    return -1;
  rgchAusgabePuffer[ausgabe.nFuellung++] = b;
  return 0;
}

// The file position of the next byte, known without asking the stream.
inline uint64_t AusgabePosition() {
  return ausgabe.lBasis + static_cast<uint64_t>(ausgabe.nFuellung);
}

// Writes out what waits and moves to the start (fSeekEnde 0) or the end of
// the file. 0, or -1 when either fails.
int PositioniereAusgabe(int fSeekEnde);

// Empty buffer, position 0: as after opening the file.
void AusgabeZuruecksetzen();

#endif  // QUILLO_AUSGABE_H_
