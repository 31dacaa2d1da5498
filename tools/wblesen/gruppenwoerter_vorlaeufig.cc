// Provisional: the whole file is read once with LiesWoerterbuch, its chosen
// reading kept by group, and each group's words handed out from there. So a
// group that reads more than one way gives only the words of the reading
// chosen for it, and the first group asked for costs the whole read-back.
// A reader that gives the words of every reading of one group, reading that
// group alone, replaces this file.
#include "gruppenwoerter_vorlaeufig.h"

#include <cstring>
#include <vector>

#include "wortform.h"

namespace {

struct Gelesen {
  const unsigned char *pDatei = nullptr;
  size_t cb = 0;
  bool fGesund = false;
  // Per word: its number of codes, its capital bit, its fUnsicher, the codes.
  std::vector<unsigned char> rgWoerter[kIndexEintraege];
};

void Sammle(void *pKontext, const WbWort &wort) {
  Gelesen *pG = static_cast<Gelesen *>(pKontext);
  std::vector<unsigned char> &v = pG->rgWoerter[IndexNummer(wort.pCodes[0], wort.pCodes[1])];
  v.push_back(static_cast<unsigned char>(wort.nCodes));
  v.push_back(wort.fGross ? 1 : 0);
  v.push_back(wort.fUnsicher ? 1 : 0);
  v.insert(v.end(), wort.pCodes, wort.pCodes + wort.nCodes);
}

Gelesen &Lies(const unsigned char *pDatei, size_t cb) {
  static Gelesen g;
  if (g.pDatei != pDatei || g.cb != cb) {
    for (std::vector<unsigned char> &v : g.rgWoerter) v.clear();
    g.pDatei = pDatei;
    g.cb = cb;
    WbBefund b;
    g.fGesund = LiesWoerterbuch(pDatei, cb, nullptr, Sammle, &g, &b);
  }
  return g;
}

}  // namespace

bool LiesGruppenWoerter(const unsigned char *pDatei, size_t cb, int iEintrag, PfnWbWort pfnWort,
                        void *pKontext) {
  Gelesen &g = Lies(pDatei, cb);
  if (!g.fGesund || iEintrag < 0 || iEintrag >= kIndexEintraege)
    return g.fGesund;
  const std::vector<unsigned char> &v = g.rgWoerter[iEintrag];
  char szWort[kWortPlatz + 1];
  for (size_t i = 0; i < v.size();) {
    WbWort w;
    w.nCodes = v[i];
    w.fGross = v[i + 1] != 0;
    w.fUnsicher = v[i + 2] != 0;
    w.pCodes = &v[i + 3];
    CodesNachWort(w.pCodes, w.nCodes, w.fGross ? 1 : 0, szWort);
    w.szWort = szWort;
    pfnWort(pKontext, w);
    i += 3 + static_cast<size_t>(w.nCodes);
  }
  return true;
}
