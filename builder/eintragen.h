// The compile step: reads the word list line by line, checks every word and
// appends it prefix-compressed to deutsch.wb, group by group.
#ifndef QUILLO_EINTRAGEN_H_
#define QUILLO_EINTRAGEN_H_

#include <cstdint>

#include "dostext.h"
#include "zeichensatz.h"

inline constexpr int kMinWort = 2;
inline constexpr int kMaxWort = kMaxCodes;
// The header's word count field has eight digits.
inline constexpr uint32_t kMaxWoerter = 99999999;
inline constexpr int kFortschrittTakt = 128;

// Build statistics, printed by the progress line and the report. The read
// loop notes the lengths it sees; the four figures are read off them for the
// progress line, at the end of the list and after each TrageZeileEin.
extern int16_t nLaengstesWort;
extern int16_t nKuerzestesWort;
extern int16_t nLaengsterWortrest;
extern int16_t nKuerzesterWortrest;

extern uint32_t lWoerter;  // words accepted so far
// The word accepted last, "AA" before the first: where it was read, or a
// place of the compile step's own for "AA". Its text and its code string
// may be read in blocks of 40 bytes.
extern Zeile zeileAlt;

// Compiles the whole word list from dtEingabe into fpAusgabe and puts the
// word count into the header.
void TrageWoerterEin();

// What the compile step does with each line, in this order: its length and
// characters, PruefeReihenfolge, the count and the progress line, the Index
// entry of the first word, SchreibeWort; then it is the word before, and
// must stay where it lies until the next line is taken.
void TrageZeileEin(const Zeile *pZeile);

// Statistics, word count and the word before as at program start.
void EintragenZuruecksetzen();

#endif  // QUILLO_EINTRAGEN_H_
