/*
 * Checks the letter codes of single words and of whole buffer fills, and the message that ends a
 * run at a character without a code. The word tests compare with codes written out by hand; the
 * fill tests compare each position with BuchstabenCode, so a block pass that strays from the table
 * is noticed. All fills go into the same two arrays, which keep what the fill before left, so a
 * stale code or bit shows up as well.
 */
#include "kodierung.h"

#include <cstring>
#include <random>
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

TEST(Kodierung, GivesCodesAndCapitalFlag) {
  // Letters have the codes 1 to 26 in either case, the umlauts 27 to 29, the sharp s 30 and the
  // apostrophe 31; case survives only in the flag. Some literals are split because a hex escape
  // would swallow a following letter from a to f.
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
    // Neither valid answer, so the check below fails if the call leaves the flag unset.
    int16_t fGross = -1;
    ASSERT_EQ(KodiereWortOhneAbbruch(fall.wort, codes, &fGross), -1);
    EXPECT_EQ(fGross, fall.fGross);
    std::vector<int> erhalten;
    for (int i = 0; codes[i] != 0; ++i) erhalten.push_back(codes[i]);
    EXPECT_EQ(erhalten, fall.codes);
  }
}

TEST(Kodierung, OnlyTheAlphabetHasCodes) {
  int nMitCode = 0;
  for (int ch = 0; ch < 256; ++ch) {
    if (BuchstabenCode(static_cast<unsigned char>(ch)) != 0)
      ++nMitCode;
  }
  // 52 letters, six umlauts, the sharp s and the apostrophe.
  EXPECT_EQ(nMitCode, 60);
  for (unsigned char ch : {'0', ' ', '\t', '-', '\r', '\x82', '\x8f', '\xe0', '\0'}) {
    EXPECT_EQ(BuchstabenCode(ch), 0) << static_cast<int>(ch);
  }
}

// With the stop the loop ends at the first character outside; without, it
// codes every byte and still names that first one.
TEST(Kodierung, FirstCharacterOutsideWithAndWithoutTheStop) {
  const unsigned char rgb[] = {'a', '-', 'b', 0x82, 'c'};
  unsigned char codes[8];
  memset(codes, 0xEE, sizeof codes);
  EXPECT_EQ(KodiereZeichen(rgb, 5, codes, true), 1);
  // The filler is still there, which proves that the loop stopped at position 1.
  EXPECT_EQ(codes[2], 0xEE);
  EXPECT_EQ(KodiereZeichen(rgb, 5, codes, false), 1);
  const unsigned char erwartet[] = {1, 0, 2, 0, 3};
  EXPECT_EQ(memcmp(codes, erwartet, 5), 0);
  // Here 1 is the length, meaning that every byte has a code, and not a position as in the calls
  // above.
  EXPECT_EQ(KodiereZeichen(rgb, 1, codes, true), 1);
  int16_t fGross;
  EXPECT_EQ(KodiereWortOhneAbbruch("ab-c", codes, &fGross), 2);
  EXPECT_EQ(KodiereWortOhneAbbruch("", codes, &fGross), -1);
  EXPECT_EQ(fGross, 0);
}

struct Fehlerfall {
  std::string wort;
  std::string meldung;
};

TEST(Kodierung, CharacterOutsideTheAlphabetEndsTheRun) {
  // Only the first character outside is named, so the space and not the hyphen in the third case.
  // The zero byte needs explicit lengths, 4 and 46, or the strings would end at it; the message
  // then shows the word only up to there.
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
    if (setjmp(jbBeendet) == 0) {
      ZeileEin(fall.wort + "\n");
      ADD_FAILURE() << "returned";
    }
    std::string ausgabe = testing::internal::GetCapturedStdout();
    EXPECT_EQ(nBeendetStatus, 1);
    EXPECT_EQ(ausgabe, AlsUtf8(fall.meldung));
    LasseBeenden();
  }
}

// A whole fill coded in one pass: every position against the table, the
// bitmap, and the room behind the fill (codes 0, every bit set), so that no
// search runs past it.
constexpr int kPuffer = 20480;
unsigned char rgbCodes[kPuffer + kFuellungRand];
// 20480 / 64 + 4 = 324 words, so even a full buffer is followed by 256 set bits.
uint64_t rgFremd[BitmapWorte(kPuffer)];

bool Bit(const uint64_t *pBits, int j) {
  return ((pBits[j / 64] >> (j % 64)) & 1) != 0;
}

void PruefeFuellung(const std::vector<unsigned char> &text) {
  int cch = static_cast<int>(text.size());
  KodiereFuellung(text.data(), cch, kPuffer, rgbCodes, rgFremd);
  for (int j = 0; j < cch; ++j) {
    ASSERT_EQ(rgbCodes[j], BuchstabenCode(text[j])) << "byte " << int{text[j]} << " at " << j;
    ASSERT_EQ(Bit(rgFremd, j), BuchstabenCode(text[j]) == 0) << "at " << j;
  }
  for (int j = cch; j < cch + kFuellungRand; ++j) ASSERT_EQ(rgbCodes[j], 0) << "at " << j;
  for (int j = cch; j < BitmapWorte(kPuffer) * 64; ++j) ASSERT_TRUE(Bit(rgFremd, j)) << "at " << j;
}

TEST(Kodierung, EveryByteValueAtEveryPlaceOfABlockCodesAsTheTable) {
  // Each value once at each of the 64 places of a block, among letters, in
  // fills that end right behind it and far behind it.
  for (int nWert = 0; nWert < 256; ++nWert) {
    for (int nStelle = 0; nStelle < 64; ++nStelle) {
      SCOPED_TRACE(testing::Message() << "value " << nWert << " at " << nStelle);
      std::vector<unsigned char> text(200, 'e');
      text[64 + static_cast<size_t>(nStelle)] = static_cast<unsigned char>(nWert);
      PruefeFuellung(text);
      // The value is now the last byte. At 200 bytes its block is a full one; cut to 65 + nStelle,
      // the block is partial and takes the path for the rest, except at place 63, where 128 bytes
      // make two full blocks.
      text.resize(65 + static_cast<size_t>(nStelle));
      PruefeFuellung(text);
    }
  }
}

TEST(Kodierung, RandomFillsOfEveryLengthNearAWholeBuffer) {
  std::mt19937 zufall(4711);
  // Lengths on both sides of 16 and 64, and the two ends: 0 leaves nothing but set bits, kPuffer -
  // 1 leaves a rest of 63 bytes, and kPuffer is 320 full blocks with no partly filled bitmap word.
  for (int cch : {0, 1, 15, 16, 17, 63, 64, 65, 1000, kPuffer - 1, kPuffer}) {
    SCOPED_TRACE(cch);
    std::vector<unsigned char> text(static_cast<size_t>(cch));
    for (unsigned char &b : text) b = static_cast<unsigned char>(zufall());
    PruefeFuellung(text);
  }
}

}  // namespace
