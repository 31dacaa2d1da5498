/*
 * Keeps the file's first block in memory and writes it twice. SchreibeDateiheader fills the text
 * part and puts the block out first, which reserves its room before the words. Index entries are
 * then set in memory, and UpdateDateiheader writes the same block over the old one. A failed write
 * or seek ends the run with a message.
 */
#include "dateiheader.h"

#include <cstdio>
#include <cstring>

#include "ausgabe.h"
#include "ende.h"
#include "meldung.h"

unsigned char Dateiheader[kDateiheaderGroesse];

namespace {

// Copies without the terminating zero, so the blanks behind a short text stay.
void Setze(int nOffset, const char *szText) {
  memcpy(Dateiheader + nOffset, szText, strlen(szText));
}

}  // namespace

void BaueTextheader(const Ortszeit *pZeit) {
  memset(Dateiheader, ' ', kTextheaderGroesse);
  Setze(kKennungOffset, kKennung);
  Setze(kVersionOffset, kVersion);
  Setze(kNummerOffset, kNummer);

  // Two digits of the year keep the field at dd.mm.yy after 1999 too.
  char rgchText[48];
  snprintf(rgchText, sizeof rgchText, "%02d.%02d.%02d", pZeit->nTag, pZeit->nMonat,
           pZeit->nJahr % 100);
  memcpy(Dateiheader + kDatumOffset, rgchText, kDatumLaenge);
  snprintf(rgchText, sizeof rgchText, "%02d:%02d", pZeit->nStunde, pZeit->nMinute);
  memcpy(Dateiheader + kZeitOffset, rgchText, kZeitLaenge);

  // Line ends at 32, 64, 96, 128 and 160.
  for (int nOffset = kErstesZeilenende; nOffset <= kLetztesZeilenende; nOffset += kZeilenabstand)
    Setze(nOffset, "\r\n");
  Setze(kTitelOffset, kTitel);
  Setze(kHinweisCopyrightOffset, kHinweisCopyright);
  Setze(kHinweisAutorOffset, kHinweisAutor);
  Setze(kHinweisRechteOffset, kHinweisRechte);
  Dateiheader[kTextendeOffset] = 0x1A;
  Dateiheader[kTextendeOffset + 1] = 0x1A;
}

void SchreibeDateiheader() {
  Ortszeit zeit;
  HoleOrtszeit(&zeit);
  BaueTextheader(&zeit);
  if (SchreibeAusgabe(Dateiheader, kDateiheaderGroesse) != 0) {
    MeldeText(kFehlerDateiheader);
    Beende(1);
  }
}

// Codes 26 and 5 give entry 25 * 32 + 4 = 804, at byte 172 + 4 * 804 = 3388.
unsigned char *IndexEintrag(const unsigned char *pCodes) {
  return Dateiheader + IndexEintragOffset(IndexNummer(pCodes[0], pCodes[1]));
}

void SetzeIndexWert(unsigned char *pEintrag, uint32_t lWert) {
  SchreibeLe32(pEintrag, lWert);
}

uint32_t IndexWert(const unsigned char *pEintrag) {
  return LiesLe32(pEintrag);
}

void UpdateDateiheader() {
  // This flushes the waiting words before it seeks, so they still land at their own place. The
  // header itself then waits in the buffer for the next flush.
  if (PositioniereAusgabe(0) != 0) {
    MeldeText(kFehlerPositionieren);
    Beende(1);
  }
  if (SchreibeAusgabe(Dateiheader, kDateiheaderGroesse) != 0) {
    MeldeText(kFehlerUpdaten);
    Beende(1);
  }
}

void DateiheaderZuruecksetzen() {
  memset(Dateiheader, 0, sizeof Dateiheader);
}
