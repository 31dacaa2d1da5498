#include "eigene.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "datei.h"
#include "textwoerter.h"

namespace {

void SchreibeZeichen(uint32_t c, std::string *ps) {
  if (c < 0x80) {
    ps->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    ps->push_back(static_cast<char>(0xC0 | (c >> 6)));
    ps->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    ps->push_back(static_cast<char>(0xE0 | (c >> 12)));
    ps->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    ps->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    ps->push_back(static_cast<char>(0xF0 | (c >> 18)));
    ps->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    ps->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    ps->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Case for the letters a word of a German text can hold: ASCII, Latin-1 and
// Latin Extended-A (ß, ĸ and ŉ have no capital of one character; ẞ is the
// capital ß). Other characters have no case here.
uint32_t Klein(uint32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
    return c + 32;
  if ((c >= 0x100 && c <= 0x137 && c % 2 == 0 && c != 0x130) ||
      (c >= 0x139 && c <= 0x148 && c % 2 == 1) || (c >= 0x14A && c <= 0x177 && c % 2 == 0) ||
      (c >= 0x179 && c <= 0x17E && c % 2 == 1)) {
    return c + 1;
  }
  if (c == 0x178)
    return 0xFF;
  if (c == 0x1E9E)
    return 0xDF;
  return c;
}

uint32_t Gross(uint32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
    return c - 32;
  if ((c >= 0x101 && c <= 0x137 && c % 2 == 1 && c != 0x131) ||
      (c >= 0x13A && c <= 0x148 && c % 2 == 0) || (c >= 0x14B && c <= 0x177 && c % 2 == 1) ||
      (c >= 0x17A && c <= 0x17E && c % 2 == 0)) {
    return c - 1;
  }
  if (c == 0xFF)
    return 0x178;
  return c;
}

// Blanks and control characters: a line holding one is no word.
bool IstLeerOderSteuerung(uint32_t c) {
  return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Why a line cannot be a word of the list, or null when it can.
const char *Mangel(const char *p, size_t cb) {
  if (cb == 0)
    return "ist leer";
  for (size_t i = 0; i < cb;) {
    size_t n;
    uint32_t c = LiesUtf8Zeichen(reinterpret_cast<const unsigned char *>(p) + i, cb - i, &n);
    if (c == kKeinUtf8)
      return "ist kein gültiges UTF-8";
    if (IstLeerOderSteuerung(c))
      return "enthält ein Leer- oder Steuerzeichen";
    i += n;
  }
  return nullptr;
}

// The word (well-formed UTF-8) with every letter put into one case.
std::string InFall(const char *p, size_t cb, uint32_t (*pfnFall)(uint32_t)) {
  std::string s;
  s.reserve(cb);
  for (size_t i = 0; i < cb;) {
    size_t n;
    uint32_t c = LiesUtf8Zeichen(reinterpret_cast<const unsigned char *>(p) + i, cb - i, &n);
    if (c == kKeinUtf8) {
      s.push_back(p[i]);
    } else {
      SchreibeZeichen(pfnFall(c), &s);
    }
    i += n;
  }
  return s;
}

// The word as the splitting of lines hands it to the check, in NFC: a list
// written where letters are kept decomposed still finds them. A line the
// splitting does not take as one whole word stays as it is.
std::string WieImText(const std::string &s) {
  struct Ganz {
    size_t cb;
    int nWoerter;
    std::string sWort;
  } g{s.size(), 0, {}};
  ZerlegeZeile(
      reinterpret_cast<const unsigned char *>(s.data()), s.size(),
      [](void *pKontext, const Zeilenwort &w) {
        Ganz *pG = static_cast<Ganz *>(pKontext);
        if (++pG->nWoerter == 1 && w.nByte == 0 && w.cbZeile == pG->cb && !w.fAbgeschnitten)
          pG->sWort.assign(w.szWort, w.cb);
      },
      &g, nullptr);
  return g.nWoerter == 1 && !g.sWort.empty() ? g.sWort : s;
}

void NimmWortAuf(EigeneListe *pL, const std::string &sZeile) {
  std::string s = WieImText(sZeile);
  pL->woerter.insert(s);
  pL->gross.insert(InFall(s.data(), s.size(), Gross));
}

bool SchreibeAlles(int fd, const char *p, size_t cb) {
  while (cb > 0) {
    ssize_t n = write(fd, p, cb);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    p += n;
    cb -= static_cast<size_t>(n);
  }
  return true;
}

bool IstRichtigMitListen(void *pKontext, const char *pWort, size_t cb) {
  const EigenePruefung *pP = static_cast<const EigenePruefung *>(pKontext);
  if (pP->pSitzung != nullptr && IstEigenesWort(*pP->pSitzung, pWort, cb))
    return true;
  if (pP->pEigene != nullptr && IstEigenesWort(*pP->pEigene, pWort, cb))
    return true;
  return pP->pInnen->pfnIstRichtig(pP->pInnen->pKontext, pWort, cb);
}

int VorschlaegeOhneListen(void *pKontext, const char *pWort, size_t cb, PfnVorschlag pfnVorschlag,
                          void *pVorschlagKontext) {
  const EigenePruefung *pP = static_cast<const EigenePruefung *>(pKontext);
  return pP->pInnen->pfnVorschlaege(pP->pInnen->pKontext, pWort, cb, pfnVorschlag,
                                    pVorschlagKontext);
}

}  // namespace

bool LadeEigeneListe(const char *szDatei, EigeneListe *pL, const char *szProgramm,
                     FILE *fpMeldungen) {
  *pL = EigeneListe();
  pL->sDatei = szDatei;
  std::vector<unsigned char> daten;
  if (!LeseGanzeDatei(szDatei, &daten)) {
    if (errno == ENOENT)
      return true;
    if (fpMeldungen != nullptr) {
      fprintf(fpMeldungen, "%s: Die eigene Wortliste kann nicht gelesen werden: %s (%s)\n",
              szProgramm, szDatei, SystemfehlerText(errno));
    }
    return false;
  }
  const char *p = reinterpret_cast<const char *>(daten.data());
  size_t cb = daten.size();
  size_t i = cb >= 3 && memcmp(p, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
  long long lZeile = 0;
  while (i < cb) {
    const char *pEnde = static_cast<const char *>(memchr(p + i, '\n', cb - i));
    size_t nBis = pEnde != nullptr ? static_cast<size_t>(pEnde - p) : cb;
    size_t n = nBis - i;
    // Lists written on Windows end their lines with CR LF.
    if (n > 0 && p[i + n - 1] == '\r')
      --n;
    ++lZeile;
    std::string s(p + i, n);
    if (const char *szMangel = Mangel(s.data(), s.size())) {
      if (fpMeldungen != nullptr) {
        fprintf(fpMeldungen,
                "%s: %s, Zeile %lld %s; sie bleibt in der Datei, gilt aber nicht als Wort.\n",
                szProgramm, szDatei, lZeile, szMangel);
      }
      ++pL->nUnbrauchbar;
    } else {
      NimmWortAuf(pL, s);
    }
    pL->zeilen.push_back(std::move(s));
    i = nBis + 1;
  }
  return true;
}

bool IstEigenesWort(const EigeneListe &l, const char *pWort, size_t cb) {
  std::string s(pWort, cb);
  if (l.woerter.count(s) != 0)
    return true;
  // Which letters are capitals: the first alone, or all of them.
  bool fErstesGross = false;
  bool fSpaeterGross = false;
  bool fKlein = false;
  for (size_t i = 0; i < cb;) {
    size_t n;
    uint32_t c = LiesUtf8Zeichen(reinterpret_cast<const unsigned char *>(pWort) + i, cb - i, &n);
    if (c == kKeinUtf8)
      return false;
    if (Klein(c) != c) {
      (i == 0 ? fErstesGross : fSpaeterGross) = true;
    } else if (Gross(c) != c) {
      fKlein = true;
    }
    i += n;
  }
  if (fErstesGross && !fSpaeterGross && l.woerter.count(InFall(pWort, cb, Klein)) != 0)
    return true;
  return (fErstesGross || fSpaeterGross) && !fKlein && l.gross.count(s) != 0;
}

bool NimmEigenesWortAuf(EigeneListe *pL, const char *pWort, size_t cb, bool fKlein) {
  if (Mangel(pWort, cb) != nullptr)
    return false;
  std::string s = fKlein ? InFall(pWort, cb, Klein) : std::string(pWort, cb);
  if (pL->woerter.count(WieImText(s)) != 0)
    return true;
  NimmWortAuf(pL, s);
  pL->zeilen.push_back(s);
  pL->neu.push_back(std::move(s));
  pL->fGeaendert = true;
  return true;
}

bool SpeichereEigeneListe(EigeneListe *pL, const char *szProgramm) {
  if (!pL->fGeaendert || pL->sDatei.empty())
    return true;
  // A list kept elsewhere through a link stays there, and the link a link.
  std::string sZiel = pL->sDatei;
  if (char *szEcht = realpath(sZiel.c_str(), nullptr)) {
    sZiel = szEcht;
    free(szEcht);
  }
  // The file as it is now, with the words added here at its end: what
  // another session saved or the user changed meanwhile stays.
  EigeneListe jetzt;
  if (!LadeEigeneListe(sZiel.c_str(), &jetzt, szProgramm, nullptr)) {
    MeldeSystemfehler(szProgramm,
                      "Die eigene Wortliste kann nicht gespeichert werden:", sZiel.c_str());
    return false;
  }
  for (const std::string &s : pL->neu) {
    if (jetzt.woerter.count(WieImText(s)) == 0) {
      NimmWortAuf(&jetzt, s);
      jetzt.zeilen.push_back(s);
    }
  }
  std::string sInhalt;
  for (const std::string &s : jetzt.zeilen) {
    sInhalt += s;
    sInhalt += '\n';
  }
  std::vector<char> rgchNeu(sZiel.begin(), sZiel.end());
  static const char kMuster[] = ".XXXXXX";
  rgchNeu.insert(rgchNeu.end(), kMuster, kMuster + sizeof kMuster);
  int fd = mkstemp(rgchNeu.data());
  if (fd < 0) {
    MeldeSystemfehler(szProgramm,
                      "Die eigene Wortliste kann nicht gespeichert werden:", sZiel.c_str());
    return false;
  }
  // The new file gets the old one's permissions, a first one those of any
  // new file.
  struct stat st;
  mode_t nModus;
  if (stat(sZiel.c_str(), &st) == 0) {
    nModus = st.st_mode & 07777;
  } else {
    mode_t nMaske = umask(0);
    umask(nMaske);
    nModus = 0666 & ~nMaske;
  }
  bool fGut = fchmod(fd, nModus) == 0 && SchreibeAlles(fd, sInhalt.data(), sInhalt.size()) &&
              fsync(fd) == 0;
  int nErrno = errno;
  if (close(fd) != 0 && fGut) {
    fGut = false;
    nErrno = errno;
  }
  if (fGut && rename(rgchNeu.data(), sZiel.c_str()) != 0) {
    fGut = false;
    nErrno = errno;
  }
  if (!fGut) {
    unlink(rgchNeu.data());
    errno = nErrno;
    MeldeSystemfehler(szProgramm,
                      "Die eigene Wortliste kann nicht gespeichert werden:", sZiel.c_str());
    return false;
  }
  // The rename itself reaches the disk with the directory.
  size_t nSchnitt = sZiel.rfind('/');
  std::string sVerzeichnis = nSchnitt == std::string::npos ? "." : sZiel.substr(0, nSchnitt + 1);
  int fdVerzeichnis = open(sVerzeichnis.c_str(), O_RDONLY | O_DIRECTORY);
  if (fdVerzeichnis >= 0) {
    fsync(fdVerzeichnis);
    close(fdVerzeichnis);
  }
  jetzt.sDatei = pL->sDatei;
  *pL = std::move(jetzt);
  return true;
}

Pruefdienst MitEigenenWoertern(EigenePruefung *pP) {
  return Pruefdienst{IstRichtigMitListen, VorschlaegeOhneListen, pP};
}
