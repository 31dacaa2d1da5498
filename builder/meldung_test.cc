// The builder's console texts as they reach the console.
#include "meldung.h"

#include <cstdio>

#include "gtest/gtest.h"
#include "konsole.h"
#include "test_hilfe.h"

namespace {

// The line is built by hand, so printf with kFortschritt serves as the reference: changing one
// without the other fails here.
TEST(Fortschritt, LineHasTheBytesOfItsFormat) {
  struct Fall {
    const char *szWort;
    long lWoerter;
    int nLaengstes;
    int nRest;
  };
  const Fall faelle[] = {
      {"ab", 128, 2, 0},
      {"Stra\xe1"
       "e",
       256, 9, 7},
      {"abcdefghijklmnopqrstuvwxyzabcdef", 12345678, 32, 30},
      {"Zebra", 99999999, 10, 1},
      {"'s", 1, 0, 99},
  };
  for (const Fall &fall : faelle) {
    SCOPED_TRACE(fall.szWort);
    char rgchErwartet[128];
    snprintf(rgchErwartet, sizeof rgchErwartet, kFortschritt, 32, fall.szWort, fall.lWoerter,
             fall.nLaengstes, fall.nRest);
    testing::internal::CaptureStdout();
    MeldeFortschritt(fall.szWort, fall.lWoerter, fall.nLaengstes, fall.nRest);
    KonsoleLeere();
    // Padding counts code page bytes, so the conversion to UTF-8 comes after it: the sharp s is
    // one byte in the 32-character field but two in the output.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), AlsUtf8(rgchErwartet));
  }
}

}  // namespace
