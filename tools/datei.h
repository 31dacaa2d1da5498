// Whole-file reading and checked writing for the tools: every failure is
// reported to the caller, nothing is dropped silently.
#ifndef QUILLO_TOOLS_DATEI_H_
#define QUILLO_TOOLS_DATEI_H_

#include <cstdio>
#include <vector>

// Reads the whole file into *pDaten. False when it cannot be opened or read;
// errno tells why.
bool LeseGanzeDatei(const char *szName, std::vector<unsigned char> *pDaten);

// The reason errno nErrno stands for, in German where the tools know it.
const char *SystemfehlerText(int nErrno);

// Prints "<programm>: <text>" and the system's reason to standard error.
void MeldeSystemfehler(const char *szProgramm, const char *szText, const char *szName);

#endif  // QUILLO_TOOLS_DATEI_H_
