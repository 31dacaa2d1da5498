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
  if (cch >= static_cast<int>(sizeof rgchMeldung))
    cch = static_cast<int>(sizeof rgchMeldung) - 1;
  // The length, not the terminator, ends the text: a %c of byte 0 is shown.
  KonsoleSchreibe(rgchMeldung, cch);
}

}  // namespace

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
  MeldeListe(pStelle + 2, args);
  va_end(args);
}
