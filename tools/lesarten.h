// The words of every reading of one group that keeps the rules, not only
// of the reading the read-back chooses: a word is in the dictionary where
// some such reading of its group holds it.
#ifndef QUILLO_TOOLS_LESARTEN_H_
#define QUILLO_TOOLS_LESARTEN_H_

#include <cstddef>

#include "wbdatei.h"

// Every word that some reading of the group of Index entry iEintrag keeps the rules with, each
// once, in ascending code order, to pfnWort (WbWort from wbdatei.h; fUnsicher: not every reading
// holds it). Reads only that group's bytes; an entry of 0 gives no word and true. False when no
// reading of the group keeps the rules or the search passed its bounds.
bool LiesGruppenWoerter(const unsigned char *pDatei, size_t cb, int iEintrag, PfnWbWort pfnWort,
                        void *pKontext);

// The same for every group of the file, in file order; false where a group
// has an Index entry that points nowhere, no reading, or too many to search.
bool LiesAlleGruppenWoerter(const unsigned char *pDatei, size_t cb, PfnWbWort pfnWort,
                            void *pKontext);

#endif  // QUILLO_TOOLS_LESARTEN_H_
