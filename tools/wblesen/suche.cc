#include "suche.h"

#include <cstring>
#include <vector>

#include "wbdatei.h"
#include "zeichensatz.h"

namespace {

// No real group comes near this; a file that claims more is broken.
constexpr size_t kMaxGruppe = 64u << 20;

SuchErgebnis Fehler(char *szFehler, size_t cbFehler, const char *szText) {
  snprintf(szFehler, cbFehler, "%s", szText);
  return kSucheDateifehler;
}

}  // namespace

SuchErgebnis SucheWort(FILE *fp, const char *szWort, GruppenLeser *pLeser, char *szFehler,
                       size_t cbFehler) {
  szFehler[0] = 0;
  size_t cch = strlen(szWort);
  unsigned char rgCodes[kMaxCodes + 1];
  int16_t fGross = 0;
  if (cch < 2 || cch > static_cast<size_t>(kMaxCodes) ||
      KodiereWortOhneAbbruch(szWort, rgCodes, &fGross) >= 0) {
    return kSucheKeinWort;
  }
  unsigned char rgbKopf[6];
  if (fseek(fp, 0, SEEK_SET) != 0 || fread(rgbKopf, 1, 6, fp) != 6 ||
      memcmp(rgbKopf, "QX0104", 6) != 0) {
    return Fehler(szFehler, cbFehler, "keine Wörterbuchdatei (Kennung QX0104 fehlt)");
  }
  unsigned char rgbEintrag[4];
  long lEintrag = kIndexOffset + 4L * IndexNummer(rgCodes[0], rgCodes[1]);
  if (fseek(fp, lEintrag, SEEK_SET) != 0 || fread(rgbEintrag, 1, 4, fp) != 4) {
    return Fehler(szFehler, cbFehler, "Index nicht lesbar");
  }
  uint32_t v = LiesLe32(rgbEintrag);
  if (v == 0)
    return kSucheFehlt;
  if (v < static_cast<uint32_t>(kDateiheaderGroesse) ||
      fseek(fp, static_cast<long>(v), SEEK_SET) != 0) {
    return Fehler(szFehler, cbFehler, "Indexeintrag zeigt außerhalb des Wortbereichs");
  }
  std::vector<unsigned char> gruppe;
  unsigned char rgb[4096];
  bool fEnde = false;
  while (!fEnde) {
    size_t n = fread(rgb, 1, sizeof rgb, fp);
    if (n == 0) {
      return Fehler(szFehler, cbFehler,
                    ferror(fp) ? "Lesefehler" : "Wortgruppe ohne Endegruppe-Byte am Dateiende");
    }
    const unsigned char *pNull = static_cast<const unsigned char *>(memchr(rgb, 0, n));
    if (pNull != nullptr) {
      n = static_cast<size_t>(pNull - rgb);
      fEnde = true;
    }
    gruppe.insert(gruppe.end(), rgb, rgb + n);
    if (gruppe.size() > kMaxGruppe)
      return Fehler(szFehler, cbFehler, "Wortgruppe zu groß");
  }
  // The builder always stores the whole shared beginning as the prefix, so
  // only readings that do the same can be what it wrote. Without the word
  // count of the other groups a group may still read more than one way; the
  // answer is sure where the word stands in all readings or in none.
  GruppenErgebnis erg;
  LiesGruppe(gruppe.data(), gruppe.size(), rgCodes[0], rgCodes[1], true, pLeser, &erg);
  if (erg.fAbgebrochen || ZaehleLesarten(erg) == 0) {
    return Fehler(szFehler, cbFehler, "Wortgruppe nicht lesbar");
  }
  bool fNurGross = false;
  switch (SucheInLesarten(*pLeser, gruppe.data(), rgCodes, static_cast<int>(cch), &fNurGross)) {
    case kInKeinerLesart:
      return kSucheFehlt;
    case kInManchenLesarten:
      return kSucheMehrdeutig;
    case kInAllenLesarten:
      break;
  }
  // A lower-case entry allows the word at a sentence start too; a capital
  // entry only in its capital form.
  if (fNurGross && fGross == 0)
    return kSucheNurGross;
  return kSucheEnthalten;
}
