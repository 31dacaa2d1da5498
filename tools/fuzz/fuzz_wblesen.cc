// The reader on arbitrary files: it must answer every file, never crash or
// run away, and hand out words only for a sound one. The lookup gets the
// same files.
#include <cstdint>
#include <cstdlib>

#include "lesarten.h"
#include "suche.h"
#include "wbdatei.h"
#include "wortbestand.h"

struct Zaehler {
  long nWoerter;
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t cb) {
  Zaehler z{0};
  WbMelder m{nullptr, nullptr, [](void *p, const char *) { ++static_cast<Zaehler *>(p)->nWoerter; },
             &z, nullptr};
  WbBefund befund;
  bool fGesund = PruefeWoerterbuch(pData, cb, &m, &befund);
  if (!fGesund && z.nWoerter != 0)
    abort();
  if (fGesund && z.nWoerter != befund.lWortzahlFeld)
    abort();

  // The lookup holds exactly the words the read-back gives.
  static Wortmenge menge;
  menge = Wortmenge{};
  WbBefund befund2;
  bool fGesund2 = LiesWoerterbuch(pData, cb, nullptr, NimmInWortmenge, &menge, &befund2);
  if (fGesund2 != fGesund || static_cast<int64_t>(menge.nWoerter) != (fGesund ? z.nWoerter : 0))
    abort();
  // The words of every reading of every group: those of the reading handed
  // out among them.
  static Wortmenge alle;
  alle = Wortmenge{};
  const bool fAlle = LiesAlleGruppenWoerter(pData, cb, NimmInWortmenge, &alle);
  if (fGesund && (!fAlle || alle.nWoerter < menge.nWoerter))
    abort();
  for (const char *szWort : {"Aal", "aber", "Zebra", "tut\x81"}) {
    if (SucheWort(menge, szWort, nullptr) == kSucheKeinWort)
      abort();  // every word here can stand in a dictionary
  }
  // The spell check's groups, each read alone, on the same files: every
  // word of a sound file's read-back among them.
  static Wortbestand bestand;
  OeffneWortbestand(&bestand, pData, cb, LiesGruppenWoerter);
  LadeAlleGruppen(&bestand);
  if (fGesund && (bestand.fFehler || bestand.nWoerter < menge.nWoerter))
    abort();
  return 0;
}
