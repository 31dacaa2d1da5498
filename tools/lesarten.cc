/*
 * Hands the caller's function the words from the readings of one group, or of each group with a
 * nonzero Index entry in turn. The entry gives the group's bytes and its two leading letter codes.
 * LiesGruppe fills the search object from them and SammleLesartWoerter then draws the words from
 * that same object, so their order is fixed.
 */
#include "lesarten.h"

#include <cstring>

#include "gruppe.h"
#include "wortform.h"

namespace {

// szWort is overwritten for each word, so a callback that keeps the text must copy it.
struct Weitergabe {
  PfnWbWort pfnWort;
  void *pKontext;
  char szWort[kWortPlatz + 1];
};

void GibWeiter(void *pKontext, const unsigned char *pCodes, int nCodes, int fGross,
               bool fUnsicher) {
  Weitergabe *pW = static_cast<Weitergabe *>(pKontext);
  CodesNachWort(pCodes, nCodes, fGross, pW->szWort);
  WbWort w{pW->szWort, pCodes, nCodes, fGross != 0, fUnsicher};
  pW->pfnWort(pW->pKontext, w);
}

// The bytes of the group of entry iEintrag: from where the entry points to
// the next Endegruppe. False where it points nowhere a group can stand.
bool FindeGruppe(const unsigned char *pDatei, size_t cb, int iEintrag, size_t *pnStart,
                 size_t *pnEnde) {
  // Letter codes run from 1 to 31, so the last of every 32 entries and those from 992 (31 * 32) on
  // belong to no pair.
  if (cb <= static_cast<size_t>(kDateiheaderGroesse) || iEintrag < 0 ||
      iEintrag >= kIndexEintraege || iEintrag % 32 == 31 || iEintrag >= 992)
    return false;
  const uint32_t v = LiesLe32(pDatei + IndexEintragOffset(iEintrag));
  if (v < static_cast<uint32_t>(kDateiheaderGroesse) || v >= cb)
    return false;
  const void *pNull = memchr(pDatei + v, 0, cb - v);
  if (pNull == nullptr)
    return false;
  *pnStart = v;
  *pnEnde = static_cast<size_t>(static_cast<const unsigned char *>(pNull) - pDatei);
  // A zero byte right at the start means an empty group, which fails.
  return *pnEnde > *pnStart;
}

bool LiesEine(const unsigned char *pDatei, size_t cb, int iEintrag, PfnWbWort pfnWort,
              void *pKontext, GruppenSuche *pSuche) {
  size_t nStart = 0, nEnde = 0;
  if (!FindeGruppe(pDatei, cb, iEintrag, &nStart, &nEnde))
    return false;
  GruppenErgebnis erg;
  // Entry 33 gives 33 / 32 + 1 = 2 and 33 % 32 + 1 = 2.
  const unsigned char c0 = static_cast<unsigned char>(iEintrag / 32 + 1);
  const unsigned char c1 = static_cast<unsigned char>(iEintrag % 32 + 1);
  if (LiesGruppe(pDatei + nStart, nEnde - nStart, c0, c1, GruppenRegeln{}, pSuche, &erg) !=
      kGruppeGelesen)
    return false;
  Weitergabe w{pfnWort, pKontext, {}};
  return SammleLesartWoerter(pSuche, GibWeiter, &w) == kGruppeGelesen;
}

}  // namespace

bool LiesGruppenWoerter(const unsigned char *pDatei, size_t cb, int iEintrag, PfnWbWort pfnWort,
                        void *pKontext) {
  // A pair no word begins with holds no word: nothing to read, nothing wrong.
  if (cb > static_cast<size_t>(kDateiheaderGroesse) && iEintrag >= 0 && iEintrag < 992 &&
      iEintrag % 32 != 31 && LiesLe32(pDatei + IndexEintragOffset(iEintrag)) == 0)
    return true;
  GruppenSuche *pSuche = NeueGruppenSuche();
  const bool fGut = LiesEine(pDatei, cb, iEintrag, pfnWort, pKontext, pSuche);
  LoescheGruppenSuche(pSuche);
  return fGut;
}

// Stops at the first group that fails; words of earlier groups have reached pfnWort by then.
bool LiesAlleGruppenWoerter(const unsigned char *pDatei, size_t cb, PfnWbWort pfnWort,
                            void *pKontext) {
  if (cb <= static_cast<size_t>(kDateiheaderGroesse))
    return false;
  GruppenSuche *pSuche = NeueGruppenSuche();
  bool fGut = true;
  for (int e = 0; e < kIndexEintraege && fGut; ++e) {
    // A nonzero entry that belongs to no pair gets through here too, and LiesEine turns it down.
    if (LiesLe32(pDatei + IndexEintragOffset(e)) != 0)
      fGut = LiesEine(pDatei, cb, e, pfnWort, pKontext, pSuche);
  }
  LoescheGruppenSuche(pSuche);
  return fGut;
}
