// Provisional, until the reader of every reading of a group takes its
// place with the same signature: the group is found through its Index
// entry and searched alone with the group search (LiesGruppe), every step
// kept; every word whose state lies on a way from the group's start to its
// end, under the rules the builder writes by, is handed out once, its
// capital bit taken from the Flag byte of its record. The header's word
// count is not looked at, nor the rest of the file: a group that cannot be
// read makes the file unreadable for the spell check, any other fault of
// the file goes unseen here.
#include "gruppenwoerter_vorlaeufig.h"

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "gruppe.h"
#include "wortform.h"

namespace {

double KeinWert(void *, const unsigned char *, int) {
  return 0.0;
}

}  // namespace

bool LiesGruppenWoerter(const unsigned char *pDatei, size_t cb, int iEintrag, PfnWbWort pfnWort,
                        void *pKontext) {
  if (cb < static_cast<size_t>(kDateiheaderGroesse) + 1 || iEintrag < 0 ||
      iEintrag >= kIndexEintraege)
    return false;
  const unsigned char *pEintrag = pDatei + IndexEintragOffset(iEintrag);
  uint32_t nOffset =
      static_cast<uint32_t>(pEintrag[0]) | (static_cast<uint32_t>(pEintrag[1]) << 8) |
      (static_cast<uint32_t>(pEintrag[2]) << 16) | (static_cast<uint32_t>(pEintrag[3]) << 24);
  if (nOffset == 0)
    return true;  // no word begins with the pair
  if (nOffset < static_cast<uint32_t>(kDateiheaderGroesse) || nOffset >= cb)
    return false;
  const unsigned char *pGruppe = pDatei + nOffset;
  const void *pEnde = memchr(pGruppe, 0, cb - nOffset);
  if (pEnde == nullptr)
    return false;
  const size_t cbGruppe = static_cast<size_t>(static_cast<const unsigned char *>(pEnde) - pGruppe);
  const unsigned char c0 = static_cast<unsigned char>(iEintrag / 32 + 1);
  const unsigned char c1 = static_cast<unsigned char>(iEintrag % 32 + 1);
  static GruppenLeser leser;
  leser.pfnWert = KeinWert;
  GruppenErgebnis erg;
  LiesGruppe(pGruppe, cbGruppe, c0, c1, GruppenRegeln{}, &leser, &erg);
  if (erg.fAbgebrochen || erg.lesarten.empty())
    return false;
  // Each word once, with its capital bit: two readings may hold the same
  // letters, in the same case or not.
  std::unordered_set<std::string> gegeben;
  char szWort[kWortPlatz + 1];
  for (const auto &[iVon, iZu] : leser.schritte) {
    const size_t v = static_cast<size_t>(iVon), z = static_cast<size_t>(iZu);
    if (leser.lebt[v] == 0 || leser.lebt[z] == 0)
      continue;
    const OffenerZustand &w = leser.woerter[z];
    const bool fGross = (pGruppe[leser.knoten[v].nPos] & 1) != 0;
    std::string sSchluessel(reinterpret_cast<const char *>(w.rgCodes), w.nLen);
    sSchluessel += fGross ? 'G' : 'k';
    if (!gegeben.insert(sSchluessel).second)
      continue;
    CodesNachWort(w.rgCodes, w.nLen, fGross ? 1 : 0, szWort);
    pfnWort(pKontext, WbWort{szWort, w.rgCodes, w.nLen, fGross, false});
  }
  return true;
}
