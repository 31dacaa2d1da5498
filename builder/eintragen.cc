#include "eintragen.h"

#include <cstdio>
#include <cstring>

#include "ausgabe.h"
#include "dateiheader.h"
#include "kodierung.h"
#include "meldung.h"
#include "treiber.h"

int16_t nLaengstesWort = 0;
int16_t nKuerzestesWort = 99;
int16_t nLaengsterWortrest = 0;
int16_t nKuerzesterWortrest = 99;

uint32_t lWoerter = 0;
char pAlt[kMaxWort + 1] = "AA";
unsigned char rgbAltCodes[kMaxWort + 1] = {1, 1, 0};

namespace {

unsigned char rgbNeuCodes[kMaxWort + 1];

// An Index entry holds 32 bits; a position beyond that cannot be recorded.
uint32_t IndexPosition() {
  if (ausgabe.lPosition > 0xFFFFFFFFu) {
    MeldeText(kFehlerFgetpos);
    Beende(1);
  }
  return static_cast<uint32_t>(ausgabe.lPosition);
}

void SchreibeByte(int nByte, const char *szFehler) {
  if (SchreibeAusgabeByte(static_cast<unsigned char>(nByte)) != 0) {
    MeldeText(szFehler);
    Beende(1);
  }
}

}  // namespace

void TrageZeileEin(char *szZeile, int cch) {
  if (cch > 0 && szZeile[cch - 1] == '\n')
    szZeile[--cch] = 0;
  if (cch > kMaxWort) {
    Melde(kZulange, szZeile, kMaxWort);
    Beende(1);
  }
  if (cch < kMinWort) {
    Melde(kZukurz, szZeile, kMinWort);
    Beende(1);
  }
  int16_t fGross = PruefeReihenfolge(szZeile, cch, rgbNeuCodes, pAlt, rgbAltCodes);
  if (lWoerter >= kMaxWoerter) {
    Melde(kZuvieleWoerter, szZeile, static_cast<unsigned long>(kMaxWoerter));
    Beende(1);
  }
  ++lWoerter;
  if (lWoerter % kFortschrittTakt == 0) {
    Melde(kFortschritt, kMaxWort, szZeile, static_cast<long>(lWoerter), nLaengstesWort,
          nLaengsterWortrest);
    KonsoleLeere();
  }
  if (lWoerter == 1) {
    SetzeIndexWert(IndexEintrag(rgbNeuCodes), IndexPosition());
  }
  SchreibeWort(rgbNeuCodes, fGross, rgbAltCodes);
  memcpy(pAlt, szZeile, static_cast<size_t>(cch) + 1);
  memcpy(rgbAltCodes, rgbNeuCodes, static_cast<size_t>(cch) + 1);
}

void TrageWoerterEin() {
  lWoerter = 0;
  strcpy(pAlt, "AA");
  rgbAltCodes[0] = 1;
  rgbAltCodes[1] = 1;
  rgbAltCodes[2] = 0;

  char szZeile[kZeileGroesse];
  for (;;) {
    int cch = LiesZeile(&dtEingabe, szZeile, kZeileGroesse);
    if (cch < 0) {
      // A list cut short by a failing disk is no complete list.
      MeldeText(kLesefehler);
      Beende(1);
    }
    if (cch == 0)
      break;
    TrageZeileEin(szZeile, cch);
  }

  SchreibeByte(0, kFehlerWort);
  MeldeText("\n\n");
  char rgchZahl[24];
  snprintf(rgchZahl, sizeof rgchZahl, "%08lu", static_cast<unsigned long>(lWoerter));
  memcpy(Dateiheader + kWortzahlOffset, rgchZahl, kWortzahlLaenge);
}

int16_t PruefeReihenfolge(const char *pNeu, int cchNeu, unsigned char *pNeuCodes, const char *szAlt,
                          const unsigned char *pAltCodes) {
  int16_t fGross = KodiereZeile(pNeu, cchNeu, pNeuCodes);
  int i = 0;
  while (pNeuCodes[i] == pAltCodes[i] && pNeuCodes[i] != 0) ++i;
  if (pNeuCodes[i] == pAltCodes[i]) {
    Melde(kDoppelt, pNeu, szAlt);
    Beende(1);
  }
  if (pAltCodes[i] > pNeuCodes[i]) {
    Melde(kReihenfolge, szAlt, pNeu);
    Beende(1);
  }
  return fGross;
}

void SchreibeWort(const unsigned char *pNeuCodes, int16_t fGross, const unsigned char *pAltCodes) {
  if (pNeuCodes[0] != pAltCodes[0] || pNeuCodes[1] != pAltCodes[1]) {
    SchreibeByte(0, kFehlerEndegruppe);
    SetzeIndexWert(IndexEintrag(pNeuCodes), IndexPosition());
  }
  int16_t nPrefix = 0;
  while (pNeuCodes[nPrefix] == pAltCodes[nPrefix] && pNeuCodes[nPrefix] != 0) ++nPrefix;
  if (nPrefix < 2)
    nPrefix = 2;
  SchreibeFlag(fGross, nPrefix);
  SchreibeWortrest(nPrefix, pNeuCodes);
}

void SchreibeFlag(int16_t fGross, int16_t nPrefix) {
  SchreibeByte(nPrefix * 8 + 4 + fGross, kFehlerFlag);
}

void SchreibeWortrest(int16_t nPrefix, const unsigned char *pCodes) {
  int16_t n = static_cast<int16_t>(strlen(reinterpret_cast<const char *>(pCodes)));
  if (n < nKuerzestesWort)
    nKuerzestesWort = n;
  if (n > nLaengstesWort)
    nLaengstesWort = n;
  int16_t r = static_cast<int16_t>(n - nPrefix);
  if (r > nLaengsterWortrest)
    nLaengsterWortrest = r;
  if (r == 0)
    return;
  if (r < nKuerzesterWortrest)
    nKuerzesterWortrest = r;
  if (SchreibeAusgabe(pCodes + nPrefix, r) != 0) {
    MeldeText(kFehlerWort);
    Beende(1);
  }
}

void EintragenZuruecksetzen() {
  nLaengstesWort = 0;
  nKuerzestesWort = 99;
  nLaengsterWortrest = 0;
  nKuerzesterWortrest = 99;
  lWoerter = 0;
  strcpy(pAlt, "AA");
  rgbAltCodes[0] = 1;
  rgbAltCodes[1] = 1;
  rgbAltCodes[2] = 0;
}
