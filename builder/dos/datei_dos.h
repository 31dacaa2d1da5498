// What the console seam needs of the DOS files beyond stdio.
#ifndef QUILLO_DOS_DATEI_DOS_H_
#define QUILLO_DOS_DATEI_DOS_H_

#include <cstdio>

// The full name DOS gives a file (int 21h AH=60h: drive, path, upper
// case) into pZiel (128 bytes); false, and empty, when it cannot.
bool DosVollerName(const char *szName, char *pZiel);

// The full name of an open file, taken when it was opened (may be empty).
const char *DosDateiName(FILE *fp);

#endif  // QUILLO_DOS_DATEI_DOS_H_
