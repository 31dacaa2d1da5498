#include "bericht.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ausgabe.h"
#include "dateiheader.h"
#include "eintragen.h"
#include "meldung.h"

void DruckeBericht() {
  // Writes out what is still buffered, then takes the length at the end.
  PositioniereAusgabe(1);
  int32_t lLaenge = static_cast<int32_t>(AusgabePosition());

  // The count is read back from the header text, the file's own record of it.
  char rgchZahl[kWortzahlLaenge + 1];
  memcpy(rgchZahl, Dateiheader + kWortzahlOffset, kWortzahlLaenge);
  rgchZahl[kWortzahlLaenge] = 0;
  int32_t lAnzahl = static_cast<int32_t>(strtol(rgchZahl, nullptr, 10));

  Melde(kBerichtWoerter, static_cast<long>(lAnzahl));
  if (lAnzahl != 0) {
    Melde(kBerichtSchnitt, static_cast<double>(lLaenge) / static_cast<double>(lAnzahl));
  } else {
    // An empty list has no average; a division would print inf or nan.
    MeldeText(kBerichtKeinSchnitt);
  }
  Melde(kBerichtStatistik, nLaengstesWort, nKuerzestesWort, nLaengsterWortrest,
        nKuerzesterWortrest);

  int16_t nBelegt = 0;
  for (int i = 0; i < kIndexEintraege; ++i) {
    if (IndexWert(Dateiheader + IndexEintragOffset(i)) != 0)
      ++nBelegt;
  }
  int32_t lProzent = static_cast<int32_t>(nBelegt) * 100 / kIndexEintraege;
  Melde(kBerichtIndex, nBelegt, kIndexEintraege - nBelegt, static_cast<int>(lProzent));
  MeldeText(kBerichtEnde);
}
