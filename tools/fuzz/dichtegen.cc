// Writes the hardest word lists (dichte_gruppen.h) as seeds for the fuzzers,
// and tells the word counts a dictionary's readings reach, to write seeds
// with the header's count moved.
//
//   dichtegen VERZEICHNIS           the families, one file each, named as
//                                   the family
//   dichtegen --wortzahlen DATEI    prints the least count some reading of
//                                   the dictionary reaches, one between, and
//                                   the greatest
//   dichtegen --gruppen DATEI NAME  writes each group of the dictionary of
//                                   at most 4,094 bytes as a seed of
//                                   fuzz_gruppe, NAME-INDEXEINTRAG
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datei.h"
#include "dateiformat.h"
#include "dichte_gruppen.h"

// fuzz_gruppe's first two bytes: the pair's codes (a byte b stands for
// b % 31 + 1) with bit 7 set, for the builder's rules.
static unsigned char GruppenKopf(int nCode) {
  return static_cast<unsigned char>(5 * 31 + nCode - 1);
}

static bool SchreibeGruppen(const char *szDatei, const std::string &sName) {
  std::vector<unsigned char> d;
  if (!LeseGanzeDatei(szDatei, &d) || d.size() < static_cast<size_t>(kDateiheaderGroesse))
    return false;
  for (int e = 0; e < kIndexEintraege; ++e) {
    const size_t nStart = LiesLe32(d.data() + IndexEintragOffset(e));
    size_t nEnde = nStart;
    while (nEnde < d.size() && d[nEnde] != 0) ++nEnde;
    if (nStart == 0 || nEnde >= d.size() || nEnde - nStart > 4094)
      continue;
    std::string s;
    s += static_cast<char>(GruppenKopf(e / 32 + 1));
    s += static_cast<char>(GruppenKopf(e % 32 + 1));
    s.append(reinterpret_cast<const char *>(d.data() + nStart), nEnde - nStart);
    const std::string sPfad = sName + "-" + std::to_string(e);
    FILE *fp = fopen(sPfad.c_str(), "wb");
    if (fp == nullptr || fwrite(s.data(), 1, s.size(), fp) != s.size() || fclose(fp) != 0) {
      perror(sPfad.c_str());
      return false;
    }
  }
  return true;
}

static bool Schreibe(const std::string &sVerzeichnis, const DichteListe &liste) {
  const std::string sPfad = sVerzeichnis + "/" + liste.sName;
  const std::string sText = ListenText(liste);
  FILE *fp = fopen(sPfad.c_str(), "wb");
  if (fp == nullptr || fwrite(sText.data(), 1, sText.size(), fp) != sText.size() ||
      fclose(fp) != 0) {
    perror(sPfad.c_str());
    return false;
  }
  return true;
}

int main(int argc, char **argv) {
  if (argc == 3 && strcmp(argv[1], "--wortzahlen") == 0) {
    std::vector<unsigned char> datei;
    int64_t nMin = 0, nMitte = 0, nMax = 0;
    if (!LeseGanzeDatei(argv[2], &datei) ||
        !Wortzahlspanne(datei.data(), datei.size(), &nMin, &nMitte, &nMax)) {
      fprintf(stderr, "dichtegen: %s: keine Lesart\n", argv[2]);
      return 1;
    }
    printf("%" PRId64 " %" PRId64 " %" PRId64 "\n", nMin, nMitte, nMax);
    return 0;
  }
  if (argc == 4 && strcmp(argv[1], "--gruppen") == 0)
    return SchreibeGruppen(argv[2], argv[3]) ? 0 : 1;
  if (argc != 2) {
    fprintf(stderr, "Aufruf: dichtegen VERZEICHNIS | --wortzahlen DATEI | --gruppen DATEI NAME\n");
    return 2;
  }
  for (const DichteListe &liste : DichteFamilien()) {
    if (!Schreibe(argv[1], liste))
      return 1;
  }
  return 0;
}
