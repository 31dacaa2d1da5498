// wbliste: prepares a word list for the builder.
//   wbliste [--utf8 | --cp437] [--verworfen DATEI] EINGABE AUSGABE
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "aufbereitung.h"
#include "datei.h"

static const char kProgramm[] = "wbliste";

static const char kAufruf[] =
    "Aufruf: wbliste [--utf8 | --cp437] [--verworfen DATEI] EINGABE AUSGABE\n"
    "        wbliste --help | --version\n"
    "  Bereitet eine Wortliste für quillo auf: nur Wörter aus 2 bis 32 Zeichen\n"
    "  des Zeichensatzes, ein Eintrag je Wort ohne Rücksicht auf Groß-/Klein-\n"
    "  schreibung, in Codepage 437 und sortiert, wie quillo es verlangt.\n"
    "  --utf8             Die Eingabe ist UTF-8.\n"
    "  --cp437            Die Eingabe ist Codepage 437.\n"
    "                     Ohne beides gilt sie als UTF-8, wenn sie ganz gültiges\n"
    "                     UTF-8 ist oder mit einer Bytereihenfolgemarke beginnt,\n"
    "                     sonst als Codepage 437.\n"
    "  --verworfen DATEI  Schreibt die verworfenen Zeilen nach DATEI.\n"
    "  --help             Zeigt diese Hilfe.\n"
    "  --version          Zeigt die Version.\n";

static int FalscherAufruf() {
  fputs(kAufruf, stderr);
  return 2;
}

// An output file, opened without being emptied yet: the checks that it is
// none of the other files come first.
struct Ausgabe {
  const char *szName;
  int fd;
  bool fAngelegt;  // this run created it, and removes it when it fails
  struct stat st;
};

