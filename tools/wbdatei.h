// Checking and reading back a whole dictionary file (deutsch.wb) in memory.
#ifndef QUILLO_TOOLS_WBDATEI_H_
#define QUILLO_TOOLS_WBDATEI_H_

#include <cstddef>
#include <cstdint>

// The file's layout, as the builder writes it.
#include "dateiformat.h"

// Where the findings go. Any pointer may be null. Texts are UTF-8 with the
// words converted; offsets count from the start of the file.
struct WbMelder {
  void (*pfnVerstoss)(void *pKontext, long lOffset, const char *szText);  // layout violated
  void (*pfnHinweis)(void *pKontext, long lOffset, const char *szText);   // e.g. ambiguity
  // Every word, in file order, as code page 437 text; only for a sound file.
  void (*pfnWort)(void *pKontext, const char *szWort);
  void *pKontext;
};

struct WbBefund {
  long lBytes;
  long lWortzahlFeld;     // the header's word count, -1 when it holds no number
  long lWoerter;          // words in the chosen reading of the records
  int nGruppen;           // Wortgruppen with an Index entry
  int nVerstoesse;        // layout violations
  int nMehrdeutig;        // groups that allow more than one reading
  int nMehrdeutigStreng;  // of those, still more than one with the whole shared prefix
  // The records read one way only (with the whole-prefix rule and the word
  // count). When they do not, the words handed out are one reading of them:
  // it rebuilds the same file, but need not be the list it was built from.
  bool fEindeutig;
};

// Checks the cb bytes of a dictionary file and, where the file is sound and
// reads one way only, hands out its words. Returns true for a sound file.
bool PruefeWoerterbuch(const unsigned char *pDatei, size_t cb, const WbMelder *pMelder,
                       WbBefund *pBefund);

#endif  // QUILLO_TOOLS_WBDATEI_H_
