#include "buchstabenmodell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zeichensatz.h"

namespace {

// Every count of two models alike, the beginnings' too.
void ErwarteGleicheZaehlungen(const BuchstabenModell &a, const BuchstabenModell &b) {
  for (int j = 0; j <= kModellGedaechtnisMax; ++j) {
    EXPECT_EQ(a.rgn[j], b.rgn[j]);
    EXPECT_EQ(a.rgKontext[j], b.rgKontext[j]);
  }
  EXPECT_EQ(a.rgAnfang, b.rgAnfang);
}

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
    BaueModell(&alle, &modell);
    BaueModell(&ohne, &modellOhne);
    const BuchstabenModell vorher = modell;
    NimmHeraus(&modell, eigen);
    for (const auto &w : gruppe) {
      EXPECT_EQ(WortWert(modell, w.data(), static_cast<int>(w.size())),
                WortWert(modellOhne, w.data(), static_cast<int>(w.size())));
      EXPECT_LT(WortWert(modell, w.data(), static_cast<int>(w.size())),
                WortWert(vorher, w.data(), static_cast<int>(w.size())));
    }
    LegeZurueck(&modell, eigen);
    ErwarteGleicheZaehlungen(modell, vorher);
  }
}

// BuchstabenWert takes over the product of the beginning a word shares with
// one of the words asked before: every value must be WortWert's to the bit,
// whatever the order of the words, and not the value of counts since changed.
TEST(BuchstabenModell, ScoringFunctionGivesWortWertToTheBit) {
  const std::vector<std::vector<unsigned char>> woerter = {
      {1, 2, 20},
      {1, 2, 20, 5, 9},
      {1, 2, 20, 5},
      {1, 2},
      {1, 2, 20, 5, 9, 14},
      {1, 2, 20, 5, 9, 14, 3},
      {1, 2, 20, 5, 9, 14, 3, 4},
      {1, 2, 20, 5, 9, 28, 3, 4},
      {20, 5, 9},
      {20, 5, 9},
      {1},
      {},
      {1, 2, 28, 5, 9},
      {1, 2, 28, 5},
      {0x3C, 5, 9},
      {0x1C, 5, 9},
      {19, 20, 5, 9, 14},
      {2, 5, 9, 14},
      // Longer than eight codes, parting after the eighth, where a run of
      // a letter is one longer.
      {1, 2, 20, 5, 9, 14, 3, 4, 5, 5, 5, 5, 5, 6},
      {1, 2, 20, 5, 9, 14, 3, 4, 5, 5, 5, 5, 5, 5, 6},
      {1, 2, 20, 5, 9, 14, 3, 4, 5, 5, 0x25, 5, 5, 6},
      {1, 2, 20, 5, 9, 14, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6},
      {1, 2, 20, 5, 9, 14, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6},
      {1, 2, 20, 5, 9, 14, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5,
       5, 5, 5,  5, 5, 5,  5, 5, 5, 5, 5, 5, 5, 5, 5, 6}};
  std::vector<unsigned char> lang(kModellWortMax, 20);
  for (int nGedaechtnis : {1, 3}) {
    SCOPED_TRACE(nGedaechtnis);
    BuchstabenZaehlung z{nGedaechtnis, {}};
    for (const auto &w : woerter) ZaehleBuchstaben(&z, w.data(), static_cast<int>(w.size()));
    BuchstabenModell modell;
    BaueModell(&z, &modell);
    auto pruefe = [&modell](const std::vector<unsigned char> &w) {
      const int n = static_cast<int>(w.size());
      EXPECT_EQ(BuchstabenWert(&modell, w.data(), n), WortWert(modell, w.data(), n));
    };
    for (const auto &w : woerter) pruefe(w);
    pruefe(lang);
    pruefe(lang);
    // In an order of chance, so that the kept words share beginnings with
    // the word asked in every way, and more of them than are kept.
    uint32_t nZufall = 12345;
    for (int k = 0; k < 2000; ++k) {
      nZufall = nZufall * 1103515245u + 12345u;
      const size_t n = (nZufall >> 16) % (woerter.size() + 1);
      pruefe(n < woerter.size() ? woerter[n] : lang);
    }
    // Asked again after the counts changed in between, from the same word on.
    std::vector<uint32_t> eigen;
    SammleBuchstaben(&eigen, woerter[1].data(), static_cast<int>(woerter[1].size()));
    for (int nRunde = 0; nRunde < 2; ++nRunde) {
      pruefe(woerter[1]);
      NimmHeraus(&modell, eigen);
      pruefe(woerter[1]);
      pruefe(woerter[4]);
      LegeZurueck(&modell, eigen);
      pruefe(woerter[4]);
    }
  }
}

