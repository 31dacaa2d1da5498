#include "gruppe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "wortform.h"

namespace {

// Letter codes used below: a 1, b 2, c 3, d 4, e 5, i 9, l 12, n 14, o 15,
// r 18, s 19, t 20 (0x14), u 21 (0x15), ä 27 (0x1B), ö 28 (0x1C), ü 29
// (0x1D), ß 30.

struct Leser {
  GruppenLeser leser;
  GruppenErgebnis erg;
  std::vector<unsigned char> g;
  unsigned char c0, c1;

  void Lies(const std::vector<unsigned char> &bytes, unsigned char a, unsigned char b,
            GruppenRegeln regeln = {}) {
    g = bytes;
    c0 = a;
    c1 = b;
    LiesGruppe(g.data(), g.size(), c0, c1, regeln, &leser, &erg);
  }

  std::vector<std::string> Lesart(uint32_t nWoerter) {
    std::vector<std::string> woerter;
    auto pfn = [](void *pKontext, const unsigned char *pCodes, int nCodes, int fGross, size_t) {
      char szWort[33];
      CodesNachWort(pCodes, nCodes, fGross, szWort);
      static_cast<std::vector<std::string> *>(pKontext)->emplace_back(szWort);
    };
    EXPECT_TRUE(GibLesart(&leser, erg, g.data(), g.size(), c0, c1, nWoerter, pfn, &woerter));
    return woerter;
  }
};

struct Fall {
  const char *szName;
  unsigned char c0, c1;
  std::vector<unsigned char> bytes;
  GruppenRegeln regeln;
  // Word counts with how many readings each, ascending.
  std::vector<std::pair<uint32_t, uint32_t>> erwartet;
};

constexpr GruppenRegeln kLose{false, true};
constexpr GruppenRegeln kOhneGrossbit{true, false};

TEST(LiesGruppe, FindsEveryReadingOfHandMadeGroups) {
  const Fall faelle[] = {
      // Aal: Flag 0x15 (prefix 2, capital) and l.
      {"eine Lesart", 1, 1, {0x15, 0x0C}, {}, {{1, 1}}},
      // ab, abends, aber: the second 0x14 may also be a t (abtends, abtr),
      // the 0x1C an ö (ab, abendsör), or both (abtendsör); each keeps the
      // whole prefix.
      {"ab abends aber",
       1,
       2,
       {0x14, 0x14, 0x05, 0x0E, 0x04, 0x13, 0x1C, 0x12},
       {},
       {{1, 1}, {2, 2}, {3, 1}}},
      // Äon, Äonen, Äons: every 0x1D may be an ü of the word before.
      {"Äon Äonen Äons",
       27,
       15,
       {0x15, 0x0E, 0x1D, 0x05, 0x0E, 0x1D, 0x13},
       {},
       {{1, 1}, {2, 1}, {3, 1}}},
      // abt, abtei or ab, aböei: two readings with the same word count.
      {"abt abtei", 1, 2, {0x14, 0x14, 0x1C, 0x05, 0x09}, {}, {{1, 1}, {2, 2}}},
      // abc, abcd is only a reading when the prefix may be shorter than the
      // shared beginning; the builder would have written prefix 3.
      {"Präfix zu kurz, lose", 1, 2, {0x14, 0x03, 0x14, 0x03, 0x04}, kLose, {{1, 1}, {2, 1}}},
      {"Präfix zu kurz", 1, 2, {0x14, 0x03, 0x14, 0x03, 0x04}, {}, {{1, 1}}},
      // abe then abc is out of order; only the one long word remains.
      {"absteigend", 1, 2, {0x14, 0x05, 0x14, 0x03}, kLose, {{1, 1}}},
      // A prefix of 4 after a word of 2 letters cannot be read.
      {"Präfix länger als das Wort davor", 1, 2, {0x14, 0x24, 0x05}, kLose, {}},
      // The first record must have prefix 2.
      {"erstes Präfix 3", 1, 2, {0x1C, 0x03}, kLose, {}},
      // 2 + 31 codes make a word of 33.
      {"zu lang",
       1,
       2,
       {0x14, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3,
        1,    2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1},
       kLose,
       {}},
      {"leer", 1, 2, {}, {}, {}},
      // ßt, ßta or ßtua: in a group of ß no Flag has the capital bit, so
      // 0x15 is a u.
      {"Großbit bei ß", 30, 20, {0x14, 0x15, 0x01}, {}, {{1, 1}}},
      {"Großbit bei ß, ohne die Regel",
       30,
       20,
       {0x14, 0x15, 0x01},
       kOhneGrossbit,
       {{1, 1}, {2, 1}}},
      // The builder never takes aa itself: it equals the start word "AA".
      {"aa", 1, 1, {0x14}, {}, {}},
      {"aa und mehr", 1, 1, {0x14, 0x0C}, {}, {{1, 1}}},
      // A zero byte is neither letter nor Flag: no record holds it.
      {"Nullbyte", 2, 21, {0x14, 0x00, 0x05, 0x05}, kLose, {}},
      {"Nullbyte am Ende", 2, 21, {0x14, 0x05, 0x00}, {}, {}},
  };
  Leser l;
  for (const Fall &f : faelle) {
    l.Lies(f.bytes, f.c0, f.c1, f.regeln);
    EXPECT_FALSE(l.erg.fAbgebrochen) << f.szName;
    std::vector<std::pair<uint32_t, uint32_t>> gefunden;
    for (const GruppenLesart &la : l.erg.lesarten) gefunden.push_back({la.nWoerter, la.nWege});
    EXPECT_EQ(gefunden, f.erwartet) << f.szName;
  }
}

TEST(GibLesart, HandsOutTheWordsOfTheChosenCount) {
  Leser l;
  l.Lies({0x14, 0x14, 0x05, 0x0E, 0x04, 0x13, 0x1C, 0x12}, 1, 2);
  EXPECT_EQ(l.Lesart(3), (std::vector<std::string>{"ab", "abends", "aber"}));
  EXPECT_EQ(l.Lesart(1), std::vector<std::string>{"abtends\x94r"});
  auto pfnNie = [](void *, const unsigned char *, int, int, size_t) { FAIL(); };
  EXPECT_FALSE(GibLesart(&l.leser, l.erg, l.g.data(), l.g.size(), 1, 2, 4, pfnNie, nullptr));

  l.Lies({0x15, 0x0C}, 1, 1);
  EXPECT_EQ(l.Lesart(1), std::vector<std::string>{"Aal"});
  std::vector<uint32_t> anfaenge;
  l.Lies({0x15, 0x0C, 0x1C, 0x05}, 1, 1);  // Aal, Aale
  ASSERT_TRUE(GibSatzanfaenge(&l.leser, l.erg, 2, &anfaenge));
  EXPECT_EQ(anfaenge, (std::vector<uint32_t>{0, 2}));
}

// tu, tut, tutt, tuttt ... each a record "Flag p, t", so nearly every byte
// could also be a letter: with the builder's rules two readings remain, the
// list and the list without tu (the first record then reads tut), and only
// the word count tells them apart.
TEST(LiesGruppe, ReadsALadderOfFlagLikeBytesTwoWaysOnly) {
  std::vector<unsigned char> g = {0x14};
  for (int p = 2; p < 31; ++p) g.insert(g.end(), {static_cast<unsigned char>(p * 8 + 4), 0x14});
  Leser l;
  l.Lies(g, 20, 21);
  ASSERT_FALSE(l.erg.fAbgebrochen);
  ASSERT_EQ(l.erg.lesarten.size(), 2u);
  EXPECT_EQ(l.erg.lesarten[0].nWoerter, 29u);
  EXPECT_EQ(l.erg.lesarten[0].nWege, 1u);
  EXPECT_EQ(l.erg.lesarten[1].nWoerter, 30u);
  EXPECT_EQ(l.erg.lesarten[1].nWege, 1u);
  EXPECT_EQ(l.Lesart(29)[0], "tut");
  EXPECT_EQ(l.Lesart(30)[0], "tu");
}

TEST(LiesGruppe, EndsOnHostileGroupsWithoutRunningAway) {
  // Long runs of the bytes that are both Flag and letter give the search the
  // most choices; it must answer or give up, never crash or hang.
  const unsigned char rgMuster[][4] = {
      {0x14, 0x14, 0x14, 0x14}, {0x14, 0x15, 0x1C, 0x1D}, {0x15, 0x01, 0x1D, 0x1C}};
  Leser l;
  for (const auto &muster : rgMuster) {
    std::vector<unsigned char> g;
    for (int i = 0; i < 20000; ++i) g.push_back(muster[i % 4]);
    g[0] = 0x14;
    for (GruppenRegeln regeln : {kLose, GruppenRegeln{}}) {
      l.Lies(g, 20, 20, regeln);
      for (const GruppenLesart &la : l.erg.lesarten) EXPECT_GT(la.nWege, 0u);
    }
  }
}

// A scoring function that likes one letter: the search keeps, of readings
// with the same count, the one with the greatest sum.
TEST(GibLesart, TheScoringFunctionDecidesBetweenReadingsOfTheSameCount) {
  // abt, abtei and ab, aböei are the same bytes.
  struct Wertung {
    unsigned char cLieb;
    std::vector<std::string> erwartet;
  } faelle[] = {
      {20, {"abt", "abtei"}},
      {28,
       {"ab",
        "ab\x94"
        "ei"}},
  };
  for (const Wertung &w : faelle) {
    Leser l;
    l.leser.pfnWert = [](void *p, const unsigned char *pCodes, int nCodes) {
      double f = 0;
      for (int i = 0; i < nCodes; ++i) f += pCodes[i] == *static_cast<unsigned char *>(p) ? 1 : 0;
      return f;
    };
    unsigned char c = w.cLieb;
    l.leser.pWertKontext = &c;
    l.Lies({0x14, 0x14, 0x1C, 0x05, 0x09}, 1, 2);
    EXPECT_EQ(l.Lesart(2), w.erwartet);
  }
}

// A reference reader for the tests below, as plain as it can be: it tries
// every way of cutting a group's bytes into records, one record end after
// the other, and keeps the cuttings that keep every rule. It knows nothing
// of states, merging, sections or bitmaps, so it cannot share their faults;
// it is exponential, which is fine for groups of a dozen bytes.

struct Wort {
  std::vector<unsigned char> codes;
  int fGross;
  size_t nOffset;  // where its record starts
  bool operator==(const Wort &) const = default;
};

struct Zerlegung {
  std::vector<Wort> woerter;
  double fWert;  // the sum of the scoring function over the words
};

struct Durchprobieren {
  const unsigned char *g;
  size_t cb;
  unsigned char c0, c1;
  GruppenRegeln regeln;
  PfnWortWert pfnWert;    // may be null
  std::vector<Wort> weg;  // the records so far
  std::vector<Zerlegung> gefunden;
};

bool IstBuchstabe(unsigned char b) {
  return b >= 0x01 && b <= 0x1F;
}

// Whether word a comes after word b, code by code; a word that is the start
// of the other comes first.
bool KommtNach(const std::vector<unsigned char> &a, const std::vector<unsigned char> &b) {
  return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end());
}

