// Writes the hardest word lists for the reader (tools/fuzz/dichte_gruppen.h)
// by name, for bench/haerte.sh, and tells the word counts a dictionary's
// readings reach.
//
//   haertegen --liste                 the families' names, one a line
//   haertegen FAMILIE DATEI           writes the list of the family named
//   haertegen --wortzahlen DATEI      the least count some reading of the
//                                     dictionary reaches, one between, and
//                                     the greatest
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datei.h"
#include "dichte_gruppen.h"

namespace {

// Every pair of codes 1 to 31 with every two letters of 1 to 30 behind:
// 961 dense groups, 864,900 words, 1,763,859 bytes.
DichteListe AlleDichtenPaare() {
  DichteListe l;
  l.sName = "alle-paare";
  for (unsigned char c0 = 1; c0 <= 31; ++c0) {
    for (unsigned char c1 = 1; c1 <= 31; ++c1) {
      const DichteListe p = DichtesPaar(c0, c1, 0);
      l.woerter.insert(l.woerter.end(), p.woerter.begin(), p.woerter.end());
    }
  }
  return l;
}

struct Familie {
  const char *szName;
  DichteListe (*pfnListe)();
};

// From the hardest families known before to those that break the reader
// (docs/haerte.md has the figures).
const Familie kFamilien[] = {
    {"paar-ab", [] { return DichtesPaar(1, 2, 0); }},
    {"alle-paare", AlleDichtenPaare},
    {"schwaenze-11", [] { return Schwaenze(1, 2, 11, 4, 26, 1); }},
    {"schwaenze-16", [] { return Schwaenze(1, 2, 16, 4, 26, 1); }},
    {"schwaenze-18", [] { return Schwaenze(1, 2, 18, 4, 26, 1); }},
    {"schwaenze-a3-11", [] { return SchwaenzeHinterA(1, 2, 3, 11, 4, 23, 1); }},
    {"schwaenze-a3-14", [] { return SchwaenzeHinterA(1, 2, 3, 14, 4, 23, 1); }},
    {"schwaenze-a3-17", [] { return SchwaenzeHinterA(1, 2, 3, 17, 4, 23, 1); }},
    {"schwaenze-a8-13", [] { return SchwaenzeHinterA(1, 2, 8, 13, 4, 18, 1); }},
    {"schwaenze-a8-24-3", [] { return SchwaenzeHinterA(1, 2, 8, 24, 3, 19, 1); }},
    {"schwaenze-a8-30-3", [] { return SchwaenzeHinterA(1, 2, 8, 30, 3, 19, 1); }},
    {"mittelstueck-19", [] { return Mittelstueck(1, 2, 16, 4, 19); }},
    {"mittelstueck-23", [] { return Mittelstueck(1, 2, 16, 4, 23); }},
    {"mittelstueck-27", [] { return Mittelstueck(1, 2, 16, 4, 27); }},
};

bool Schreibe(const char *szPfad, const DichteListe &liste) {
  const std::string sText = ListenText(liste);
  FILE *fp = fopen(szPfad, "wb");
  if (fp == nullptr || fwrite(sText.data(), 1, sText.size(), fp) != sText.size() ||
      fclose(fp) != 0) {
    perror(szPfad);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 2 && strcmp(argv[1], "--liste") == 0) {
    for (const Familie &f : kFamilien) printf("%s\n", f.szName);
    return 0;
  }
  if (argc == 3 && strcmp(argv[1], "--wortzahlen") == 0) {
    std::vector<unsigned char> datei;
    int64_t nMin = 0, nMitte = 0, nMax = 0;
    if (!LeseGanzeDatei(argv[2], &datei) ||
        !Wortzahlspanne(datei.data(), datei.size(), &nMin, &nMitte, &nMax)) {
      fprintf(stderr, "haertegen: %s: keine Lesart\n", argv[2]);
      return 1;
    }
    printf("%" PRId64 " %" PRId64 " %" PRId64 "\n", nMin, nMitte, nMax);
    return 0;
  }
  if (argc == 3) {
    for (const Familie &f : kFamilien) {
      if (strcmp(argv[1], f.szName) == 0)
        return Schreibe(argv[2], f.pfnListe()) ? 0 : 1;
    }
    fprintf(stderr, "haertegen: keine Familie %s\n", argv[1]);
    return 2;
  }
  fprintf(stderr, "Aufruf: haertegen --liste | FAMILIE DATEI | --wortzahlen DATEI\n");
  return 2;
}
