#include "suche.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Aal, ab, abends, aber, Zebra as the builder writes them.
const unsigned char rgWortbereich[] = {0x15, 0x0C, 0x00, 0x14, 0x14, 0x05, 0x0E, 0x04, 0x13,
                                       0x1C, 0x12, 0x00, 0x15, 0x02, 0x12, 0x01, 0x00};

FILE *Woerterbuch(uint32_t nEintragAb) {
  std::vector<unsigned char> d(4268, ' ');
  memcpy(d.data(), "QX0104", 6);
  memset(&d[164], 0, 4268 - 164);
  auto setze = [&](int e, uint32_t v) {
    for (int i = 0; i < 4; ++i) d[172 + 4 * e + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  setze(0, 4268);
  setze(1, nEintragAb);
  setze(804, 4280);
  d.insert(d.end(), rgWortbereich, rgWortbereich + sizeof rgWortbereich);
  FILE *fp = tmpfile();
  fwrite(d.data(), 1, d.size(), fp);
  return fp;
}

TEST(SucheWort, LooksWordsUpThroughTheIndex) {
  struct Fall {
    const char *szWort;
    SuchErgebnis erwartet;
  } faelle[] = {
      {"Aal", kSucheEnthalten},
      {"aal", kSucheNurGross},
      // Alone, the group ab also reads as abtends, abtr or ab, abendsör; the
      // reading with the most words is the likelier.
      {"ab", kSucheWahrscheinlich},
      {"abends", kSucheWahrscheinlich},
      {"abtr", kSucheWahrscheinlichNicht},
      {"abend", kSucheFehlt},
      {"abendsX", kSucheFehlt},
      {"Zebra", kSucheEnthalten},
      {"zebra", kSucheNurGross},
      {"xy", kSucheFehlt},
      {"a", kSucheKeinWort},
      {"Haus-T\x81r", kSucheKeinWort},
  };
  FILE *fp = Woerterbuch(4271);
  GruppenLeser leser;
  for (const Fall &f : faelle) {
    char szFehler[100];
    EXPECT_EQ(SucheWort(fp, f.szWort, &leser, szFehler, sizeof szFehler), f.erwartet) << f.szWort;
  }
  fclose(fp);
}

TEST(SucheWort, ReportsABrokenFile) {
  GruppenLeser leser;
  char szFehler[100];
  FILE *fp = Woerterbuch(0x00FFFFFF);  // past the end of the file
  EXPECT_EQ(SucheWort(fp, "aber", &leser, szFehler, sizeof szFehler), kSucheDateifehler);
  EXPECT_NE(szFehler[0], 0);
  fclose(fp);
  fp = tmpfile();
  fwrite("kein Woerterbuch", 1, 16, fp);
  EXPECT_EQ(SucheWort(fp, "aber", &leser, szFehler, sizeof szFehler), kSucheDateifehler);
  fclose(fp);
}

}  // namespace
