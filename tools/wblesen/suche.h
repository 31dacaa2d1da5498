// Looking words up in a dictionary file through its Index: only the header
// and the one Wortgruppe the word belongs to are read.
#ifndef QUILLO_TOOLS_WBLESEN_SUCHE_H_
#define QUILLO_TOOLS_WBLESEN_SUCHE_H_

#include <cstddef>
#include <cstdio>

#include "gruppe.h"

enum SuchErgebnis {
  kSucheEnthalten,  // the dictionary holds the word in this form
  kSucheNurGross,   // held only with a capital first letter
  kSucheFehlt,      // not held
  // The group reads more than one way, and the word stands in some of the
  // readings; in the likeliest of them (most words, letters most like the
  // group's own) it does, or does not.
  kSucheWahrscheinlich,
  kSucheWahrscheinlichNicht,
  kSucheKeinWort,     // the word cannot stand in a dictionary
  kSucheDateifehler,  // the file cannot be read or is broken; see szFehler
};

// Looks up szWort (code page 437) in the dictionary open in fp.
SuchErgebnis SucheWort(FILE *fp, const char *szWort, GruppenLeser *pLeser, char *szFehler,
                       size_t cbFehler);

#endif  // QUILLO_TOOLS_WBLESEN_SUCHE_H_
