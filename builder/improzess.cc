/*
 * Runs the builder inside the calling process by hooking Beende with a function that jumps back
 * here. Both entry points reset the builder before and after a run and hand on nStatus, which
 * stays -1 when the run returns by itself. Jump target, status and hook are shared by the whole
 * process, so runs must neither nest nor overlap.
 */
#include "improzess.h"

#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ausgabe.h"
#include "dateiheader.h"
#include "eintragen.h"
#include "konsole.h"
#include "treiber.h"

namespace {

std::jmp_buf jbZurueck;
int nStatus = -1;

// The status travels in nStatus because longjmp cannot deliver 0: setjmp would return 1 instead.
[[noreturn]] void Springe(int n) {
  nStatus = n;
  std::longjmp(jbZurueck, 1);
}

// The run's code goes between setjmp and longjmp with no C++ object alive
// on that stretch: the jump skips no destructor.
void LaufeMitHaken(void (*pfnLauf)(void *), void *pArg) {
  // Put back after the run, so that a hook the caller had set survives it.
  void (*pfnVorher)(int) = pfnBeendeHaken;
  pfnBeendeHaken = Springe;
  nStatus = -1;
  if (setjmp(jbZurueck) == 0)
    pfnLauf(pArg);
  pfnBeendeHaken = pfnVorher;
}

struct Hauptlauf {
  int argc;
  char **argv;
};

void LiesAlles(FILE *fp, std::string *pText) {
  char rgch[4096];
  size_t n;
  rewind(fp);
  pText->clear();
  while ((n = fread(rgch, 1, sizeof rgch, fp)) > 0) pText->append(rgch, n);
}

}  // namespace

int LaufeImProzess(int argc, char **argv) {
  QuilloZuruecksetzen();
  Hauptlauf lauf{argc, argv};
  LaufeMitHaken(
      [](void *p) {
        Hauptlauf *pLauf = static_cast<Hauptlauf *>(p);
        QuilloMain(pLauf->argc, pLauf->argv);
      },
      &lauf);
  QuilloZuruecksetzen();
  return nStatus;
}

void KompiliereImProzess(const void *pListe, size_t cb, int cchLesen, Kompiliert *pK) {
  static unsigned char puffer[kDosTextPuffer];
  QuilloZuruecksetzen();
  fpEingabe = tmpfile();
  fpAusgabe = tmpfile();
  FILE *fpKonsole = tmpfile();
  if (fpEingabe == nullptr || fpAusgabe == nullptr || fpKonsole == nullptr ||
      fwrite(pListe, 1, cb, fpEingabe) != cb)
    abort();
  rewind(fpEingabe);
  DosTextBeginne(&dtEingabe, fpEingabe, puffer, cchLesen);
  // The console text is caught on its way to standard output.
  fflush(stdout);
  int fdStdout = dup(1);
  if (fdStdout < 0 || dup2(fileno(fpKonsole), 1) < 0)
    abort();
  LaufeMitHaken([](void *) { TrageWoerterEin(); }, nullptr);
  // A run that returned has not passed through Beende, so pending text must be flushed here, while
  // descriptor 1 still leads to the temporary file.
  KonsoleLeere();
  if (dup2(fdStdout, 1) < 0)
    abort();
  close(fdStdout);
  pK->nStatus = nStatus;
  LiesAlles(fpKonsole, &pK->konsole);
  fclose(fpKonsole);
  // Done after a failed run too: what it wrote before the end is part of the result.
  if (LeereAusgabe() != 0 || fflush(fpAusgabe) != 0)
    abort();
  LiesAlles(fpAusgabe, &pK->datei);
  pK->dateiheader.assign(reinterpret_cast<const char *>(Dateiheader), kDateiheaderGroesse);
  // Copied before the reset below puts these globals back to program start.
  pK->lWoerter = lWoerter;
  pK->rgnStatistik[0] = nLaengstesWort;
  pK->rgnStatistik[1] = nKuerzestesWort;
  pK->rgnStatistik[2] = nLaengsterWortrest;
  pK->rgnStatistik[3] = nKuerzesterWortrest;
  QuilloZuruecksetzen();
}

bool GleichKompiliert(const Kompiliert &a, const Kompiliert &b) {
  return a.nStatus == b.nStatus && a.konsole == b.konsole && a.datei == b.datei &&
         a.dateiheader == b.dateiheader && a.lWoerter == b.lWoerter &&
         memcmp(a.rgnStatistik, b.rgnStatistik, sizeof a.rgnStatistik) == 0;
}