// Every way on from position i, after the word vor.
void Probiere(Durchprobieren *pD, size_t i, const std::vector<unsigned char> &vor) {
  if (i == pD->cb) {
    // The last record ends at the Endegruppe.
    Zerlegung z{pD->weg, 0.0};
    for (const Wort &w : z.woerter) {
      if (pD->pfnWert != nullptr)
        z.fWert += pD->pfnWert(nullptr, w.codes.data(), static_cast<int>(w.codes.size()));
    }
    pD->gefunden.push_back(z);
    return;
  }
  const bool fErster = i == 0;
  const unsigned char f = pD->g[i];
  // A Flag: bit 2 set, bit 1 clear, prefix at least 2.
  if ((f & 0x04) == 0 || (f & 0x02) != 0 || (f >> 3) < 2)
    return;
  // No capital bit where the group's first letter has no capital.
  if (pD->regeln.fGrossbit && (f & 1) != 0 && kCodeZeichen[pD->c0].chGross == 0)
    return;
  const size_t p = f >> 3;
  // The first prefix is 2 (the pair), every later one at most the word before.
  if (fErster ? p != 2 : p > vor.size())
    return;
  // Every length of Wortrest; a later record needs at least one letter.
  for (size_t r = fErster ? 0 : 1; i + 1 + r <= pD->cb; ++r) {
    if (r > 0 && !IstBuchstabe(pD->g[i + r]))
      break;  // a Wortrest holds letters only
    if (p + r > 32)
      break;  // no word has more than 32 codes
    std::vector<unsigned char> wort(vor.begin(), vor.begin() + static_cast<long>(p));
    wort.insert(wort.end(), pD->g + i + 1, pD->g + i + 1 + r);
    if (fErster) {
      // The builder never takes aa itself.
      if (pD->c0 == 1 && pD->c1 == 1 && wort.size() == 2)
        continue;
    } else {
      // Ascending order.
      if (!KommtNach(wort, vor))
        continue;
      // The whole prefix: the next letter is not the one of the word before.
      if (pD->regeln.fGanzesPraefix && p < vor.size() && wort[p] == vor[p])
        continue;
    }
    pD->weg.push_back(Wort{wort, f & 1, i});
    Probiere(pD, i + 1 + r, wort);
    pD->weg.pop_back();
  }
}

