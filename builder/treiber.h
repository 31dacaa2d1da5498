// The run driver: the builder's main program, which opens the two files
// and calls the phases in their order.
#ifndef QUILLO_TREIBER_H_
#define QUILLO_TREIBER_H_

#include "dateien.h"
#include "ende.h"

// After the finished header: everything must have reached the file. A full
// disk may only show when the last buffer goes out; without these checks
// the run would report success for a file that is cut short. Each prints the
// write-error message and ends the run when the file is not complete.
void PruefeAusgabeGeschrieben();
void SchliesseAusgabe();  // closes fpAusgabe, checked

// The main program; ends through Beende and never returns.
[[noreturn]] void QuilloMain(int argc, char **argv);

// Closes the streams and puts every piece of run state back to its value at
// program start, so that another run can follow in the same process. The
// exit hook is left as it is.
void QuilloZuruecksetzen();

#endif  // QUILLO_TREIBER_H_
