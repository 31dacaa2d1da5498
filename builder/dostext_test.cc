#include "dostext.h"

#include <cstdio>
#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace {

// Reads all lines of inhalt through a buffer of cchPuffer bytes; a read
// error shows as a line "<error>".
std::vector<std::string> Zeilen(const std::string &inhalt, int cchPuffer, int cchMax = 52) {
  FILE *fp = tmpfile();
  fwrite(inhalt.data(), 1, inhalt.size(), fp);
  rewind(fp);
  std::vector<unsigned char> puffer(static_cast<size_t>(cchPuffer));
  DosText text;
  DosTextBeginne(&text, fp, puffer.data(), cchPuffer);
  std::vector<std::string> zeilen;
  std::vector<char> zeile(static_cast<size_t>(cchMax));
  for (;;) {
    int cch = LiesZeile(&text, zeile.data(), cchMax);
    if (cch < 0)
      zeilen.push_back("<error>");
    if (cch <= 0)
      break;
    zeilen.emplace_back(zeile.data(), static_cast<size_t>(cch));
  }
  fclose(fp);
  return zeilen;
}

struct Fall {
  const char *name;
  std::string inhalt;
  std::vector<std::string> zeilen;
};

TEST(DosText, ReadsLinesByTheDosRules) {
  const Fall faelle[] = {
      {"LF", "Aal\nab\n", {"Aal\n", "ab\n"}},
      {"CR LF is one LF", "Aal\r\nab\r\n", {"Aal\n", "ab\n"}},
      {"lone CR stays", "ab\rcd\n", {"ab\rcd\n"}},
      {"CR CR LF", "ab\r\r\n", {"ab\r\n"}},
      {"CR at the very end", "ab\r", {"ab\r"}},
      {"Ctrl-Z ends the input",
       "Aal\n\x1a"
       "ab\n",
       {"Aal\n"}},
      {"Ctrl-Z inside a line",
       "Aal\nab\x1a"
       "cd\n",
       {"Aal\n", "ab"}},
      {"CR before Ctrl-Z", "ab\r\x1a\n", {"ab\r"}},
      {"no line feed at the end", "Aal\nab", {"Aal\n", "ab"}},
      {"empty lines", "\n\r\n", {"\n", "\n"}},
      {"zero byte is a byte", std::string("a\0b\n", 4), {std::string("a\0b\n", 4)}},
      {"code page 437 unchanged", "\x84pfel\n\xe1\x1b\n", {"\x84pfel\n", "\xe1\x1b\n"}},
      {"long line in 51-byte pieces",
       std::string(60, 'z') + "\n",
       {std::string(51, 'z'), std::string(9, 'z') + "\n"}},
      {"empty file", "", {}},
  };
  // Small buffers put every CR LF pair across a refill somewhere.
  for (int cchPuffer : {1, 2, 3, 5, 20480}) {
    for (const Fall &fall : faelle) {
      SCOPED_TRACE(std::string(fall.name) + ", buffer " + std::to_string(cchPuffer));
      EXPECT_EQ(Zeilen(fall.inhalt, cchPuffer), fall.zeilen);
    }
  }
}

TEST(DosText, CrLfAcrossTheFullBuffer) {
  // 4095 lines of 5 bytes, then a line whose CR is byte 20479: its LF comes
  // with the second fill of the 20,480-byte buffer.
  std::string inhalt;
  for (int i = 0; i < 4095; ++i) inhalt += "abc\r\n";
  inhalt += "abcd\r\nxy\r\n";
  ASSERT_EQ(inhalt[20479], '\r');
  std::vector<std::string> zeilen = Zeilen(inhalt, 20480);
  ASSERT_EQ(zeilen.size(), 4097u);
  for (int i = 0; i < 4095; ++i) ASSERT_EQ(zeilen[i], "abc\n") << i;
  EXPECT_EQ(zeilen[4095], "abcd\n");
  EXPECT_EQ(zeilen[4096], "xy\n");
}

TEST(DosText, ReadErrorIsReported) {
  // A stream open for writing only fails every read.
  FILE *fpNurSchreiben = fopen("/dev/null", "w");
  ASSERT_NE(fpNurSchreiben, nullptr);
  unsigned char puffer[16];
  DosText text;
  DosTextBeginne(&text, fpNurSchreiben, puffer, sizeof puffer);
  char zeile[52];
  EXPECT_EQ(LiesZeile(&text, zeile, sizeof zeile), -1);
  EXPECT_EQ(LiesZeile(&text, zeile, sizeof zeile), -1);
  fclose(fpNurSchreiben);
}

}  // namespace