// The readings of a group by word count: how many (2 for more) and the best value.
struct Zaehlung {
  uint32_t nWoerter;
  uint32_t nWege;
  double fBest;
  bool operator==(const Zaehlung &o) const { return nWoerter == o.nWoerter && nWege == o.nWege; }
};

std::vector<Zaehlung> Zaehle(const std::vector<Zerlegung> &zerlegungen) {
  std::vector<Zaehlung> z;
  for (const Zerlegung &zl : zerlegungen) {
    const uint32_t n = static_cast<uint32_t>(zl.woerter.size());
    auto it = std::find_if(z.begin(), z.end(), [n](const Zaehlung &a) { return a.nWoerter == n; });
    if (it == z.end()) {
      z.push_back(Zaehlung{n, 1, zl.fWert});
    } else {
      it->nWege = std::min(it->nWege + 1, 2u);
      it->fBest = std::max(it->fBest, zl.fWert);
    }
  }
  std::sort(z.begin(), z.end(),
            [](const Zaehlung &a, const Zaehlung &b) { return a.nWoerter < b.nWoerter; });
  return z;
}

std::vector<Zaehlung> Zaehle(const GruppenErgebnis &erg) {
  std::vector<Zaehlung> z;
  for (const GruppenLesart &l : erg.lesarten) z.push_back(Zaehlung{l.nWoerter, l.nWege, l.fWert});
  return z;
}

std::string Zeige(const std::vector<Zaehlung> &z) {
  std::string s;
  for (const Zaehlung &a : z) s += std::to_string(a.nWoerter) + "x" + std::to_string(a.nWege) + " ";
  return s;
}

