// The reader on arbitrary files: it must answer every file, never crash or
// run away, and hand out words only for a sound one. The lookup through the
// Index gets the same files.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "suche.h"
#include "wbdatei.h"

struct Zaehler {
  long nWoerter;
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t cb) {
  Zaehler z{0};
  WbMelder m{nullptr, nullptr, [](void *p, const char *) { ++static_cast<Zaehler *>(p)->nWoerter; },
             &z};
  WbBefund befund;
  bool fGesund = PruefeWoerterbuch(pData, cb, &m, &befund);
  if (!fGesund && z.nWoerter != 0)
    abort();
  if (fGesund && z.nWoerter != befund.lWortzahlFeld)
    abort();

  std::vector<unsigned char> kopie(pData, pData + cb);
  FILE *fp = cb > 0 ? fmemopen(kopie.data(), cb, "rb") : nullptr;
  if (fp != nullptr) {
    static GruppenLeser leser;
    char szFehler[200];
    for (const char *szWort : {"Aal", "aber", "Zebra", "tut\x81"}) {
      SuchErgebnis erg = SucheWort(fp, szWort, &leser, szFehler, sizeof szFehler);
      if (erg == kSucheKeinWort)
        abort();  // every word here can stand in a dictionary
    }
    fclose(fp);
  }
  return 0;
}
