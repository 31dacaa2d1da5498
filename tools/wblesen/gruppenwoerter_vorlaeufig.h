// The words of one group of a dictionary, for the spell check's Wortbestand.
// For now they are taken from the whole file's one chosen reading (see the
// .cc); a reader of every reading of a group takes its place, with this
// very signature.
#ifndef QUILLO_TOOLS_WBLESEN_GRUPPENWOERTER_VORLAEUFIG_H_
#define QUILLO_TOOLS_WBLESEN_GRUPPENWOERTER_VORLAEUFIG_H_

#include <cstddef>

#include "wbdatei.h"

// Every word of the group of Index entry iEintrag (entry = (c0 - 1) * 32 +
// (c1 - 1) of its first two letter codes), each once; false when the file
// is not sound.
bool LiesGruppenWoerter(const unsigned char *pDatei, size_t cb, int iEintrag, PfnWbWort pfnWort,
                        void *pKontext);

#endif  // QUILLO_TOOLS_WBLESEN_GRUPPENWOERTER_VORLAEUFIG_H_