// A fixed sequence of numbers, the same on every machine and library.
struct Zufall {
  uint64_t n;
  uint32_t Naechste() {
    n = n * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(n >> 33);
  }
  uint32_t Bis(uint32_t nGrenze) { return Naechste() % nGrenze; }
};

// Bytes of a random group: mostly those that may be Flag or letter, then
// other letters, a few longer prefixes; the first a Flag of prefix 2.
std::vector<unsigned char> ZufallsGruppe(Zufall *pZ, uint32_t nLaengeMax = 14) {
  static const unsigned char rgMehrdeutig[] = {0x14, 0x15, 0x1C, 0x1D};
  static const unsigned char rgFlags[] = {0x24, 0x25, 0x2C, 0x2D, 0x34, 0x3C};
  const size_t cb = 1 + pZ->Bis(nLaengeMax);
  std::vector<unsigned char> g;
  g.push_back(pZ->Bis(2) == 0 ? 0x14 : 0x15);
  while (g.size() < cb) {
    uint32_t w = pZ->Bis(16);
    if (w < 9) {
      g.push_back(rgMehrdeutig[pZ->Bis(4)]);
    } else if (w < 14) {
      g.push_back(static_cast<unsigned char>(1 + pZ->Bis(31)));
    } else {
      g.push_back(rgFlags[pZ->Bis(6)]);
    }
  }
  return g;
}

void ZufallsPaar(Zufall *pZ, unsigned char *pC0, unsigned char *pC1) {
  // aa for its rule, ß and the apostrophe for the capital bit, t and ü for
  // pairs made of Flag-like codes; else any pair.
  static const unsigned char rgPaare[][2] = {{1, 1}, {1, 2}, {30, 20}, {31, 1}, {20, 21}, {29, 28}};
  if (pZ->Bis(3) != 0) {
    const auto &paar = rgPaare[pZ->Bis(6)];
    *pC0 = paar[0];
    *pC1 = paar[1];
  } else {
    *pC0 = static_cast<unsigned char>(1 + pZ->Bis(31));
    *pC1 = static_cast<unsigned char>(1 + pZ->Bis(31));
  }
}

constexpr GruppenRegeln kRegelsaetze[] = {{}, kLose, kOhneGrossbit};

// A small value of a word, from its codes alone, not exact in a float.
double HashWert(void *, const unsigned char *pCodes, int nCodes) {
  uint32_t h = 2166136261u;
  for (int i = 0; i < nCodes; ++i) h = (h ^ pCodes[i]) * 16777619u;
  h ^= h >> 15;
  return static_cast<double>(h % 10007) / 1000.0;
}

void SammleWort(void *pKontext, const unsigned char *pCodes, int nCodes, int fGross,
                size_t nOffset) {
  static_cast<std::vector<Wort> *>(pKontext)->push_back(
      Wort{std::vector<unsigned char>(pCodes, pCodes + nCodes), fGross, nOffset});
}

std::string Hex(const std::vector<unsigned char> &g, unsigned char c0, unsigned char c1,
                const GruppenRegeln &regeln) {
  char sz[8];
  std::string s = "Paar " + std::to_string(c0) + "," + std::to_string(c1) + " Regeln " +
                  std::to_string(regeln.fGanzesPraefix) + std::to_string(regeln.fGrossbit) +
                  " Bytes";
  for (unsigned char b : g) {
    snprintf(sz, sizeof sz, " %02X", b);
    s += sz;
  }
  return s;
}

constexpr double kToleranz = 1e-3;  // the reader adds values as floats
constexpr double kAbstand = 0.05;   // a best reading clearly ahead of the next

struct Statistik {
  int nFaelle = 0;
  int nMitLesart = 0;
  int nMehrdeutig = 0;     // more than one reading
  int nGleicheZahl = 0;    // two readings with the same word count
  int nEindeutigBest = 0;  // a best reading of such a count clearly ahead
  int nAbschnitte = 0;     // sections of more than one way
};

