// The builder's two files, shared by the driver, which opens them, and the
// phases, which read and write them.
#ifndef QUILLO_DATEIEN_H_
#define QUILLO_DATEIEN_H_

#include <cstdio>

#include "dostext.h"

inline constexpr int kPufferGroesse = 20480;
inline constexpr char kAusgabeName[] = "deutsch.wb";

extern FILE *fpEingabe;
extern FILE *fpAusgabe;
// The word list as the compile step reads it, over the driver's own buffer.
extern DosText dtEingabe;

#endif  // QUILLO_DATEIEN_H_
