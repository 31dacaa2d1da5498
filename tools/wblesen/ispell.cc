#include "ispell.h"

#include <sys/types.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "textwoerter.h"

const char kIspellKennung[] =
    "@(#) International Ispell Version 3.2.06 (but really wblesen " QV_VERSION ")";

namespace {

// One word of a line: as the check takes it, and where it stands.
struct Wortstelle {
  const char *pWort;  // the word as the check takes it (NFC)
  size_t cb;
  size_t nByte;         // where it stands in the line, in bytes
  size_t cbZeile;       // the bytes it covers there
  size_t nZeichen;      // where it stands, in characters
  bool fAbgeschnitten;  // too long to be checked: pWort holds its beginning
};
typedef void (*PfnWortstelle)(void *pKontext, const Wortstelle &w);

struct Zerlegung {
  size_t nVon;
  PfnWortstelle pfnWort;
  void *pKontext;
};

void NimmZeilenwort(void *pKontext, const Zeilenwort &wort) {
  const Zerlegung *pZ = static_cast<const Zerlegung *>(pKontext);
  // What stands before nVon is ASCII (the ^), a byte a character.
  pZ->pfnWort(pZ->pKontext, Wortstelle{wort.szWort, wort.cb, pZ->nVon + wort.nByte, wort.cbZeile,
                                       pZ->nVon + wort.nZeichen, wort.fAbgeschnitten});
}

// The words of the cb bytes of a line from nVon on, with where they stand
// in the whole line.
void ZerlegeIspellZeile(const char *p, size_t cb, size_t nVon, PfnWortstelle pfnWort,
                        void *pKontext) {
  Zerlegung z{nVon, pfnWort, pKontext};
  ZerlegeZeile(reinterpret_cast<const unsigned char *>(p) + nVon, cb - nVon, NimmZeilenwort, &z,
               nullptr);
}

struct Antwort {
  const Pruefdienst *pDienst;
  const char *pZeile;
  bool fKnapp;  // terse: nothing for a right word
  std::string sAusgabe;
};

void NimmVorschlag(void *pKontext, const char *szVorschlag) {
  std::vector<std::string> *pV = static_cast<std::vector<std::string> *>(pKontext);
  pV->emplace_back(szVorschlag);
}

void BeantworteWort(void *pKontext, const Wortstelle &w) {
  Antwort *pA = static_cast<Antwort *>(pKontext);
  const Pruefdienst &d = *pA->pDienst;
  if (!w.fAbgeschnitten && d.pfnIstRichtig(d.pKontext, w.pWort, w.cb)) {
    if (!pA->fKnapp)
      pA->sAusgabe += "*\n";
    return;
  }
  std::vector<std::string> vorschlaege;
  if (!w.fAbgeschnitten)
    d.pfnVorschlaege(d.pKontext, w.pWort, w.cb, NimmVorschlag, &vorschlaege);
  // The word as it stands, so that the editor finds it at its offset.
  std::string sWort(pA->pZeile + w.nByte, w.cbZeile);
  char szZahlen[64];
  if (vorschlaege.empty()) {
    snprintf(szZahlen, sizeof szZahlen, " %zu\n", w.nZeichen);
    pA->sAusgabe += "# " + sWort + szZahlen;
    return;
  }
  snprintf(szZahlen, sizeof szZahlen, " %zu %zu:", vorschlaege.size(), w.nZeichen);
  pA->sAusgabe += "& " + sWort + szZahlen;
  for (size_t i = 0; i < vorschlaege.size(); ++i) {
    pA->sAusgabe += i == 0 ? " " : ", ";
    pA->sAusgabe += vorschlaege[i];
  }
  pA->sAusgabe += '\n';
}

struct Liste {
  const Pruefdienst *pDienst;
  const char *pZeile;
  std::string sAusgabe;
};

void ListeWort(void *pKontext, const Wortstelle &w) {
  Liste *pL = static_cast<Liste *>(pKontext);
  if (w.fAbgeschnitten || !pL->pDienst->pfnIstRichtig(pL->pDienst->pKontext, w.pWort, w.cb)) {
    pL->sAusgabe.append(pL->pZeile + w.nByte, w.cbZeile);
    pL->sAusgabe += '\n';
  }
}

bool Schreibe(FILE *fp, const std::string &s) {
  return fwrite(s.data(), 1, s.size(), fp) == s.size() && fflush(fp) == 0;
}

// The line without its end.
size_t Zeilenlaenge(const char *p, ssize_t n) {
  size_t cb = static_cast<size_t>(n);
  if (cb > 0 && p[cb - 1] == '\n')
    --cb;
  if (cb > 0 && p[cb - 1] == '\r')
    --cb;
  return cb;
}

}  // namespace

