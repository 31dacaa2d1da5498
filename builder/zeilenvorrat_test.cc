#include "zeilenvorrat.h"

#include <random>
#include <vector>

#include "gtest/gtest.h"
#include "zeichensatz.h"

namespace {

bool IstGrenze(int j) {
  return ((rgVorratGrenzen[j / 64] >> (j % 64)) & 1) != 0;
}

// Every position of the fill against the alphabet's table, and the room
// behind it: codes 0 and every bit set, so no search runs past the fill.
void PruefeVorrat(const std::vector<unsigned char> &text) {
  int cch = static_cast<int>(text.size());
  KodiereVorrat(text.data(), cch);
  for (int j = 0; j < cch; ++j) {
    ASSERT_EQ(rgbVorratCodes[j], BuchstabenCode(text[j])) << "byte " << int{text[j]} << " at " << j;
    ASSERT_EQ(IstGrenze(j), BuchstabenCode(text[j]) == 0) << "at " << j;
  }
  for (int j = cch; j < cch + kVorratRand; ++j) ASSERT_EQ(rgbVorratCodes[j], 0) << "at " << j;
  for (int j = cch; j % 64 != 0; ++j) ASSERT_TRUE(IstGrenze(j)) << "at " << j;
  for (int w = (cch + 63) / 64; w < kGrenzWorte; ++w)
    ASSERT_EQ(rgVorratGrenzen[w], ~uint64_t{0}) << "word " << w;
}

TEST(Zeilenvorrat, EveryByteValueAtEveryPlaceOfABlockCodesAsTheTable) {
  // Each value once at each of the 64 places of a block, among letters, in
  // fills that end right behind it and far behind it.
  for (int nWert = 0; nWert < 256; ++nWert) {
    for (int nStelle = 0; nStelle < 64; ++nStelle) {
      SCOPED_TRACE(testing::Message() << "value " << nWert << " at " << nStelle);
      std::vector<unsigned char> text(200, 'e');
      text[64 + static_cast<size_t>(nStelle)] = static_cast<unsigned char>(nWert);
      PruefeVorrat(text);
      text.resize(65 + static_cast<size_t>(nStelle));
      PruefeVorrat(text);
    }
  }
}

TEST(Zeilenvorrat, RandomFillsOfEveryLengthNearAWholeBuffer) {
  std::mt19937 zufall(4711);
  for (int cch : {0, 1, 15, 16, 17, 63, 64, 65, 1000, kPufferGroesse - 1, kPufferGroesse}) {
    SCOPED_TRACE(cch);
    std::vector<unsigned char> text(static_cast<size_t>(cch));
    for (unsigned char &b : text) b = static_cast<unsigned char>(zufall());
    PruefeVorrat(text);
  }
}

TEST(Zeilenvorrat, NextBoundaryAcrossBlocks) {
  std::vector<unsigned char> text(300, 'a');
  text[10] = '\n';
  text[63] = '\n';
  text[64] = '\r';
  text[100] = '\n';
  text[250] = '\n';
  KodiereVorrat(text.data(), static_cast<int>(text.size()));
  struct Fall {
    int nPos;
    int nGrenze;
  };
  const Fall faelle[] = {
      {0, 10},   {10, 10},   {11, 63},   {63, 63},   {64, 64},
      {65, 100}, {200, 250}, {251, 300}, {300, 300},
  };
  for (const Fall &fall : faelle)
    EXPECT_EQ(NaechsteGrenze(fall.nPos), fall.nGrenze) << "from " << fall.nPos;
  // No boundary within the next block: only "far away" is promised.
  EXPECT_GT(NaechsteGrenze(101), 101 + 64);
}

}  // namespace