// Reads one group with the reader and the reference and compares what both
// found: counts, ways, values, the reading handed out.
void Vergleiche(const std::vector<unsigned char> &g, unsigned char c0, unsigned char c1,
                const GruppenRegeln &regeln, PfnWortWert pfnWert, GruppenLeser *pLeser,
                Statistik *pStat) {
  const std::string szFall = Hex(g, c0, c1, regeln);
  Durchprobieren d{g.data(), g.size(), c0, c1, regeln, pfnWert, {}, {}};
  Probiere(&d, 0, {c0, c1});
  const std::vector<Zaehlung> erwartet = Zaehle(d.gefunden);

  GruppenErgebnis erg;
  pLeser->pfnWert = pfnWert;
  LiesGruppe(g.data(), g.size(), c0, c1, regeln, pLeser, &erg);
  ASSERT_FALSE(erg.fAbgebrochen) << szFall;
  const std::vector<Zaehlung> gelesen = Zaehle(erg);
  ASSERT_EQ(Zeige(gelesen), Zeige(erwartet)) << szFall;

  ++pStat->nFaelle;
  pStat->nMitLesart += d.gefunden.empty() ? 0 : 1;
  pStat->nMehrdeutig += d.gefunden.size() > 1 ? 1 : 0;
  for (size_t k = 0; k < erwartet.size(); ++k) {
    const Zaehlung &z = erwartet[k];
    std::vector<Wort> woerter;
    ASSERT_TRUE(
        GibLesart(pLeser, erg, g.data(), g.size(), c0, c1, z.nWoerter, SammleWort, &woerter))
        << szFall;
    // It is one of the reference's readings, with this count.
    const Zerlegung *pGleich = nullptr;
    for (const Zerlegung &zl : d.gefunden) {
      if (zl.woerter == woerter)
        pGleich = &zl;
    }
    ASSERT_NE(pGleich, nullptr) << szFall << " Lesart mit " << z.nWoerter;
    EXPECT_EQ(pGleich->woerter.size(), z.nWoerter) << szFall;
    if (pfnWert == nullptr)
      continue;
    // The best value, and the reading handed out has it.
    EXPECT_NEAR(gelesen[k].fBest, z.fBest, kToleranz) << szFall << " Lesart mit " << z.nWoerter;
    EXPECT_NEAR(pGleich->fWert, z.fBest, kToleranz) << szFall << " Lesart mit " << z.nWoerter;
    if (z.nWege < 2)
      continue;
    ++pStat->nGleicheZahl;
    // Where one reading is clearly the best, it is the one.
    const Zerlegung *pBest = nullptr;
    double fZweiter = -1e300;
    for (const Zerlegung &zl : d.gefunden) {
      if (zl.woerter.size() != z.nWoerter)
        continue;
      if (pBest == nullptr || zl.fWert > pBest->fWert) {
        if (pBest != nullptr)
          fZweiter = pBest->fWert;
        pBest = &zl;
      } else {
        fZweiter = std::max(fZweiter, zl.fWert);
      }
    }
    if (pBest->fWert - fZweiter > kAbstand) {
      ++pStat->nEindeutigBest;
      EXPECT_TRUE(pBest->woerter == woerter) << szFall << " Lesart mit " << z.nWoerter;
    }
  }
}

void PruefeAnteile(const Statistik &s) {
  // The random groups must stay a hard test: many read at all, many of
  // them more than one way.
  EXPECT_GT(s.nMitLesart, s.nFaelle / 3);
  EXPECT_GT(s.nMehrdeutig, s.nFaelle / 5);
}

// 800 random groups from the seed, each under every set of rules.
void VergleicheZufallsgruppen(unsigned nSaat, PfnWortWert pfnWert, Statistik *pStat) {
  Zufall z{nSaat};
  GruppenLeser leser;
  for (int k = 0; k < 800; ++k) {
    const std::vector<unsigned char> g = ZufallsGruppe(&z);
    unsigned char c0, c1;
    ZufallsPaar(&z, &c0, &c1);
    for (const GruppenRegeln &regeln : kRegelsaetze) {
      Vergleiche(g, c0, c1, regeln, pfnWert, &leser, pStat);
      if (testing::Test::HasFatalFailure())
        return;
    }
  }
  PruefeAnteile(*pStat);
}

TEST(LiesGruppe, AgreesWithTryingEveryCutting) {
  Statistik stat;
  VergleicheZufallsgruppen(20261224, nullptr, &stat);
  printf("%d Fälle, %d mit Lesart, %d mehrdeutig\n", stat.nFaelle, stat.nMitLesart,
         stat.nMehrdeutig);
}

TEST(GibLesart, AgreesWithTryingEveryCuttingOnTheBestValue) {
  Statistik stat;
  VergleicheZufallsgruppen(4711, HashWert, &stat);
  // Enough counts read more than one way, and of those enough with a clear
  // best, that the choice is really tested.
  EXPECT_GT(stat.nGleicheZahl, stat.nFaelle / 10);
  EXPECT_GT(stat.nEindeutigBest, stat.nGleicheZahl / 2);
  printf("%d Fälle, %d mehrdeutig, %d Zahlen mehrfach, %d mit klar bester\n", stat.nFaelle,
         stat.nMehrdeutig, stat.nGleicheZahl, stat.nEindeutigBest);
}

// Per count the ways (saturated) and the best value of one section or of a sum.
typedef std::vector<Zaehlung> Verteilung;

// Every count of the sections together: one count from each section.
Verteilung Falte(const Verteilung &a, const Verteilung &b) {
  Verteilung c;
  for (const Zaehlung &x : a) {
    for (const Zaehlung &y : b) {
      const uint32_t n = x.nWoerter + y.nWoerter;
      const uint32_t nWege = std::min(x.nWege * y.nWege, 2u);
      const double f = x.fBest + y.fBest;
      auto it =
          std::find_if(c.begin(), c.end(), [n](const Zaehlung &z) { return z.nWoerter == n; });
      if (it == c.end()) {
        c.push_back(Zaehlung{n, nWege, f});
      } else {
        it->nWege = std::min(it->nWege + nWege, 2u);
        it->fBest = std::max(it->fBest, f);
      }
    }
  }
  std::sort(c.begin(), c.end(),
            [](const Zaehlung &x, const Zaehlung &y) { return x.nWoerter < y.nWoerter; });
  return c;
}

