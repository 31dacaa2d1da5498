#include "aufbereitung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Woerter(const Aufbereitung &a) {
  std::vector<std::string> v;
  for (const ListenWort &w : a.woerter) v.emplace_back(w.szWort);
  return v;
}

Aufbereitung Bereite(const std::string &sEingabe, bool fCp437 = false) {
  Aufbereitung a;
  BereiteListeAuf(sEingabe.data(), sEingabe.size(), fCp437, &a);
  return a;
}

TEST(BereiteListeAuf, SortsInTheBuildersCollation) {
  // a..z, then ä ö ü ß and the apostrophe; case does not count; a word
  // comes before its longer forms.
  Aufbereitung a = Bereite(
      "\xC3\x84pfel\nZweig\nB\xC3\xA4r\nBas\nbar\nHausbau\nHaus\nstra\xC3\x9F"
      "e\nstrasse\no'\n");
  std::vector<std::string> erwartet = {"bar",
                                       "Bas",
                                       "B\x84r",
                                       "Haus",
                                       "Hausbau",
                                       "o'",
                                       "strasse",
                                       "stra\xE1"
                                       "e",
                                       "Zweig",
                                       "\x8Epfel"};
  EXPECT_EQ(Woerter(a), erwartet);
  EXPECT_EQ(a.lGelesen, 10);
  EXPECT_TRUE(a.verworfen.empty());
}

TEST(BereiteListeAuf, DropsWhatTheBuilderCannotTakeAndCountsEachReason) {
  std::string sLang(33, 'a');
  std::string sGrenze(32, 'b');
  Aufbereitung a = Bereite(
      "gut\r\n"  // CR LF line end
      "\n"       // empty
      "x\n"      // too short
      + sLang + "\n" + sGrenze + "\n" +
      "Haus-T\xC3\xBCr\n"  // hyphen
      "Caf\xC3\xA9\n"      // é is in the code page, not in the alphabet
      "5\xE2\x82\xAC\n"    // euro sign is in neither
      "b\xFF\n"            // not UTF-8
      "zu\n"
      "ende");  // last line without a line end
  EXPECT_EQ(a.lGelesen, 11);
  EXPECT_EQ(Woerter(a), (std::vector<std::string>{sGrenze, "ende", "gut", "zu"}));
  EXPECT_EQ(a.rglVerworfen[kGrundLeer], 1);
  EXPECT_EQ(a.rglVerworfen[kGrundZuKurz], 1);
  EXPECT_EQ(a.rglVerworfen[kGrundZuLang], 1);
  EXPECT_EQ(a.rglVerworfen[kGrundZeichensatz], 2);
  EXPECT_EQ(a.rglVerworfen[kGrundCp437], 1);
  EXPECT_EQ(a.rglVerworfen[kGrundUtf8], 1);
  EXPECT_EQ(a.rglVerworfen[kGrundDoppelt], 0);
  ASSERT_EQ(a.verworfen.size(), 7u);
  // Dropped lines are named in input order with their own bytes.
  EXPECT_EQ(a.verworfen[0].nZeile, 2u);
  EXPECT_EQ(a.verworfen[3].grund, kGrundZeichensatz);
  EXPECT_EQ(a.verworfen[3].cb, std::string("Haus-T\xC3\xBCr").size());
}

TEST(BereiteListeAuf, FoldsCaseVariantsKeepingTheMostPermissiveForm) {
  struct Fall {
    std::string sEingabe;
    std::string sBehalten;
  } faelle[] = {
      {"Weg\nweg\n", "weg"},
      {"weg\nWeg\n", "weg"},
      {"WEG\nWeg\n", "Weg"},
      {"GMBH\nGmbH\n", "GmbH"},
      {"\xC3\x9C"
       "ber\n\xC3\xBC"
       "ber\n",
       "\x81"
       "ber"},
      {"haus\nhaus\n", "haus"},
  };
  for (const Fall &f : faelle) {
    Aufbereitung a = Bereite(f.sEingabe);
    EXPECT_EQ(Woerter(a), std::vector<std::string>{f.sBehalten}) << f.sEingabe;
    EXPECT_EQ(a.rglVerworfen[kGrundDoppelt], 1);
    ASSERT_EQ(a.verworfen.size(), 1u);
  }
  // The dropped variant is named by its line.
  Aufbereitung a = Bereite("Weg\nhaus\nweg\n");
  ASSERT_EQ(a.verworfen.size(), 1u);
  EXPECT_EQ(a.verworfen[0].nZeile, 1u);
  EXPECT_EQ(a.verworfen[0].cb, 3u);
}

TEST(BereiteListeAuf, TakesCodePage437BytesAsTheyAre) {
  Aufbereitung a = Bereite(
      "\x81"
      "ber\nT\xFC"
      "r\n",
      true);
  EXPECT_EQ(Woerter(a), std::vector<std::string>{"\x81"
                                                 "ber"});
  EXPECT_EQ(a.rglVerworfen[kGrundZeichensatz], 1);  // 0xFC is ⁿ in code page 437
}

TEST(BereiteListeAuf, EmptyInputGivesAnEmptyList) {
  Aufbereitung a = Bereite("");
  EXPECT_EQ(a.lGelesen, 0);
  EXPECT_TRUE(a.woerter.empty());
}

}  // namespace
