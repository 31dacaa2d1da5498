#include "utf8pruefung.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool Pruefe(const std::string &s, size_t nTeil) {
  Utf8Pruefung p;
  BeginneUtf8Pruefung(&p);
  for (size_t i = 0; i < s.size(); i += nTeil) {
    size_t cb = std::min(nTeil, s.size() - i);
    PruefeUtf8(&p, reinterpret_cast<const unsigned char *>(s.data()) + i, cb);
  }
  return IstGanzUtf8(&p);
}

TEST(Utf8Pruefung, SameAnswerHoweverTheStreamIsCut) {
  struct Fall {
    std::string s;
    bool fGueltig;
  } faelle[] = {
      {"", true},
      {"Haus\nBaum\n", true},
      {"\xC3\x84pfel", true},           // Ä
      {"\xEF\xBB\xBFHaus", true},       // byte-order mark
      {"5\xE2\x82\xAC", true},          // euro sign, three bytes
      {"\xF0\x9F\x98\x80", true},       // four bytes
      {"\xF4\x8F\xBF\xBF", true},       // U+10FFFF, the last one
      {std::string("a\0b", 3), true},   // a zero byte is a character
      {"\x8Epfel", false},              // code page 437 Ä
      {"T\x81r", false},                // code page 437 ü
      {"Haus\n\xC3", false},            // cut short at the end
      {"\xC3\x41", false},              // no continuation byte
      {"\xC0\xAF", false},              // overlong two bytes
      {"\xE0\x80\xAF", false},          // overlong three bytes
      {"\xF0\x80\x80\xAF", false},      // overlong four bytes
      {"\xED\xA0\x80", false},          // a surrogate
      {"\xF4\x90\x80\x80", false},      // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", false},  // five-byte form
      {"\xFF", false},
      {"gut\xC3\xA4gut\xE2\x82", false},
  };
  for (const Fall &f : faelle) {
    for (size_t nTeil = 1; nTeil <= f.s.size() + 1; ++nTeil) {
      EXPECT_EQ(Pruefe(f.s, nTeil), f.fGueltig)
          << testing::PrintToString(f.s) << " in pieces of " << nTeil;
    }
  }
}

TEST(Utf8Pruefung, AFaultStaysAFault) {
  Utf8Pruefung p;
  BeginneUtf8Pruefung(&p);
  PruefeUtf8(&p, reinterpret_cast<const unsigned char *>("\xFF"), 1);
  PruefeUtf8(&p, reinterpret_cast<const unsigned char *>("Haus"), 4);
  EXPECT_FALSE(IstGanzUtf8(&p));
}

}  // namespace
