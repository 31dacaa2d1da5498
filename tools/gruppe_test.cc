#include "gruppe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "wortform.h"

namespace {

// Letter codes used below: a 1, b 2, c 3, d 4, e 5, i 9, l 12, n 14, o 15,
// r 18, s 19, t 20 (0x14), ä 27 (0x1B), ö 28 (0x1C), ü 29 (0x1D).

std::vector<std::string> Lesart(GruppenLeser *pLeser, const std::vector<unsigned char> &g,
                                uint32_t nWoerter) {
  std::vector<std::string> woerter;
  auto pfn = [](void *pKontext, const unsigned char *pCodes, int nCodes, int fGross, size_t) {
    char szWort[33];
    CodesNachWort(pCodes, nCodes, fGross, szWort);
    static_cast<std::vector<std::string> *>(pKontext)->emplace_back(szWort);
  };
  EXPECT_TRUE(GibLesart(pLeser, g.data(), nWoerter, pfn, &woerter));
  return woerter;
}

struct Fall {
  const char *szName;
  unsigned char c0, c1;
  std::vector<unsigned char> bytes;
  bool fStreng;
  std::vector<GruppenLesart> erwartet;  // word counts and how many readings each
};

TEST(LiesGruppe, FindsEveryReadingOfHandMadeGroups) {
  const Fall faelle[] = {
      // Aal: Flag 0x15 (prefix 2, capital) and l.
      {"eine Lesart", 1, 1, {0x15, 0x0C}, false, {{1, 1, 0}}},
      // ab, abends, aber: the second 0x14 may also be a t (abtends, abtr),
      // the 0x1C an ö (ab, abendsör), or both (abtendsör).
      {"ab abends aber",
       1,
       2,
       {0x14, 0x14, 0x05, 0x0E, 0x04, 0x13, 0x1C, 0x12},
       false,
       {{3, 1, 0}, {2, 2, 0}, {1, 1, 0}}},
      // Äon, Äonen, Äons: every 0x1D may be an ü of the word before.
      {"Äon Äonen Äons",
       27,
       15,
       {0x15, 0x0E, 0x1D, 0x05, 0x0E, 0x1D, 0x13},
       true,
       {{3, 1, 0}, {1, 1, 0}, {2, 1, 0}}},
      // abt, abtei or ab, aböei: two readings with the same word count.
      {"abt abtei", 1, 2, {0x14, 0x14, 0x1C, 0x05, 0x09}, true, {{2, 2, 0}, {1, 1, 0}}},
      // abc, abcd is only a reading when the prefix may be shorter than the
      // shared beginning; the builder would have written prefix 3.
      {"Präfix zu kurz, lose", 1, 2, {0x14, 0x03, 0x14, 0x03, 0x04}, false, {{2, 1, 0}, {1, 1, 0}}},
      {"Präfix zu kurz, streng", 1, 2, {0x14, 0x03, 0x14, 0x03, 0x04}, true, {{1, 1, 0}}},
      // abe then abc is out of order; only the one long word remains.
      {"absteigend", 1, 2, {0x14, 0x05, 0x14, 0x03}, false, {{1, 1, 0}}},
      // A prefix of 4 after a word of 2 letters cannot be read.
      {"Präfix länger als das Wort davor", 1, 2, {0x14, 0x24, 0x05}, false, {}},
      // The first record must have prefix 2.
      {"erstes Präfix 3", 1, 2, {0x1C, 0x03}, false, {}},
      // 2 + 31 codes make a word of 33.
      {"zu lang",
       1,
       2,
       {0x14, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3,
        1,    2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1},
       false,
       {}},
      {"leer", 1, 2, {}, false, {}},
  };
  GruppenLeser leser;
  for (const Fall &f : faelle) {
    GruppenErgebnis erg;
    LiesGruppe(f.bytes.data(), f.bytes.size(), f.c0, f.c1, f.fStreng, &leser, &erg);
    EXPECT_FALSE(erg.fAbgebrochen) << f.szName;
    ASSERT_EQ(erg.lesarten.size(), f.erwartet.size()) << f.szName;
    for (const GruppenLesart &e : f.erwartet) {
      bool fGefunden = false;
      for (const GruppenLesart &l : erg.lesarten) {
        if (l.nWoerter == e.nWoerter) {
          EXPECT_EQ(l.nWege, e.nWege) << f.szName << " " << e.nWoerter;
          fGefunden = true;
        }
      }
      EXPECT_TRUE(fGefunden) << f.szName << " " << e.nWoerter;
    }
  }
}

TEST(GibLesart, HandsOutTheWordsOfTheChosenCount) {
  GruppenLeser leser;
  GruppenErgebnis erg;
  const std::vector<unsigned char> g = {0x14, 0x14, 0x05, 0x0E, 0x04, 0x13, 0x1C, 0x12};
  LiesGruppe(g.data(), g.size(), 1, 2, false, &leser, &erg);
  EXPECT_EQ(Lesart(&leser, g, 3), (std::vector<std::string>{"ab", "abends", "aber"}));
  EXPECT_EQ(Lesart(&leser, g, 1), std::vector<std::string>{"abtends\x94r"});
  auto pfnNie = [](void *, const unsigned char *, int, int, size_t) { FAIL(); };
  EXPECT_FALSE(GibLesart(&leser, g.data(), 4, pfnNie, nullptr));

  const std::vector<unsigned char> aal = {0x15, 0x0C};
  LiesGruppe(aal.data(), aal.size(), 1, 1, false, &leser, &erg);
  EXPECT_EQ(Lesart(&leser, aal, 1), std::vector<std::string>{"Aal"});
}

TEST(LiesGruppe, EndsOnHostileGroupsWithoutRunningAway) {
  // Long runs of the bytes that are both Flag and letter give the search the
  // most choices; it must answer or give up, never crash or hang.
  const unsigned char rgMuster[][4] = {
      {0x14, 0x14, 0x14, 0x14}, {0x14, 0x15, 0x1C, 0x1D}, {0x15, 0x01, 0x1D, 0x1C}};
  GruppenLeser leser;
  for (const auto &muster : rgMuster) {
    std::vector<unsigned char> g;
    for (int i = 0; i < 20000; ++i) g.push_back(muster[i % 4]);
    g[0] = 0x14;
    for (bool fStreng : {false, true}) {
      GruppenErgebnis erg;
      LiesGruppe(g.data(), g.size(), 20, 20, fStreng, &leser, &erg);
      EXPECT_TRUE(erg.fAbgebrochen || erg.lesarten.size() <= kMaxWortzahlenJeZustand);
    }
  }
}

}  // namespace

