// What the three stages of reading a dictionary share, and nobody else:
// the checks and their messages (wbdatei.cc), the count search across the
// groups (wbsumme.cc), and the read-back that values, chooses and hands out
// (wbrueckgabe.cc).
#ifndef QUILLO_TOOLS_WBDATEI_INTERN_H_
#define QUILLO_TOOLS_WBDATEI_INTERN_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "buchstabenmodell.h"
#include "gruppe.h"
#include "wbdatei.h"
#include "wortzahlen.h"

struct Gruppe {
  size_t nStart;  // offset of the first Flag byte
  size_t nEnde;   // offset of the Endegruppe
  unsigned char c0, c1;
  bool fLesbar = false;
  // Its search with every code kept passed its bounds, the one that keeps
  // only what the counts need did not: it is decided, but cannot be valued.
  bool fNurZahlen = false;
  // Its search's result: the readings' counts with their ways, later their
  // values and the ways back of the best readings; a reading kept so far.
  GruppenErgebnis erg;
  size_t nZustaende = 0;  // the states its search made, for the cost of valuing it
  // Counts that a reading of the whole file can give it, given the others'.
  int64_t nErlaubtMin = 0, nErlaubtMax = 0;
  bool fOffen = false;     // more than one reading within those counts
  bool fBewertet = false;  // zahlen has values
  int64_t nGewaehlt = 0;   // the count chosen
  // The words the letter model learnt from it, taken out while it is valued.
  BuchstabenSammlung gelernt;
  // Its first search, kept for valuing it where it reads more than one way
  // (null: searched again); owned.
  GruppenSuche *pSuche = nullptr;
};

struct Dateipruefung {
  const unsigned char *p;
  size_t cb;
  const WbMelder *pMelder;
  WbBefund *pBefund;
  GruppenSuche *pSuche;
  std::vector<Gruppe> gruppen;
  bool fLesen;        // the words are to be read back: each group keeps a reading
  size_t cbBehalten;  // what the searches kept take
};

__attribute__((format(printf, 4, 5))) void Melde(Dateipruefung *pP, bool fVerstoss, long lOffset,
                                                 const char *szFormat, ...);
void PaarText(unsigned char c0, unsigned char c1, char *szText, size_t cbMax);

// Searches one group again with all rules (after a first search found it
// readable): pErg as LiesGruppe gives it, the search kept in pP->pSuche.
GruppenAntwort SucheGruppeWieder(Dateipruefung *pP, const Gruppe &g, GruppenErgebnis *pErg);

// The count search across the groups: how many ways (0, 1, 2 for more) the
// groups' counts add up to nZiel; 3 when it would pass its bounds. Sets
// each group's nErlaubtMin, nErlaubtMax and fOffen.
uint32_t ZaehleWege(Dateipruefung *pP, int64_t nZiel);
// Chooses each group's count (nGewaehlt) so that they add up to nZiel, of
// several the best valued; false past its bounds.
bool WaehleWortzahlen(Dateipruefung *pP, int64_t nZiel);

// The read-back: values the open groups by a letter model of the file,
// chooses the counts and hands every group's chosen reading out.
bool GibLesartenAus(Dateipruefung *pP, bool fEindeutig, PfnWbWort pfnWort, void *pKontext);

#endif  // QUILLO_TOOLS_WBDATEI_INTERN_H_
