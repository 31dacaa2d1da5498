// wbliste: prepares a word list for the builder.
//   wbliste [--utf8 | --cp437] [--verworfen DATEI] [--] EINGABE AUSGABE
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "aufbereitung.h"
#include "datei.h"

static const char kProgramm[] = "wbliste";

static const char kAufruf[] =
    "Aufruf: wbliste [--utf8 | --cp437] [--verworfen DATEI] [--] EINGABE AUSGABE\n"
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
    "  --                 Beendet die Optionen: was folgt, sind Dateien.\n"
    "  --help             Zeigt diese Hilfe.\n"
    "  --version          Zeigt die Version.\n";

static int FalscherAufruf() {
  fputs(kAufruf, stderr);
  return 2;
}

// An output and where it goes. A regular file, or a name that is not there
// yet, is written as a new file beside it that takes its place only once it
// is complete: a full disk or any other failure leaves the old file as it
// was, or none at all. A device or a pipe takes what comes, in place.
struct Ausgabe {
  const char *szName;
  bool fDa;            // the name leads to something, links followed
  struct stat st;      // of that, when fDa
  struct stat stOrt;   // else of the directory the file goes into
  std::string sBasis;  // else the file's name in that directory
  std::string sZiel;   // the path that is replaced, links resolved
  std::string sNeu;    // the new file while it is written, else empty
};

static void MeldeNichtAngelegt(const char *szName) {
  MeldeSystemfehler(kProgramm, "Die Ausgabedatei kann nicht angelegt werden:", szName);
}

// Finds out what the name leads to, writing nothing yet: the checks that it
// is none of the other files come first.
static bool BereiteAusgabeVor(const char *szName, Ausgabe *pAus) {
  pAus->szName = szName;
  if (stat(szName, &pAus->st) == 0) {
    pAus->fDa = true;
    if (S_ISDIR(pAus->st.st_mode)) {
      errno = EISDIR;
      MeldeNichtAngelegt(szName);
      return false;
    }
    if (!S_ISREG(pAus->st.st_mode))
      return true;
    // A file the user may not write stays so, though its directory would let
    // it be replaced.
    char *szZiel = access(szName, W_OK) == 0 ? realpath(szName, nullptr) : nullptr;
    if (szZiel == nullptr) {
      MeldeNichtAngelegt(szName);
      return false;
    }
    pAus->sZiel = szZiel;
    free(szZiel);
    return true;
  }
  if (errno != ENOENT) {
    MeldeNichtAngelegt(szName);
    return false;
  }
  pAus->fDa = false;
  pAus->sZiel = szName;
  size_t nStrich = pAus->sZiel.rfind('/');
  std::string sOrt = nStrich == std::string::npos ? "." : pAus->sZiel.substr(0, nStrich + 1);
  pAus->sBasis = pAus->sZiel.substr(nStrich == std::string::npos ? 0 : nStrich + 1);
  if (pAus->sBasis.empty()) {
    errno = EISDIR;
    MeldeNichtAngelegt(szName);
    return false;
  }
  if (stat(sOrt.c_str(), &pAus->stOrt) != 0) {
    MeldeNichtAngelegt(szName);
    return false;
  }
  return true;
}

// Whether writing the output would destroy the input: only a regular file
// loses what it held; /dev/null or a terminal may well serve twice.
static bool IstEingabe(const Ausgabe &aus, const struct stat &stEin) {
  return aus.fDa && S_ISREG(aus.st.st_mode) && aus.st.st_dev == stEin.st_dev &&
         aus.st.st_ino == stEin.st_ino;
}

// Whether the two outputs are one file: the same regular file, or the same
// name in the same directory where neither is there yet.
static bool SindEins(const Ausgabe &a, const Ausgabe &b) {
  if (a.fDa != b.fDa)
    return false;
  if (a.fDa)
    return IstEingabe(a, b.st);
  return a.stOrt.st_dev == b.stOrt.st_dev && a.stOrt.st_ino == b.stOrt.st_ino &&
         a.sBasis == b.sBasis;
}

// The new file beside the one it replaces, under a name no other file has.
static int LegeNeueDateiAn(Ausgabe *pAus) {
  for (int n = 0; n < 1000; ++n) {
    pAus->sNeu = pAus->sZiel + ".neu-" + std::to_string(getpid()) + "-" + std::to_string(n);
    int fd = open(pAus->sNeu.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      if (fd < 0)
        pAus->sNeu.clear();
      return fd;
    }
  }
  pAus->sNeu.clear();
  return -1;
}

// Removes the new file of a run that failed; the old one stays.
static void VerwirfAusgabe(Ausgabe *pAus) {
  if (!pAus->sNeu.empty())
    unlink(pAus->sNeu.c_str());
  pAus->sNeu.clear();
}

// Writes the lines; false on any write failure.
static bool SchreibeZeilen(FILE *fp, const std::deque<ListenWort> &woerter) {
  char szWort[kMaxCodes + 1];
  for (const ListenWort &w : woerter) {
    WortText(w, szWort);
    if (fwrite(szWort, 1, w.nCodes, fp) != w.nCodes || putc('\n', fp) == EOF)
      return false;
  }
  return true;
}

