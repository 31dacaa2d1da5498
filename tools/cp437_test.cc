/*
 * Tests the code page conversions in both directions: a table of UTF-8 inputs with the result each
 * must give, the limits of both output buffers, and a round trip of the byte values through UTF-8
 * and back. The buffers are passed with a size one below their real one, which leaves room for the
 * closing zero.
 */
#include "cp437.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Fall {
  // Measured with strlen in the test, so a case cannot contain a zero byte.
  const char *szUtf8;
  Utf8Ergebnis erwartet;
  const char *szCp437;  // expected bytes when the conversion succeeds
};

TEST(Utf8NachCp437, ConvertsGermanTextAndRejectsWhatTheCodePageLacks) {
  const Fall faelle[] = {
      {"Haus", kUtf8Gut, "Haus"},
      {"Stra\xC3\x9F"
       "e",
       kUtf8Gut,
       "Stra\xE1"
       "e"},
      {"\xC3\x84rger \xC3\x96l \xC3\x9C"
       "ber \xC3\xA4\xC3\xB6\xC3\xBC",
       kUtf8Gut,
       "\x8Erger \x99l \x9A"
       "ber \x84\x94\x81"},
      {"Caf\xC3\xA9", kUtf8Gut, "Caf\x82"},            // é exists in the code page
      {"\xE2\x96\x91", kUtf8Gut, "\xB0"},              // a three-byte character
      {"5\xE2\x82\xAC", kUtf8NichtCp437, nullptr},     // euro sign
      {"\xF0\x9F\x98\x80", kUtf8NichtCp437, nullptr},  // four-byte emoji
      {"\xC3", kUtf8Ungueltig, nullptr},               // cut off
      {"\x80"
       "abc",
       kUtf8Ungueltig, nullptr},                      // lone continuation byte
      {"\xC0\x80", kUtf8Ungueltig, nullptr},          // overlong zero
      {"\xED\xA0\x80", kUtf8Ungueltig, nullptr},      // surrogate
      {"\xF4\x90\x80\x80", kUtf8Ungueltig, nullptr},  // above U+10FFFF
      {"\xE2\x82\xAC\xFF", kUtf8Ungueltig, nullptr},  // malformed beats missing
  };
  for (const Fall &f : faelle) {
    char szZiel[64];
    // Starts at a value none of the good cases yields, so a count left unset would show.
    size_t cch = 99;
    EXPECT_EQ(Utf8NachCp437(f.szUtf8, strlen(f.szUtf8), szZiel, sizeof szZiel - 1, &cch),
              f.erwartet)
        << f.szUtf8;
    if (f.erwartet == kUtf8Gut) {
      EXPECT_EQ(std::string(szZiel, cch), f.szCp437);
    }
  }
}

TEST(Utf8NachCp437, ReportsTextTooLongForTheBuffer) {
  char szZiel[4];
  size_t cch = 0;
  // Three bytes fill the buffer up to its closing zero: the fourth character is refused but the
  // first three stay, while a text of exactly three fits.
  EXPECT_EQ(Utf8NachCp437("abcd", 4, szZiel, 3, &cch), kUtf8ZuLang);
  EXPECT_EQ(cch, 3u);
  EXPECT_EQ(Utf8NachCp437("abc", 3, szZiel, 3, &cch), kUtf8Gut);
}

TEST(Cp437, EveryByteSurvivesTheWayThroughUtf8) {
  // Starts at 1 because a zero byte would end the input string of Cp437NachUtf8.
  for (int ch = 1; ch < 256; ++ch) {
    char szEin[2] = {static_cast<char>(ch), 0};
    char szUtf8[8];
    long cb = Cp437NachUtf8(szEin, szUtf8, sizeof szUtf8 - 1);
    ASSERT_GT(cb, 0) << ch;
    char szZurueck[4];
    size_t cch = 0;
    ASSERT_EQ(Utf8NachCp437(szUtf8, static_cast<size_t>(cb), szZurueck, 3, &cch), kUtf8Gut) << ch;
    ASSERT_EQ(cch, 1u);
    EXPECT_EQ(static_cast<unsigned char>(szZurueck[0]), ch);
  }
}

TEST(Cp437NachUtf8, StopsAtTheBufferEnd) {
  char szZiel[4];
  // Each of the three umlauts takes two bytes, so the second would already need four where three
  // are allowed.
  EXPECT_EQ(Cp437NachUtf8("\x84\x94\x81", szZiel, 3), -1);  // six bytes needed
  EXPECT_EQ(Cp437NachUtf8("ab", szZiel, 3), 2);
  EXPECT_STREQ(szZiel, "ab");
}

}  // namespace
