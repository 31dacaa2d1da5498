/*
 * Flushes the console before leaving through the hook or exit(); closing the files is a separate
 * step that nulls each pointer, so a repeated call does nothing.
 */
#include "ende.h"

#include <cstdio>
#include <cstdlib>

#include "ausgabe.h"
#include "dateien.h"
#include "konsole.h"

void (*pfnBeendeHaken)(int nStatus) = nullptr;

void SchliesseDateien() {
  if (fpEingabe != nullptr) {
    fclose(fpEingabe);
    fpEingabe = nullptr;
  }
  if (fpAusgabe != nullptr) {
    // What a failed run wrote stays in the file.
    LeereAusgabe();
    fclose(fpAusgabe);
    fpAusgabe = nullptr;
  }
}

void Beende(int nStatus) {
  KonsoleLeere();
  if (pfnBeendeHaken != nullptr)
    pfnBeendeHaken(nStatus);
  exit(nStatus);
}
