// wbliste: prepares a word list for the builder.
//   wbliste [--cp437] [--verworfen DATEI] EINGABE AUSGABE
#include <cstdio>
#include <cstring>
#include <vector>

#include "aufbereitung.h"
#include "datei.h"

static const char kProgramm[] = "wbliste";

static int Aufruf() {
  fprintf(stderr,
          "Aufruf: wbliste [--cp437] [--verworfen DATEI] EINGABE AUSGABE\n"
          "  Bereitet eine Wortliste für quillo auf: UTF-8 nach Codepage 437\n"
          "  (--cp437: Eingabe ist schon Codepage 437), nur Wörter aus 2 bis 32\n"
          "  Zeichen des Zeichensatzes, ein Eintrag je Wort ohne Rücksicht auf\n"
          "  Groß-/Kleinschreibung, sortiert wie quillo es verlangt.\n");
  return 1;
}

// Writes the lines and closes the file; false on any write failure.
static bool SchreibeZeilen(FILE *fp, const std::vector<ListenWort> &woerter) {
  for (const ListenWort &w : woerter) {
    if (fwrite(w.szWort, 1, w.nCodes, fp) != w.nCodes || putc('\n', fp) == EOF)
      return false;
  }
  return true;
}

static bool SchreibeVerworfene(FILE *fp, const std::vector<unsigned char> &daten,
                               const std::vector<VerworfeneZeile> &verworfen) {
  for (const VerworfeneZeile &v : verworfen) {
    if (fwrite(daten.data() + v.nAnfang, 1, v.cb, fp) != v.cb || putc('\n', fp) == EOF) {
      return false;
    }
  }
  return true;
}

// Opens szName, lets pfnSchreibe fill it and closes it, reporting every failure.
template <typename F>
static bool SchreibeDatei(const char *szName, F pfnSchreibe) {
  FILE *fp = fopen(szName, "wb");
  if (fp == nullptr) {
    MeldeSystemfehler(kProgramm, "Die Ausgabedatei kann nicht angelegt werden:", szName);
    return false;
  }
  bool fGut = pfnSchreibe(fp);
  if (fclose(fp) != 0)
    fGut = false;
  if (!fGut)
    MeldeSystemfehler(kProgramm, "Fehler beim Schreiben von", szName);
  return fGut;
}

int main(int argc, char **argv) {
  bool fCp437 = false;
  const char *szVerworfen = nullptr;
  const char *rgszDatei[2] = {nullptr, nullptr};
  int nDateien = 0;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--cp437") == 0) {
      fCp437 = true;
    } else if (strcmp(argv[i], "--verworfen") == 0 && i + 1 < argc) {
      szVerworfen = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != 0) {
      return Aufruf();
    } else if (nDateien < 2) {
      rgszDatei[nDateien++] = argv[i];
    } else {
      return Aufruf();
    }
  }
  if (nDateien != 2)
    return Aufruf();

  std::vector<unsigned char> daten;
  if (!LeseGanzeDatei(rgszDatei[0], &daten)) {
    MeldeSystemfehler(kProgramm, "Die Eingabedatei kann nicht gelesen werden:", rgszDatei[0]);
    return 1;
  }
  Aufbereitung erg;
  BereiteListeAuf(reinterpret_cast<const char *>(daten.data()), daten.size(), fCp437, &erg);

  if (!SchreibeDatei(rgszDatei[1], [&](FILE *fp) { return SchreibeZeilen(fp, erg.woerter); })) {
    return 1;
  }
  if (szVerworfen != nullptr && !SchreibeDatei(szVerworfen, [&](FILE *fp) {
        return SchreibeVerworfene(fp, daten, erg.verworfen);
      })) {
    return 1;
  }

  long lVerworfen = 0;
  for (long l : erg.rglVerworfen) lVerworfen += l;
  printf("Gelesen: %ld Zeilen\n", erg.lGelesen);
  printf("Übernommen: %zu Wörter\n", erg.woerter.size());
  printf("Verworfen: %ld Zeilen\n", lVerworfen);
  for (int g = 0; g < kGruende; ++g) {
    if (erg.rglVerworfen[g] != 0)
      printf("  %s: %ld\n", kGrundText[g], erg.rglVerworfen[g]);
  }
  if (fflush(stdout) != 0)
    return 1;
  return 0;
}
