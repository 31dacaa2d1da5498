// The run driver: the builder's main program, its two file streams and the
// one way out of a run.
#ifndef QUILLO_TREIBER_H_
#define QUILLO_TREIBER_H_

#include <cstdio>

#include "dostext.h"

inline constexpr int kPufferGroesse = 20480;
inline constexpr char kAusgabeName[] = "deutsch.wb";

extern FILE *fpEingabe;
extern FILE *fpAusgabe;
// The word list as the compile step reads it, over the driver's own buffer.
extern DosText dtEingabe;

// After the finished header: everything must have reached the file. A full
// disk may only show when the last buffer goes out; without these checks
// the run would report success for a file that is cut short. Each prints the
// write-error message and ends the run when the file is not complete.
void PruefeAusgabeGeschrieben();
void SchliesseAusgabe();  // closes fpAusgabe, checked

// Closes whichever of the two streams is open; runs at every program end.
void SchliesseDateien();

// Every end of a run comes here. Normally it leaves through exit(), so that
// SchliesseDateien runs. A harness that drives whole runs in one process
// sets pfnBeendeHaken to a function that does not return (it jumps back to
// the harness); it is then called instead of exit().
[[noreturn]] void Beende(int nStatus);
extern void (*pfnBeendeHaken)(int nStatus);

// The main program; ends through Beende and never returns.
[[noreturn]] void QuilloMain(int argc, char **argv);

// Closes the streams and puts every piece of run state back to its value at
// program start, so that another run can follow in the same process. The
// exit hook is left as it is.
void QuilloZuruecksetzen();

#endif  // QUILLO_TREIBER_H_
