#include "wbdatei.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "cp437.h"
#include "gruppe.h"
#include "wortform.h"

namespace {

// Limits of the search for the one combination of group readings that the
// word count field allows; beyond them the file counts as not readable one way.
constexpr size_t kMaxMehrdeutig = 4096;
constexpr size_t kMaxSummen = 65536;

// From this many words on, the letter model looks at three letters before
// each one, below at one: a short list gives too little to learn three from.
constexpr long kWoerterFuerDreiBuchstaben = 10000;

struct Gruppe {
  size_t nStart;  // offset of the first Flag byte
  size_t nEnde;   // offset of the Endegruppe
  unsigned char c0, c1;
  bool fLesbar;
  bool fStreng;       // read with the whole-prefix rule
  uint32_t nWoerter;  // chosen reading
  std::vector<GruppenLesart> lesarten;
  // Where it reads more than one way: the symbols of its reading with the
  // most words, which the letter model counts and leaves out again when it
  // values this group's readings.
  std::vector<uint32_t> eigen;
};

struct Pruefer {
  const unsigned char *p;
  size_t cb;
  const WbMelder *pMelder;
  WbBefund *pBefund;
  GruppenLeser leser;
  std::vector<Gruppe> gruppen;
};

__attribute__((format(printf, 4, 5))) void Melde(Pruefer *pP, bool fVerstoss, long lOffset,
                                                 const char *szFormat, ...) {
  char szText[512];
  va_list args;
  va_start(args, szFormat);
  vsnprintf(szText, sizeof szText, szFormat, args);
  va_end(args);
  if (fVerstoss)
    ++pP->pBefund->nVerstoesse;
  const WbMelder *m = pP->pMelder;
  if (m == nullptr)
    return;
  auto pfn = fVerstoss ? m->pfnVerstoss : m->pfnHinweis;
  if (pfn != nullptr)
    pfn(m->pKontext, lOffset, szText);
}

// The group's letter pair as UTF-8 text, for messages.
void PaarText(unsigned char c0, unsigned char c1, char *szText, size_t cbMax) {
  unsigned char rgCodes[2] = {c0, c1};
  char szWort[3];
  CodesNachWort(rgCodes, 2, 0, szWort);
  Cp437NachUtf8(szWort, szText, cbMax);
}

bool SindZiffern(const unsigned char *p, int n) {
  for (int i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9')
      return false;
  }
  return true;
}

void PruefeFest(Pruefer *pP, long lOffset, const char *sz, const char *szName) {
  size_t n = strlen(sz);
  if (memcmp(pP->p + lOffset, sz, n) != 0)
    Melde(pP, true, lOffset, "%s fehlt", szName);
}

void PruefeTextheader(Pruefer *pP) {
  const unsigned char *p = pP->p;
  PruefeFest(pP, kKennungOffset, kKennung, "Kennung \"QX\"");
  PruefeFest(pP, kVersionOffset, kVersion, "Version \"0104\"");
  PruefeFest(pP, kNummerOffset, kNummer, "Kennung \"01\"");
  static const int rgnLeer[] = {kDatumOffset - 1, kZeitOffset - 1, kNummerOffset - 1};
  for (int n : rgnLeer) {
    if (p[n] != ' ')
      Melde(pP, true, n, "Leerzeichen erwartet, gefunden 0x%02X", p[n]);
  }
  const unsigned char *pDatum = p + kDatumOffset;
  if (!SindZiffern(pDatum, 2) || pDatum[2] != '.' || !SindZiffern(pDatum + 3, 2) ||
      pDatum[5] != '.' || !SindZiffern(pDatum + 6, 2)) {
    Melde(pP, true, kDatumOffset, "Datum nicht in der Form TT.MM.JJ");
  }
  const unsigned char *pZeit = p + kZeitOffset;
  if (!SindZiffern(pZeit, 2) || pZeit[2] != ':' || !SindZiffern(pZeit + 3, 2)) {
    Melde(pP, true, kZeitOffset, "Uhrzeit nicht in der Form HH:MM");
  }
  pP->pBefund->lWortzahlFeld = -1;
  if (SindZiffern(p + kWortzahlOffset, kWortzahlLaenge)) {
    long l = 0;
    for (int i = 0; i < kWortzahlLaenge; ++i) l = l * 10 + (p[kWortzahlOffset + i] - '0');
    pP->pBefund->lWortzahlFeld = l;
  } else if (memcmp(p + kWortzahlOffset, "        ", kWortzahlLaenge) == 0) {
    Melde(pP, true, kWortzahlOffset,
          "Wortzahl leer: der Aufbau des Wörterbuches wurde nicht beendet");
  } else {
    Melde(pP, true, kWortzahlOffset, "Wortzahl nicht aus 8 Ziffern");
  }
  for (long l = kErstesZeilenende; l <= kLetztesZeilenende; l += kZeilenabstand) {
    if (p[l] != '\r' || p[l + 1] != '\n')
      Melde(pP, true, l, "Zeilenende CR LF fehlt");
  }
  // The title, and its field filled with blanks.
  bool fTitel = memcmp(p + kTitelOffset, kTitel, sizeof kTitel - 1) == 0;
  for (long i = kTitelOffset + static_cast<long>(sizeof kTitel) - 1; i < kTitelOffset + kFeldLaenge;
       ++i)
    fTitel = fTitel && p[i] == ' ';
  if (!fTitel)
    Melde(pP, true, kTitelOffset, "Titel stimmt nicht");
  for (long l = kHinweisCopyrightOffset; l <= kHinweisRechteOffset; l += kZeilenabstand) {
    for (long i = l; i < l + kFeldLaenge; ++i) {
      if (p[i] < 0x20 || p[i] == 0x7F) {
        Melde(pP, true, i, "Steuerzeichen 0x%02X im Textfeld", p[i]);
        break;
      }
    }
  }
  if (p[kTextendeOffset] != 0x1A || p[kTextendeOffset + 1] != 0x1A)
    Melde(pP, true, kTextendeOffset, "Textende 0x1A 0x1A fehlt");
  for (long l = kReserviertOffset; l < kReserviertOffset + kReserviertLaenge; ++l) {
    if (p[l] != 0)
      Melde(pP, true, l, "reserviertes Byte ist 0x%02X statt 0", p[l]);
  }
}

// Cuts the word area into groups at their Endegruppe bytes and matches them
// with the Index entries.
void PruefeIndexUndGruppen(Pruefer *pP) {
  const unsigned char *p = pP->p;
  const size_t cb = pP->cb;
  // Group starts as the Index gives them, in entry order.
  std::vector<std::pair<int, size_t>> eintraege;
  size_t nVorher = 0;
  for (int e = 0; e < kIndexEintraege; ++e) {
    long lOffset = IndexEintragOffset(e);
    uint32_t v = LiesLe32(p + lOffset);
    if (v == 0)
      continue;
    if (e % 32 == 31 || e >= 992) {
      Melde(pP, true, lOffset, "Indexeintrag %d gehört zu keinem Buchstabenpaar, ist aber gesetzt",
            e);
      continue;
    }
    if (v < static_cast<uint32_t>(kDateiheaderGroesse) || v >= cb) {
      Melde(pP, true, lOffset, "Indexeintrag %d zeigt mit %lu außerhalb des Wortbereichs", e,
            static_cast<unsigned long>(v));
      continue;
    }
    if (v <= nVorher) {
      Melde(pP, true, lOffset, "Indexeintrag %d (%lu) steigt nicht über den vorigen (%zu)", e,
            static_cast<unsigned long>(v), nVorher);
      continue;
    }
    if (v == static_cast<uint32_t>(kDateiheaderGroesse) ? e != 0 : p[v - 1] != 0) {
      Melde(pP, true, lOffset, "Indexeintrag %d zeigt mit %lu nicht hinter ein Endegruppe-Byte", e,
            static_cast<unsigned long>(v));
      continue;
    }
    nVorher = v;
    eintraege.push_back({e, v});
  }

  // The groups as the Endegruppe bytes cut them.
  size_t nPos = static_cast<size_t>(kDateiheaderGroesse);
  bool fFuehrendeNull = eintraege.empty() || eintraege[0].second != nPos;
  if (fFuehrendeNull) {
    if (p[nPos] != 0) {
      Melde(pP, true, static_cast<long>(nPos),
            "Wortbereich beginnt weder mit 0x00 noch mit einer Wortgruppe aus dem Index");
    } else {
      ++nPos;
    }
  }
  size_t k = 0;
  while (nPos < cb) {
    const unsigned char *pNull = static_cast<const unsigned char *>(memchr(p + nPos, 0, cb - nPos));
    if (pNull == nullptr) {
      Melde(pP, true, static_cast<long>(nPos),
            "Datei endet nicht mit einem Endegruppe-Byte: %zu Bytes ohne Abschluss", cb - nPos);
      break;
    }
    size_t nEnde = static_cast<size_t>(pNull - p);
    while (k < eintraege.size() && eintraege[k].second < nPos) ++k;
    if (k < eintraege.size() && eintraege[k].second == nPos) {
      int e = eintraege[k].first;
      Gruppe g;
      g.nStart = nPos;
      g.nEnde = nEnde;
      g.c0 = static_cast<unsigned char>(e / 32 + 1);
      g.c1 = static_cast<unsigned char>(e % 32 + 1);
      g.fLesbar = false;
      g.fStreng = false;
      g.nWoerter = 0;
      if (nEnde == nPos) {
        Melde(pP, true, static_cast<long>(nPos), "leere Wortgruppe zu Indexeintrag %d", e);
      }
      pP->gruppen.push_back(g);
      ++k;
    } else if (nEnde == nPos) {
      Melde(pP, true, static_cast<long>(nPos), "überzähliges Endegruppe-Byte");
    } else {
      Melde(pP, true, static_cast<long>(nPos), "Wortgruppe ohne Indexeintrag");
    }
    nPos = nEnde + 1;
  }
  pP->pBefund->nGruppen = static_cast<int>(pP->gruppen.size());
}

// The byte rules inside one group; true when the group may be read.
bool PruefeGruppenBytes(Pruefer *pP, const Gruppe &g) {
  bool fGut = true;
  const unsigned char *p = pP->p;
  if (g.nEnde > g.nStart && p[g.nStart] != 0x14 && p[g.nStart] != 0x15) {
    Melde(pP, true, static_cast<long>(g.nStart),
          "erstes Flag-Byte der Wortgruppe ist 0x%02X, nicht 0x14 oder 0x15 (Präfix 2)",
          p[g.nStart]);
    fGut = false;
  }
  for (size_t i = g.nStart; i < g.nEnde; ++i) {
    unsigned char b = p[i];
    if (b >= 0x20 && ((b & 0x04) == 0 || (b & 0x02) != 0)) {
      Melde(pP, true, static_cast<long>(i),
            "Byte 0x%02X ist weder Wortrest (0x01 bis 0x1F) noch Flag (Bit 2 gesetzt, Bit 1 "
            "gelöscht)",
            b);
      fGut = false;
    }
  }
  return fGut && g.nEnde > g.nStart;
}

void ListeWortzahlen(const std::vector<GruppenLesart> &lesarten, char *sz, size_t cbMax) {
  size_t n = 0;
  sz[0] = 0;
  for (const GruppenLesart &l : lesarten) {
    int m = snprintf(sz + n, cbMax - n, "%s%lu%s", n == 0 ? "" : ", ",
                     static_cast<unsigned long>(l.nWoerter), l.nWege > 1 ? " (mehrfach)" : "");
    if (m < 0 || static_cast<size_t>(m) >= cbMax - n)
      break;
    n += static_cast<size_t>(m);
  }
}

// Chooses one reading per ambiguous group so that all groups together hold
// nZiel words. Returns how many choices there are (0, 1, or 2 for more than
// one; 3 when there are too many to tell). Where there is more than one, the
// choice is the one the letter model values most, and without a model the
// one with the larger word counts first.
struct Summe {
  uint32_t nWege;
  double fBester;
};

uint32_t WaehleLesarten(Pruefer *pP, const std::vector<size_t> &mehrdeutig, long nZiel) {
  if (mehrdeutig.size() > kMaxMehrdeutig)
    return 3;
  std::vector<std::map<long, Summe>> rest(mehrdeutig.size() + 1);
  rest.back()[0] = Summe{1, 0.0};
  for (size_t k = mehrdeutig.size(); k-- > 0;) {
    const Gruppe &g = pP->gruppen[mehrdeutig[k]];
    for (const auto &[nSumme, summe] : rest[k + 1]) {
      for (const GruppenLesart &l : g.lesarten) {
        auto [it, fNeu] = rest[k].try_emplace(nSumme + static_cast<long>(l.nWoerter),
                                              Summe{0, summe.fBester + l.fWert});
        it->second.nWege = std::min<uint32_t>(2, it->second.nWege + summe.nWege * l.nWege);
        if (!fNeu)
          it->second.fBester = std::max(it->second.fBester, summe.fBester + l.fWert);
      }
    }
    if (rest[k].size() > kMaxSummen)
      return 3;
  }
  auto it = rest[0].find(nZiel);
  if (it == rest[0].end())
    return 0;
  long nSumme = nZiel;
  for (size_t k = 0; k < mehrdeutig.size(); ++k) {
    Gruppe &g = pP->gruppen[mehrdeutig[k]];
    const GruppenLesart *pWahl = nullptr;
    double fWahl = 0;
    for (const GruppenLesart &l : g.lesarten) {
      auto itRest = rest[k + 1].find(nSumme - static_cast<long>(l.nWoerter));
      if (itRest == rest[k + 1].end())
        continue;
      double f = l.fWert + itRest->second.fBester;
      if (pWahl == nullptr || f > fWahl || (f == fWahl && l.nWoerter > pWahl->nWoerter)) {
        pWahl = &l;
        fWahl = f;
      }
    }
    g.nWoerter = pWahl->nWoerter;
    nSumme -= static_cast<long>(pWahl->nWoerter);
  }
  return it->second.nWege;
}

void ZaehleWort(void *pKontext, const unsigned char *pCodes, int nCodes, int, size_t) {
  ZaehleBuchstaben(static_cast<BuchstabenZaehlung *>(pKontext), pCodes, nCodes);
}

void SammleWort(void *pKontext, const unsigned char *pCodes, int nCodes, int, size_t) {
  SammleBuchstaben(static_cast<std::vector<uint32_t> *>(pKontext), pCodes, nCodes);
}

struct Ausgabe {
  Pruefer *pP;
  const Gruppe *pGruppe;
  bool fWorte;
  long lWoerter;
};

void NimmWort(void *pKontext, const unsigned char *pCodes, int nCodes, int fGross, size_t nOffset) {
  Ausgabe *pA = static_cast<Ausgabe *>(pKontext);
  ++pA->lWoerter;
  char szWort[33];
  CodesNachWort(pCodes, nCodes, 0, szWort);
  if (!pA->fWorte && fGross != 0 && kCodeZeichen[pCodes[0]].chGross == 0) {
    char szUtf8[100];
    Cp437NachUtf8(szWort, szUtf8, sizeof szUtf8 - 1);
    Melde(pA->pP, true, static_cast<long>(pA->pGruppe->nStart + nOffset),
          "Großbit beim Wort %s, dessen erstes Zeichen keinen Großbuchstaben hat", szUtf8);
  }
  if (pA->fWorte) {
    CodesNachWort(pCodes, nCodes, fGross, szWort);
    pA->pP->pMelder->pfnWort(pA->pP->pMelder->pKontext, szWort);
  }
}

void LiesGruppen(Pruefer *pP) {
  WbBefund *pB = pP->pBefund;
  std::vector<size_t> mehrdeutig;
  long lFest = 0;
  // Which letter follows which, from the words of the whole file, each
  // ambiguous group taken with its most words; counted while each group's
  // search is at hand.
  BuchstabenZaehlung zaehlung{};
  zaehlung.nGedaechtnis = pB->lWortzahlFeld >= kWoerterFuerDreiBuchstaben ? 3 : 1;
  for (size_t k = 0; k < pP->gruppen.size(); ++k) {
    Gruppe &g = pP->gruppen[k];
    if (!PruefeGruppenBytes(pP, g))
      continue;
    const unsigned char *pGruppe = pP->p + g.nStart;
    size_t cbGruppe = g.nEnde - g.nStart;
    char szPaar[16];
    PaarText(g.c0, g.c1, szPaar, sizeof szPaar - 1);
    GruppenErgebnis erg;
    LiesGruppe(pGruppe, cbGruppe, g.c0, g.c1, false, &pP->leser, &erg);
    if (!erg.fAbgebrochen && ZaehleLesarten(erg) == 0) {
      Melde(pP, true, static_cast<long>(g.nStart + erg.nWeitestePos),
            "Wortgruppe \"%s\" (ab Offset %zu) lässt sich nicht lesen: Präfix zu lang, Wörter "
            "nicht aufsteigend oder länger als 32",
            szPaar, g.nStart);
      continue;
    }
    bool fMehrdeutig = erg.fAbgebrochen || ZaehleLesarten(erg) > 1;
    // The builder always stores the whole shared beginning as the prefix;
    // only readings that do the same give back the file byte for byte.
    if (fMehrdeutig) {
      ++pB->nMehrdeutig;
      LiesGruppe(pGruppe, cbGruppe, g.c0, g.c1, true, &pP->leser, &erg);
      g.fStreng = true;
    }
    if (erg.fAbgebrochen) {
      Melde(pP, true, static_cast<long>(g.nStart),
            "Wortgruppe \"%s\" hat zu viele mögliche Lesarten, Lesen abgebrochen", szPaar);
      continue;
    }
    uint32_t nLesarten = ZaehleLesarten(erg);
    if (nLesarten == 0) {
      Melde(pP, true, static_cast<long>(g.nStart),
            "Wortgruppe \"%s\" lässt sich nur mit Präfixen lesen, die kürzer als der gemeinsame "
            "Wortanfang sind",
            szPaar);
      continue;
    }
    g.fLesbar = true;
    g.lesarten = erg.lesarten;
    if (fMehrdeutig) {
      char szZahlen[200];
      ListeWortzahlen(erg.lesarten, szZahlen, sizeof szZahlen);
      if (nLesarten > 1)
        ++pB->nMehrdeutigStreng;
      Melde(pP, false, static_cast<long>(g.nStart),
            "Wortgruppe \"%s\" lässt mehr als eine Lesart zu; mit ganzem Präfix %s (Wortzahlen: "
            "%s)",
            szPaar, nLesarten > 1 ? "noch immer" : "nur eine", szZahlen);
    }
    if (nLesarten == 1) {
      g.nWoerter = erg.lesarten[0].nWoerter;
      lFest += static_cast<long>(g.nWoerter);
    } else {
      mehrdeutig.push_back(k);
    }
    uint32_t nMeiste = 0;
    for (const GruppenLesart &l : erg.lesarten) nMeiste = std::max(nMeiste, l.nWoerter);
    if (nLesarten == 1) {
      GibLesart(&pP->leser, pGruppe, nMeiste, ZaehleWort, &zaehlung);
    } else {
      GibLesart(&pP->leser, pGruppe, nMeiste, SammleWort, &g.eigen);
      std::sort(g.eigen.begin(), g.eigen.end());
      ZaehleEreignisse(&zaehlung, g.eigen);
    }
  }
  pB->lWoerter = lFest;
  if (pB->nVerstoesse != 0)
    return;

  // Read the ambiguous groups again, valuing their readings by a model of
  // the letters before each learnt from the whole file without the group's
  // own words. (With them, a long context learnt from a wrong reading vouches
  // for itself: on ngerman 6,631 words came back wrong that way, 2,604 with
  // one letter of context, 840 with three and the group left out.)
  BuchstabenModell modell;
  ModellSicherung gesichert;
  if (!mehrdeutig.empty()) {
    BaueModell(zaehlung, &modell);
    pP->leser.pModell = &modell;
    for (size_t k : mehrdeutig) {
      Gruppe &g = pP->gruppen[k];
      GruppenErgebnis erg;
      NimmHeraus(&modell, g.eigen, &gesichert);
      LiesGruppe(pP->p + g.nStart, g.nEnde - g.nStart, g.c0, g.c1, g.fStreng, &pP->leser, &erg);
      LegeZurueck(&modell, g.eigen, gesichert);
      g.lesarten = erg.lesarten;
    }
  }

  uint32_t nWege = WaehleLesarten(pP, mehrdeutig, pB->lWortzahlFeld - lFest);
  if (nWege == 0) {
    if (mehrdeutig.empty()) {
      Melde(pP, true, kWortzahlOffset,
            "Wortzahl im Dateiheader (%ld) stimmt nicht mit den %ld Datensätzen überein",
            pB->lWortzahlFeld, lFest);
    } else {
      Melde(pP, true, kWortzahlOffset,
            "Wortzahl im Dateiheader (%ld) passt zu keiner Lesart der Datensätze",
            pB->lWortzahlFeld);
    }
    return;
  }
  if (nWege == 3) {
    Melde(pP, true, kWortzahlOffset,
          "zu viele mehrdeutige Wortgruppen, keine Lesart zur Wortzahl zu finden");
    return;
  }
  pB->fEindeutig = nWege == 1;
  if (!pB->fEindeutig) {
    Melde(pP, false, kWortzahlOffset,
          "die Datensätze lassen sich auch mit der Wortzahl nicht eindeutig lesen; gewählt wird "
          "die Lesart, deren Wörter dem übrigen Wörterbuch am ähnlichsten sind");
  }

  // Check what only the words show, then hand them out: no word of a file
  // that turns out broken goes to the caller.
  bool fWorte = pP->pMelder != nullptr && pP->pMelder->pfnWort != nullptr;
  for (bool fAusgeben : {false, true}) {
    if (fAusgeben && (!fWorte || pB->nVerstoesse != 0))
      break;
    long lWoerter = 0;
    for (const Gruppe &g : pP->gruppen) {
      GruppenErgebnis erg;
      // Only a group that reads more than one way has a choice for the
      // model to make.
      bool fMitModell = !mehrdeutig.empty() && !g.eigen.empty();
      pP->leser.pModell = fMitModell ? &modell : nullptr;
      if (fMitModell)
        NimmHeraus(&modell, g.eigen, &gesichert);
      LiesGruppe(pP->p + g.nStart, g.nEnde - g.nStart, g.c0, g.c1, g.fStreng, &pP->leser, &erg);
      if (fMitModell)
        LegeZurueck(&modell, g.eigen, gesichert);
      Ausgabe a{pP, &g, fAusgeben, 0};
      GibLesart(&pP->leser, pP->p + g.nStart, g.nWoerter, NimmWort, &a);
      lWoerter += a.lWoerter;
    }
    pB->lWoerter = lWoerter;
  }
  pP->leser.pModell = nullptr;
}

}  // namespace

bool PruefeWoerterbuch(const unsigned char *pDatei, size_t cb, const WbMelder *pMelder,
                       WbBefund *pBefund) {
  *pBefund = WbBefund{};
  pBefund->lBytes = static_cast<long>(cb);
  pBefund->lWortzahlFeld = -1;
  Pruefer pruefer;
  pruefer.p = pDatei;
  pruefer.cb = cb;
  pruefer.pMelder = pMelder;
  pruefer.pBefund = pBefund;
  if (cb <= static_cast<size_t>(kDateiheaderGroesse)) {
    Melde(&pruefer, true, 0,
          "Datei zu kurz: %zu Bytes, ein Wörterbuch hat mindestens %d (Dateiheader und ein "
          "Endegruppe-Byte)",
          cb, kDateiheaderGroesse + 1);
    return false;
  }
  PruefeTextheader(&pruefer);
  PruefeIndexUndGruppen(&pruefer);
  LiesGruppen(&pruefer);
  return pBefund->nVerstoesse == 0;
}
