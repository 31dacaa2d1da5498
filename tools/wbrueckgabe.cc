// The read-back: which reading of each group is handed out. Where the
// header's word count leaves one reading of the whole file, that one.
// Where it leaves several, the groups that read more than one way within
// the counts left to them (the open ones) are valued by a model of the
// letters of the whole file, which learns from one reading of every group:
// of each count an open group can have, its best reading's value. The
// counts are then chosen so that they add up to the header's, and each
// group hands out its best reading of its count.
#include <algorithm>
#include <cstring>
#include <vector>

#include "buchstabenmodell.h"
#include "wbdatei_intern.h"
#include "wbdatei_testing.h"
#include "wortform.h"

namespace {

// A model of which letter follows the three before is learnt as well from
// 65,536 words as from all (docs/wblesen.md has the figures): from a larger
// list it learns every k-th word of each group, so that learning costs the
// same on any list.
constexpr int64_t kMaxLernwoerter = int64_t{1} << 16;

// Valuing an open group costs about its states times the counts left to
// it; beyond this much for all open groups together the readings are
// chosen without the model (the greatest counts first, the first reading
// found): any of them builds the same file again.
constexpr int64_t kMaxBewertung = int64_t{1} << 26;

// The ways back of the valued groups' best readings are kept (4 bytes a
// cell and 9 a step) up to this many cells for the file (ngerman needs 3.3
// million);
// a group beyond is valued again for its chosen count alone.
size_t gMaxRueckwege = size_t{1} << 24;

// The best value of the counts nVon .. nBis of an open group, with the
// model that has not learnt its words, and the ways back of their best
// readings. False where the valuation would pass its bounds: the group is
// then chosen as one that is not valued (no values, the first reading).
bool Bewerte(Dateipruefung *pP, Gruppe *pG, BuchstabenModell *pModell, int64_t nVon, int64_t nBis) {
  NimmHeraus(pModell, pG->gelernt);
  GruppenSuche *pSuche = pG->pSuche;
  if (pSuche == nullptr) {
    SucheGruppeWieder(pP, *pG, &pG->erg);
    pSuche = pP->pSuche;
  }
  const bool fBewertet =
      BewerteGruppe(pSuche, nVon, nBis, BuchstabenWert, pModell, &pG->erg) == kGruppeGelesen;
  LegeZurueck(pModell, pG->gelernt);
  if (!fBewertet) {
    // Its first reading of the chosen count comes from the search kept.
    pG->erg.zahlen.werte = {};
    VergissRueckwege(&pG->erg);
    return false;
  }
  // Valued once: the ways back hold what is left to choose.
  LoescheGruppenSuche(pG->pSuche);
  pG->pSuche = nullptr;
  return true;
}

// A reading of nWoerter words of the group into pG->erg.anfaenge: of a
// valued group its best (from the ways back kept, else valued again), else
// the first found: the one kept where it has that count, else from the
// group's kept search, or the group searched again. Which reading that is
// depends only on the group and the count, never on what was kept.
void WaehleWieder(Dateipruefung *pP, Gruppe *pG, BuchstabenModell *pModell, int64_t nWoerter) {
  if (pG->fBewertet) {
    if (!HatRueckweg(pG->erg, nWoerter))
      Bewerte(pP, pG, pModell, nWoerter, nWoerter);
    WaehleLesart(pP->pSuche, nWoerter, &pG->erg);
    return;
  }
  if (static_cast<int64_t>(pG->erg.anfaenge.size()) == nWoerter)
    return;
  if (pG->pSuche != nullptr) {
    WaehleLesart(pG->pSuche, nWoerter, &pG->erg);
    return;
  }
  // The last search made may be this group's (one that could not be valued).
  if (WaehleLesart(pP->pSuche, nWoerter, &pG->erg))
    return;
  SucheGruppeWieder(pP, *pG, &pG->erg);
  WaehleLesart(pP->pSuche, nWoerter, &pG->erg);
}

// Learns the model from one reading of every group, the one with the most
// words left to it.
void Lerne(Dateipruefung *pP, BuchstabenModell *pModell) {
  const int64_t lWoerter = pP->pBefund->lWortzahlFeld;
  BuchstabenZaehlung zaehlung{};
  // Three letters before each one on any list: what a short list cannot
  // teach, the model's built-in table of German words does.
  zaehlung.nGedaechtnis = kModellGedaechtnisMax;
  const size_t nJedes =
      static_cast<size_t>(std::max<int64_t>(1, (lWoerter + kMaxLernwoerter - 1) / kMaxLernwoerter));
  // Counted from the collection, each shared beginning once: the counts lie
  // anywhere in megabytes, and the words learnt (every nJedes-th) share
  // less of their beginning with the word learnt before than neighbours do.
  // Collected in one place that keeps its room from group to group; an open
  // group keeps a copy of just its size (grown word by word, each open
  // group's collection would move and take fresh memory a dozen times).
  BuchstabenSammlung sammlung;
  std::vector<uint32_t> plaetze;
  for (Gruppe &g : pP->gruppen) {
    WaehleWieder(pP, &g, pModell, g.nErlaubtMax);
    LeereSammlung(&sammlung);
    // Every nJedes-th word of the group from its first on: an open group
    // keeps its collection, to be taken out while it is valued (otherwise a
    // long context learnt from a wrong reading vouches for itself).
    size_t nNoch = 0;
    const unsigned char *pGruppe = pP->p + g.nStart;
    const size_t cb = g.nEnde - g.nStart;
    unsigned char rgWort[kLesartWortPlatz] = {g.c0, g.c1};
    for (size_t k = 0; k < g.erg.anfaenge.size(); ++k) {
      const int n =
          WortDerLesart(pGruppe, cb, g.erg.anfaenge.data(), g.erg.anfaenge.size(), k, rgWort);
      if (nNoch != 0) {
        --nNoch;
        continue;
      }
      nNoch = nJedes - 1;
      SammleGruppenwort(&sammlung, rgWort, n);
    }
    SchliesseSammlung(&sammlung);
    VerdichteSammlung(&sammlung, &plaetze);
    ZaehleSammlung(&zaehlung, sammlung);
    if (g.fOffen)
      g.gelernt = sammlung;
  }
  BaueModell(&zaehlung, pModell);
}

// The count of the one reading a group that is not open has within the
// counts left to it.
int64_t EinzigeZahl(const Gruppe &g) {
  for (int64_t c = g.nErlaubtMin; c <= g.nErlaubtMax; ++c) {
    if (Wege(g.erg.zahlen, c) != 0)
      return c;
  }
  return -1;
}

}  // namespace

