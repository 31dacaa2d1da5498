/*
 * Checks the closing report against figures prepared by hand. Each case sets up the three sources
 * the report draws on: the length of the output file, the word count in the header text and the
 * number of Index entries in use. The printed text is then compared whole, so wording, order and
 * rounding are all fixed.
 */
#include "bericht.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "dateiheader.h"
#include "gtest/gtest.h"
#include "test_hilfe.h"
#include "treiber.h"

namespace {

struct Fall {
  long lLaenge;
  const char *szWortzahl;  // the header's 8-character field
  int nBelegt;             // set Index entries
  std::string erwartet;    // the lines from the average to the Index use
};

TEST(DruckeBericht, FiguresFromFileLengthHeaderAndIndex) {
  // The percentage is cut off, not rounded: 10 * 100 / 1024 gives 0, 11 gives 1, 300 gives 29 and
  // 961 gives 93. The average is file bytes by words, as in 20000 / 3 = 6666.666667.
  const Fall faelle[] = {
      {123456, "00010000", 0,
       "Es werden 12.345600 Byte durchschnittlich pro Wort ben\x94tigt.\n"
       "@Insgesamt wurden 0 Wortgruppen ins W\x94rterbuch eingetragen.\n"
       "Es sind noch 1024 Indexeintr\x84ge frei.\nDer Index ist zu 0% belegt.\n"},
      {20000, "00000003", 10,
       "Es werden 6666.666667 Byte durchschnittlich pro Wort ben\x94tigt.\n"
       "@Insgesamt wurden 10 Wortgruppen ins W\x94rterbuch eingetragen.\n"
       "Es sind noch 1014 Indexeintr\x84ge frei.\nDer Index ist zu 0% belegt.\n"},
      {5000, "00000100", 11,
       "Es werden 50.000000 Byte durchschnittlich pro Wort ben\x94tigt.\n"
       "@Insgesamt wurden 11 Wortgruppen ins W\x94rterbuch eingetragen.\n"
       "Es sind noch 1013 Indexeintr\x84ge frei.\nDer Index ist zu 1% belegt.\n"},
      {9000, "00000300", 300,
       "Es werden 30.000000 Byte durchschnittlich pro Wort ben\x94tigt.\n"
       "@Insgesamt wurden 300 Wortgruppen ins W\x94rterbuch eingetragen.\n"
       "Es sind noch 724 Indexeintr\x84ge frei.\nDer Index ist zu 29% belegt.\n"},
      {96100, "00000961", 961,
       "Es werden 100.000000 Byte durchschnittlich pro Wort ben\x94tigt.\n"
       "@Insgesamt wurden 961 Wortgruppen ins W\x94rterbuch eingetragen.\n"
       "Es sind noch 63 Indexeintr\x84ge frei.\nDer Index ist zu 93% belegt.\n"},
  };
  for (const Fall &fall : faelle) {
    SCOPED_TRACE(fall.szWortzahl);
    FangeBeenden();
    fpAusgabe = tmpfile();
    std::string inhalt(static_cast<size_t>(fall.lLaenge), 'x');
    // Written past the output buffer, so the report can learn the length only by seeking to the
    // end.
    fwrite(inhalt.data(), 1, inhalt.size(), fpAusgabe);
    fseek(fpAusgabe, 0, SEEK_SET);  // the report seeks to the end itself
    memcpy(Dateiheader + kWortzahlOffset, fall.szWortzahl, 8);
    // The entries that pairs of letter codes can reach, in order.
    int nGesetzt = 0;
    for (int e = 0; e < 1024 && nGesetzt < fall.nBelegt; ++e) {
      // Skips column 31 and row 31, which no letter pair reaches. That leaves 31 * 31 = 961
      // entries, the count of the last case.
      if (e % 32 == 31 || e >= 992)
        continue;
      // Any value but 0 counts as used; 4268 + e is never 0.
      SetzeIndexWert(Dateiheader + kIndexOffset + 4 * e, static_cast<uint32_t>(4268 + e));
      ++nGesetzt;
    }
    ASSERT_EQ(nGesetzt, fall.nBelegt);
    testing::internal::CaptureStdout();
    DruckeBericht();
    std::string ausgabe = testing::internal::GetCapturedStdout();

    std::string erwartet = fall.erwartet;
    // The @ marks where the word statistics go. No word is entered here, so they show their
    // starting values, 0 for the longest and 99 for the shortest.
    erwartet.replace(erwartet.find('@'), 1,
                     "L\x84ngste Wort: 0\nK\x81rzeste Wort: 99\nL\x84ngster Wortrest: 0\n"
                     "K\x81rzester Wortrest: 99\n");
    long lWoerterZahl = strtol(fall.szWortzahl, nullptr, 10);
    EXPECT_EQ(ausgabe, AlsUtf8("\nInsgesamt wurden " + std::to_string(lWoerterZahl) +
                               " W\x94rter ins W\x94rterbuch eingetragen.\n" + erwartet +
                               "\nAufbau des W\x94rterbuches beendet.\n"));
    LasseBeenden();
  }
}

}  // namespace
