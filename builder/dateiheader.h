// The block at the start of deutsch.wb (its layout in dateiformat.h): a text
// header that reads as five lines, 8 reserved bytes and the Index of 1,024
// group positions. It is kept in memory in exactly its file form and written
// twice: provisional at the start of a run, finished after the last word.
#ifndef QUILLO_DATEIHEADER_H_
#define QUILLO_DATEIHEADER_H_

#include <cstdint>

#include "dateiformat.h"
#include "konsole.h"

extern unsigned char Dateiheader[kDateiheaderGroesse];

// Fills the text header (bytes 0..163) for a run at the given local time.
// The date is dd.mm.yy with the last two digits of the year.
void BaueTextheader(const Ortszeit *pZeit);

// Builds the text header with the current local time and writes the whole
// provisional block at the start of fpAusgabe.
void SchreibeDateiheader();

// The Index entry of the first two letter codes of pCodes: 4 bytes inside
// Dateiheader, a little-endian file offset (0: no group).
unsigned char *IndexEintrag(const unsigned char *pCodes);
void SetzeIndexWert(unsigned char *pEintrag, uint32_t lWert);
uint32_t IndexWert(const unsigned char *pEintrag);

// Writes the finished block over the provisional one at offset 0.
void UpdateDateiheader();

// All zero again, as at program start.
void DateiheaderZuruecksetzen();

#endif  // QUILLO_DATEIHEADER_H_
