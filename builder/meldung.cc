/*
 * Prints the builder's messages through the console seam. Formatted texts and the hand-built
 * progress line share one static buffer, so each is written out before the next is formed, and two
 * threads must not print at once. Plain text and host text go to the console without passing
 * through that buffer.
 */
#include "meldung.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "konsole.h"

namespace {

// Long enough for the longest text with a 51-character line in it.
char rgchMeldung[512];

void MeldeListe(const char *szFormat, va_list args) {
  int cch = vsnprintf(rgchMeldung, sizeof rgchMeldung, szFormat, args);
  if (cch < 0)
    return;
  // vsnprintf returns the length the whole text would have had, so a text that was cut is written
  // as its first 511 bytes.
  if (cch >= static_cast<int>(sizeof rgchMeldung))
    cch = static_cast<int>(sizeof rgchMeldung) - 1;
  // The length, not the terminator, ends the text: a %c of byte 0 is shown.
  KonsoleSchreibe(rgchMeldung, cch);
}

}  // namespace

void MeldeFortschritt(const char *szWort, long lWoerter, int nLaengstes, int nLaengsterRest) {
  char *p = rgchMeldung;
  memcpy(p, "Wort: ", 6);
  p += 6;
  size_t cch = strlen(szWort);
  memcpy(p, szWort, cch);
  for (; cch < 32; ++cch) p[cch] = ' ';
  p += cch;
  memcpy(p, " W:", 3);
  p += 3;
  char *pZahl = p + 8;
  for (int i = 0; i < 8; ++i) p[i] = ' ';
  // Digits go in from the right and at least one is written: 0 shows as 0, and 128 as five blanks
  // and 128.
  do {
    *--pZahl = static_cast<char>('0' + lWoerter % 10);
    lWoerter /= 10;
  } while (lWoerter > 0 && pZahl > p);
  p += 8;
  memcpy(p, " L:", 3);
  p[3] = static_cast<char>('0' + nLaengstes / 10);
  p[4] = static_cast<char>('0' + nLaengstes % 10);
  memcpy(p + 5, " R:", 3);
  p[8] = static_cast<char>('0' + nLaengsterRest / 10);
  p[9] = static_cast<char>('0' + nLaengsterRest % 10);
  p[10] = '\r';
  p += 11;
  KonsoleSchreibe(rgchMeldung, static_cast<int>(p - rgchMeldung));
}

void Melde(const char *szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  MeldeListe(szFormat, args);
  va_end(args);
}

void MeldeText(const char *szText) {
  KonsoleSchreibe(szText, static_cast<int>(strlen(szText)));
}

void MeldeMitHostText(const char *szFormat, const char *szHost, ...) {
  const char *pStelle = strstr(szFormat, "%s");
  if (pStelle == nullptr) {
    MeldeText(szFormat);
    return;
  }
  KonsoleSchreibe(szFormat, static_cast<int>(pStelle - szFormat));
  KonsoleSchreibeHost(szHost);
  va_list args;
  va_start(args, szHost);
  // Formatting resumes behind the two characters of %s, with the arguments that follow szHost.
  MeldeListe(pStelle + 2, args);
  va_end(args);
}