// The probabilities kept are marked with the state of the counts, which
// comes round after kModellStaende - 1 changes: one kept then, from other
// counts, must not be taken for the counts now.
TEST(BuchstabenModell, KeptProbabilitiesDoNotOutliveTheirStateComingRound) {
  const std::vector<std::vector<unsigned char>> woerter = {
      {1, 2, 20}, {1, 2, 20, 5, 9}, {20, 5, 9}, {19, 20, 5, 9, 14}, {2, 5, 9, 14}};
  BuchstabenZaehlung z{kModellGedaechtnisMax, {}};
  for (const auto &w : woerter) ZaehleBuchstaben(&z, w.data(), static_cast<int>(w.size()));
  BuchstabenModell modell;
  BaueModell(&z, &modell);
  std::vector<uint32_t> eigen;
  SammleBuchstaben(&eigen, woerter[1].data(), static_cast<int>(woerter[1].size()));
  const int n = static_cast<int>(woerter[1].size());
  const double fMit = BuchstabenWert(&modell, woerter[1].data(), n);
  // An odd number of changes: the word's symbols are out when the state
  // is back where the value was kept.
  static_assert(kModellStaende % 2 == 0, "kModellStaende - 1 changes are odd");
  for (uint32_t k = 0; k + 1 < kModellStaende; ++k) {
    if (k % 2 == 0)
      NimmHeraus(&modell, eigen);
    else
      LegeZurueck(&modell, eigen);
  }
  const double fOhne = WortWert(modell, woerter[1].data(), n);
  EXPECT_NE(fOhne, fMit);
  EXPECT_EQ(BuchstabenWert(&modell, woerter[1].data(), n), fOhne);
  LegeZurueck(&modell, eigen);
  EXPECT_EQ(BuchstabenWert(&modell, woerter[1].data(), n), fMit);
}

