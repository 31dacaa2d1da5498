// Provisional, until the reader of every reading of a group takes its
// place with the same signature: the group is found through its Index
// entry and searched alone with the group search (LiesGruppe), every step
// kept; every word whose state lies on a way from the group's start to its
// end, under the rules the builder writes by, is handed out once, its
// capital bit taken from the Flag byte of its record, fUnsicher where not
// every reading holds it. The header's word
// count is not looked at, nor the rest of the file: a group that cannot be
// read makes the file unreadable for the spell check, any other fault of
// the file goes unseen here.
#include "gruppenwoerter_vorlaeufig.h"

#include <cstring>
#include <string>
#include <unordered_map>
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
  // How many readings reach each state from the start and go on from it to
  // the end (as doubles: they can double with every ambiguous byte). The
  // steps stand in the order their states were followed, by position, so
  // one sweep each way counts them.
  const size_t nKnoten = leser.knoten.size();
  std::vector<double> bis(nKnoten, 0.0), ab(nKnoten, 0.0);
  bis[0] = 1.0;
  for (const auto &[iVon, iZu] : leser.schritte)
    bis[static_cast<size_t>(iZu)] += bis[static_cast<size_t>(iVon)];
  for (int32_t e : leser.enden) ab[static_cast<size_t>(e)] = 1.0;
  for (size_t k = leser.schritte.size(); k-- > 0;) {
    const auto &[iVon, iZu] = leser.schritte[k];
    ab[static_cast<size_t>(iVon)] += ab[static_cast<size_t>(iZu)];
  }
  const double fAlle = ab[0];
  // Each word once, with its capital bit: two readings may hold the same
  // letters, in the same case or not. A reading holds a word at most once
  // (its words rise), so the readings through its steps added up are the
  // readings that hold it; fewer than all: fUnsicher.
  struct Gegeben {
    size_t iWort;
    double fLesarten;
  };
  std::unordered_map<std::string, Gegeben> gegeben;
  std::vector<WbWort> woerter;
  std::vector<std::string> texte;
  for (const auto &[iVon, iZu] : leser.schritte) {
    const size_t v = static_cast<size_t>(iVon), z = static_cast<size_t>(iZu);
    if (leser.lebt[v] == 0 || leser.lebt[z] == 0)
      continue;
    const OffenerZustand &w = leser.woerter[z];
    const bool fGross = (pGruppe[leser.knoten[v].nPos] & 1) != 0;
    std::string sSchluessel(reinterpret_cast<const char *>(w.rgCodes), w.nLen);
    sSchluessel += fGross ? 'G' : 'k';
    auto [it, fNeu] = gegeben.try_emplace(sSchluessel, Gegeben{woerter.size(), 0.0});
    it->second.fLesarten += bis[v] * ab[z];
    if (!fNeu)
      continue;
    woerter.push_back(WbWort{nullptr, w.rgCodes, w.nLen, fGross, false});
  }
  for (const auto &[sSchluessel, g] : gegeben)
    woerter[g.iWort].fUnsicher = g.fLesarten < fAlle * (1.0 - 1e-9);
  char szWort[kWortPlatz + 1];
  for (WbWort &w : woerter) {
    CodesNachWort(w.pCodes, w.nCodes, w.fGross ? 1 : 0, szWort);
    w.szWort = szWort;
    pfnWort(pKontext, w);
  }
  return true;
}
