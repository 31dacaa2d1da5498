// The end of a run: the one way out, which every phase takes on a failure,
// and the closing of both files that comes with every end. It sits below the
// phases and calls none of them, so that nothing calls back up into the
// driver.
#ifndef QUILLO_ENDE_H_
#define QUILLO_ENDE_H_

// Closes whichever of the two files is open; runs at every program end.
void SchliesseDateien();

// Every end of a run comes here. Normally it leaves through exit(), so that
// SchliesseDateien runs. A harness that drives whole runs in one process
// sets pfnBeendeHaken to a function that does not return (it jumps back to
// the harness); it is then called instead of exit().
[[noreturn]] void Beende(int nStatus);
extern void (*pfnBeendeHaken)(int nStatus);

#endif  // QUILLO_ENDE_H_
