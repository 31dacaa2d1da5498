/*
 * Gathers output in one buffer and passes it to fpAusgabe when it fills up or the position is to
 * change. A flush moves lBasis on by the bytes it takes out of nFuellung, so their sum stays the
 * position of the next byte. Once a write has failed, flushing returns -1 until
 * AusgabeZuruecksetzen clears the flag.
 */
#include "ausgabe.h"

#include <cstdio>
#include <cstring>

Ausgabe ausgabe = {0, 0, 0};
unsigned char rgchAusgabePuffer[kPufferGroesse];

int LeereAusgabe() {
  if (ausgabe.fFehler)
    return -1;
  int n = ausgabe.nFuellung;
  ausgabe.nFuellung = 0;
  ausgabe.lBasis += static_cast<uint64_t>(n);
  if (n > 0 &&
      fwrite(rgchAusgabePuffer, 1, static_cast<size_t>(n), fpAusgabe) != static_cast<size_t>(n)) {
    ausgabe.fFehler = 1;
    return -1;
  }
  return 0;
}

int SchreibeAusgabeLang(const void *p, int cch) {
  const unsigned char *pBytes = static_cast<const unsigned char *>(p);
  while (cch > 0) {
    // The flush waits until more bytes follow: a write that exactly fills the buffer leaves it
    // full.
    if (ausgabe.nFuellung == kPufferGroesse && LeereAusgabe() != 0)
      return -1;
    int n = kPufferGroesse - ausgabe.nFuellung;
    if (n > cch)
      n = cch;
    memcpy(rgchAusgabePuffer + ausgabe.nFuellung, pBytes, static_cast<size_t>(n));
    ausgabe.nFuellung += n;
    pBytes += n;
    cch -= n;
  }
  return 0;
}

int PositioniereAusgabe(int fSeekEnde) {
  if (LeereAusgabe() != 0)
    return -1;
  if (fseek(fpAusgabe, 0, fSeekEnde ? SEEK_END : SEEK_SET) != 0)
    return -1;
  long l = ftell(fpAusgabe);
  if (l < 0)
    return -1;
  ausgabe.lBasis = static_cast<uint64_t>(l);
  return 0;
}

void AusgabeZuruecksetzen() {
  ausgabe.nFuellung = 0;
  ausgabe.lBasis = 0;
  ausgabe.fFehler = 0;
}
