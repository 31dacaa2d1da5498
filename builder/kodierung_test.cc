#include "kodierung.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "test_hilfe.h"
#include "zeichensatz.h"

namespace {

struct Fall {
  const char *wort;
  std::vector<int> codes;
  int fGross;
};

TEST(KodiereWort, GivesCodesAndCapitalFlag) {
  const Fall faelle[] = {
      {"Stra\xe1"
       "e",
       {19, 20, 18, 1, 30, 5},
       1},
      {"stra\xe1"
       "e",
       {19, 20, 18, 1, 30, 5},
       0},
      {"\x9a"
       "ber",
       {29, 2, 5, 18},
       1},
      {"\x81"
       "ber",
       {29, 2, 5, 18},
       0},
      {"\x8e"
       "rger",
       {27, 18, 7, 5, 18},
       1},
      {"\x84"
       "rger",
       {27, 18, 7, 5, 18},
       0},
      {"\x99l", {28, 12}, 1},
      {"\x94l", {28, 12}, 0},
      {"GmbH", {7, 13, 2, 8}, 1},
      {"\xe1x", {30, 24}, 0},
      {"'s", {31, 19}, 0},
      {"Zz", {26, 26}, 1},
      {"aA", {1, 1}, 0},
  };
  for (const Fall &fall : faelle) {
    SCOPED_TRACE(fall.wort);
    unsigned char codes[kMaxCodes + 1];
    int fGross = KodiereWort(fall.wort, codes);
    EXPECT_EQ(fGross, fall.fGross);
    std::vector<int> erhalten;
    for (int i = 0; codes[i] != 0; ++i) erhalten.push_back(codes[i]);
    EXPECT_EQ(erhalten, fall.codes);
  }
}

TEST(KodiereWort, OnlyTheAlphabetHasCodes) {
  int nMitCode = 0;
  for (int ch = 0; ch < 256; ++ch) {
    if (BuchstabenCode(static_cast<unsigned char>(ch)) != 0)
      ++nMitCode;
  }
  EXPECT_EQ(nMitCode, 60);
  for (unsigned char ch : {'0', ' ', '\t', '-', '\r', '\x82', '\x8f', '\xe0', '\0'}) {
    EXPECT_EQ(BuchstabenCode(ch), 0) << static_cast<int>(ch);
  }
}

struct Fehlerfall {
  std::string wort;
  std::string meldung;
};

TEST(KodiereWort, CharacterOutsideTheAlphabetEndsTheRun) {
  const Fehlerfall faelle[] = {
      {"Haus-T\x81r", "\nZeichen [-] im Wort Haus-T\x81r nicht im Zeichensatz\n\a"},
      {"Caf\x82", "\nZeichen [\x82] im Wort Caf\x82 nicht im Zeichensatz\n\a"},
      {"a b-c", "\nZeichen [ ] im Wort a b-c nicht im Zeichensatz\n\a"},
      {std::string("ab\0c", 4),
       std::string("\nZeichen [\0] im Wort ab nicht im Zeichensatz\n\a", 46)},
  };
  for (const Fehlerfall &fall : faelle) {
    SCOPED_TRACE(fall.wort);
    FangeBeenden();
    testing::internal::CaptureStdout();
    unsigned char codes[kMaxCodes + 1];
    if (setjmp(jbBeendet) == 0) {
      KodiereZeile(fall.wort.data(), static_cast<int>(fall.wort.size()), codes);
      ADD_FAILURE() << "returned";
    }
    std::string ausgabe = testing::internal::GetCapturedStdout();
    EXPECT_EQ(nBeendetStatus, 1);
    EXPECT_EQ(ausgabe, AlsUtf8(fall.meldung));
    LasseBeenden();
  }
}

}  // namespace