namespace {

TEST(GibLesart, TheLetterModelDecidesBetweenReadingsOfTheSameCount) {
  // abt, abtei and ab, aböei are the same bytes; each model prefers the list
  // whose letters it has seen.
  const std::vector<unsigned char> g = {0x14, 0x14, 0x1C, 0x05, 0x09};
  struct ModellFall {
    std::vector<std::vector<unsigned char>> lernen;
    std::vector<std::string> erwartet;
  } modelle[] = {
      {{{1, 2, 20}, {1, 2, 20, 5, 9}, {20, 5, 9}}, {"abt", "abtei"}},
      {{{1, 2}, {2, 28, 5, 9}, {28, 5}},
       {"ab",
        "ab\x94"
        "ei"}},
  };
  for (const ModellFall &f : modelle) {
    BuchstabenZaehlung zaehlung{};
    for (const auto &w : f.lernen)
      ZaehleBuchstaben(&zaehlung, w.data(), static_cast<int>(w.size()));
    BuchstabenModell modell;
    BaueModell(zaehlung, &modell);
    GruppenLeser leser;
    leser.pModell = &modell;
    GruppenErgebnis erg;
    LiesGruppe(g.data(), g.size(), 1, 2, true, &leser, &erg);
    EXPECT_EQ(Lesart(&leser, g, 2), f.erwartet);
  }
}

}  // namespace

namespace {

// A group's own words are taken out of the model while its readings are
// valued. Taken out, the contexts they stand in are valued exactly as by a
// model that never saw them; put back, the model is what it was.
TEST(BuchstabenModell, TakingAGroupOutValuesItsContextsAsWithoutIt) {
  const std::vector<std::vector<unsigned char>> rest = {
      {1, 2, 20}, {1, 2, 20, 5, 9}, {20, 5, 9}, {19, 20, 5, 9, 14}, {2, 5, 9, 14}};
  const std::vector<std::vector<unsigned char>> gruppe = {{1, 2, 28, 5, 9}, {28, 5, 9, 14}};
  std::vector<uint32_t> eigen;
  for (const auto &w : gruppe) SammleBuchstaben(&eigen, w.data(), static_cast<int>(w.size()));
  std::sort(eigen.begin(), eigen.end());
  for (int nGedaechtnis : {1, 3}) {
    SCOPED_TRACE(nGedaechtnis);
    BuchstabenZaehlung alle{nGedaechtnis, {}};
    BuchstabenZaehlung ohne{nGedaechtnis, {}};
    for (const auto &w : rest) {
      ZaehleBuchstaben(&alle, w.data(), static_cast<int>(w.size()));
      ZaehleBuchstaben(&ohne, w.data(), static_cast<int>(w.size()));
    }
    ZaehleEreignisse(&alle, eigen);
    BuchstabenModell modell, modellOhne;
    BaueModell(alle, &modell);
    BaueModell(ohne, &modellOhne);
    const BuchstabenModell vorher = modell;
    ModellSicherung gesichert;
    NimmHeraus(&modell, eigen, &gesichert);
    for (const auto &w : gruppe) {
      EXPECT_EQ(WortWert(modell, w.data(), static_cast<int>(w.size())),
                WortWert(modellOhne, w.data(), static_cast<int>(w.size())));
      EXPECT_LT(WortWert(modell, w.data(), static_cast<int>(w.size())),
                WortWert(vorher, w.data(), static_cast<int>(w.size())));
    }
    LegeZurueck(&modell, eigen, gesichert);
    EXPECT_EQ(modell.rgp, vorher.rgp);
    for (int j = 0; j <= kModellGedaechtnisMax; ++j) {
      EXPECT_EQ(modell.rgn[j], vorher.rgn[j]);
      EXPECT_EQ(modell.rgnSumme[j], vorher.rgnSumme[j]);
      EXPECT_EQ(modell.rgnVerschieden[j], vorher.rgnVerschieden[j]);
    }
  }
}

}  // namespace
