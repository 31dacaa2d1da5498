// What the layer offers its tests and nobody else: more directories for the
// file search, the counts of what is still held, and faults to provoke.
// The chooser and its host do not include this header.
#ifndef VORLEX_WIN16_TESTING_H_
#define VORLEX_WIN16_TESTING_H_

#include "win16.h"

// A further directory that OpenFile searches after the current one and
// before the directories in PATH (as Windows searches its own directories).
// Returns FALSE when the table of directories is full or the name too long.
BOOL Win16AddSearchDir(const char *szDir);
void Win16ClearSearchDirs(void);

// What is still held, and faults to provoke.
int Win16CountGlobalBlocks(void);
int Win16CountOpenFiles(void);
#define WIN16_FAIL_ALLOC 0x0001
#define WIN16_FAIL_LOCK 0x0002
#define WIN16_FAIL_READ 0x0004
void Win16SetFaults(UINT fFaults);
// Each _lread delivers at most cbMax bytes (0: no limit), as a read from a
// failing disk or a file shrinking under the reader would.
void Win16SetReadLimit(UINT cbMax);

#endif  // VORLEX_WIN16_TESTING_H_
