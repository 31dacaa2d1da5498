// wblesen: checks a dictionary file and reads it back.
//   wblesen DATEI                  the words, one a line, code page 437
//   wblesen --pruefen DATEI        only check, with a summary
//   wblesen --suche WORT... DATEI  look words up through the Index
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp437.h"
#include "datei.h"
#include "gruppe.h"
#include "suche.h"
#include "wbdatei.h"

static const char kProgramm[] = "wblesen";

// Past this many, further findings of a kind are only counted: a broken file
// can hold one for every byte.
static constexpr long kMaxMeldungen = 200;

static int Aufruf() {
  fprintf(stderr,
          "Aufruf: wblesen DATEI                  schreibt die Wörter des Wörterbuches\n"
          "        wblesen --pruefen DATEI        prüft den Aufbau der Datei\n"
          "        wblesen --suche WORT... DATEI  sucht Wörter über den Index\n");
  return 2;
}

struct Meldungen {
  FILE *fp;
  long nVerstoesse;
  long nHinweise;
  std::string woerter;
};

static void GibVerstoss(void *pKontext, long lOffset, const char *szText) {
  Meldungen *pM = static_cast<Meldungen *>(pKontext);
  if (++pM->nVerstoesse <= kMaxMeldungen) {
    fprintf(pM->fp, "Offset %7ld: %s\n", lOffset, szText);
  }
}

static void GibHinweis(void *pKontext, long lOffset, const char *szText) {
  Meldungen *pM = static_cast<Meldungen *>(pKontext);
  if (++pM->nHinweise <= kMaxMeldungen) {
    fprintf(pM->fp, "Hinweis, Offset %7ld: %s\n", lOffset, szText);
  }
}

static void NimmWort(void *pKontext, const char *szWort) {
  Meldungen *pM = static_cast<Meldungen *>(pKontext);
  pM->woerter += szWort;
  pM->woerter += '\n';
}

static void MeldeUebrige(const Meldungen &m) {
  if (m.nVerstoesse > kMaxMeldungen) {
    fprintf(m.fp, "... und %ld weitere Verstöße\n", m.nVerstoesse - kMaxMeldungen);
  }
  if (m.nHinweise > kMaxMeldungen) {
    fprintf(m.fp, "... und %ld weitere Hinweise\n", m.nHinweise - kMaxMeldungen);
  }
}

static int Pruefe(const char *szDatei, bool fNurPruefen) {
  std::vector<unsigned char> daten;
  if (!LeseGanzeDatei(szDatei, &daten)) {
    MeldeSystemfehler(kProgramm, "Das Wörterbuch kann nicht gelesen werden:", szDatei);
    return fNurPruefen ? 1 : 2;
  }
  Meldungen m{fNurPruefen ? stdout : stderr, 0, 0, {}};
  // Reading back shows only what stops it; the hints belong to the check.
  WbMelder melder{GibVerstoss, fNurPruefen ? GibHinweis : nullptr, fNurPruefen ? nullptr : NimmWort,
                  &m};
  WbBefund b;
  bool fGesund = PruefeWoerterbuch(daten.data(), daten.size(), &melder, &b);
  MeldeUebrige(m);
  if (fNurPruefen) {
    printf("Datei: %s\n", szDatei);
    printf("Bytes: %ld\n", b.lBytes);
    if (b.lWortzahlFeld >= 0) {
      printf("Wörter: %ld (Wortzahl im Dateiheader: %ld)\n", b.lWoerter, b.lWortzahlFeld);
    } else {
      printf("Wörter: %ld (Wortzahl im Dateiheader: keine)\n", b.lWoerter);
    }
    printf("Wortgruppen: %d\n", b.nGruppen);
    printf("Mehrdeutige Wortgruppen: %d, mit ganzem Präfix noch %d\n", b.nMehrdeutig,
           b.nMehrdeutigStreng);
    if (fGesund) {
      printf("Keine Verstöße gefunden.%s\n",
             b.fEindeutig ? "" : " Die Datensätze lassen sich aber nicht eindeutig lesen.");
    } else {
      printf("%d %s gefunden.\n", b.nVerstoesse, b.nVerstoesse == 1 ? "Verstoß" : "Verstöße");
    }
    return (fflush(stdout) == 0 && fGesund) ? 0 : 1;
  }
  if (!fGesund) {
    fprintf(stderr, "%s: %s ist fehlerhaft, es werden keine Wörter ausgegeben.\n", kProgramm,
            szDatei);
    return 1;
  }
  if (!b.fEindeutig) {
    fprintf(stderr,
            "%s: Hinweis: %s lässt sich nicht eindeutig lesen; die ausgegebene Liste ergibt "
            "dieselbe Datei, kann aber von der ursprünglichen abweichen.\n",
            kProgramm, szDatei);
  }
  if (fwrite(m.woerter.data(), 1, m.woerter.size(), stdout) != m.woerter.size() ||
      fflush(stdout) != 0) {
    MeldeSystemfehler(kProgramm, "Fehler beim Schreiben der Wörter von", szDatei);
    return 1;
  }
  return 0;
}

