#include "kodierung.h"

#include <cstring>

#include "meldung.h"
#include "treiber.h"

void MeldeZeichenFehlt(unsigned char ch, const char *pWort) {
  Melde(kZeichenFehlt, ch, pWort);
  Beende(1);
}

int16_t KodiereWort(const char *szWort, unsigned char *pCodes) {
  return KodiereZeile(szWort, static_cast<int>(strlen(szWort)), pCodes);
}