int FuehreIspellDurch(FILE *fpEin, FILE *fpAus, const Pruefdienst &dienst, EigeneListe *pEigene,
                      const char *szProgramm) {
  EigeneListe sitzung;
  EigenePruefung pruefung{pEigene, &sitzung, &dienst};
  Pruefdienst mitListen = MitEigenenWoertern(&pruefung);
  if (!Schreibe(fpAus, std::string(kIspellKennung) + "\n"))
    return 2;
  Antwort a{&mitListen, nullptr, false, {}};
  char *pZeile = nullptr;
  size_t nPlatz = 0;
  ssize_t n;
  int nStatus = 0;
  while ((n = getline(&pZeile, &nPlatz, fpEin)) >= 0) {
    size_t cb = Zeilenlaenge(pZeile, n);
    const char *pRest = pZeile + 1;
    size_t cbRest = cb > 0 ? cb - 1 : 0;
    switch (cb > 0 ? pZeile[0] : 0) {
      case '*':
      case '&':
        NimmEigenesWortAuf(pEigene, pRest, cbRest, pZeile[0] == '&');
        continue;
      case '@':
        NimmEigenesWortAuf(&sitzung, pRest, cbRest, false);
        continue;
      case '#':
        SpeichereEigeneListe(pEigene, szProgramm);
        continue;
      case '!':
        a.fKnapp = true;
        continue;
      case '%':
        a.fKnapp = false;
        continue;
      case '~':
      case '+':
      case '-':
        continue;
      default:
        break;
    }
    // A line that starts with ^ is text whatever follows; the ^ still counts
    // in the offsets, as the editors expect.
    size_t nVon = cb > 0 && pZeile[0] == '^' ? 1 : 0;
    a.pZeile = pZeile;
    a.sAusgabe.clear();
    ZerlegeIspellZeile(pZeile, cb, nVon, BeantworteWort, &a);
    a.sAusgabe += '\n';
    if (!Schreibe(fpAus, a.sAusgabe)) {
      nStatus = 2;
      break;
    }
  }
  if (ferror(fpEin) != 0)
    nStatus = 2;
  free(pZeile);
  return nStatus;
}

int ListeFalscheWoerter(FILE *fpEin, FILE *fpAus, const Pruefdienst &dienst,
                        const EigeneListe *pEigene) {
  EigenePruefung pruefung{pEigene, nullptr, &dienst};
  Pruefdienst mitListe = MitEigenenWoertern(&pruefung);
  Liste l{&mitListe, nullptr, {}};
  char *pZeile = nullptr;
  size_t nPlatz = 0;
  ssize_t n;
  int nStatus = 0;
  while ((n = getline(&pZeile, &nPlatz, fpEin)) >= 0) {
    l.pZeile = pZeile;
    l.sAusgabe.clear();
    ZerlegeIspellZeile(pZeile, Zeilenlaenge(pZeile, n), 0, ListeWort, &l);
    if (fwrite(l.sAusgabe.data(), 1, l.sAusgabe.size(), fpAus) != l.sAusgabe.size()) {
      nStatus = 2;
      break;
    }
  }
  if (ferror(fpEin) != 0 || fflush(fpAus) != 0)
    nStatus = 2;
  free(pZeile);
  return nStatus;
}
