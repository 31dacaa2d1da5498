// The group reader alone on arbitrary bytes: the first two bytes choose the
// letter pair and the rules, the rest is the group. Every reading it hands
// out must keep the rules it searched by and have the count it was found with.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gruppe.h"

struct Pruefung {
  unsigned char rgAlt[33];
  int nAlt;
  uint32_t nWoerter;
};

static void PruefeWort(void *pKontext, const unsigned char *pCodes, int nCodes, int, size_t) {
  Pruefung *p = static_cast<Pruefung *>(pKontext);
  if (nCodes < 2 || nCodes > 32)
    abort();
  for (int i = 0; i < nCodes; ++i) {
    if (pCodes[i] < 1 || pCodes[i] > 31)
      abort();
  }
  if (p->nWoerter > 0) {
    int n = nCodes < p->nAlt ? nCodes : p->nAlt;
    int c = memcmp(pCodes, p->rgAlt, static_cast<size_t>(n));
    if (c < 0 || (c == 0 && nCodes <= p->nAlt))
      abort();  // not ascending
  }
  memcpy(p->rgAlt, pCodes, static_cast<size_t>(nCodes));
  p->nAlt = nCodes;
  ++p->nWoerter;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t cb) {
  if (cb < 2)
    return 0;
  unsigned char c0 = static_cast<unsigned char>(pData[0] % 31 + 1);
  unsigned char c1 = static_cast<unsigned char>(pData[1] % 31 + 1);
  GruppenRegeln regeln;
  regeln.fGanzesPraefix = (pData[0] & 0x80) != 0;
  regeln.fGrossbit = (pData[1] & 0x80) != 0;
  static GruppenLeser leser;
  GruppenErgebnis erg;
  LiesGruppe(pData + 2, cb - 2, c0, c1, regeln, &leser, &erg);
  if (erg.fAbgebrochen)
    return 0;
  for (const GruppenLesart &l : erg.lesarten) {
    Pruefung p{{}, 0, 0};
    if (l.nWege == 0 ||
        !GibLesart(&leser, erg, pData + 2, cb - 2, c0, c1, l.nWoerter, PruefeWort, &p))
      abort();
    if (p.nWoerter != l.nWoerter)
      abort();
    if (p.nWoerter > 0 && (p.rgAlt[0] != c0 || p.rgAlt[1] != c1))
      abort();
  }
  return 0;
}
