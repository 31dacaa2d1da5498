#include "gruppe.h"

#include <gtest/gtest.h>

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

}  // namespace
