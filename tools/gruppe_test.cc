#include "gruppe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gruppe_testing.h"
#include "wortform.h"

namespace {

// Letter codes used below: a 1, b 2, c 3, d 4, e 5, i 9, l 12, n 14, o 15,
// r 18, s 19, t 20 (0x14), u 21 (0x15), ä 27 (0x1B), ö 28 (0x1C), ü 29
// (0x1D), ß 30.

struct Leser {
  GruppenSuche *pSuche = NeueGruppenSuche();
  GruppenErgebnis erg;
  std::vector<unsigned char> g;
  unsigned char c0 = 0, c1 = 0;
  Leser() = default;
  Leser(const Leser &) = delete;
  ~Leser() { LoescheGruppenSuche(pSuche); }

  GruppenAntwort Lies(const std::vector<unsigned char> &bytes, unsigned char a, unsigned char b,
                      GruppenRegeln regeln = {}) {
    g = bytes;
    c0 = a;
    c1 = b;
    return LiesGruppe(g.data(), g.size(), c0, c1, regeln, pSuche, &erg);
  }

  std::vector<std::pair<uint32_t, uint32_t>> Zahlen() const {
    std::vector<std::pair<uint32_t, uint32_t>> v;
    for (size_t k = 0; k < erg.zahlen.wege.size(); ++k) {
      if (erg.zahlen.wege[k] != 0)
        v.push_back(
            {static_cast<uint32_t>(erg.zahlen.nMin + static_cast<int64_t>(k)), erg.zahlen.wege[k]});
    }
    return v;
  }