// The ways the sections of the last search had, by count: where the last
// section ends in several states, each state has its own.
Verteilung ImGanzen(const GruppenLeser &l, const Abschnitt &a) {
  Verteilung v;
  for (uint32_t o = 0; o < a.nLesarten; ++o) {
    const AbschnittsLesart &la = l.abschnittsLesarten[a.iLesarten + o];
    auto it = std::find_if(v.begin(), v.end(),
                           [&la](const Zaehlung &z) { return z.nWoerter == la.nWoerter; });
    if (it == v.end()) {
      v.push_back(Zaehlung{la.nWoerter, la.nWege, 0.0});
    } else {
      it->nWege = std::min(it->nWege + la.nWege, 2u);
    }
  }
  std::sort(v.begin(), v.end(),
            [](const Zaehlung &x, const Zaehlung &y) { return x.nWoerter < y.nWoerter; });
  return v;
}

size_t AbschnittsEnde(const GruppenLeser &l, size_t k, size_t cb) {
  return k + 1 < l.abschnitte.size() ? l.abschnitte[k + 1].nVon : cb;
}

// The word of the one state a section ends in where the next begins (the
// word before the next one's first record); none for the last.
const Abschnitt *Naechster(const GruppenLeser &l, size_t k) {
  return k + 1 < l.abschnitte.size() ? &l.abschnitte[k + 1] : nullptr;
}

// Each section of the search without values, read alone between its start
// and the next one's (to the state there, by its word), without and with
// values, has the ways it had in the whole reading; the group's counts are the sums of one count
// per section, and with values the best value of a count is the best sum of the sections' values,
// as the whole group read with values has it.
void PruefeAbschnitte(const std::vector<unsigned char> &g, unsigned char c0, unsigned char c1,
                      const GruppenRegeln &regeln, Statistik *pStat) {
  const std::string szFall = Hex(g, c0, c1, regeln);
  GruppenLeser ganz, teil, bewertet;
  bewertet.pfnWert = HashWert;
  GruppenErgebnis erg, ergTeil, ergBewertet;
  LiesGruppe(g.data(), g.size(), c0, c1, regeln, &ganz, &erg);
  ASSERT_FALSE(erg.fAbgebrochen) << szFall;
  LiesGruppe(g.data(), g.size(), c0, c1, regeln, &bewertet, &ergBewertet);
  ASSERT_FALSE(ergBewertet.fAbgebrochen) << szFall;
  ++pStat->nFaelle;
  if (erg.lesarten.empty())
    return;
  pStat->nMitLesart += 1;
  pStat->nMehrdeutig += ZaehleLesarten(erg) > 1 ? 1 : 0;
  ASSERT_FALSE(ganz.abschnitte.empty()) << szFall;
  EXPECT_EQ(ganz.abschnitte[0].nVon, 0u) << szFall;
  for (PfnWortWert pfnWert : {static_cast<PfnWortWert>(nullptr), HashWert}) {
    teil.pfnWert = pfnWert;
    Verteilung summe{Zaehlung{0, 1, 0.0}};
    for (size_t k = 0; k < ganz.abschnitte.size(); ++k) {
      const Abschnitt &a = ganz.abschnitte[k];
      const size_t nBis = AbschnittsEnde(ganz, k, g.size());
      ASSERT_LT(a.nVon, nBis) << szFall;
      const Abschnitt *pN = Naechster(ganz, k);
      LiesGruppenstueck(g.data(), g.size(), a.nVon, nBis, c0, c1, a.rgWort, a.nWortLen,
                        pN != nullptr ? pN->rgWort : nullptr, pN != nullptr ? pN->nWortLen : 0,
                        regeln, &teil, &ergTeil);
      ASSERT_FALSE(ergTeil.fAbgebrochen) << szFall;
      const Verteilung allein = Zaehle(ergTeil);
      EXPECT_EQ(Zeige(allein), Zeige(ImGanzen(ganz, a)))
          << szFall << " Abschnitt " << a.nVon << ".." << nBis;
      if (pfnWert == nullptr)
        pStat->nAbschnitte += ZaehleLesarten(ergTeil) > 1 ? 1 : 0;
      summe = Falte(summe, allein);
    }
    ASSERT_EQ(Zeige(summe), Zeige(Zaehle(erg))) << szFall;
    if (pfnWert == nullptr)
      continue;
    const Verteilung gruppe = Zaehle(ergBewertet);
    ASSERT_EQ(Zeige(summe), Zeige(gruppe)) << szFall;
    for (size_t k = 0; k < gruppe.size(); ++k)
      EXPECT_NEAR(summe[k].fBest, gruppe[k].fBest, kToleranz) << szFall;
  }
}