static bool OeffneAusgabe(const char *szName, Ausgabe *pAus) {
  pAus->szName = szName;
  pAus->fAngelegt = true;
  pAus->fd = open(szName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (pAus->fd < 0 && errno == EEXIST) {
    pAus->fAngelegt = false;
    pAus->fd = open(szName, O_WRONLY | O_CLOEXEC);
  }
  if (pAus->fd < 0 || fstat(pAus->fd, &pAus->st) != 0) {
    MeldeSystemfehler(kProgramm, "Die Ausgabedatei kann nicht angelegt werden:", szName);
    return false;
  }
  return true;
}

static void VerwirfAusgabe(Ausgabe *pAus) {
  if (pAus->fd < 0)
    return;
  close(pAus->fd);
  pAus->fd = -1;
  if (pAus->fAngelegt)
    unlink(pAus->szName);
}

// Whether writing the output would destroy the other file: only a regular
// file loses what it held; /dev/null or a terminal may well serve twice.
static bool Gleich(const struct stat &stAus, const struct stat &st) {
  return S_ISREG(stAus.st_mode) && stAus.st_dev == st.st_dev && stAus.st_ino == st.st_ino;
}

// Writes the lines and closes the file; false on any write failure.
static bool SchreibeZeilen(FILE *fp, const std::deque<ListenWort> &woerter) {
  char szWort[kMaxCodes + 1];
  for (const ListenWort &w : woerter) {
    WortText(w, szWort);
    if (fwrite(szWort, 1, w.nCodes, fp) != w.nCodes || putc('\n', fp) == EOF)
      return false;
  }
  return true;
}

// Empties the output, lets pfnSchreibe fill it and closes it, reporting
// every failure.
template <typename F>
static bool SchreibeDatei(Ausgabe *pAus, F pfnSchreibe) {
  // Only a regular file has a length to cut; a device or a pipe takes
  // what comes.
  if (S_ISREG(pAus->st.st_mode) && ftruncate(pAus->fd, 0) != 0) {
    MeldeSystemfehler(kProgramm, "Fehler beim Schreiben von", pAus->szName);
    return false;
  }
  FILE *fp = fdopen(pAus->fd, "wb");
  if (fp == nullptr) {
    MeldeSystemfehler(kProgramm, "Fehler beim Schreiben von", pAus->szName);
    return false;
  }
  pAus->fd = -1;
  bool fGut = pfnSchreibe(fp);
  if (fclose(fp) != 0)
    fGut = false;
  if (!fGut)
    MeldeSystemfehler(kProgramm, "Fehler beim Schreiben von", pAus->szName);
  return fGut;
}

int main(int argc, char **argv) {
  Kodierung kodierung = kKodierungErkennen;
  const char *szVerworfen = nullptr;
  const char *rgszDatei[2] = {nullptr, nullptr};
  int nDateien = 0;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--help") == 0) {
      fputs(kAufruf, stdout);
      return fflush(stdout) == 0 ? 0 : 1;
    } else if (strcmp(argv[i], "--version") == 0) {
      printf("wbliste %s\n", QV_VERSION);
      return fflush(stdout) == 0 ? 0 : 1;
    } else if (strcmp(argv[i], "--cp437") == 0 || strcmp(argv[i], "--utf8") == 0) {
      Kodierung k = argv[i][2] == 'c' ? kKodierungCp437 : kKodierungUtf8;
      if (kodierung != kKodierungErkennen && kodierung != k)
        return FalscherAufruf();
      kodierung = k;
    } else if (strcmp(argv[i], "--verworfen") == 0 && i + 1 < argc) {
      szVerworfen = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != 0) {
      return FalscherAufruf();
    } else if (nDateien < 2) {
      rgszDatei[nDateien++] = argv[i];
    } else {
      return FalscherAufruf();
    }
  }
  if (nDateien != 2)
    return FalscherAufruf();

  FILE *fpEin = fopen(rgszDatei[0], "rb");
  struct stat stEin;
  if (fpEin == nullptr || fstat(fileno(fpEin), &stEin) != 0) {
    MeldeSystemfehler(kProgramm, "Die Eingabedatei kann nicht gelesen werden:", rgszDatei[0]);
    return 1;
  }
  // Writing a file that is also read, or both outputs into one file, would
  // lose the list: refused before anything is written.
  Ausgabe aus = {nullptr, -1, false, {}};
  Ausgabe weg = {nullptr, -1, false, {}};
  bool fGut = OeffneAusgabe(rgszDatei[1], &aus);
  if (fGut && Gleich(aus.st, stEin)) {
    fprintf(stderr, "%s: Die Ausgabedatei ist die Eingabedatei: %s\n", kProgramm, rgszDatei[1]);
    fGut = false;
  }
  if (fGut && szVerworfen != nullptr) {
    fGut = OeffneAusgabe(szVerworfen, &weg);
    if (fGut && Gleich(weg.st, stEin)) {
      fprintf(stderr, "%s: Die Datei für verworfene Zeilen ist die Eingabedatei: %s\n", kProgramm,
              szVerworfen);
      fGut = false;
    } else if (fGut && Gleich(weg.st, aus.st)) {
      fprintf(stderr, "%s: Die Datei für verworfene Zeilen ist die Ausgabedatei: %s\n", kProgramm,
              szVerworfen);
      fGut = false;
    }
  }
  Aufbereitung erg = {};
  if (fGut) {
    switch (BereiteListeAuf(fpEin, kodierung, szVerworfen != nullptr, &erg)) {
      case kAufbereitet:
        break;
      case kLesefehler:
        MeldeSystemfehler(kProgramm, "Die Eingabedatei kann nicht gelesen werden:", rgszDatei[0]);
        fGut = false;
        break;
      case kNichtWiederholbar:
        fprintf(stderr,
                "%s: Die Eingabe ist kein gültiges UTF-8 und lässt sich nicht noch einmal als "
                "Codepage 437 lesen: %s\n(--utf8 oder --cp437 sagt, wie sie zu lesen ist.)\n",
                kProgramm, rgszDatei[0]);
        fGut = false;
        break;
      case kZwischenablageFehlt:
        MeldeSystemfehler(
            kProgramm,
            "Die verworfenen Zeilen können nicht zwischengespeichert werden:", szVerworfen);
        fGut = false;
        break;
    }
  }
  fclose(fpEin);
  if (!fGut) {
    // Only files this run created are removed again.
    VerwirfAusgabe(&weg);
    VerwirfAusgabe(&aus);
    BeendeAufbereitung(&erg);
    return 1;
  }

  fGut = SchreibeDatei(&aus, [&](FILE *fp) { return SchreibeZeilen(fp, erg.woerter); });
  if (fGut && szVerworfen != nullptr)
    fGut = SchreibeDatei(&weg, [&](FILE *fp) { return SchreibeVerworfene(&erg, fp); });
  VerwirfAusgabe(&weg);
  BeendeAufbereitung(&erg);
  if (!fGut)
    return 1;

  long lVerworfen = 0;
  for (long l : erg.rglVerworfen) lVerworfen += l;
  printf("Kodierung: %s%s\n", erg.kodierung == kKodierungUtf8 ? "UTF-8" : "Codepage 437",
         kodierung == kKodierungErkennen ? " (erkannt)" : "");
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