size_t SetzeRueckwegGrenze(size_t nZellen) {
  const size_t nVorher = gMaxRueckwege;
  gMaxRueckwege = nZellen;
  return nVorher;
}

bool GibLesartenAus(Dateipruefung *pP, bool fEindeutig, PfnWbWort pfnWort, void *pKontext) {
  int64_t nKosten = 0;
  for (const Gruppe &g : pP->gruppen) {
    if (g.fOffen && !g.fNurZahlen)
      nKosten += static_cast<int64_t>(g.nZustaende) * (g.nErlaubtMax - g.nErlaubtMin + 1);
  }
  const bool fModell = !fEindeutig && nKosten > 0 && nKosten <= kMaxBewertung;
  for (Gruppe &g : pP->gruppen) {
    // Not open, and its one count left is that of the reading it keeps:
    // its search is not needed again. Any other hands out from it (or is
    // valued with it, and then lets it go).
    if (!g.fOffen && static_cast<int64_t>(g.erg.anfaenge.size()) == EinzigeZahl(g)) {
      LoescheGruppenSuche(g.pSuche);
      g.pSuche = nullptr;
    }
  }
  BuchstabenModell modell;
  if (fModell) {
    Lerne(pP, &modell);
    size_t nRueckwege = 0;
    for (Gruppe &g : pP->gruppen) {
      if (!g.fOffen || g.fNurZahlen)
        continue;
      g.fBewertet = Bewerte(pP, &g, &modell, g.nErlaubtMin, g.nErlaubtMax);
      nRueckwege += g.erg.rueckWahl.size();
      if (nRueckwege > gMaxRueckwege || g.erg.nRueckEnde == 0) {
        VergissRueckwege(&g.erg);
      } else {
        g.gelernt = BuchstabenSammlung{};  // not needed again
      }
    }
  }
  if (!WaehleWortzahlen(pP, pP->pBefund->lWortzahlFeld))
    return false;
  // A word's characters come as its codes do: its record's prefix from the
  // word before, its Wortrest moved as one block of 32, from the group's
  // bytes each turned into its lower-case character once (a Flag's byte
  // into one never read). Turning the letters of each word one by one cost
  // a loop whose end no prediction foretells, for every word of the file.
  std::vector<char> zeichen;
  for (Gruppe &g : pP->gruppen) {
    WaehleWieder(pP, &g, &modell, g.nGewaehlt);
    const unsigned char *pGruppe = pP->p + g.nStart;
    const size_t cb = g.nEnde - g.nStart;
    zeichen.resize(cb + kLesartWortPlatz);
    char *pZeichen = zeichen.data();
    for (size_t i = 0; i < cb; ++i)
      pZeichen[i] = static_cast<char>(kCodeZeichen[pGruppe[i] & 0x1F].chKlein);
    const bool fUnsicher = g.fOffen && !fEindeutig;
    unsigned char rgWort[kLesartWortPlatz] = {g.c0, g.c1};
    // Every prefix keeps at least the pair.
    char szWort[kLesartWortPlatz + 1] = {0, static_cast<char>(kCodeZeichen[g.c1 & 0x1F].chKlein)};
    const CodeZeichen &erstes = kCodeZeichen[g.c0 & 0x1F];
    for (size_t k = 0; k < g.erg.anfaenge.size(); ++k) {
      const int n =
          WortDerLesart(pGruppe, cb, g.erg.anfaenge.data(), g.erg.anfaenge.size(), k, rgWort);
      const size_t nStart = g.erg.anfaenge[k];
      const unsigned char chFlag = pGruppe[nStart];
      memcpy(szWort + (chFlag >> 3), pZeichen + nStart + 1, 32);
      const int fGross = chFlag & 1;
      szWort[0] =
          static_cast<char>(fGross != 0 && erstes.chGross != 0 ? erstes.chGross : erstes.chKlein);
      szWort[n] = 0;
      pfnWort(pKontext, WbWort{szWort, rgWort, n, fGross != 0, fUnsicher});
    }
    g.erg = GruppenErgebnis{};
    g.gelernt = BuchstabenSammlung{};
  }
  return true;
}
