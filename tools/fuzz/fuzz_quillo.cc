// The builder's whole way from a word list to the dictionary, in-process:
// the input bytes are the word list. The run's one exit jumps back here, and
// every run starts from fresh state. A list the builder accepts must give a
// dictionary the reader finds sound, and where the reader finds that it
// reads one way only, the words it gives back must be the list's.
//
// The compile step then runs twice more on the same bytes, read a whole
// buffer at a time and in small reads that put lines and CR LF across fills
// at other places: both must end the same way, print the same and write the
// same.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "datei.h"
#include "improzess.h"
#include "treiber.h"
#include "wbdatei.h"
#include "wortform.h"

static char szVerzeichnis[] = "/tmp/fuzz_quillo.XXXXXX";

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

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (mkdtemp(szVerzeichnis) == nullptr || chdir(szVerzeichnis) != 0)
    abort();
  atexit(RaeumeAuf);
  // The builder's console text is of no interest here.
  int fd = open("/dev/null", O_WRONLY);
  if (fd < 0 || dup2(fd, 1) < 0)
    abort();
  close(fd);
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
  if (LaufeImProzess(2, argv) == 0) {
    std::vector<unsigned char> datei;
    if (!LeseGanzeDatei("deutsch.wb", &datei))
      abort();
    std::vector<std::string> gelesen;
    WbMelder m{nullptr, nullptr,
               [](void *p, const char *sz) {
                 static_cast<std::vector<std::string> *>(p)->emplace_back(sz);
               },
               &gelesen, nullptr};
    WbBefund befund;
    if (!PruefeWoerterbuch(datei.data(), datei.size(), &m, &befund))
      abort();
    if (befund.fEindeutig && gelesen != ListenWoerter(pData, cb))
      abort();
  }
  Kompiliert ganz;
  Kompiliert klein;
  KompiliereImProzess(pData, cb, kPufferGroesse, &ganz);
  KompiliereImProzess(pData, cb, 1 + static_cast<int>(cb % 67), &klein);
  if (!GleichKompiliert(ganz, klein))
    abort();
  return 0;
}
