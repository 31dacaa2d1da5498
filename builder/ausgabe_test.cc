// Every write to deutsch.wb that fails ends the run with the message of the
// step that found it; none is taken for success.
#include "ausgabe.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "dateiheader.h"
#include "eintragen.h"
#include "gtest/gtest.h"
#include "test_hilfe.h"
#include "treiber.h"

namespace {

// A word list without a single word: /dev/null ends at once, so the compile step goes straight to
// its closing write.
void LeereListe() {
  static unsigned char puffer[kDosTextPuffer];
  FILE *fp = fopen("/dev/null", "rb");
  DosTextBeginne(&dtEingabe, fp, puffer, 16);
  fpEingabe = fp;
  TrageWoerterEin();
}

// One failing step. nFrei decides which write inside the step is the first to need a flush, and so
// which message must appear.
struct Fall {
  const char *name;
  int nFrei;          // room left in the output buffer before the step
  const char *szAlt;  // word before, "" for none
  void (*pfnSchritt)();
  const char *szMeldung;
};

TEST(Ausgabe, FailedWritesEndTheRunWithTheirMessage) {
  // With nFrei 0 the very next byte needs a flush. The Wortrest case leaves 1, which the flag byte
  // takes, so the rest behind it is what fails. The provisional header has 4,268 bytes and cannot
  // fit into 100. The last three steps add nothing of their own before flushing, so one byte must
  // be waiting: an empty buffer calls no fwrite and could not fail.
  const Fall faelle[] = {
      {"Endegruppe before a new group", 0, "Aal", [] { ZeileEin("Zebra\n"); },
       "\nFehler beim schreiben Endegruppe\n\a"},
      {"Flag byte", 0, "Zebra", [] { ZeileEin("Zebras\n"); }, "\nFehler beim schreiben Flag\n\a"},
      {"Wortrest", 1, "Zebra", [] { ZeileEin("Zebrastreifen\n"); },
       "\nFehler beim schreiben Wort\n\a"},
      {"closing Endegruppe", 0, "", LeereListe, "\nFehler beim schreiben Wort\n\a"},
      {"provisional header", 100, "", SchreibeDateiheader,
       "\nFehler beim Schreiben Dateiheader\n\a"},
      {"moving back to the header", kPufferGroesse - 1, "", UpdateDateiheader,
       "\nFehler beim positionieren des Dateiheaders\n\a"},
      {"last buffer after the header", kPufferGroesse - 1, "", PruefeAusgabeGeschrieben,
       "\nFehler beim Schreiben der Ausgabedatei\n\a"},
      {"close", kPufferGroesse - 1, "", SchliesseAusgabe,
       "\nFehler beim Schreiben der Ausgabedatei\n\a"},
  };
  for (const Fall &fall : faelle) {
    SCOPED_TRACE(fall.name);
    FangeBeenden();
    // Every block written to /dev/full fails, as on a full disk.
    fpAusgabe = fopen("/dev/full", "wb");
    ASSERT_NE(fpAusgabe, nullptr);
    // Without stdio's own buffer the error shows in the fwrite of the flush itself, not at some
    // later call.
    setvbuf(fpAusgabe, nullptr, _IONBF, 0);
    if (*fall.szAlt != 0)
      ZeileEin((std::string(fall.szAlt) + "\n").c_str());
    // Set only after the word before has gone in, which needs room in the buffer. What the bytes
    // hold does not matter, as they never reach a file.
    ausgabe.nFuellung = kPufferGroesse - fall.nFrei;
    testing::internal::CaptureStdout();
    // Ending the run is expected to jump back here with a nonzero value. A step that returns
    // instead has missed the failed write.
    if (setjmp(jbBeendet) == 0) {
      fall.pfnSchritt();
      ADD_FAILURE() << "returned";
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), AlsUtf8(fall.szMeldung));
    EXPECT_EQ(nBeendetStatus, 1);
    LasseBeenden();
  }
}

TEST(Ausgabe, PositionBeyond32BitsCannotBeRecorded) {
  FangeBeenden();
  fpAusgabe = tmpfile();
  ZeileEin("Aal\n");
  // 2 to the power of 32 is the first position that a 4-byte Index entry cannot hold. "Zebra"
  // starts a new group behind "Aal", so its position has to be recorded.
  ausgabe.lBasis = 0x100000000ull;
  testing::internal::CaptureStdout();
  if (setjmp(jbBeendet) == 0) {
    ZeileEin("Zebra\n");
    ADD_FAILURE() << "returned";
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), AlsUtf8("\nFehler beim fgetpos\n\a"));
  EXPECT_EQ(nBeendetStatus, 1);
  LasseBeenden();
}

TEST(Ausgabe, BlocksReachTheFileInOrderWithTheRightPosition) {
  FangeBeenden();
  fpAusgabe = tmpfile();
  std::string erwartet;
  // Each round adds 7 + 1 bytes, 70,224 in all, so the buffer fills up three times. Even and odd i
  // take turns between the two short writes, and near the end of the buffer both must fall back to
  // SchreibeAusgabeLang.
  for (int i = 0; i < 3 * kPufferGroesse; i += 7) {
    // A Wortrest's write may read a whole block behind its bytes.
    unsigned char rgb[kAusgabeBlock] = {};
    for (int k = 0; k < 7; ++k) rgb[k] = static_cast<unsigned char>((i + k) * 13);
    if (i % 2 == 0)
      ASSERT_EQ(SchreibeAusgabe(rgb, 7), 0);
    else
      ASSERT_EQ(SchreibeAusgabeKurz(rgb, 7), 0);
    ASSERT_EQ(SchreibeAusgabeByte(0xAB), 0);
    erwartet.append(reinterpret_cast<char *>(rgb), 7);
    erwartet.push_back('\xAB');
  }
  // 61,445 bytes in one call: more than the buffer holds, so the loop in SchreibeAusgabeLang has
  // to flush several times.
  std::string lang(3 * kPufferGroesse + 5, 'q');
  ASSERT_EQ(SchreibeAusgabe(lang.data(), static_cast<int>(lang.size())), 0);
  erwartet += lang;
  EXPECT_EQ(AusgabePosition(), erwartet.size());
  ASSERT_EQ(PositioniereAusgabe(1), 0);
  EXPECT_EQ(AusgabePosition(), erwartet.size());
  // The seek to the start is also what allows the fread below on a stream that was written last.
  ASSERT_EQ(PositioniereAusgabe(0), 0);
  EXPECT_EQ(AusgabePosition(), 0u);
  std::string gelesen(erwartet.size(), '\0');
  ASSERT_EQ(fread(gelesen.data(), 1, gelesen.size(), fpAusgabe), gelesen.size());
  EXPECT_EQ(gelesen, erwartet);
  LasseBeenden();
}

}  // namespace