// A group's words collected with their shared beginnings counted once take
// out and put back exactly what their symbols one by one do; so does the
// collection with each symbol once, its counts summed.
TEST(BuchstabenModell, CollectedGroupCountsAsItsSymbolsOneByOne) {
  std::vector<unsigned char> lang(kModellWortMax + 3, 20);
  const std::vector<std::vector<unsigned char>> rest = {
      {1, 2, 20}, {1, 2, 20, 5, 9}, {20, 5, 9}, {19, 20, 5, 9, 14}, {2, 5, 9, 14}, {}};
  struct Fall {
    const char *szName;
    std::vector<std::vector<unsigned char>> woerter;
  };
  const Fall rgFaelle[] = {
      {"ladder", {{20, 21}, {20, 21, 20}, {20, 21, 20, 20}, {20, 21, 20, 20, 20}}},
      {"long words parted late",
       {{1, 2, 20, 5, 9, 14, 3, 4, 5, 5, 5, 5, 5, 6},
        {1, 2, 20, 5, 9, 14, 3, 4, 5, 5, 5, 5, 5, 5, 6},
        {1, 2, 20, 5, 9, 14, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6},
        {1, 2, 20, 5, 9, 14, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6}}},
      {"shared and parted", {{1, 2, 20, 5}, {1, 2, 20, 5, 9}, {1, 2, 28}, {1, 2, 28, 5}, {1, 3}}},
      {"the same word twice and a shorter one", {{1, 2, 20}, {1, 2, 20}, {1, 2}, {1, 2, 20}}},
      {"capital bits", {{0x21, 2, 20}, {1, 0x22, 20, 5}, {1, 2, 0x34}}},
      {"a word too long between", {{20, 20, 20}, lang, {20, 20, 20, 20}, {20, 20}}},
      {"empty words", {{}, {1}, {}, {1}}},
      {"one word", {{9}}},
  };
  for (const Fall &f : rgFaelle) {
    SCOPED_TRACE(f.szName);
    std::vector<uint32_t> einzeln;
    BuchstabenSammlung sammlung;
    LeereSammlung(&sammlung);
    for (const auto &w : f.woerter) {
      SammleBuchstaben(&einzeln, w.data(), static_cast<int>(w.size()));
      SammleGruppenwort(&sammlung, w.data(), static_cast<int>(w.size()));
    }
    SchliesseSammlung(&sammlung);
    uint64_t nSumme = 0;
    for (uint32_t n : sammlung.anzahlen) nSumme += n;
    EXPECT_EQ(nSumme, einzeln.size());
    // Each symbol once, in the order they came first, with all its counts.
    BuchstabenSammlung verdichtet = sammlung;
    std::vector<uint32_t> plaetze(3, 7);  // whatever a group before left
    VerdichteSammlung(&verdichtet, &plaetze);
    std::vector<uint32_t> erste;
    for (uint32_t e : sammlung.ereignisse)
      if (std::find(erste.begin(), erste.end(), e) == erste.end())
        erste.push_back(e);
    EXPECT_EQ(verdichtet.ereignisse, erste);
    ASSERT_EQ(verdichtet.anzahlen.size(), erste.size());
    for (size_t i = 0; i < erste.size(); ++i)
      EXPECT_EQ(verdichtet.anzahlen[i],
                static_cast<uint32_t>(std::count(einzeln.begin(), einzeln.end(), erste[i])));
    for (int nGedaechtnis : {1, 3}) {
      SCOPED_TRACE(nGedaechtnis);
      BuchstabenZaehlung z{nGedaechtnis, {}};
      for (const auto &w : rest) ZaehleBuchstaben(&z, w.data(), static_cast<int>(w.size()));
      BuchstabenZaehlung zGesammelt = z, zVerdichtet = z;
      for (const auto &w : f.woerter) ZaehleBuchstaben(&z, w.data(), static_cast<int>(w.size()));
      ZaehleSammlung(&zGesammelt, sammlung);
      ZaehleSammlung(&zVerdichtet, verdichtet);
      EXPECT_EQ(zGesammelt.rgn.size(), zVerdichtet.rgn.size());
      // The counts after the first three letters stand in a table whose
      // places depend on the order they came in: compared by key.
      const size_t nVoll = z.rgn.size() - (nGedaechtnis == 3 ? 2 * kModellAnfangPlaetze : 0);
      EXPECT_TRUE(std::equal(z.rgn.begin(), z.rgn.begin() + static_cast<ptrdiff_t>(nVoll),
                             zGesammelt.rgn.begin()));
      EXPECT_TRUE(std::equal(z.rgn.begin(), z.rgn.begin() + static_cast<ptrdiff_t>(nVoll),
                             zVerdichtet.rgn.begin()));
      std::vector<std::pair<uint32_t, uint32_t>> anfang, anfangGesammelt, anfangVerdichtet;
      GibAnfangszahlen(z, &anfang);
      GibAnfangszahlen(zGesammelt, &anfangGesammelt);
      GibAnfangszahlen(zVerdichtet, &anfangVerdichtet);
      EXPECT_EQ(anfang, anfangGesammelt);
      EXPECT_EQ(anfang, anfangVerdichtet);
      EXPECT_EQ(anfang.empty(), nGedaechtnis != 3);
      BuchstabenModell vorher;
      BaueModell(&z, &vorher);
      BuchstabenModell a = vorher, b = vorher;
      NimmHeraus(&a, einzeln);
      NimmHeraus(&b, sammlung);
      ErwarteGleicheZaehlungen(a, b);
      LegeZurueck(&b, sammlung);
      ErwarteGleicheZaehlungen(b, vorher);
      BuchstabenModell c = vorher;
      NimmHeraus(&c, verdichtet);
      ErwarteGleicheZaehlungen(a, c);
      LegeZurueck(&c, verdichtet);
      ErwarteGleicheZaehlungen(c, vorher);
    }
    // Collected again after emptying: nothing of the last collection is left.
    LeereSammlung(&sammlung);
    SammleGruppenwort(&sammlung, f.woerter[0].data(), static_cast<int>(f.woerter[0].size()));
    SchliesseSammlung(&sammlung);
    EXPECT_EQ(sammlung.ereignisse.size(), f.woerter[0].size() + 1);
  }
}

