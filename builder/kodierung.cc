#include "kodierung.h"

#include <cstring>

#include "meldung.h"
#include "treiber.h"
#include "zeichensatz.h"

int16_t KodiereZeile(const char *pWort, int cch, unsigned char *pCodes) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(pWort);
  for (int i = 0; i < cch; ++i) {
    unsigned char nCode = BuchstabenCode(p[i]);
    if (nCode == 0) {
      Melde(kZeichenFehlt, p[i], pWort);
      Beende(1);
    }
    pCodes[i] = nCode;
  }
  pCodes[cch] = 0;
  return (cch > 0 && IstGross(p[0])) ? 1 : 0;
}

int16_t KodiereWort(const char *szWort, unsigned char *pCodes) {
  return KodiereZeile(szWort, static_cast<int>(strlen(szWort)), pCodes);
}
