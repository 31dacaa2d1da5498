#include "datei.h"

#include <cerrno>
#include <cstring>

bool LeseGanzeDatei(const char *szName, std::vector<unsigned char> *pDaten) {
  pDaten->clear();
  FILE *fp = fopen(szName, "rb");
  if (fp == nullptr)
    return false;
  unsigned char rgb[65536];
  size_t n;
  while ((n = fread(rgb, 1, sizeof rgb, fp)) > 0) pDaten->insert(pDaten->end(), rgb, rgb + n);
  bool fFehler = ferror(fp) != 0;
  int nErrno = errno;
  fclose(fp);
  if (fFehler) {
    errno = nErrno != 0 ? nErrno : EIO;
    return false;
  }
  return true;
}

void MeldeSystemfehler(const char *szProgramm, const char *szText, const char *szName) {
  fprintf(stderr, "%s: %s %s (%s)\n", szProgramm, szText, szName, strerror(errno));
}