// Code page 437 text as letter codes.
std::vector<unsigned char> Codes(const char *sz) {
  std::vector<unsigned char> v;
  for (; *sz != 0; ++sz) v.push_back(BuchstabenCode(static_cast<unsigned char>(*sz)));
  return v;
}

// Readings of the same number of words, one the list the file was built
// from, the other one a reader found in its bytes (where a misreading has a
// word fewer in one group it has one more in another). A file too small to
// learn from, or one whose own words are taken out while their part is
// valued, leaves the model its built-in table: it must value the German
// words above the misreading.
TEST(BuchstabenModell, ValuesGermanWordsAboveMisreadingsOfTheirBytes) {
  struct Fall {
    std::vector<const char *> richtig, falsch;
  };
  const Fall rgFaelle[] = {
      // The six words Haus, Ärger, Straße, abends, aber, Zebra.
      {{"abends", "aber", "haus"}, {"abends\x94r", "ha", "has"}},
      {{"atombeh\x94rde", "atombetrieb", "atombombe", "atome", "minotaurus", "minsk"},
       {"atombeh", "atorde", "atordetrieb", "atordombe", "atore", "minotaurus\x81sk"}},
      {{"minsk", "minus", "minute", "minuten", "etruskerreich"},
       {"minsks\x94us", "minste", "minsten", "etr", "etskerreich"}},
      {{"adipositas", "adjektiv", "adjektive", "haus"},
       {"adipositasujektiv", "adiposite", "ha", "has"}},
  };
  BuchstabenZaehlung leer{kModellGedaechtnisMax, {}};
  BuchstabenZaehlung klein{kModellGedaechtnisMax, {}};
  for (const char *sz : {"zebra",
                         "stra\xE1"
                         "e",
                         "\x84rger"}) {
    const std::vector<unsigned char> w = Codes(sz);
    ZaehleBuchstaben(&klein, w.data(), static_cast<int>(w.size()));
  }
  BuchstabenModell modelle[2];
  BaueModell(&leer, &modelle[0]);
  BaueModell(&klein, &modelle[1]);
  for (BuchstabenModell &m : modelle) {
    for (const Fall &f : rgFaelle) {
      SCOPED_TRACE(f.richtig[0]);
      ASSERT_EQ(f.richtig.size(), f.falsch.size());
      double fRichtig = 0, fFalsch = 0;
      for (const char *sz : f.richtig) {
        const std::vector<unsigned char> w = Codes(sz);
        fRichtig += BuchstabenWert(&m, w.data(), static_cast<int>(w.size()));
      }
      for (const char *sz : f.falsch) {
        const std::vector<unsigned char> w = Codes(sz);
        fFalsch += BuchstabenWert(&m, w.data(), static_cast<int>(w.size()));
      }
      EXPECT_GT(fRichtig, fFalsch);
    }
  }
  // Without a context of three the table is not used: the same counts.
  BuchstabenZaehlung eins{1, {}};
  const std::vector<unsigned char> w = Codes("haus");
  ZaehleBuchstaben(&eins, w.data(), static_cast<int>(w.size()));
  BuchstabenModell m1;
  BaueModell(&eins, &m1);
  EXPECT_EQ(m1.rgKontext[0][0].nSumme, 5u);
  EXPECT_EQ(m1.rgn[1].size(), static_cast<size_t>(kModellZeichen) * kModellZeichen);
  EXPECT_TRUE(m1.rgAnfang.empty());
}

}  // namespace