// Lets pfnSchreibe fill the output (the new file beside a regular one) and
// closes it, reporting every failure.
template <typename F>
static bool SchreibeDatei(Ausgabe *pAus, F pfnSchreibe) {
  bool fErsetzen = !pAus->fDa || S_ISREG(pAus->st.st_mode);
  int fd = fErsetzen ? LegeNeueDateiAn(pAus) : open(pAus->szName, O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    MeldeNichtAngelegt(pAus->szName);
    return false;
  }
  // The file it replaces keeps its permissions.
  if (fErsetzen && pAus->fDa && fchmod(fd, pAus->st.st_mode & 07777) != 0) {
    MeldeNichtAngelegt(pAus->szName);
    close(fd);
    VerwirfAusgabe(pAus);
    return false;
  }
  FILE *fp = fdopen(fd, "wb");
  if (fp == nullptr) {
    MeldeSystemfehler(kProgramm, "Fehler beim Schreiben von", pAus->szName);
    close(fd);
    VerwirfAusgabe(pAus);
    return false;
  }
  // The first failure says why; what follows it may say less.
  bool fGut = pfnSchreibe(fp) && fflush(fp) == 0 && (!fErsetzen || fsync(fd) == 0);
  int nErrno = errno;
  if (fclose(fp) != 0 && fGut) {
    fGut = false;
    nErrno = errno;
  }
  if (!fGut) {
    errno = nErrno;
    MeldeSystemfehler(kProgramm, "Fehler beim Schreiben von", pAus->szName);
    VerwirfAusgabe(pAus);
  }
  return fGut;
}

// Puts the complete new file in the old one's place.
static bool SetzeAusgabeEin(Ausgabe *pAus) {
  if (pAus->sNeu.empty())
    return true;
  if (rename(pAus->sNeu.c_str(), pAus->sZiel.c_str()) != 0) {
    MeldeSystemfehler(kProgramm, "Fehler beim Schreiben von", pAus->szName);
    VerwirfAusgabe(pAus);
    return false;
  }
  pAus->sNeu.clear();
  return true;
}

int main(int argc, char **argv) {
  Kodierung kodierung = kKodierungErkennen;
  const char *szVerworfen = nullptr;
  const char *rgszDatei[2] = {nullptr, nullptr};
  int nDateien = 0;
  bool fOptionen = true;  // until "--": after it every argument is a file
  for (int i = 1; i < argc; ++i) {
    if (!fOptionen || argv[i][0] != '-' || argv[i][1] == 0) {
      if (nDateien == 2)
        return FalscherAufruf();
      rgszDatei[nDateien++] = argv[i];
    } else if (strcmp(argv[i], "--") == 0) {
      fOptionen = false;
    } else if (strcmp(argv[i], "--help") == 0) {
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
    } else {
      return FalscherAufruf();
    }
  }
  if (nDateien != 2)
    return FalscherAufruf();
  // Past the limit on a file's size a write is to fail and be reported like
  // a full disk, not to end the program with the new file half written.
  signal(SIGXFSZ, SIG_IGN);

  FILE *fpEin = fopen(rgszDatei[0], "rb");
  struct stat stEin;
  if (fpEin == nullptr || fstat(fileno(fpEin), &stEin) != 0) {
    MeldeSystemfehler(kProgramm, "Die Eingabedatei kann nicht gelesen werden:", rgszDatei[0]);
    return 1;
  }
  // Writing a file that is also read, or both outputs into one file, would
  // lose the list: refused before anything is written.
  Ausgabe aus = {};
  Ausgabe weg = {};
  bool fGut = BereiteAusgabeVor(rgszDatei[1], &aus);
  if (fGut && IstEingabe(aus, stEin)) {
    fprintf(stderr, "%s: Die Ausgabedatei ist die Eingabedatei: %s\n", kProgramm, rgszDatei[1]);
    fGut = false;
  }
  if (fGut && szVerworfen != nullptr) {
    fGut = BereiteAusgabeVor(szVerworfen, &weg);
    if (fGut && IstEingabe(weg, stEin)) {
      fprintf(stderr, "%s: Die Datei für verworfene Zeilen ist die Eingabedatei: %s\n", kProgramm,
              szVerworfen);
      fGut = false;
    } else if (fGut && SindEins(weg, aus)) {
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
    BeendeAufbereitung(&erg);
    return 1;
  }

  // Both new files complete before either takes its old one's place.
  fGut = SchreibeDatei(&aus, [&](FILE *fp) { return SchreibeZeilen(fp, erg.woerter); });
  if (fGut && szVerworfen != nullptr)
    fGut = SchreibeDatei(&weg, [&](FILE *fp) { return SchreibeVerworfene(&erg, fp); });
  BeendeAufbereitung(&erg);
  fGut = fGut && SetzeAusgabeEin(&weg) && SetzeAusgabeEin(&aus);
  VerwirfAusgabe(&weg);
  VerwirfAusgabe(&aus);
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
