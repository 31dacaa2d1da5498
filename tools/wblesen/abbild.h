// A whole file in memory for reading: mapped where the system can, so that
// a large dictionary costs no copy, else read.
#ifndef QUILLO_TOOLS_WBLESEN_ABBILD_H_
#define QUILLO_TOOLS_WBLESEN_ABBILD_H_

#include <cstddef>
#include <vector>

struct Dateiabbild {
  const unsigned char *p = nullptr;
  size_t cb = 0;
  void *pAbbild = nullptr;  // the mapping, or null
  std::vector<unsigned char> kopie;
};

// False when the file cannot be opened or read; errno tells why.
bool OeffneAbbild(const char *szName, Dateiabbild *pA);
void SchliesseAbbild(Dateiabbild *pA);

#endif  // QUILLO_TOOLS_WBLESEN_ABBILD_H_
