// The builder's whole way from a word list to the dictionary, in-process:
// the input bytes are the word list. The run's one exit jumps back here, and
// every run starts from fresh state. A list the builder accepts must give a
// dictionary the reader finds sound, and where the reader finds that it
// reads one way only, the words it gives back must be the list's.
//
// The compile step then runs twice more on the same bytes, through an input
// buffer too large for its fast way (every line read character by character)
// and through a small one on which lines and CR LF fall across fills: both
// must end the same way, print the same and write the same.
#include <fcntl.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ausgabe.h"
#include "datei.h"
#include "dateiheader.h"
#include "eintragen.h"
#include "treiber.h"
#include "wbdatei.h"
#include "wortform.h"

static jmp_buf jbRueckkehr;
static int nLetzterStatus;
static char szVerzeichnis[] = "/tmp/fuzz_quillo.XXXXXX";

[[noreturn]] static void ZurueckZumZiel(int nStatus) {
  nLetzterStatus = nStatus;
  longjmp(jbRueckkehr, 1);
}

static void RaeumeAuf() {
  unlink("liste.txt");
  unlink("deutsch.wb");
  rmdir(szVerzeichnis);
}

// Corpus paths given to the target must be absolute: it works in a scratch
// directory of its own, where the builder writes deutsch.wb.
// The list's words as the dictionary keeps them: lines as the builder reads
// its text (CR LF as LF, the first 0x1A ends it), every letter after the
// first in lower case.
static std::vector<std::string> ListenWoerter(const uint8_t *pData, size_t cb) {
  std::vector<std::string> woerter;
  std::string sWort;
  size_t i = 0;
  for (; i < cb && pData[i] != 0x1A; ++i) {
    if (pData[i] == '\r' && i + 1 < cb && pData[i + 1] == '\n')
      continue;
    if (pData[i] == '\n') {
      woerter.push_back(sWort);
      sWort.clear();
      continue;
    }
    char ch = static_cast<char>(pData[i]);
    if (!sWort.empty())
      ch = static_cast<char>(KleinBuchstabe(pData[i]));
    sWort += ch;
  }
  if (!sWort.empty())
    woerter.push_back(sWort);
  return woerter;
}

struct Kompiliert {
  int nStatus;
  std::string konsole;
  std::vector<unsigned char> datei;
  std::vector<unsigned char> dateiheader;
  uint32_t lWoerter;
  int16_t rgnStatistik[4];
};

static void LiesAlles(FILE *fp, std::string *pText) {
  char rgch[4096];
  size_t n;
  rewind(fp);
  while ((n = fread(rgch, 1, sizeof rgch, fp)) > 0) pText->append(rgch, n);
}

// The compile step alone on the list, read through a buffer of cchPuffer.
static void Kompiliere(const uint8_t *pData, size_t cb, int cchPuffer, Kompiliert *pK) {
  static unsigned char puffer[kPufferGroesse + 1];
  QuilloZuruecksetzen();
  fpEingabe = tmpfile();
  fpAusgabe = tmpfile();
  FILE *fpKonsole = tmpfile();
  if (fpEingabe == nullptr || fpAusgabe == nullptr || fpKonsole == nullptr ||
      fwrite(pData, 1, cb, fpEingabe) != cb)
    abort();
  rewind(fpEingabe);
  DosTextBeginne(&dtEingabe, fpEingabe, puffer, cchPuffer);
  fflush(stdout);
  int fdStdout = dup(1);
  if (fdStdout < 0 || dup2(fileno(fpKonsole), 1) < 0)
    abort();
  nLetzterStatus = -1;
  if (setjmp(jbRueckkehr) == 0)
    TrageWoerterEin();
  fflush(stdout);
  if (dup2(fdStdout, 1) < 0)
    abort();
  close(fdStdout);
  pK->nStatus = nLetzterStatus;
  pK->konsole.clear();
  LiesAlles(fpKonsole, &pK->konsole);
  fclose(fpKonsole);
  if (LeereAusgabe() != 0 || fflush(fpAusgabe) != 0)
    abort();
  std::string datei;
  LiesAlles(fpAusgabe, &datei);
  pK->datei.assign(datei.begin(), datei.end());
  pK->dateiheader.assign(Dateiheader, Dateiheader + kDateiheaderGroesse);
  pK->lWoerter = lWoerter;
  pK->rgnStatistik[0] = nLaengstesWort;
  pK->rgnStatistik[1] = nKuerzestesWort;
  pK->rgnStatistik[2] = nLaengsterWortrest;
  pK->rgnStatistik[3] = nKuerzesterWortrest;
  QuilloZuruecksetzen();
}

static bool Gleich(const Kompiliert &a, const Kompiliert &b) {
  return a.nStatus == b.nStatus && a.konsole == b.konsole && a.datei == b.datei &&
         a.dateiheader == b.dateiheader && a.lWoerter == b.lWoerter &&
         memcmp(a.rgnStatistik, b.rgnStatistik, sizeof a.rgnStatistik) == 0;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (mkdtemp(szVerzeichnis) == nullptr || chdir(szVerzeichnis) != 0)
    abort();
  atexit(RaeumeAuf);
  // The builder's console text is of no interest here.
  int fd = open("/dev/null", O_WRONLY);
  if (fd < 0 || dup2(fd, 1) < 0)
    abort();
  close(fd);
  pfnBeendeHaken = ZurueckZumZiel;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t cb) {
  FILE *fp = fopen("liste.txt", "wb");
  if (fp == nullptr || fwrite(pData, 1, cb, fp) != cb || fclose(fp) != 0)
    abort();
  // An existing dictionary would make the builder ask on the console.
  unlink("deutsch.wb");
  char szProgramm[] = "quillo";
  char szListe[] = "liste.txt";
  char *argv[] = {szProgramm, szListe, nullptr};
  nLetzterStatus = -1;
  if (setjmp(jbRueckkehr) == 0)
    QuilloMain(2, argv);
  QuilloZuruecksetzen();
  if (nLetzterStatus == 0) {
    std::vector<unsigned char> datei;
    if (!LeseGanzeDatei("deutsch.wb", &datei))
      abort();
    std::vector<std::string> gelesen;
    WbMelder m{nullptr, nullptr,
               [](void *p, const char *sz) {
                 static_cast<std::vector<std::string> *>(p)->emplace_back(sz);
               },
               &gelesen};
    WbBefund befund;
    if (!PruefeWoerterbuch(datei.data(), datei.size(), &m, &befund))
      abort();
    if (befund.fEindeutig && gelesen != ListenWoerter(pData, cb))
      abort();
  }
  Kompiliert zeichenweise;
  Kompiliert klein;
  Kompiliere(pData, cb, kPufferGroesse + 1, &zeichenweise);
  Kompiliere(pData, cb, 1 + static_cast<int>(cb % 67), &klein);
  if (!Gleich(zeichenweise, klein))
    abort();
  return 0;
}
