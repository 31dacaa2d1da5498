/*
 * Reads whole files in blocks and puts system errors into words for the tools' messages. The two
 * parts are joined by errno: the reader leaves the reason there and MeldeSystemfehler picks it up.
 */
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
  // fread gives 0 both at the end and on an error; errno is saved because fclose may change it.
  bool fFehler = ferror(fp) != 0;
  int nErrno = errno;
  fclose(fp);
  if (fFehler) {
    errno = nErrno != 0 ? nErrno : EIO;
    return false;
  }
  return true;
}

namespace {

struct Grund {
  int nErrno;
  const char *szText;
};

// The reasons a user of these tools meets, in the tools' language; any other
// in the system's words.
constexpr Grund kGruende[] = {
    {ENOENT, "Datei oder Verzeichnis nicht gefunden"},
    {EACCES, "Zugriff verweigert"},
    {EPERM, "Vorgang nicht erlaubt"},
    {EISDIR, "ist ein Verzeichnis"},
    {ENOTDIR, "ein Teil des Pfades ist kein Verzeichnis"},
    {ENAMETOOLONG, "Dateiname zu lang"},
    {ELOOP, "zu viele symbolische Verweise"},
    {EROFS, "Dateisystem nur lesbar"},
    {ENOSPC, "kein Platz mehr auf dem Gerät"},
    {EDQUOT, "Plattenkontingent überschritten"},
    {EFBIG, "Datei zu groß"},
    {EIO, "Ein-/Ausgabefehler"},
    {EMFILE, "zu viele offene Dateien"},
    {ENOMEM, "nicht genug Speicher"},
};

}  // namespace

const char *SystemfehlerText(int nErrno) {
  for (const Grund &g : kGruende)
    if (g.nErrno == nErrno)
      return g.szText;
  // The text belongs to the C library and a later strerror call may overwrite it.
  return strerror(nErrno);
}

// Takes errno as it stands, so call it straight after the failure.
void MeldeSystemfehler(const char *szProgramm, const char *szText, const char *szName) {
  fprintf(stderr, "%s: %s %s (%s)\n", szProgramm, szText, szName, SystemfehlerText(errno));
}
