// Turning a word into its code string, ending the run on a character that is
// not in the alphabet.
#ifndef QUILLO_KODIERUNG_H_
#define QUILLO_KODIERUNG_H_

#include <cstdint>

// Encodes the zero-terminated szWort into pCodes (its length plus one bytes)
// and returns the capital flag of its first character. A character without a
// row in Zeichensatz prints the character message and ends the run.
int16_t KodiereWort(const char *szWort, unsigned char *pCodes);

// The same for the cch bytes at pWort, which may hold zero bytes: a zero
// byte inside a line is a character like any other and has no row.
int16_t KodiereZeile(const char *pWort, int cch, unsigned char *pCodes);

#endif  // QUILLO_KODIERUNG_H_
