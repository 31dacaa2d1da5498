/*
 * Two loops read a stream line by line with getline and pass each line to ZerlegeZeile, which
 * calls back for every word it finds. The callbacks judge the word through the Pruefdienst and
 * append to a string in their context struct, which the loop writes out once the line is done. The
 * session loop first sorts out commands by the line's first byte and flushes after each answer;
 * the list loop takes every line as text and flushes at the end.
 */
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

// One object serves the whole session: fKnapp lasts from line to line, while pZeile, nVon and
// sAusgabe are set anew for each text line.
struct Antwort {
  const Pruefdienst *pDienst;
  const char *pZeile;
  size_t nVon;  // where the words are looked for: behind the ^, which is one byte
  bool fKnapp;  // terse: nothing for a right word
  std::string sAusgabe;
};

void NimmVorschlag(void *pKontext, const char *szVorschlag) {
  std::vector<std::string> *pV = static_cast<std::vector<std::string> *>(pKontext);
  pV->emplace_back(szVorschlag);
}

void BeantworteWort(void *pKontext, const Zeilenwort &w) {
  Antwort *pA = static_cast<Antwort *>(pKontext);
  const Pruefdienst &d = *pA->pDienst;
  // A word marked fAbgeschnitten counts as wrong without being asked about and gets no
  // suggestions, so it ends as a # line.
  if (!w.fAbgeschnitten && d.pfnIstRichtig(d.pKontext, w.szWort, w.cb)) {
    if (!pA->fKnapp)
      pA->sAusgabe += "*\n";
    return;
  }
  std::vector<std::string> vorschlaege;
  if (!w.fAbgeschnitten)
    d.pfnVorschlaege(d.pKontext, w.szWort, w.cb, NimmVorschlag, &vorschlaege);
  // The word as it stands, not in NFC, so that the editor finds it at its
  // offset, which counts characters of the whole line.
  std::string sWort(pA->pZeile + pA->nVon + w.nByte, w.cbZeile);
  // For "^Hallo Hause" the second word has nZeichen 6, and nVon 1 makes it 7.
  size_t nOffset = pA->nVon + w.nZeichen;
  char szZahlen[64];
  if (vorschlaege.empty()) {
    snprintf(szZahlen, sizeof szZahlen, " %zu\n", nOffset);
    pA->sAusgabe += "# " + sWort + szZahlen;
    return;
  }
  snprintf(szZahlen, sizeof szZahlen, " %zu %zu:", vorschlaege.size(), nOffset);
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

void ListeWort(void *pKontext, const Zeilenwort &w) {
  Liste *pL = static_cast<Liste *>(pKontext);
  if (w.fAbgeschnitten || !pL->pDienst->pfnIstRichtig(pL->pDienst->pKontext, w.szWort, w.cb)) {
    pL->sAusgabe.append(pL->pZeile + w.nByte, w.cbZeile);
    pL->sAusgabe += '\n';
  }
}

// The flush belongs to the result, since a buffered write may fail only there.
bool Schreibe(FILE *fp, const std::string &s) {
  return fwrite(s.data(), 1, s.size(), fp) == s.size() && fflush(fp) == 0;
}

// The line without its end.
size_t Zeilenlaenge(const char *p, ssize_t n) {
  size_t cb = static_cast<size_t>(n);
  // The LF must go first, or the CR before it would not be last: "Haus\r\n" shrinks from 6 to 4.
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
  Antwort a{&mitListen, nullptr, 0, false, {}};
  char *pZeile = nullptr;
  size_t nPlatz = 0;
  ssize_t n;
  int nStatus = 0;
  while ((n = getline(&pZeile, &nPlatz, fpEin)) >= 0) {
    size_t cb = Zeilenlaenge(pZeile, n);
    const char *pRest = pZeile + 1;
    size_t cbRest = cb > 0 ? cb - 1 : 0;
    // An empty line gives 0 here and so reaches the default branch, where it is answered with an
    // empty line.
    switch (cb > 0 ? pZeile[0] : 0) {
      case '*':
      case '&':
        // Commands skip the answer below, so not even the empty line is written for them.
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
    a.nVon = cb > 0 && pZeile[0] == '^' ? 1 : 0;
    a.pZeile = pZeile;
    a.sAusgabe.clear();
    ZerlegeZeile(reinterpret_cast<const unsigned char *>(pZeile) + a.nVon, cb - a.nVon,
                 BeantworteWort, &a, nullptr);
    a.sAusgabe += '\n';
    if (!Schreibe(fpAus, a.sAusgabe)) {
      nStatus = 2;
      break;
    }
  }
  // getline returns -1 at the end of input and on an error alike; ferror tells them apart.
  if (ferror(fpEin) != 0)
    nStatus = 2;
  free(pZeile);
  return nStatus;
}

int ListeFalscheWoerter(FILE *fpEin, FILE *fpAus, const Pruefdienst &dienst,
                        const EigeneListe *pEigene) {
  // There is no session list here, as no command can fill one.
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
    ZerlegeZeile(reinterpret_cast<const unsigned char *>(pZeile), Zeilenlaenge(pZeile, n),
                 ListeWort, &l, nullptr);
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
