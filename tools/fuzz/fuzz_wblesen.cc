// The reader on arbitrary files: it must answer every file, never crash or
// run away, and hand out words only for a sound one.
#include <cstdint>
#include <cstdlib>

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
  return 0;
}
