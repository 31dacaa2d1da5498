#include "suche.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A finished dictionary with the given Index entries and word area.
std::vector<unsigned char> Woerterbuch(const char *szWortzahl,
                                       const std::vector<std::pair<int, uint32_t>> &eintraege,
                                       const std::vector<unsigned char> &wortbereich) {
  std::vector<unsigned char> d(kDateiheaderGroesse, 0);
  memset(d.data(), ' ', 164);
  memcpy(&d[0], "QX0104 12.03.91 09:41 01", 24);
  memcpy(&d[24], szWortzahl, 8);
  memcpy(&d[34], "Deutsches W\x94rterbuch (Demo)", 27);
  for (int n = 32; n <= 160; n += 32) d[n] = '\r', d[n + 1] = '\n';
  d[162] = d[163] = 0x1A;
  for (const auto &[e, v] : eintraege) {
    for (int i = 0; i < 4; ++i)
      d[kIndexOffset + 4 * e + i] = static_cast<unsigned char>(v >> (8 * i));
  }
  d.insert(d.end(), wortbereich.begin(), wortbereich.end());
  return d;
}

void Lade(const std::vector<unsigned char> &d, Wortmenge *pMenge) {
  WbBefund b;
  ASSERT_TRUE(LiesWoerterbuch(d.data(), d.size(), nullptr, NimmInWortmenge, pMenge, &b));
}

TEST(SucheWort, AnswersWithTheCaseRulesOfTheDictionary) {
  // Aal, ab, abends, aber, Zebra as the builder writes them.
  static Wortmenge menge;
  Lade(Woerterbuch("00000005", {{0, 4268}, {1, 4271}, {804, 4280}},
                   {0x15, 0x0C, 0x00, 0x14, 0x14, 0x05, 0x0E, 0x04, 0x13, 0x1C, 0x12, 0x00, 0x15,
                    0x02, 0x12, 0x01, 0x00}),
       &menge);
  struct Fall {
    const char *szWort;
    SuchErgebnis erwartet;
  } faelle[] = {
      {"Aal", kSucheEnthalten},
      {"aal", kSucheNurGross},
      {"AAL", kSucheEnthalten},  // a word all in capitals
      {"AAl", kSucheFehlt},
      {"ab", kSucheEnthalten},
      {"Ab", kSucheEnthalten},  // at the start of a sentence
      {"abends", kSucheEnthalten},
      {"aBer", kSucheFehlt},
      {"abtr", kSucheFehlt},  // only in a reading the word count rules out
      {"abend", kSucheFehlt},
      {"Zebra", kSucheEnthalten},
      {"zebra", kSucheNurGross},
      {"xy", kSucheFehlt},
      {"a", kSucheKeinWort},
      {"Haus-T\x81r", kSucheKeinWort},
      {"abcdefghijklmnopqrstuvwxyzabcdefg", kSucheKeinWort},  // 33 letters
  };
  for (const Fall &f : faelle) {
    bool fUnsicher = true;
    EXPECT_EQ(SucheWort(menge, f.szWort, &fUnsicher), f.erwartet) << f.szWort;
    EXPECT_FALSE(fUnsicher) << f.szWort;
  }
}

TEST(SucheWort, SaysWhereTheAnswerFollowsAChosenReading) {
  // abt, abtei: the same bytes as ab, aböei, with the same word count.
  static Wortmenge menge;
  Lade(Woerterbuch("00000002", {{1, 4269}}, {0x00, 0x14, 0x14, 0x1C, 0x05, 0x09, 0x00}), &menge);
  EXPECT_EQ(menge.nWoerter, 2u);
  bool fUnsicher = false;
  SucheWort(menge, "abt", &fUnsicher);
  EXPECT_TRUE(fUnsicher);
  // Whichever reading was chosen, exactly one of each pair is held.
  EXPECT_NE(SucheWort(menge, "abt", nullptr) == kSucheEnthalten,
            SucheWort(menge, "ab", nullptr) == kSucheEnthalten);
  EXPECT_NE(SucheWort(menge, "abtei", nullptr) == kSucheEnthalten,
            SucheWort(menge,
                      "ab\x94"
                      "ei",
                      nullptr) == kSucheEnthalten);
  SucheWort(menge, "Zebra", &fUnsicher);
  EXPECT_FALSE(fUnsicher);
}

}  // namespace
