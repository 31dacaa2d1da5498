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

extern uint32_t lWoerter;  // words accepted so far
// The word accepted last, "AA" before the first: cchAlt characters, where
// they were read (not necessarily terminated there), and its code string,
// carried forward.
extern const char *pAlt;
extern int16_t cchAlt;
extern const unsigned char *pAltCodes;

// Compiles the whole word list from dtEingabe into fpAusgabe and puts the
// word count into the header.
void TrageWoerterEin();

// One line as read, its line feed still on: every check, then the word
// record. cch counts the bytes of the line, zero bytes included.
void TrageZeileEin(char *szZeile, int cch);

// The per-word operations of the compile step. They are inline and defined
// in eintragen.cc only, where the read loop calls them for every word.
// The code strings below lie in the compile step's own buffers, which have
// room behind the terminator so that they can be compared and copied in
// whole 8-byte blocks; each word is encoded once and its code string carried
// forward as the word before.

// Returns only when pCodesNeu (n codes, the word pNeu) comes strictly after
// pCodesAlt (the word pWortAlt of cchWortAlt characters): else the duplicate
// or the order message ends the run. The result is the number of leading
// codes the two share.
inline int16_t PruefeReihenfolge(const char *pNeu, const unsigned char *pCodesNeu, int16_t n,
                                 const char *pWortAlt, int16_t cchWortAlt,
                                 const unsigned char *pCodesAlt);

// Appends the word record of pCodesNeu (n codes, nGleich of them shared with
// the word before), behind an Endegruppe byte and with a new Index entry
// when fewer than two are shared.
inline void SchreibeWort(const unsigned char *pCodesNeu, int16_t fGross, int16_t nGleich,
                         int16_t n);

inline void SchreibeFlag(int16_t fGross, int16_t nPrefix);

// Keeps the statistics and appends the codes of pCodes (n codes) behind the
// prefix.
inline void SchreibeWortrest(int16_t nPrefix, const unsigned char *pCodes, int16_t n);

// Statistics, word count and pAlt as at program start.
void EintragenZuruecksetzen();

#endif  // QUILLO_EINTRAGEN_H_
