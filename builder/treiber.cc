#include "treiber.h"

#include <cstdlib>

#include "ausgabe.h"
#include "bericht.h"
#include "dateiheader.h"
#include "eintragen.h"
#include "konsole.h"
#include "meldung.h"

namespace {

// Reads fill kPufferGroesse bytes of it; the text reader's margin follows.
static_assert(kDosTextFuellung == kPufferGroesse);
unsigned char rgchEingabePuffer[kDosTextPuffer];

// atexit has no undo: once registered for the process, always registered.
bool fSchliessenAngemeldet = false;

void OeffneEingabe(const char *szName) {
  // A directory opens on some hosts and only fails on the first read; it is
  // no word list either way.
  if (IstVerzeichnis(szName) == 0)
    fpEingabe = fopen(szName, "rb");
  // The DOS text reader does its own buffering in the driver's buffer.
  if (fpEingabe == nullptr || setvbuf(fpEingabe, nullptr, _IONBF, 0) != 0) {
    MeldeMitHostText(kEingabeNichtOffen, szName);
    Beende(1);
  }
  DosTextBeginne(&dtEingabe, fpEingabe, rgchEingabePuffer, kPufferGroesse);
}

void FrageUeberschreiben(const char *szEingabeName) {
  if (DateiExistiert(kAusgabeName) == 0)
    return;
  // Writing would truncate the very list that is to be read: no answer to
  // the prompt could make that right.
  if (IstDieselbeDatei(fpEingabe, kAusgabeName) != 0) {
    MeldeMitHostText(kEingabeIstAusgabe, szEingabeName, kAusgabeName);
    Beende(1);
  }
  Melde(kUeberschreiben, kAusgabeName, kAusgabeName);
  int chTaste = KonsoleLiesTaste();
  if (chTaste >= 'a' && chTaste <= 'z')
    chTaste = chTaste - 'a' + 'A';
  if (chTaste != 'J') {
    MeldeText(kAbgebrochen);
    Beende(1);
  }
}

void OeffneAusgabe() {
  Melde(kAusgabedatei, kAusgabeName);
  fpAusgabe = fopen(kAusgabeName, "wb");
  // Buffered in the driver's own buffer (ausgabe.h), not twice.
  if (fpAusgabe == nullptr || setvbuf(fpAusgabe, nullptr, _IONBF, 0) != 0) {
    MeldeText(kAusgabeNichtOffen);
    Beende(1);
  }
  AusgabeZuruecksetzen();
}

}  // namespace

void PruefeAusgabeGeschrieben() {
  if (LeereAusgabe() != 0 || fflush(fpAusgabe) != 0) {
    MeldeText(kSchreibfehler);
    Beende(1);
  }
}

void SchliesseAusgabe() {
  int nLeeren = LeereAusgabe();
  FILE *fp = fpAusgabe;
  fpAusgabe = nullptr;
  if (fclose(fp) != 0 || nLeeren != 0) {
    MeldeText(kSchreibfehler);
    Beende(1);
  }
}

void QuilloMain(int argc, char **argv) {
  MeldeText(kBanner1);
  MeldeText(kBanner2);
  MeldeText("\n");
  if (argc != 2) {
    MeldeText(kAufruf);
    Beende(1);
  }
  if (!fSchliessenAngemeldet) {
    atexit(SchliesseDateien);
    fSchliessenAngemeldet = true;
  }
  OeffneEingabe(argv[1]);
  FrageUeberschreiben(argv[1]);
  OeffneAusgabe();
  MeldeText("\n\n");

  SchreibeDateiheader();
  TrageWoerterEin();
  UpdateDateiheader();
  PruefeAusgabeGeschrieben();
  DruckeBericht();
  SchliesseAusgabe();
  Beende(0);
}

void QuilloZuruecksetzen() {
  SchliesseDateien();
  DosTextBeginne(&dtEingabe, nullptr, rgchEingabePuffer, kPufferGroesse);
  AusgabeZuruecksetzen();
  DateiheaderZuruecksetzen();
  EintragenZuruecksetzen();
}