TEST(LiesGruppenstueck, ReadsEachSectionAsTheWholeGroupDid) {
  Zufall z{1};
  Statistik stat;
  for (int k = 0; k < 400; ++k) {
    const std::vector<unsigned char> g = ZufallsGruppe(&z);
    unsigned char c0, c1;
    ZufallsPaar(&z, &c0, &c1);
    for (const GruppenRegeln &regeln : kRegelsaetze) {
      PruefeAbschnitte(g, c0, c1, regeln, &stat);
      if (testing::Test::HasFatalFailure())
        return;
    }
  }
  PruefeAnteile(stat);
  // Sections that read several ways themselves, not only one-way cuts.
  EXPECT_GT(stat.nAbschnitte, stat.nFaelle / 10);
  printf("%d Fälle, %d mehrdeutig, %d Abschnitte mehrdeutig\n", stat.nFaelle, stat.nMehrdeutig,
         stat.nAbschnitte);
}

// A search may cut where a state that cannot reach the end stands beside
// the one every reading passes: the search of the whole group knew it
// could not go on, and never made it or did not count it. Read alone up to
// that position, a section cannot tell the two apart (the rest of the group
// is not read), and would count the ways into both: so it is read to the
// state at its end by its word.
TEST(LiesGruppenstueck, ReadsEachSectionOfTheValuedSearchAsItWas) {
  const Fall faelle[] = {
      // The one reading is Tuüüuü, tuüüuß, tuüüw. The valuing pass cuts at
      // 5, where the bytes 0..5 also read Tuü, tuüuü; that state dies two
      // records on (tuüuw after tuüuüß is out of order). So the section
      // 0..5 reads 1 or 2 words alone, and the group 3 or 4.
      {"Tu", 20, 21, {0x15, 0x1D, 0x1D, 0x15, 0x1D, 0x2D, 0x1E, 0x24, 0x17}, {}, {{3, 1}}},
      // With the loose prefix: abttat, abttt; the bytes 0..5 also read ab,
      // abtat, which cannot go on (abta + t is abtat again).
      {"ab, lose", 1, 2, {0x14, 0x14, 0x14, 0x01, 0x14, 0x24, 0x14}, kLose, {{2, 1}}},
  };
  for (const Fall &f : faelle) {
    GruppenLeser ganz, teil;
    ganz.pfnWert = teil.pfnWert = HashWert;
    GruppenErgebnis erg, ergTeil;
    LiesGruppe(f.bytes.data(), f.bytes.size(), f.c0, f.c1, f.regeln, &ganz, &erg);
    std::vector<std::pair<uint32_t, uint32_t>> gefunden;
    for (const GruppenLesart &la : erg.lesarten) gefunden.push_back({la.nWoerter, la.nWege});
    ASSERT_EQ(gefunden, f.erwartet) << f.szName;
    Verteilung summe{Zaehlung{0, 1, 0.0}};
    for (size_t k = 0; k < ganz.abschnitte.size(); ++k) {
      const Abschnitt &a = ganz.abschnitte[k];
      const size_t nBis = AbschnittsEnde(ganz, k, f.bytes.size());
      const Abschnitt *pN = Naechster(ganz, k);
      LiesGruppenstueck(f.bytes.data(), f.bytes.size(), a.nVon, nBis, f.c0, f.c1, a.rgWort,
                        a.nWortLen, pN != nullptr ? pN->rgWort : nullptr,
                        pN != nullptr ? pN->nWortLen : 0, f.regeln, &teil, &ergTeil);
      EXPECT_EQ(Zeige(Zaehle(ergTeil)), Zeige(ImGanzen(ganz, a)))
          << f.szName << " Abschnitt " << a.nVon << ".." << nBis;
      summe = Falte(summe, Zaehle(ergTeil));
    }
    EXPECT_EQ(Zeige(summe), Zeige(Zaehle(erg))) << f.szName;
  }
}