static int Suche(int nWoerter, char **rgszWort, const char *szDatei) {
  FILE *fp = fopen(szDatei, "rb");
  if (fp == nullptr) {
    MeldeSystemfehler(kProgramm, "Das Wörterbuch kann nicht geöffnet werden:", szDatei);
    return 2;
  }
  GruppenLeser leser;
  int nStatus = 0;
  for (int i = 0; i < nWoerter; ++i) {
    const char *szUtf8 = rgszWort[i];
    char szWort[64];
    size_t cch = 0;
    SuchErgebnis erg = kSucheKeinWort;
    char szFehler[200] = "";
    if (Utf8NachCp437(szUtf8, strlen(szUtf8), szWort, sizeof szWort - 1, &cch) == kUtf8Gut &&
        strlen(szWort) == cch) {
      erg = SucheWort(fp, szWort, &leser, szFehler, sizeof szFehler);
    }
    switch (erg) {
      case kSucheEnthalten:
        printf("%s: enthalten\n", szUtf8);
        break;
      case kSucheNurGross:
        printf("%s: nur mit großem Anfangsbuchstaben enthalten\n", szUtf8);
        nStatus = nStatus == 0 ? 1 : nStatus;
        break;
      case kSucheFehlt:
        printf("%s: nicht enthalten\n", szUtf8);
        nStatus = nStatus == 0 ? 1 : nStatus;
        break;
      case kSucheWahrscheinlich:
        printf("%s: wahrscheinlich enthalten (die Wortgruppe lässt sich mehrdeutig lesen)\n",
               szUtf8);
        nStatus = nStatus == 0 ? 1 : nStatus;
        break;
      case kSucheWahrscheinlichNicht:
        printf("%s: wahrscheinlich nicht enthalten (die Wortgruppe lässt sich mehrdeutig lesen)\n",
               szUtf8);
        nStatus = nStatus == 0 ? 1 : nStatus;
        break;
      case kSucheKeinWort:
        printf("%s: kein mögliches Wort (2 bis 32 Zeichen des Zeichensatzes)\n", szUtf8);
        nStatus = nStatus == 0 ? 1 : nStatus;
        break;
      case kSucheDateifehler:
        fclose(fp);
        fprintf(stderr, "%s: %s: %s\n", kProgramm, szDatei, szFehler);
        return 2;
    }
  }
  fclose(fp);
  if (fflush(stdout) != 0)
    return 2;
  return nStatus;
}

int main(int argc, char **argv) {
  if (argc == 2 && argv[1][0] != '-')
    return Pruefe(argv[1], false);
  if (argc == 3 && strcmp(argv[1], "--pruefen") == 0)
    return Pruefe(argv[2], true);
  if (argc >= 4 && strcmp(argv[1], "--suche") == 0) {
    return Suche(argc - 3, argv + 2, argv[argc - 1]);
  }
  return Aufruf();
}