  std::vector<std::string> Lesart(int64_t nWoerter) {
    std::vector<std::string> woerter;
    auto pfn = [](void *pKontext, const unsigned char *pCodes, int nCodes, int fGross, size_t) {
      char szWort[33];
      CodesNachWort(pCodes, nCodes, fGross, szWort);
      static_cast<std::vector<std::string> *>(pKontext)->emplace_back(szWort);
    };
    EXPECT_TRUE(WaehleLesart(pSuche, nWoerter, &erg));
    GibWoerter(g.data(), g.size(), c0, c1, erg.anfaenge.data(), erg.anfaenge.size(), pfn, &woerter);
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
    const GruppenAntwort a = l.Lies(f.bytes, f.c0, f.c1, f.regeln);
    EXPECT_EQ(a, f.erwartet.empty() ? kGruppeUnlesbar : kGruppeGelesen) << f.szName;
    EXPECT_EQ(l.Zahlen(), f.erwartet) << f.szName;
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

std::string Zeige(const std::vector<Zaehlung> &z) {
  std::string s;
  for (const Zaehlung &a : z) s += std::to_string(a.nWoerter) + "x" + std::to_string(a.nWege) + " ";
  return s;
}

std::vector<Zaehlung> Zaehle(const GruppenErgebnis &erg) {
  std::vector<Zaehlung> z;
  for (size_t k = 0; k < erg.zahlen.wege.size(); ++k) {
    if (erg.zahlen.wege[k] == 0)
      continue;
    z.push_back(Zaehlung{static_cast<uint32_t>(erg.zahlen.nMin + static_cast<int64_t>(k)),
                         erg.zahlen.wege[k], erg.zahlen.werte.empty() ? 0.0 : erg.zahlen.werte[k]});
  }
  return z;
}

TEST(WaehleLesart, HandsOutTheWordsOfTheChosenCount) {
  Leser l;
  l.Lies({0x14, 0x14, 0x05, 0x0E, 0x04, 0x13, 0x1C, 0x12}, 1, 2);
  EXPECT_EQ(l.Lesart(3), (std::vector<std::string>{"ab", "abends", "aber"}));
  EXPECT_EQ(l.Lesart(1), std::vector<std::string>{"abtends\x94r"});
  EXPECT_FALSE(WaehleLesart(l.pSuche, 4, &l.erg));
  EXPECT_TRUE(l.erg.anfaenge.empty());
  l.Lies({0x15, 0x0C, 0x1C, 0x05}, 1, 1);  // Aal, Aale
  ASSERT_TRUE(WaehleLesart(l.pSuche, 2, &l.erg));
  EXPECT_EQ(l.erg.anfaenge, (std::vector<uint32_t>{0, 2}));
}

// tu, tut, tutt, tuttt ... each a record "Flag p, t", so nearly every byte
// could also be a letter: with the builder's rules two readings remain, the
// list and the list without tu (the first record then reads tut), and only
// the word count tells them apart.
TEST(LiesGruppe, ReadsALadderOfFlagLikeBytesTwoWaysOnly) {
  std::vector<unsigned char> g = {0x14};
  for (int p = 2; p < 31; ++p) g.insert(g.end(), {static_cast<unsigned char>(p * 8 + 4), 0x14});
  Leser l;
  ASSERT_EQ(l.Lies(g, 20, 21), kGruppeGelesen);
  EXPECT_EQ(l.Zahlen(), (std::vector<std::pair<uint32_t, uint32_t>>{{29, 1}, {30, 1}}));
  EXPECT_EQ(l.Lesart(29)[0], "tut");
  EXPECT_EQ(l.Lesart(30)[0], "tu");
}

// A letter that has a Flag's form is looked at as a record's start only
// where some record starting there could reach the end by what the bytes
// alone say: so tails of flag-like letters cost no states where a cutting
// is bound to fail a few bytes on.
TEST(LiesGruppe, LooksForRecordsOnlyWhereTheBytesLeaveOneTheWayToTheEnd) {
  struct Ort {
    const char *szName;
    std::vector<unsigned char> bytes;
    std::vector<uint32_t> orte;
  } faelle[] = {
      // abatc, abatd: a record from the t of abatc on would read abc, too
      // short for the prefix 4 after it; the places before the t lose it too.
      {"zu kurz", {0x14, 0x01, 0x14, 0x03, 0x24, 0x04}, {0, 4}},
      // abatccd, abatd: from the t on it reads abccd, whose d at place 4 is
      // not below the d after the prefix 4 that follows.
      {"nicht aufsteigend", {0x14, 0x01, 0x14, 0x03, 0x03, 0x04, 0x24, 0x04}, {0, 6}},
      // abtab: ab, abab reads it as well, so the t stays.
      {"bis zum Ende", {0x14, 0x14, 0x01, 0x02}, {0, 1}},
  };
  for (const Ort &f : faelle) {
    SCOPED_TRACE(f.szName);
    Leser l;
    ASSERT_EQ(l.Lies(f.bytes, 1, 2), kGruppeGelesen);
    EXPECT_EQ(GruppenOrte(l.pSuche), f.orte);
  }
}

// Long runs of the bytes that are both Flag and letter give the search the
// most choices: it answers, or says it passed its bounds, never more.
TEST(LiesGruppe, AnswersHostileGroupsOrSaysItPassedItsBounds) {
  const unsigned char rgMuster[][4] = {
      {0x14, 0x14, 0x14, 0x14}, {0x14, 0x15, 0x1C, 0x1D}, {0x15, 0x01, 0x1D, 0x1C}};
  Leser l;
  for (const auto &muster : rgMuster) {
    std::vector<unsigned char> g;
    for (int i = 0; i < 20000; ++i) g.push_back(muster[i % 4]);
    g[0] = 0x14;
    for (GruppenRegeln regeln : {kLose, GruppenRegeln{}}) {
      const GruppenAntwort a = l.Lies(g, 20, 20, regeln);
      if (a == kGruppeGelesen) {
        EXPECT_GT(AlleWege(l.erg.zahlen), 0u);
      }
    }
  }
  // With bounds lowered below what a group needs, the answer is the bound,
  // never "unreadable": the ab, abends, aber group makes 5 states.
  const GruppenGrenzen vorher =
      SetzeGruppenGrenzen(GruppenGrenzen{3, 1000, 1000, 1000, 0, 1000, false});
  EXPECT_EQ(l.Lies({0x14, 0x14, 0x05, 0x0E, 0x04, 0x13, 0x1C, 0x12}, 1, 2), kGruppeGrenze);
  SetzeGruppenGrenzen(GruppenGrenzen{1000, 2, 1000, 1000, 0, 1000, false});
  EXPECT_EQ(l.Lies({0x14, 0x14, 0x05, 0x0E, 0x04, 0x13, 0x1C, 0x12}, 1, 2), kGruppeGrenze);
  SetzeGruppenGrenzen(GruppenGrenzen{1000, 1000, 2, 1000, 0, 1000, false});
  EXPECT_EQ(l.Lies({0x14, 0x14, 0x05, 0x0E, 0x04, 0x13, 0x1C, 0x12}, 1, 2), kGruppeGrenze);
  // Steps made in all, those dropped again included: the group makes 7,
  // fewer than one a byte.
  SetzeGruppenGrenzen(GruppenGrenzen{1000, 1000, 1000, 5, 0, 1000, false});
  EXPECT_EQ(l.Lies({0x14, 0x14, 0x05, 0x0E, 0x04, 0x13, 0x1C, 0x12}, 1, 2), kGruppeGrenze);
  SetzeGruppenGrenzen(GruppenGrenzen{1000, 1000, 1000, 5, 1, 1000, false});
  EXPECT_EQ(l.Lies({0x14, 0x14, 0x05, 0x0E, 0x04, 0x13, 0x1C, 0x12}, 1, 2), kGruppeGelesen);
  SetzeGruppenGrenzen(vorher);
  EXPECT_EQ(l.Lies({0x14, 0x14, 0x05, 0x0E, 0x04, 0x13, 0x1C, 0x12}, 1, 2), kGruppeGelesen);
}

// The group's bytes as the builder writes a sorted list of code strings.
std::vector<unsigned char> Baue(const std::vector<std::vector<unsigned char>> &woerter) {
  std::vector<unsigned char> g;
  for (size_t k = 0; k < woerter.size(); ++k) {
    const std::vector<unsigned char> &w = woerter[k];
    size_t p = 2;
    if (k > 0) {
      const std::vector<unsigned char> &v = woerter[k - 1];
      p = 0;
      while (p < v.size() && p < w.size() && v[p] == w[p]) ++p;
      p = std::max<size_t>(p, 2);
    }
    g.push_back(static_cast<unsigned char>(p * 8 + 4));
    g.insert(g.end(), w.begin() + static_cast<long>(p), w.end());
  }
  return g;
}

// The densest group of four-letter words: the pair a, b with every two
// letters behind it (codes 1 to 30). Nearly every Flag byte could be a
// letter, and its readings have every count from 60 to 900; the search
// keeps the states few (a state keeps only the prefix the next record
// needs) and gives the list back for its count.
TEST(LiesGruppe, ReadsTheDensestGroupOfFourLetterWords) {
  std::vector<std::vector<unsigned char>> woerter;
  for (unsigned char x = 1; x <= 30; ++x) {
    for (unsigned char y = 1; y <= 30; ++y) woerter.push_back({1, 2, x, y});
  }
  const std::vector<unsigned char> g = Baue(woerter);
  ASSERT_EQ(g.size(), 1830u);
  Leser l;
  ASSERT_EQ(l.Lies(g, 1, 2), kGruppeGelesen);
  int64_t nMin = 0, nMax = 0;
  ASSERT_TRUE(Spanne(l.erg.zahlen, &nMin, &nMax));
  EXPECT_EQ(nMin, 60);
  EXPECT_EQ(nMax, 900);
  for (int64_t n = nMin; n <= nMax; ++n) EXPECT_NE(Wege(l.erg.zahlen, n), 0) << n;
  EXPECT_LE(GruppenZustaende(l.pSuche), 2 * g.size());
  ASSERT_TRUE(WaehleLesart(l.pSuche, 900, &l.erg));
  std::vector<Wort> gelesen;
  GibWoerter(g.data(), g.size(), 1, 2, l.erg.anfaenge.data(), l.erg.anfaenge.size(), SammleWort,
             &gelesen);
  ASSERT_EQ(gelesen.size(), woerter.size());
  for (size_t k = 0; k < woerter.size(); ++k) EXPECT_EQ(gelesen[k].codes, woerter[k]) << k;
}

// The hardest groups the generator below makes: records whose every byte
// could be a Flag or a letter, with prefixes that reach as far back as the
// word before allows. They go to the comparison with the reference reader.
std::vector<unsigned char> HarteGruppe(Zufall *pZ, uint32_t nLaengeMax) {
  static const unsigned char rgMehrdeutig[] = {0x14, 0x15, 0x1C, 0x1D};
  std::vector<unsigned char> g = {0x14};
  const size_t cb = 2 + pZ->Bis(nLaengeMax);
  while (g.size() < cb) {
    if (pZ->Bis(3) == 0) {
      g.push_back(static_cast<unsigned char>((2 + pZ->Bis(3)) * 8 + 4 + pZ->Bis(2)));
    } else {
      g.push_back(rgMehrdeutig[pZ->Bis(4)]);
    }
  }
  return g;
}

struct Statistik {
  int nFaelle = 0;
  int nMitLesart = 0;
  int nMehrdeutig = 0;   // more than one reading
  int nGleicheZahl = 0;  // two readings with the same word count
};

// Reads one group with the reader and the reference and compares what both
// found: counts, ways, best values, the reading handed out, and the words
// of every reading.
void Vergleiche(const std::vector<unsigned char> &g, unsigned char c0, unsigned char c1,
                const GruppenRegeln &regeln, Leser *pL, Statistik *pStat) {
  const std::string szFall = Hex(g, c0, c1, regeln);
  Durchprobieren d{g.data(), g.size(), c0, c1, regeln, HashWert, {}, {}};
  Probiere(&d, 0, {c0, c1});
  const std::vector<Zaehlung> erwartet = Zaehle(d.gefunden);
  const GruppenAntwort a = pL->Lies(g, c0, c1, regeln);
  ASSERT_NE(a, kGruppeGrenze) << szFall;
  ASSERT_EQ(a == kGruppeGelesen, !d.gefunden.empty()) << szFall;
  ++pStat->nFaelle;
  if (d.gefunden.empty())
    return;
  ++pStat->nMitLesart;
  pStat->nMehrdeutig += d.gefunden.size() > 1 ? 1 : 0;
  ASSERT_EQ(Zeige(Zaehle(pL->erg)), Zeige(erwartet)) << szFall;

  // Every word of some reading, once, in code order; uncertain where some
  // reading lacks it.
  struct Gesammelt {
    std::vector<unsigned char> codes;
    int fGross;
    bool fUnsicher;
  };
  std::vector<Gesammelt> gesammelt;
  auto pfn = [](void *p, const unsigned char *pCodes, int nCodes, int fGross, bool fUnsicher) {
    static_cast<std::vector<Gesammelt> *>(p)->push_back(
        Gesammelt{std::vector<unsigned char>(pCodes, pCodes + nCodes), fGross, fUnsicher});
  };
  ASSERT_EQ(SammleLesartWoerter(pL->pSuche, pfn, &gesammelt), kGruppeGelesen);
  std::vector<std::vector<unsigned char>> alle;
  for (const Zerlegung &zl : d.gefunden) {
    for (const Wort &w : zl.woerter) alle.push_back(w.codes);
  }
  std::sort(alle.begin(), alle.end());
  alle.erase(std::unique(alle.begin(), alle.end()), alle.end());
  ASSERT_EQ(gesammelt.size(), alle.size()) << szFall;
  for (size_t k = 0; k < alle.size(); ++k) {
    ASSERT_EQ(gesammelt[k].codes, alle[k]) << szFall;
    // Certain where every reading holds it, and with the same capital bit.
    bool fInAllen = true, fIrgendwo = false;
    for (const Zerlegung &zl : d.gefunden) {
      bool fDa = false;
      for (const Wort &w : zl.woerter) {
        fDa = fDa || (w.codes == alle[k] && w.fGross == gesammelt[k].fGross);
      }
      fInAllen = fInAllen && fDa;
      fIrgendwo = fIrgendwo || fDa;
    }
    EXPECT_TRUE(fIrgendwo) << szFall << " Wort " << k;
    EXPECT_EQ(gesammelt[k].fUnsicher, !fInAllen) << szFall << " Wort " << k;
  }

  // Valued over all counts: each count's best value, and the reading handed
  // out for it is one of the reference's with that value.
  ASSERT_EQ(BewerteGruppe(pL->pSuche, 0, 1000, HashWert, nullptr, &pL->erg), kGruppeGelesen);
  // Records every reading holds are not valued: the values differ from the
  // reference's by the same amount for every count.
  double fVersatz = 0;
  bool fVersatzDa = false;
  std::unique_ptr<GruppenSuche, void (*)(GruppenSuche *)> pAllein(NeueGruppenSuche(),
                                                                  LoescheGruppenSuche);
  for (const Zaehlung &z : erwartet) {
    ASSERT_TRUE(WaehleLesart(pL->pSuche, z.nWoerter, &pL->erg)) << szFall;
    std::vector<Wort> woerter;
    GibWoerter(g.data(), g.size(), c0, c1, pL->erg.anfaenge.data(), pL->erg.anfaenge.size(),
               SammleWort, &woerter);
    // Valued alone, the count's best reading is the same: the read-back
    // hands out from the ways back of the first valuation.
    GruppenErgebnis allein;
    ASSERT_EQ(LiesGruppe(g.data(), g.size(), c0, c1, regeln, pAllein.get(), &allein),
              kGruppeGelesen);
    ASSERT_EQ(BewerteGruppe(pAllein.get(), z.nWoerter, z.nWoerter, HashWert, nullptr, &allein),
              kGruppeGelesen);
    ASSERT_TRUE(WaehleLesart(pAllein.get(), z.nWoerter, &allein));
    EXPECT_EQ(allein.anfaenge, pL->erg.anfaenge) << szFall << " Lesart mit " << z.nWoerter;
    const Zerlegung *pGleich = nullptr;
    for (const Zerlegung &zl : d.gefunden) pGleich = zl.woerter == woerter ? &zl : pGleich;
    ASSERT_NE(pGleich, nullptr) << szFall << " Lesart mit " << z.nWoerter;
    EXPECT_NEAR(pGleich->fWert, z.fBest, kToleranz) << szFall << " Lesart mit " << z.nWoerter;
    const double fGelesen =
        pL->erg.zahlen.werte[static_cast<size_t>(z.nWoerter - pL->erg.zahlen.nMin)];
    if (!fVersatzDa) {
      fVersatz = z.fBest - fGelesen;
      fVersatzDa = true;
    }
    EXPECT_NEAR(z.fBest - fGelesen, fVersatz, kToleranz) << szFall;
    pStat->nGleicheZahl += z.nWege > 1 ? 1 : 0;
  }
}

void VergleicheZufallsgruppen(unsigned nSaat, bool fHart, Statistik *pStat) {
  Zufall z{nSaat};
  Leser l;
  for (int k = 0; k < 800; ++k) {
    const std::vector<unsigned char> g = fHart ? HarteGruppe(&z, 12) : ZufallsGruppe(&z);
    unsigned char c0, c1;
    ZufallsPaar(&z, &c0, &c1);
    for (const GruppenRegeln &regeln : kRegelsaetze) {
      Vergleiche(g, c0, c1, regeln, &l, pStat);
      if (testing::Test::HasFatalFailure())
        return;
    }
  }
  // The random groups must stay a hard test: many read at all, many of
  // them more than one way, many counts more than one way.
  EXPECT_GT(pStat->nMitLesart, pStat->nFaelle / 3);
  EXPECT_GT(pStat->nMehrdeutig, pStat->nFaelle / 5);
  EXPECT_GT(pStat->nGleicheZahl, pStat->nFaelle / 10);
}

TEST(LiesGruppe, AgreesWithTryingEveryCutting) {
  Statistik stat;
  VergleicheZufallsgruppen(20261224, false, &stat);
  printf("%d Fälle, %d mit Lesart, %d mehrdeutig\n", stat.nFaelle, stat.nMitLesart,
         stat.nMehrdeutig);
}

TEST(LiesGruppe, AgreesWithTryingEveryCuttingOnTheHardestGroups) {
  Statistik stat;
  VergleicheZufallsgruppen(4711, true, &stat);
  printf("%d Fälle, %d mit Lesart, %d mehrdeutig\n", stat.nFaelle, stat.nMitLesart,
         stat.nMehrdeutig);
}

// Flipping any byte of small groups into the bytes that are both Flag and
// letter, or into others: the search finds a reading exactly where trying
// every cutting does.
TEST(LiesGruppe, FindsAReadingExactlyWhereTryingEveryCuttingDoes) {
  Zufall z{99};
  Leser l;
  int nFaelle = 0, nLesbar = 0;
  for (int k = 0; k < 60; ++k) {
    const std::vector<unsigned char> gut = HarteGruppe(&z, 10);
    for (size_t i = 0; i < gut.size(); ++i) {
      for (int b : {0x00, 0x01, 0x14, 0x15, 0x1C, 0x1D, 0x1F, 0x24, 0x20, 0xFD}) {
        std::vector<unsigned char> g = gut;
        g[i] = static_cast<unsigned char>(b);
        for (const GruppenRegeln &regeln : kRegelsaetze) {
          Durchprobieren d{g.data(), g.size(), 20, 21, regeln, nullptr, {}, {}};
          Probiere(&d, 0, {20, 21});
          const GruppenAntwort a = l.Lies(g, 20, 21, regeln);
          ASSERT_NE(a, kGruppeGrenze);
          ASSERT_EQ(a == kGruppeGelesen, !d.gefunden.empty()) << Hex(g, 20, 21, regeln);
          ++nFaelle;
          nLesbar += d.gefunden.empty() ? 0 : 1;
        }
      }
    }
  }
  EXPECT_GT(nLesbar, nFaelle / 10);
  EXPECT_LT(nLesbar, nFaelle - nFaelle / 10);
}

}  // namespace

namespace {

// Compacting the search before every position, and at its end, drops the
// states that lead nowhere as early as it can: every answer stays the
// reference's.
TEST(LiesGruppe, AgreesWithTryingEveryCuttingWhenCompactedAtEveryPosition) {
  const GruppenVerdichtung vorher = SetzeGruppenVerdichtung(GruppenVerdichtung{0, 0});
  Statistik stat;
  VergleicheZufallsgruppen(4711, true, &stat);
  VergleicheZufallsgruppen(20261224, false, &stat);
  SetzeGruppenVerdichtung(vorher);
}

// What one search hands out, for comparing two of the same group.
struct Antworten {
  size_t nZustaende = 0;
  std::vector<std::pair<uint32_t, uint32_t>> zahlen;
  std::vector<float> werte;
  std::vector<std::vector<uint32_t>> lesarten;       // per count, its best reading's record starts
  std::vector<std::vector<uint32_t>> ersteLesarten;  // per count, unvalued
  std::vector<std::vector<unsigned char>> alleWoerter;
};

Antworten AntwortenVon(const std::vector<unsigned char> &g, GruppenVerdichtung verdichtung) {
  const GruppenVerdichtung vorher = SetzeGruppenVerdichtung(verdichtung);
  Antworten a;
  Leser l;
  EXPECT_EQ(l.Lies(g, 1, 2), kGruppeGelesen);
  a.nZustaende = GruppenZustaende(l.pSuche);
  a.zahlen = l.Zahlen();
  for (const auto &z : a.zahlen) {
    EXPECT_TRUE(WaehleLesart(l.pSuche, z.first, &l.erg));
    a.ersteLesarten.push_back(l.erg.anfaenge);
  }
  auto pfn = [](void *p, const unsigned char *pCodes, int nCodes, int, bool) {
    static_cast<Antworten *>(p)->alleWoerter.emplace_back(pCodes, pCodes + nCodes);
  };
  EXPECT_EQ(SammleLesartWoerter(l.pSuche, pfn, &a), kGruppeGelesen);
  EXPECT_EQ(BewerteGruppe(l.pSuche, 0, 1 << 20, HashWert, nullptr, &l.erg), kGruppeGelesen);
  a.werte = l.erg.zahlen.werte;
  for (const auto &z : a.zahlen) {
    EXPECT_TRUE(WaehleLesart(l.pSuche, z.first, &l.erg));
    a.lesarten.push_back(l.erg.anfaenge);
  }
  SetzeGruppenVerdichtung(vorher);
  return a;
}

// Long tails of the letters that are also Flag bytes behind every two
// letters: most states such a tail makes die at the next record, whose Flag
// can be no letter, and some only many records later. Compacted or not,
// the search finds the same counts, values, readings and words.
TEST(LiesGruppe, DroppingTheStatesThatLeadNowhereChangesNoAnswer) {
  Zufall z{26};
  std::vector<std::vector<unsigned char>> woerter;
  for (unsigned char x = 1; x <= 6; ++x) {
    for (unsigned char y = 1; y <= 6; ++y) {
      std::vector<unsigned char> w = {1, 2, x, y};
      for (int i = 0; i < 26; ++i) w.push_back(static_cast<unsigned char>(z.Bis(2) ? 20 : 28));
      woerter.push_back(w);
    }
  }
  const std::vector<unsigned char> g = Baue(woerter);
  const Antworten ganz = AntwortenVon(g, GruppenVerdichtung{SIZE_MAX, SIZE_MAX});
  ASSERT_GT(ganz.zahlen.size(), 1u);
  for (GruppenVerdichtung v : {GruppenVerdichtung{0, 0}, GruppenVerdichtung{64, SIZE_MAX},
                               GruppenVerdichtung{SIZE_MAX, 0}}) {
    const Antworten verdichtet = AntwortenVon(g, v);
    EXPECT_LT(verdichtet.nZustaende, ganz.nZustaende) << v.nAb << " " << v.nAmEnde;
    EXPECT_EQ(verdichtet.zahlen, ganz.zahlen);
    EXPECT_EQ(verdichtet.werte, ganz.werte);
    EXPECT_EQ(verdichtet.lesarten, ganz.lesarten);
    EXPECT_EQ(verdichtet.ersteLesarten, ganz.ersteLesarten);
    EXPECT_EQ(verdichtet.alleWoerter, ganz.alleWoerter);
  }
}

// Groups of sorted words over a few letters, a third of them those that are
// also Flag bytes: long stretches every reading takes and shorter ones
// where the readings part, which the search holds as one step of many
// records each. Held so or record by record, the search finds the same
// counts, values, readings and words.
TEST(LiesGruppe, RunsEveryReadingTakesAsOneStepChangeNoAnswer) {
  static const unsigned char rgBuchstaben[] = {1, 5, 9, 12, 14, 18, 19, 20, 21, 28, 29, 1, 5, 14};
  Zufall z{1225};
  int nKuerzer = 0;
  for (int k = 0; k < 300; ++k) {
    std::vector<std::vector<unsigned char>> woerter;
    const uint32_t nWoerter = 2 + z.Bis(60);
    // Each word keeps some of the one before, as in a sorted list, so that
    // most prefixes are long and their Flag bytes can be no letter.
    std::vector<unsigned char> w = {1, 2};
    for (uint32_t i = 0; i < nWoerter; ++i) {
      w.resize(std::min<size_t>(w.size(), 2 + z.Bis(6)));
      const uint32_t nRest = 1 + z.Bis(6);
      for (uint32_t j = 0; j < nRest; ++j) w.push_back(rgBuchstaben[z.Bis(14)]);
      woerter.push_back(w);
    }
    std::sort(woerter.begin(), woerter.end());
    woerter.erase(std::unique(woerter.begin(), woerter.end()), woerter.end());
    const std::vector<unsigned char> g = Baue(woerter);
    const Antworten einzeln = AntwortenVon(g, GruppenVerdichtung{SIZE_MAX, SIZE_MAX});
    const Antworten verkettet = AntwortenVon(g, GruppenVerdichtung{SIZE_MAX, 0});
    EXPECT_EQ(verkettet.zahlen, einzeln.zahlen) << k;
    EXPECT_EQ(verkettet.werte, einzeln.werte) << k;
    EXPECT_EQ(verkettet.lesarten, einzeln.lesarten) << k;
    EXPECT_EQ(verkettet.ersteLesarten, einzeln.ersteLesarten) << k;
    EXPECT_EQ(verkettet.alleWoerter, einzeln.alleWoerter) << k;
    nKuerzer += 2 * verkettet.nZustaende < einzeln.nZustaende ? 1 : 0;
    // Valued for one count alone, a state values only the counts from
    // which the end is still reached in that many words: the runs count
    // as many words as they hold.
    Leser l;
    for (size_t n = 0; n < einzeln.zahlen.size(); ++n) {
      const int64_t c = einzeln.zahlen[n].first;
      ASSERT_EQ(l.Lies(g, 1, 2), kGruppeGelesen);
      ASSERT_EQ(BewerteGruppe(l.pSuche, c, c, HashWert, nullptr, &l.erg), kGruppeGelesen) << k;
      ASSERT_TRUE(WaehleLesart(l.pSuche, c, &l.erg)) << k << " " << c;
      EXPECT_EQ(l.erg.anfaenge, einzeln.lesarten[n]) << k << " " << c;
    }
  }
  EXPECT_GT(nKuerzer, 50);
}

}  // namespace

namespace {

// Groups whose words share a run of letters a behind the pair: their
// prefixes are long, and the codes of the run are read by no later record.
std::vector<unsigned char> GruppeHinterA(Zufall *pZ) {
  static const unsigned char rgLetzte[] = {1, 20, 21, 28, 29};
  std::vector<std::vector<unsigned char>> woerter;
  const uint32_t nWoerter = 2 + pZ->Bis(3);
  for (uint32_t k = 0; k < nWoerter; ++k) {
    std::vector<unsigned char> w = {1, 2, 1, 1};
    const uint32_t nRest = 2 + pZ->Bis(3);
    for (uint32_t i = 0; i < nRest; ++i) w.push_back(rgLetzte[pZ->Bis(5)]);
    woerter.push_back(w);
  }
  std::sort(woerter.begin(), woerter.end());
  woerter.erase(std::unique(woerter.begin(), woerter.end()), woerter.end());
  std::vector<unsigned char> g = Baue(woerter);
  if (pZ->Bis(3) == 0)
    g[1 + pZ->Bis(static_cast<uint32_t>(g.size() - 1))] = rgLetzte[1 + pZ->Bis(4)];
  return g;
}

// The search that keeps only the codes a later record reads finds the same
// counts with the same ways as trying every cutting, and hands out for each
// count one of its readings; it cannot value them nor give every reading's
// words. Where codes go unread it makes fewer states than the whole search.
TEST(LiesGruppe, CountsAloneAgreeWithTryingEveryCutting) {
  // Neither search compacted, so that their states compare.
  const GruppenVerdichtung vorher = SetzeGruppenVerdichtung(GruppenVerdichtung{SIZE_MAX, SIZE_MAX});
  Zufall z{2026};
  Leser l, ganz;
  int nFaelle = 0, nMitLesart = 0, nWeniger = 0;
  for (int k = 0; k < 1500; ++k) {
    const std::vector<unsigned char> g =
        k % 3 == 0 ? HarteGruppe(&z, 12) : (k % 3 == 1 ? ZufallsGruppe(&z) : GruppeHinterA(&z));
    unsigned char c0 = 1, c1 = 2;
    if (k % 3 != 2)
      ZufallsPaar(&z, &c0, &c1);
    for (const GruppenRegeln &regeln : kRegelsaetze) {
      GruppenRegeln nurZahlen = regeln;
      nurZahlen.fNurZahlen = true;
      const std::string szFall = Hex(g, c0, c1, regeln);
      Durchprobieren d{g.data(), g.size(), c0, c1, regeln, nullptr, {}, {}};
      Probiere(&d, 0, {c0, c1});
      const GruppenAntwort a = l.Lies(g, c0, c1, nurZahlen);
      ASSERT_NE(a, kGruppeGrenze) << szFall;
      ASSERT_EQ(a == kGruppeGelesen, !d.gefunden.empty()) << szFall;
      ++nFaelle;
      if (d.gefunden.empty())
        continue;
      ++nMitLesart;
      ASSERT_EQ(Zeige(Zaehle(l.erg)), Zeige(Zaehle(d.gefunden))) << szFall;
      for (const Zaehlung &zl : Zaehle(d.gefunden)) {
        ASSERT_TRUE(WaehleLesart(l.pSuche, zl.nWoerter, &l.erg)) << szFall;
        std::vector<Wort> woerter;
        GibWoerter(g.data(), g.size(), c0, c1, l.erg.anfaenge.data(), l.erg.anfaenge.size(),
                   SammleWort, &woerter);
        bool fGefunden = false;
        for (const Zerlegung &zr : d.gefunden) fGefunden = fGefunden || zr.woerter == woerter;
        EXPECT_TRUE(fGefunden) << szFall << " Lesart mit " << zl.nWoerter;
      }
      if (regeln.fGanzesPraefix) {
        EXPECT_EQ(BewerteGruppe(l.pSuche, 0, 1000, HashWert, nullptr, &l.erg), kGruppeGrenze);
        EXPECT_EQ(SammleLesartWoerter(
                      l.pSuche, [](void *, const unsigned char *, int, int, bool) {}, nullptr),
                  kGruppeGrenze);
        ASSERT_EQ(ganz.Lies(g, c0, c1, regeln), kGruppeGelesen);
        EXPECT_LE(GruppenZustaende(l.pSuche), GruppenZustaende(ganz.pSuche));
        nWeniger += GruppenZustaende(l.pSuche) < GruppenZustaende(ganz.pSuche) ? 1 : 0;
      }
    }
  }
  SetzeGruppenVerdichtung(vorher);
  EXPECT_GT(nMitLesart, nFaelle / 3);
  EXPECT_GT(nWeniger, 20);
  printf("%d Fälle, %d mit Lesart, %d mit weniger Zuständen\n", nFaelle, nMitLesart, nWeniger);
}

}  // namespace