// The open parts of a group (a search asked for them), each read again
// from what it keeps, without and with values: the ways and best values
// found reading the group's bytes between its ends (to the word of its end
// state), more than one way, and the record starts of each count's best
// reading inside it; the group's counts are the records of its reading
// with the most words outside the parts plus one count per part, and with
// values the best value of a count is those records' values plus the
// parts' best, as the whole group read with values has it.
void PruefeStuecke(const std::vector<unsigned char> &g, unsigned char c0, unsigned char c1,
                   const GruppenRegeln &regeln, size_t *pnStuecke) {
  const std::string szFall = Hex(g, c0, c1, regeln);
  GruppenLeser ganz, teil, bytes, bewertet;
  ganz.fStuecke = true;
  std::atomic<size_t> nFrei{SIZE_MAX};
  ganz.pZustaendeFrei = &nFrei;
  bewertet.pfnWert = HashWert;
  GruppenErgebnis erg, ergTeil, ergBytes, ergBewertet;
  LiesGruppe(g.data(), g.size(), c0, c1, regeln, &ganz, &erg);
  ASSERT_FALSE(erg.fAbgebrochen) << szFall;
  if (erg.lesarten.empty()) {
    EXPECT_TRUE(ganz.stuecke.empty()) << szFall;
    return;
  }
  LiesGruppe(g.data(), g.size(), c0, c1, regeln, &bewertet, &ergBewertet);
  ASSERT_FALSE(ergBewertet.fAbgebrochen) << szFall;
  const std::vector<OffenesStueck> stuecke = ganz.stuecke;
  *pnStuecke += stuecke.size();
  std::vector<Wort> woerter;
  ASSERT_TRUE(GibLesart(&ganz, erg, g.data(), g.size(), c0, c1, erg.lesarten.back().nWoerter,
                        SammleWort, &woerter));
  uint32_t nFest = 0;
  double fFest = 0;
  for (const Wort &w : woerter) {
    bool fDrin = false;
    for (const OffenesStueck &st : stuecke)
      fDrin = fDrin || (w.nOffset >= st.nVon && w.nOffset < st.nBis);
    if (!fDrin) {
      ++nFest;
      fFest += HashWert(nullptr, w.codes.data(), static_cast<int>(w.codes.size()));
    }
  }
  for (PfnWortWert pfnWert : {static_cast<PfnWortWert>(nullptr), HashWert}) {
    teil.pfnWert = bytes.pfnWert = pfnWert;
    Verteilung summe{Zaehlung{nFest, 1, pfnWert == nullptr ? 0.0 : fFest}};
    uint32_t nNach = 0;  // the parts are in order and apart
    for (const OffenesStueck &st : stuecke) {
      const std::string szTeil =
          szFall + " Teil " + std::to_string(st.nVon) + ".." + std::to_string(st.nBis);
      ASSERT_LE(nNach, st.nVon) << szTeil;
      ASSERT_LT(st.nVon, st.nBis) << szTeil;
      nNach = st.nBis;
      ASSERT_TRUE(st.fBehalten) << szTeil;
      LiesStueck(g.data(), g.size(), st, &teil, &ergTeil);
      ASSERT_FALSE(ergTeil.fAbgebrochen) << szTeil;
      const Verteilung allein = Zaehle(ergTeil);
      EXPECT_GT(ZaehleLesarten(ergTeil), 1u) << szTeil;
      // The one state at an end before the group's is the one whose word
      // it keeps.
      int nEnden = 0;
      for (int32_t nPos : st.positionen) nEnden += static_cast<uint32_t>(nPos) == st.nBis ? 1 : 0;
      ASSERT_GE(nEnden, 1) << szTeil;
      const bool fInnen = st.nBis < g.size();
      ASSERT_EQ(st.fEnde, fInnen) << szTeil;
      if (fInnen) {
        ASSERT_EQ(nEnden, 1) << szTeil;
      }
      LiesGruppenstueck(g.data(), g.size(), st.nVon, st.nBis, c0, c1, st.anfang.rgCodes,
                        st.anfang.nLen, fInnen ? st.ende.rgCodes : nullptr, st.ende.nLen, regeln,
                        &bytes, &ergBytes);
      const Verteilung ausBytes = Zaehle(ergBytes);
      ASSERT_EQ(Zeige(ausBytes), Zeige(allein)) << szTeil;
      for (size_t k = 0; k < allein.size(); ++k)
        EXPECT_NEAR(ausBytes[k].fBest, allein[k].fBest, kToleranz) << szTeil;
      for (const Zaehlung &z : allein) {
        std::vector<uint32_t> anfaenge;
        ASSERT_TRUE(GibSatzanfaenge(&teil, ergTeil, z.nWoerter, &anfaenge)) << szTeil;
        ASSERT_EQ(anfaenge.size(), z.nWoerter) << szTeil;
        EXPECT_EQ(anfaenge.front(), st.nVon) << szTeil;
        EXPECT_LT(anfaenge.back(), st.nBis) << szTeil;
      }
      summe = Falte(summe, allein);
    }
    ASSERT_EQ(Zeige(summe), Zeige(Zaehle(erg))) << szFall;
    if (pfnWert == nullptr)
      continue;
    const Verteilung gruppe = Zaehle(ergBewertet);
    for (size_t k = 0; k < gruppe.size(); ++k)
      EXPECT_NEAR(summe[k].fBest, gruppe[k].fBest, kToleranz) << szFall;
  }
}

TEST(LiesStueck, ReadsEachOpenPartAsTheWholeGroupHasIt) {
  // Longer groups than the reference reader can try every cutting of: the
  // whole group's search is checked against it above, and the parts are
  // checked against the whole.
  Zufall z{7};
  size_t nStuecke = 0, nFaelle = 0;
  for (int k = 0; k < 800; ++k) {
    const std::vector<unsigned char> g = ZufallsGruppe(&z, 48);
    unsigned char c0, c1;
    ZufallsPaar(&z, &c0, &c1);
    for (const GruppenRegeln &regeln : kRegelsaetze) {
      PruefeStuecke(g, c0, c1, regeln, &nStuecke);
      if (testing::Test::HasFatalFailure())
        return;
      ++nFaelle;
    }
  }
  // Parts to check in a fair share of the groups.
  EXPECT_GT(nStuecke, nFaelle / 8);
  printf("%zu Fälle, %zu offene Teile\n", nFaelle, nStuecke);
}

}  // namespace
