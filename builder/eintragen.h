// The compile step: reads the word list line by line, checks every word and
// appends it prefix-compressed to deutsch.wb, group by group.
#ifndef QUILLO_EINTRAGEN_H_
#define QUILLO_EINTRAGEN_H_

#include <cstdint>

#include "zeichensatz.h"

inline constexpr int kZeileGroesse = 52;  // 51 bytes of a line and a zero
inline constexpr int kMinWort = 2;
inline constexpr int kMaxWort = kMaxCodes;
// The header's word count field has eight digits.
inline constexpr uint32_t kMaxWoerter = 99999999;
inline constexpr int kFortschrittTakt = 128;

// Build statistics, printed by the progress line and the report.
extern int16_t nLaengstesWort;
extern int16_t nKuerzestesWort;
extern int16_t nLaengsterWortrest;
extern int16_t nKuerzesterWortrest;

extern uint32_t lWoerter;         // words accepted so far
extern char *pAlt;                // the word accepted last; "AA" before the first
extern unsigned char *pAltCodes;  // its code string, carried forward

// Compiles the whole word list from dtEingabe into fpAusgabe and puts the
// word count into the header.
void TrageWoerterEin();

// One line as read, its line feed still on: every check, then the word
// record. cch counts the bytes of the line, zero bytes included.
void TrageZeileEin(char *szZeile, int cch);

// Encodes pNeu (cchNeu bytes) into pNeuCodes and returns its capital flag;
// returns only when that code string comes strictly after pCodesAlt, the
// code string of szAlt.
int16_t PruefeReihenfolge(const char *pNeu, int cchNeu, unsigned char *pCodesNeu, const char *szAlt,
                          const unsigned char *pCodesAlt);

// Appends the word record of pNeuCodes, behind an Endegruppe byte and with a
// new Index entry when its first two codes differ from those of pCodesAlt.
void SchreibeWort(const unsigned char *pCodesNeu, int16_t fGross, const unsigned char *pCodesAlt);

void SchreibeFlag(int16_t fGross, int16_t nPrefix);

// Keeps the statistics and appends the codes of pCodes behind the prefix.
void SchreibeWortrest(int16_t nPrefix, const unsigned char *pCodes);

// Statistics, word count and pAlt as at program start.
void EintragenZuruecksetzen();

#endif  // QUILLO_EINTRAGEN_H_
