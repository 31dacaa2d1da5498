// The pipe protocol on arbitrary input, as an editor or anything else may
// send it: it must answer every text line with its words and one empty line,
// never crash, and keep the own list free of lines that are no word. The
// checker is a small one of its own; the real one has its own tests.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "eigene.h"
#include "ispell.h"

namespace {

bool IstRichtig(void *, const char *pWort, size_t cb) {
  return cb % 3 == 0 || (cb > 0 && pWort[0] == 'H');
}

int Vorschlaege(void *, const char *, size_t cb, PfnVorschlag pfn, void *pKontext) {
  if (cb % 2 == 0)
    return 0;
  pfn(pKontext, "Haus");
  pfn(pKontext, "Straße");
  return 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t cb) {
  if (cb == 0)
    return 0;
  std::string sEingabe(reinterpret_cast<const char *>(pData), cb);
  FILE *fpEin = fmemopen(sEingabe.data(), cb, "r");
  char *pAus = nullptr;
  size_t cbAus = 0;
  FILE *fpAus = open_memstream(&pAus, &cbAus);
  if (fpEin == nullptr || fpAus == nullptr)
    abort();
  EigeneListe eigene;
  Pruefdienst dienst{IstRichtig, Vorschlaege, nullptr};
  if (FuehreIspellDurch(fpEin, fpAus, dienst, &eigene, "wblesen") != 0)
    abort();
  fclose(fpEin);
  fclose(fpAus);
  // One empty line for each line that is text, none for a command.
  size_t nText = 0;
  for (size_t i = 0; i < cb;) {
    const char *p = static_cast<const char *>(memchr(sEingabe.data() + i, '\n', cb - i));
    size_t nEnde = p != nullptr ? static_cast<size_t>(p - sEingabe.data()) : cb;
    char ch = nEnde > i ? sEingabe[i] : 0;
    if (strchr("*&@#!%~+-", ch) == nullptr || ch == 0)
      ++nText;
    i = nEnde + 1;
  }
  size_t nLeer = 0;
  for (size_t i = 0; i + 1 < cbAus; ++i) nLeer += pAus[i] == '\n' && pAus[i + 1] == '\n';
  free(pAus);
  if (nLeer != nText)
    abort();
  for (const std::string &s : eigene.zeilen) {
    if (s.empty() || s.find_first_of(" \t\r\n") != std::string::npos)
      abort();
  }
  return 0;
}
