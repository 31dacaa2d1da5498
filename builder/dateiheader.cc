#include "dateiheader.h"

#include <cstdio>
#include <cstring>

#include "ausgabe.h"
#include "meldung.h"
#include "treiber.h"

unsigned char Dateiheader[kDateiheaderGroesse];

namespace {

void Setze(int nOffset, const char *szText) {
  memcpy(Dateiheader + nOffset, szText, strlen(szText));
}

}  // namespace

void BaueTextheader(const Ortszeit *pZeit) {
  memset(Dateiheader, ' ', kTextheaderGroesse);
  Setze(0, "QX");
  Setze(2, "0104");
  Setze(22, "01");

  // Two digits of the year keep the field at dd.mm.yy after 1999 too.
  char rgchText[48];
  snprintf(rgchText, sizeof rgchText, "%02d.%02d.%02d", pZeit->nTag, pZeit->nMonat,
           pZeit->nJahr % 100);
  memcpy(Dateiheader + kDatumOffset, rgchText, 8);
  snprintf(rgchText, sizeof rgchText, "%02d:%02d", pZeit->nStunde, pZeit->nMinute);
  memcpy(Dateiheader + kZeitOffset, rgchText, 5);

  for (int nOffset = 32; nOffset <= 160; nOffset += 32) Setze(nOffset, "\r\n");
  Setze(34, kTitel);
  Setze(66, kHinweisCopyright);
  Setze(98, kHinweisAutor);
  Setze(130, kHinweisRechte);
  Dateiheader[162] = 0x1A;
  Dateiheader[163] = 0x1A;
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

unsigned char *IndexEintrag(const unsigned char *pCodes) {
  int nEintrag = (pCodes[0] - 1) * 32 + (pCodes[1] - 1);
  return Dateiheader + kIndexOffset + 4 * nEintrag;
}

void SetzeIndexWert(unsigned char *pEintrag, uint32_t lWert) {
  pEintrag[0] = static_cast<unsigned char>(lWert);
  pEintrag[1] = static_cast<unsigned char>(lWert >> 8);
  pEintrag[2] = static_cast<unsigned char>(lWert >> 16);
  pEintrag[3] = static_cast<unsigned char>(lWert >> 24);
}

uint32_t IndexWert(const unsigned char *pEintrag) {
  return static_cast<uint32_t>(pEintrag[0]) | static_cast<uint32_t>(pEintrag[1]) << 8 |
         static_cast<uint32_t>(pEintrag[2]) << 16 | static_cast<uint32_t>(pEintrag[3]) << 24;
}

void UpdateDateiheader() {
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
