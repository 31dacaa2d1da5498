#include "wbdatei.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "arbeiter.h"
#include "buchstabenmodell.h"
#include "cp437.h"
#include "gruppe.h"
#include "wbdatei_testing.h"
#include "wortform.h"

namespace {

// A model of which letter follows the three before is learnt as well from
// 65,536 words as from all: from a larger list it learns every k-th word of
// each group (and takes only those out again), so that the learning and
// taking out cost the same on any list. The words that come back differing
// from the list the file was built from, on ngerman (355,913 words) and on
// five lists of every second (two) or third (three) of its words:
//
//   learnt at most   ngerman   the five lists                  all six
//   all words          1,180   846, 790, 565, 567, 531          4,479
//   262,144            1,086   as all                           4,385
//   131,072            1,181   763, 816, 565, 567, 531          4,423
//   65,536             1,052   796, 845, 577, 570, 564          4,404
//   32,768             1,144   933, 802, 639, 650, 610          4,778
//   16,384             1,166   1,165, 1,121, 679, 731, 699      5,561
//
// On the list of 3.56 million words, whose letters are random, 24 more come
// back different than with every fourth word learnt.
constexpr int64_t kMaxLernwoerter = int64_t{1} << 16;

// The combination of the groups' word counts keeps, per group, one choice for
// every total still possible; beyond this many a file is taken as hostile.
constexpr size_t kMaxSummenzellen = size_t{1} << 26;

// A part of a group (between two places every reading passes, an
// OffenesStueck of the search) whose bytes read more than one way: what the
// read-back decides again once it knows the words of the whole file.
struct OffenerAbschnitt {
  uint32_t nVon, nBis;  // in the group
  OffenesStueck stueck;
  // Its readings by count, valued, and per lesart where the record starts
  // of its best reading stand in anfaenge (empty while not kept).
  std::vector<GruppenLesart> lesarten;
  std::vector<uint32_t> anfaenge;
  std::vector<uint32_t> iAnfaenge;
  uint32_t nWoerter = 0;  // the chosen lesart's
};

// What the byte rules inside a group find.
struct Bytebefund {
  bool fErstesFalsch = false;  // the first Flag byte is not one of prefix 2
  size_t nFalsch = 0;          // bytes that are neither Wortrest nor Flag
  size_t nErstes = 0;          // the first of them
};

struct Gruppe {
  size_t nStart;  // offset of the first Flag byte
  size_t nEnde;   // offset of the Endegruppe
  unsigned char c0, c1;
  // What the first search found, with the groups read side by side; the
  // messages about it are given afterwards, in the order of the file, and
  // the counts of a readable group then move to lesarten.
  Bytebefund bytes;
  GruppenErgebnis erg;
  bool fLesbar;
  bool fMehrdeutig;   // more than one reading
  bool fUnsicher;     // and the word count leaves more than one for it
  uint32_t nWoerter;  // the chosen reading's words
  std::vector<GruppenLesart> lesarten;
  // Where it reads more than one way: those of its parts that do, and
  // the words of the others.
  std::vector<OffenerAbschnitt> offen;
  uint32_t nFest = 0;
  // The words the model learnt near its open parts, taken out while they
  // are valued (VerwandteBereiche).
  BuchstabenSammlung verwandte;
};

struct Pruefer {
  const unsigned char *p;
  size_t cb;
  const WbMelder *pMelder;
  WbBefund *pBefund;
  GruppenLeser leser;
  std::vector<Gruppe> gruppen;
  // One bit per byte of the file, set where a record of the reading handed
  // out starts: first of each group's reading with the most words, which
  // the letter model learns from, then of the reading chosen.
  std::vector<uint64_t> anfangsbits;
  // The states of open parts the first searches may still keep.
  std::atomic<size_t> nZustaendeFrei{0};
  size_t nGemerkt = 0;             // record starts kept in open parts
  size_t nLernJedes = 1;           // the model learns every so many words of a group
  std::vector<uint32_t> anfaenge;  // scratch
  std::vector<std::pair<size_t, size_t>> bereiche;
  // Per open part of one group, the lesart each total of the parts so
  // far takes, from the least.
  std::vector<std::vector<uint32_t>> wahl;
};

// Open parts keep the record starts of every lesart's best reading up to
// this many in all; a part beyond is read again to hand out its words.
constexpr size_t kMaxGemerkteAnfaenge = size_t{4} << 20;
size_t gnMaxGemerkteAnfaenge = kMaxGemerkteAnfaenge;  // a test may set it lower

// The first search keeps the states and steps of open parts up to this many
// states in all (about 4 MB), so that they are valued without a second
// search; those beyond are searched again, as on lists whose every record
// boundary is ambiguous (millions of states). ngerman's parts have 86,000;
// on the generated list of 444,891 words a million keep 62 MB at the peak,
// this many 48 MB.
constexpr size_t kMaxBehalteneZustaende = size_t{1} << 18;
size_t gnMaxBehalteneZustaende = kMaxBehalteneZustaende;  // a test may set it lower

// The groups' first searches run on up to this many threads: beyond, the
// parts that stay on one (the letter model, the words handed out) are most
// of the time, and every thread keeps a search's storage of its own.
constexpr int kMaxSuchende = 4;
int gnMaxSuchende = kMaxSuchende;  // a test may set it otherwise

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
      g.fMehrdeutig = false;
      g.fUnsicher = false;
      g.nWoerter = 0;
      if (nEnde == nPos) {
        Melde(pP, true, static_cast<long>(nPos), "leere Wortgruppe zu Indexeintrag %d", e);
      }
      pP->gruppen.push_back(g);
      ++k;
    } else if (nEnde == nPos) {
      // A run of them is one finding: a file of zeros holds one per byte.
      size_t nLauf = nPos + 1;
      while (nLauf < cb && p[nLauf] == 0 && (k >= eintraege.size() || eintraege[k].second != nLauf))
        ++nLauf;
      if (nLauf - nPos == 1) {
        Melde(pP, true, static_cast<long>(nPos), "überzähliges Endegruppe-Byte");
      } else {
        Melde(pP, true, static_cast<long>(nPos), "%zu überzählige Endegruppe-Bytes hintereinander",
              nLauf - nPos);
      }
      nPos = nLauf;
      continue;
    } else {
      Melde(pP, true, static_cast<long>(nPos), "Wortgruppe ohne Indexeintrag");
    }
    nPos = nEnde + 1;
  }
  pP->pBefund->nGruppen = static_cast<int64_t>(pP->gruppen.size());
}

// The byte rules inside one group.
Bytebefund PruefeGruppenBytes(const unsigned char *p, const Gruppe &g) {
  Bytebefund b{g.nEnde > g.nStart && p[g.nStart] != 0x14 && p[g.nStart] != 0x15, 0, g.nStart};
  // The first such byte with its offset, and whether there are more: a
  // hostile group can hold one for every byte. Counted without a branch,
  // which the compiler does many bytes at a time (every byte of the file
  // comes by here); the first looked for only where there is one.
  auto falsch = [](unsigned char c) { return c >= 0x20 && ((c & 0x04) == 0 || (c & 0x02) != 0); };
  for (size_t i = g.nStart; i < g.nEnde; ++i) b.nFalsch += falsch(p[i]) ? 1 : 0;
  if (b.nFalsch != 0) {
    while (!falsch(p[b.nErstes])) ++b.nErstes;
  }
  return b;
}

bool BytesLesbar(const Gruppe &g) {
  return !g.bytes.fErstesFalsch && g.bytes.nFalsch == 0 && g.nEnde > g.nStart;
}

// Reports what the byte rules found in the group; true when it may be read.
bool MeldeGruppenBytes(Pruefer *pP, const Gruppe &g) {
  const unsigned char *p = pP->p;
  if (g.bytes.fErstesFalsch) {
    Melde(pP, true, static_cast<long>(g.nStart),
          "erstes Flag-Byte der Wortgruppe ist 0x%02X, nicht 0x14 oder 0x15 (Präfix 2)",
          p[g.nStart]);
  }
  if (g.bytes.nFalsch != 0) {
    Melde(pP, true, static_cast<long>(g.bytes.nErstes),
          "Byte 0x%02X ist weder Wortrest (0x01 bis 0x1F) noch Flag (Bit 2 gesetzt, Bit 1 "
          "gelöscht)%s",
          p[g.bytes.nErstes],
          g.bytes.nFalsch > 1 ? "; weitere solche Bytes in dieser Wortgruppe" : "");
  }
  return BytesLesbar(g);
}

// The words of a group as the letter model learns them, one after another:
// those whose number in the reading is a multiple of nJedes (counted down
// to the next of them, as every word of the file comes by and a division
// each would cost more than passing it over). Those of them within the
// record ranges pBereich .. pBereichEnde (ascending) are also collected
// into pSammlung, to be taken out again while the group's open parts are
// valued (VerwandteBereiche).
struct Auswahl {
  BuchstabenZaehlung *pZaehlung;
  size_t nJedes;
  size_t nNoch;  // words to pass over before the next one taken
  size_t nWort;  // the number of the next word
  const std::pair<size_t, size_t> *pBereich, *pBereichEnde;
  BuchstabenSammlung *pSammlung;
};

void NimmAusgewaehlt(void *pKontext, const unsigned char *pCodes, int nCodes, int, size_t) {
  Auswahl *pA = static_cast<Auswahl *>(pKontext);
  const size_t nWort = pA->nWort++;
  if (pA->nNoch != 0) {
    --pA->nNoch;
    return;
  }
  pA->nNoch = pA->nJedes - 1;
  ZaehleBuchstaben(pA->pZaehlung, pCodes, nCodes);
  while (pA->pBereich != pA->pBereichEnde && pA->pBereich->second <= nWort) ++pA->pBereich;
  if (pA->pBereich != pA->pBereichEnde && pA->pBereich->first <= nWort)
    SammleGruppenwort(pA->pSammlung, pCodes, nCodes);
}

struct Grossbit {
  bool fGefunden;
  size_t nOffset;
  char szWort[33];
};

void FindeGrossbit(void *pKontext, const unsigned char *pCodes, int nCodes, int fGross,
                   size_t nOffset) {
  Grossbit *pG = static_cast<Grossbit *>(pKontext);
  if (fGross != 0 && !pG->fGefunden) {
    pG->fGefunden = true;
    pG->nOffset = nOffset;
    CodesNachWort(pCodes, nCodes, 0, pG->szWort);
  }
}

// A group no reading keeps every rule in: reads it again with one rule
// dropped at a time, to say which one it breaks and where.
void MeldeUnlesbar(Pruefer *pP, const Gruppe &g, const char *szPaar) {
  const unsigned char *pGruppe = pP->p + g.nStart;
  const size_t cb = g.nEnde - g.nStart;
  GruppenErgebnis erg;
  GruppenRegeln regeln;
  regeln.fGrossbit = false;
  LiesGruppe(pGruppe, cb, g.c0, g.c1, regeln, &pP->leser, &erg);
  if (!erg.fAbgebrochen && !erg.lesarten.empty()) {
    Grossbit gb{false, 0, ""};
    GibLesart(&pP->leser, erg, pGruppe, cb, g.c0, g.c1, erg.lesarten.back().nWoerter, FindeGrossbit,
              &gb);
    char szUtf8[100];
    Cp437NachUtf8(gb.szWort, szUtf8, sizeof szUtf8 - 1);
    Melde(pP, true, static_cast<long>(g.nStart + gb.nOffset),
          "Großbit beim Wort %s, dessen erstes Zeichen keinen Großbuchstaben hat", szUtf8);
    return;
  }
  regeln.fGanzesPraefix = false;
  LiesGruppe(pGruppe, cb, g.c0, g.c1, regeln, &pP->leser, &erg);
  if (!erg.fAbgebrochen && !erg.lesarten.empty()) {
    Melde(pP, true, static_cast<long>(g.nStart),
          "Wortgruppe \"%s\" lässt sich nur mit Präfixen lesen, die kürzer als der gemeinsame "
          "Wortanfang sind",
          szPaar);
    return;
  }
  Melde(pP, true, static_cast<long>(g.nStart + erg.nWeitestePos),
        "Wortgruppe \"%s\" (ab Offset %zu) lässt sich nicht lesen: Präfix zu lang, Wörter "
        "nicht aufsteigend oder länger als 32",
        szPaar, g.nStart);
}

// Chooses one word count per group so that all groups together hold nZiel
// words: a knapsack over the totals, in which each group adds one of its
// counts. Only totals from which nZiel can still be reached are kept, so the
// work is the groups' counts times the spread the readings leave, never a
// search over combinations. Of several choices the one with the greatest
// sum of the groups' values, and of equal sums the larger counts, is taken.
// Returns how many choices there are (0, 1, or 2 for more than one); 3 when
// a hostile file would need more storage than a real one ever does. Without
// fWaehlen it only counts the choices and chooses none.
uint32_t WaehleWortzahlen(Pruefer *pP, int64_t nZiel, bool fWaehlen) {
  std::vector<Gruppe> &gruppen = pP->gruppen;
  int64_t nUnten = 0;
  int64_t nSpanne = 0;  // all groups' counts together range over nUnten .. + nSpanne
  uint32_t nWege = 1;
  for (const Gruppe &g : gruppen) {
    if (!g.fLesbar)
      continue;
    nUnten += g.lesarten.front().nWoerter;
    nSpanne += g.lesarten.back().nWoerter - g.lesarten.front().nWoerter;
    if (g.lesarten.size() == 1)
      nWege = std::min<uint32_t>(2, nWege * g.lesarten[0].nWege);
  }
  if (nZiel - nUnten < 0 || nZiel - nUnten > nSpanne)
    return 0;
  // Counted from the nearer end: up from all groups' least counts, or down
  // from their greatest, so that the totals kept are as few as the distance
  // of the header's count from that end. A sound file lies close to one.
  const bool fVonOben = nSpanne - (nZiel - nUnten) < nZiel - nUnten;
  const int64_t nRest = fVonOben ? nSpanne - (nZiel - nUnten) : nZiel - nUnten;
  auto abstand = [fVonOben](const Gruppe &g, const GruppenLesart &la) {
    return fVonOben ? static_cast<int64_t>(g.lesarten.back().nWoerter - la.nWoerter)
                    : static_cast<int64_t>(la.nWoerter - g.lesarten.front().nWoerter);
  };
  // Totals t of the groups so far, as distances from the chosen end: from
  // nRest less what the groups still to come can add, up to what these can.
  struct Zelle {
    uint32_t nWege;
    double fWert;
  };
  std::vector<Zelle> alt{{1, 0.0}}, neu;
  // Where only the number of ways is asked (a byte each, 0, 1 or 2): the
  // same sums without values or choices, a byte at a time.
  std::vector<uint8_t> altWege{1}, neuWege;
  int64_t nAltVon = 0;
  int64_t nBisher = 0;  // spread of the groups so far
  int64_t nNoch = nSpanne;
  // Per group the lesart chosen for each total, from the least total kept.
  std::vector<std::vector<uint32_t>> wahl(gruppen.size());
  std::vector<int64_t> wahlVon(gruppen.size(), 0);
  size_t nZellen = 0;
  for (size_t k = 0; k < gruppen.size(); ++k) {
    const Gruppe &g = gruppen[k];
    if (!g.fLesbar || g.lesarten.size() == 1)
      continue;
    const int64_t nEigen = g.lesarten.back().nWoerter - g.lesarten.front().nWoerter;
    nBisher += nEigen;
    nNoch -= nEigen;
    const int64_t nVon = std::max<int64_t>(0, nRest - nNoch);
    const int64_t nBis = std::min(nRest, nBisher);
    nZellen += static_cast<size_t>(nBis - nVon + 1);
    if (nZellen > kMaxSummenzellen)
      return 3;
    if (!fWaehlen) {
      neuWege.assign(static_cast<size_t>(nBis - nVon + 1), 0);
      for (const GruppenLesart &la : g.lesarten) {
        const int64_t d = abstand(g, la);
        const int64_t nAb = std::max(nVon, nAltVon + d);
        const int64_t nBisHier =
            std::min(nBis, nAltVon + static_cast<int64_t>(altWege.size()) - 1 + d);
        uint8_t *__restrict pZiel = neuWege.data() + (nAb - nVon);
        const uint8_t *__restrict pAlt = altWege.data() + (nAb - d - nAltVon);
        const unsigned nWegeHier = la.nWege;
        for (int64_t i = 0; i <= nBisHier - nAb; ++i) {
          const unsigned n = pZiel[i] + pAlt[i] * nWegeHier;
          pZiel[i] = static_cast<uint8_t>(n > 2 ? 2 : n);
        }
      }
      altWege.swap(neuWege);
      nAltVon = nVon;
      continue;
    }
    neu.assign(static_cast<size_t>(nBis - nVon + 1), Zelle{0, 0.0});
    wahl[k].assign(neu.size(), 0);
    wahlVon[k] = nVon;
    for (uint32_t l = 0; l < g.lesarten.size(); ++l) {
      const GruppenLesart &la = g.lesarten[l];
      const int64_t d = abstand(g, la);
      const int64_t nAb = std::max(nVon, nAltVon + d);
      const int64_t nBisHier = std::min(nBis, nAltVon + static_cast<int64_t>(alt.size()) - 1 + d);
      for (int64_t t = nAb; t <= nBisHier; ++t) {
        int64_t s = t - d - nAltVon;
        if (s < 0 || s >= static_cast<int64_t>(alt.size()) ||
            alt[static_cast<size_t>(s)].nWege == 0)
          continue;
        const Zelle &a = alt[static_cast<size_t>(s)];
        Zelle &z = neu[static_cast<size_t>(t - nVon)];
        double fWert = a.fWert + la.fWert;
        // Later lesarten have more words: on equal values they win.
        if (z.nWege == 0 || fWert >= z.fWert) {
          z.fWert = fWert;
          wahl[k][static_cast<size_t>(t - nVon)] = l;
        }
        z.nWege = std::min<uint32_t>(2, z.nWege + a.nWege * la.nWege);
      }
    }
    alt.swap(neu);
    nAltVon = nVon;
  }
  const int64_t s = nRest - nAltVon;
  if (!fWaehlen) {
    if (s < 0 || s >= static_cast<int64_t>(altWege.size()) || altWege[static_cast<size_t>(s)] == 0)
      return 0;
    return std::min<uint32_t>(2, nWege * altWege[static_cast<size_t>(s)]);
  }
  if (s < 0 || s >= static_cast<int64_t>(alt.size()) || alt[static_cast<size_t>(s)].nWege == 0)
    return 0;
  nWege = std::min<uint32_t>(2, nWege * alt[static_cast<size_t>(s)].nWege);
  // Back through the groups: each choice leaves the total of those before.
  int64_t t = nRest;
  for (size_t k = gruppen.size(); k-- > 0;) {
    Gruppe &g = gruppen[k];
    if (!g.fLesbar)
      continue;
    if (g.lesarten.size() == 1) {
      g.nWoerter = g.lesarten[0].nWoerter;
      continue;
    }
    const GruppenLesart &la = g.lesarten[wahl[k][static_cast<size_t>(t - wahlVon[k])]];
    t -= abstand(g, la);
    g.nWoerter = la.nWoerter;
  }
  return nWege;
}

// The words of one group handed out. Each shares its first codes (its
// record's prefix) with the word before, whose characters stay in szWort.
struct Ausgabe {
  PfnWbWort pfnWort;
  void *pKontext;
  bool fUnsicher;
  int64_t lWoerter;
  const unsigned char *pGruppe;
  char szWort[kWortPlatz + 1];
};

void NimmWort(void *pKontext, const unsigned char *pCodes, int nCodes, int fGross, size_t nOffset) {
  Ausgabe *pA = static_cast<Ausgabe *>(pKontext);
  ++pA->lWoerter;
  if (pA->pfnWort == nullptr)
    return;
  const int nGleich = pA->lWoerter == 1 ? 0 : std::min(pA->pGruppe[nOffset] >> 3, nCodes);
  CodesNachWortAb(pCodes, nCodes, nGleich, fGross, pA->szWort);
  WbWort w{pA->szWort, pCodes, nCodes, fGross != 0, pA->fUnsicher};
  pA->pfnWort(pA->pKontext, w);
}

// The record starts marked in the file's bits between the group's offsets
// nVon and nBis, as offsets in the group.
void Anfaenge(const Pruefer &P, const Gruppe &g, size_t nVon, size_t nBis,
              std::vector<uint32_t> *pAnfaenge) {
  pAnfaenge->clear();
  const size_t a = g.nStart + nVon, b = g.nStart + nBis;
  for (size_t w = a / 64; w * 64 < b; ++w) {
    uint64_t x = P.anfangsbits[w];
    if (w == a / 64)
      x &= ~uint64_t{0} << (a % 64);
    if ((w + 1) * 64 > b)
      x &= (uint64_t{1} << (b % 64)) - 1;
    for (; x != 0; x &= x - 1)
      pAnfaenge->push_back(
          static_cast<uint32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(x)) - g.nStart));
  }
}

// The groups' first searches run side by side, and where one group ends
// and the next begins they share a word of the bits: each word is or-ed in
// whole, once for the starts of a group in it.
void SetzeAnfaenge(Pruefer *pP, const Gruppe &g, const uint32_t *pAnfaenge, size_t n) {
  auto oder = [pP](size_t w, uint64_t x) {
    std::atomic_ref<uint64_t>(pP->anfangsbits[w]).fetch_or(x, std::memory_order_relaxed);
  };
  size_t w = SIZE_MAX;
  uint64_t x = 0;
  for (size_t k = 0; k < n; ++k) {
    const size_t i = g.nStart + pAnfaenge[k];
    if (i / 64 != w) {
      if (x != 0)
        oder(w, x);
      w = i / 64;
      x = 0;
    }
    x |= uint64_t{1} << (i % 64);
  }
  if (x != 0)
    oder(w, x);
}

void LoescheAnfaenge(Pruefer *pP, const Gruppe &g, size_t nVon, size_t nBis) {
  for (size_t i = g.nStart + nVon; i < g.nStart + nBis; ++i)
    pP->anfangsbits[i / 64] &= ~(uint64_t{1} << (i % 64));
}

// Keeps what the read-back needs of a group just read: the record starts of
// its reading with the most words (found without the letter model), and
// the parts of it that read more than one way, with what the search found
// of them.
// pL holds the group's search, pAnfaenge is scratch.
void MerkeGruppe(Pruefer *pP, GruppenLeser *pL, std::vector<uint32_t> *pAnfaenge, Gruppe *pG) {
  GruppenLeser &l = *pL;
  std::vector<uint32_t> &anfaenge = *pAnfaenge;
  GibSatzanfaenge(pL, pG->erg, pG->erg.lesarten.back().nWoerter, &anfaenge);
  SetzeAnfaenge(pP, *pG, anfaenge.data(), anfaenge.size());
  pG->offen.clear();
  pG->nFest = static_cast<uint32_t>(anfaenge.size());
  size_t r = 0;
  for (OffenesStueck &st : l.stuecke) {
    while (r < anfaenge.size() && anfaenge[r] < st.nVon) ++r;
    size_t q = r;
    while (q < anfaenge.size() && anfaenge[q] < st.nBis) ++q;
    pG->nFest -= static_cast<uint32_t>(q - r);
    OffenerAbschnitt o;
    o.nVon = st.nVon;
    o.nBis = st.nBis;
    o.stueck = std::move(st);
    pG->offen.push_back(std::move(o));
    r = q;
  }
}

// The words taken out of the letter model for the open parts of a group:
// those the model learnt that begin with the same three letters as a word
// it learnt of an open part, as far as they stand within kNachbarn records
// of it (collected while the model learns them):
// those that share the most contexts with the readings valued there, and
// would vouch for a reading like themselves. A record shares its first three
// letters with the word before where its prefix is 3 or more, so each such
// run of words is found from the Flag bytes alone.
//
// Measured on ngerman and five lists of every second or third of its words,
// the words that differ from the list the file was built from: leaving out
// the open sections' own words only, 1,482 on ngerman; those beginning with
// the same three letters 1,148 (and 537 to 847 on the five); the same two
// (the whole group) 1,184 (564 to 842); the same four 1,099 (546 to 999).
// With the open parts and a sample learnt, the six lists together: all
// those of the same three letters 4,404; those within 512 records of the
// part 4,404, 256 records 4,384, 128 records 4,418, 64 records 4,364, 32
// records 4,366, 16 records 5,015, 8 records 5,303 (on the list of 3.56
// million words 2,614 for all and for 64). Within 64 it is: a run of the
// same three letters can hold thousands of words, and the model then
// counts far fewer of them out and back in.
constexpr size_t kNachbarn = 64;

// The ranges of records (as numbers in the group's reading, whose record
// starts are anfaenge) whose words are taken out for the open parts of g.
void VerwandteBereiche(const Pruefer &P, const Gruppe &g, const std::vector<uint32_t> &anfaenge,
                       std::vector<std::pair<size_t, size_t>> *pBereiche) {
  pBereiche->clear();
  const unsigned char *pGruppe = P.p + g.nStart;
  const size_t n = anfaenge.size();
  auto praefix = [&](size_t r) { return pGruppe[anfaenge[r]] >> 3; };
  size_t nGenommen = 0;  // the records before are taken
  size_t a = 0;
  for (const OffenerAbschnitt &o : g.offen) {
    while (a < n && anfaenge[a] < o.nVon) ++a;
    size_t b = a;
    while (b < n && anfaenge[b] < o.nBis) ++b;
    const size_t nFrueh = std::max(nGenommen, a > kNachbarn ? a - kNachbarn : 0);
    size_t nVon = std::max(a, nGenommen);
    while (nVon > nFrueh && praefix(nVon) >= 3) --nVon;
    size_t nBis = std::max(b, nVon);
    while (nBis < n && nBis < b + kNachbarn && praefix(nBis) >= 3) ++nBis;
    if (nBis > nVon) {
      pBereiche->push_back({nVon, nBis});
      nGenommen = nBis;
    }
    a = b;
  }
}

// Reads the open parts of a group again, valued by the letter model
// (without it: not valued), which meanwhile leaves out the words it learnt
// that begin like theirs (SammleVerwandte): with them, a long context learnt
// from a wrong reading vouches for itself (on ngerman 6,631 words came back
// wrong that way when the whole group stayed in). With fAusgeben the parts' counts are chosen
// already, and those whose record starts were not kept get the chosen reading's.
void LiesOffeneAbschnitte(Pruefer *pP, Gruppe *pG, BuchstabenModell *pModell, bool fAusgeben) {
  const unsigned char *pGruppe = pP->p + pG->nStart;
  const size_t cb = pG->nEnde - pG->nStart;
  if (pModell != nullptr) {
    NimmHeraus(pModell, pG->verwandte);
    pP->leser.pfnWert = BuchstabenWert;
    pP->leser.pWertKontext = pModell;
  }
  for (OffenerAbschnitt &o : pG->offen) {
    if (fAusgeben && !o.iAnfaenge.empty())
      continue;
    GruppenErgebnis erg;
    if (o.stueck.fBehalten) {
      LiesStueck(pGruppe, cb, o.stueck, &pP->leser, &erg);
    } else {
      const OffenesStueck &st = o.stueck;
      LiesGruppenstueck(pGruppe, cb, st.nVon, st.nBis, pG->c0, pG->c1, st.anfang.rgCodes,
                        st.anfang.nLen, st.fEnde ? st.ende.rgCodes : nullptr, st.ende.nLen,
                        GruppenRegeln{}, &pP->leser, &erg);
    }
    if (fAusgeben) {
      GibSatzanfaenge(&pP->leser, erg, o.nWoerter, &o.anfaenge);
      o.iAnfaenge = {0, static_cast<uint32_t>(o.anfaenge.size())};
      o.lesarten.assign(1, GruppenLesart{o.nWoerter, 1, 0.0});
      continue;
    }
    o.lesarten = erg.lesarten;
    o.anfaenge.clear();
    o.iAnfaenge.clear();
    size_t nWoerter = 0;
    for (const GruppenLesart &la : o.lesarten) nWoerter += la.nWoerter;
    if (pP->nGemerkt + nWoerter > gnMaxGemerkteAnfaenge)
      continue;
    pP->nGemerkt += nWoerter;
    for (const GruppenLesart &la : o.lesarten) {
      o.iAnfaenge.push_back(static_cast<uint32_t>(o.anfaenge.size()));
      GibSatzanfaenge(&pP->leser, erg, la.nWoerter, &pP->anfaenge);
      o.anfaenge.insert(o.anfaenge.end(), pP->anfaenge.begin(), pP->anfaenge.end());
    }
    o.iAnfaenge.push_back(static_cast<uint32_t>(o.anfaenge.size()));
  }
  pP->leser.pfnWert = nullptr;
  if (pModell != nullptr)
    LegeZurueck(pModell, pG->verwandte);
}

// The group's lesarten from those of its open parts: each count of the
// group a sum of one count per section and the others' words, valued by the
// best sum of the parts' values.
void KombiniereAbschnitte(Gruppe *pG, std::vector<std::vector<uint32_t>> *pWahl) {
  struct Zelle {
    uint32_t nWege;
    double fWert;
  };
  std::vector<Zelle> summe{{1, 0.0}}, neu;
  uint32_t nMin = pG->nFest;
  if (pWahl != nullptr)
    pWahl->resize(pG->offen.size());
  for (size_t k = 0; k < pG->offen.size(); ++k) {
    const std::vector<GruppenLesart> &lesarten = pG->offen[k].lesarten;
    const uint32_t nAb = lesarten.front().nWoerter;
    neu.assign(summe.size() + (lesarten.back().nWoerter - nAb), Zelle{0, 0.0});
    uint32_t *pW = nullptr;
    if (pWahl != nullptr) {
      (*pWahl)[k].assign(neu.size(), 0);
      pW = (*pWahl)[k].data();
    }
    for (size_t t = 0; t < summe.size(); ++t) {
      const Zelle z = summe[t];
      if (z.nWege == 0)
        continue;
      for (uint32_t o = 0; o < lesarten.size(); ++o) {
        const GruppenLesart &la = lesarten[o];
        const size_t u = t + (la.nWoerter - nAb);
        Zelle &n = neu[u];
        const double fWert = z.fWert + la.fWert;
        if (n.nWege == 0 || fWert > n.fWert) {
          n.fWert = fWert;
          if (pW != nullptr)
            pW[u] = o;
        }
        n.nWege = std::min<uint32_t>(2, n.nWege + z.nWege * la.nWege);
      }
    }
    summe.swap(neu);
    nMin += nAb;
  }
  pG->lesarten.clear();
  for (size_t t = 0; t < summe.size(); ++t) {
    if (summe[t].nWege != 0)
      pG->lesarten.push_back(
          GruppenLesart{nMin + static_cast<uint32_t>(t), summe[t].nWege, summe[t].fWert});
  }
}

// The count chosen for the group split into its open parts' counts: the
// combination is made again, now keeping which lesart each total took, so
// that this is kept for one group at a time only.
void VerteileWortzahl(Pruefer *pP, Gruppe *pG) {
  std::vector<std::vector<uint32_t>> &wahl = pP->wahl;
  KombiniereAbschnitte(pG, &wahl);
  uint32_t nMin = pG->nFest;
  for (const OffenerAbschnitt &o : pG->offen) nMin += o.lesarten.front().nWoerter;
  size_t u = pG->nWoerter - nMin;
  for (size_t k = pG->offen.size(); k-- > 0;) {
    OffenerAbschnitt &o = pG->offen[k];
    const GruppenLesart &la = o.lesarten[wahl[k][u]];
    o.nWoerter = la.nWoerter;
    u -= la.nWoerter - o.lesarten.front().nWoerter;
  }
}

// Puts the chosen reading of every open part of the group into the
// file's bits in place of the one with the most words.
void SchreibeGewaehlte(Pruefer *pP, Gruppe *pG, BuchstabenModell *pModell) {
  bool fNeu = false;
  for (const OffenerAbschnitt &o : pG->offen) fNeu = fNeu || o.iAnfaenge.empty();
  if (fNeu)
    LiesOffeneAbschnitte(pP, pG, pModell, true);  // before the bits change
  for (const OffenerAbschnitt &o : pG->offen) {
    size_t l = 0;
    while (o.lesarten[l].nWoerter != o.nWoerter) ++l;
    LoescheAnfaenge(pP, *pG, o.nVon, o.nBis);
    SetzeAnfaenge(pP, *pG, o.anfaenge.data() + o.iAnfaenge[l], o.iAnfaenge[l + 1] - o.iAnfaenge[l]);
  }
}

// The first search of the groups, side by side: each thread with a reader
// of its own, the groups taken longest first.
struct Erstsuche {
  Pruefer *pP;
  std::vector<size_t> reihenfolge;
  GruppenLeser *rgpLeser[kMaxSuchende];
  std::vector<uint32_t> *rgpAnfaenge[kMaxSuchende];
};

void SucheGruppe(void *pKontext, int iArbeiter, size_t k) {
  Erstsuche *pE = static_cast<Erstsuche *>(pKontext);
  Pruefer *pP = pE->pP;
  Gruppe &g = pP->gruppen[pE->reihenfolge[k]];
  g.bytes = PruefeGruppenBytes(pP->p, g);
  if (!BytesLesbar(g))
    return;
  GruppenLeser *pL = pE->rgpLeser[iArbeiter];
  LiesGruppe(pP->p + g.nStart, g.nEnde - g.nStart, g.c0, g.c1, GruppenRegeln{}, pL, &g.erg);
  if (pL->fStuecke && !g.erg.fAbgebrochen && !g.erg.lesarten.empty())
    MerkeGruppe(pP, pL, pE->rgpAnfaenge[iArbeiter], &g);
}

void SucheGruppen(Pruefer *pP, bool fWorte) {
  const int nSuchende = Arbeiterzahl(std::clamp(gnMaxSuchende, 1, kMaxSuchende));
  Erstsuche e{pP, {}, {}, {}};
  e.reihenfolge.resize(pP->gruppen.size());
  for (size_t k = 0; k < e.reihenfolge.size(); ++k) e.reihenfolge[k] = k;
  const std::vector<Gruppe> &gruppen = pP->gruppen;
  std::stable_sort(e.reihenfolge.begin(), e.reihenfolge.end(), [&gruppen](size_t a, size_t b) {
    return gruppen[a].nEnde - gruppen[a].nStart > gruppen[b].nEnde - gruppen[b].nStart;
  });
  // The first thread's reader is the one the read-back goes on with; the
  // others' storage is given back as soon as the searches are done.
  std::vector<GruppenLeser> weitere(static_cast<size_t>(nSuchende - 1));
  std::vector<std::vector<uint32_t>> anfaenge(weitere.size());
  for (int i = 0; i < nSuchende; ++i) {
    GruppenLeser *pL = i == 0 ? &pP->leser : &weitere[static_cast<size_t>(i - 1)];
    pL->fStuecke = fWorte;
    pL->pZustaendeFrei = &pP->nZustaendeFrei;
    e.rgpLeser[i] = pL;
    e.rgpAnfaenge[i] = i == 0 ? &pP->anfaenge : &anfaenge[static_cast<size_t>(i - 1)];
  }
  VerteileArbeit(e.reihenfolge.size(), nSuchende, SucheGruppe, &e);
}

void LiesGruppen(Pruefer *pP, PfnWbWort pfnWort, void *pKontext) {
  WbBefund *pB = pP->pBefund;
  // A check without the words needs only whether some reading keeps every
  // rule and the count, not which one the letter model would choose: the
  // groups' counts and their numbers of readings are the same either way.
  const bool fWorte = pfnWort != nullptr;
  if (fWorte)
    pP->anfangsbits.assign(pP->cb / 64 + 1, 0);
  pP->nZustaendeFrei.store(gnMaxBehalteneZustaende);
  SucheGruppen(pP, fWorte);
  for (Gruppe &g : pP->gruppen) {
    if (!MeldeGruppenBytes(pP, g))
      continue;
    char szPaar[16];
    PaarText(g.c0, g.c1, szPaar, sizeof szPaar - 1);
    GruppenErgebnis &erg = g.erg;
    if (erg.fAbgebrochen) {
      Melde(pP, true, static_cast<long>(g.nStart),
            "Wortgruppe \"%s\" hat zu viele mögliche Lesarten, Lesen abgebrochen", szPaar);
      continue;
    }
    if (erg.lesarten.empty()) {
      MeldeUnlesbar(pP, g, szPaar);
      continue;
    }
    g.fLesbar = true;
    g.fMehrdeutig = ZaehleLesarten(erg) > 1;
    g.lesarten = std::move(erg.lesarten);
    if (g.fMehrdeutig) {
      ++pB->nMehrdeutig;
      Melde(pP, false, static_cast<long>(g.nStart),
            "Wortgruppe \"%s\" lässt sich auf mehr als eine Weise lesen (Wortzahlen %lu bis %lu)",
            szPaar, static_cast<unsigned long>(g.lesarten.front().nWoerter),
            static_cast<unsigned long>(g.lesarten.back().nWoerter));
    }
  }
  if (pB->nVerstoesse != 0)
    return;

  // Whether and how many ways the groups' counts make the header's; which
  // of them is chosen only once the open parts are valued.
  uint32_t nWege = WaehleWortzahlen(pP, pB->lWortzahlFeld, false);
  BuchstabenModell modell;
  bool fOffen = false;
  for (const Gruppe &g : pP->gruppen) fOffen = fOffen || !g.offen.empty();
  if ((nWege == 1 || nWege == 2) && fOffen) {
    // The bytes leave a choice somewhere. Where the count does not settle
    // it, the open parts are valued by the letter model and chosen
    // again; it learns from the words of the whole file, each open part
    // taken with its reading of most words.
    BuchstabenModell *pModell = nullptr;
    if (nWege == 2) {
      BuchstabenZaehlung zaehlung{};
      // Three letters before each one on any list: what a short list cannot
      // teach, the model's built-in table of German words does.
      zaehlung.nGedaechtnis = kModellGedaechtnisMax;
      pP->nLernJedes = static_cast<size_t>(
          std::max<int64_t>(1, (pB->lWortzahlFeld + kMaxLernwoerter - 1) / kMaxLernwoerter));
      std::vector<std::pair<size_t, size_t>> &bereiche = pP->bereiche;
      for (Gruppe &g : pP->gruppen) {
        Anfaenge(*pP, g, 0, g.nEnde - g.nStart, &pP->anfaenge);
        VerwandteBereiche(*pP, g, pP->anfaenge, &bereiche);
        Auswahl auswahl{&zaehlung,   pP->nLernJedes,  0,
                        0,           bereiche.data(), bereiche.data() + bereiche.size(),
                        &g.verwandte};
        GibWoerter(pP->p + g.nStart, g.nEnde - g.nStart, g.c0, g.c1, pP->anfaenge.data(),
                   pP->anfaenge.size(), NimmAusgewaehlt, &auswahl);
        SchliesseSammlung(&g.verwandte);
      }
      BaueModell(&zaehlung, &modell);
      pModell = &modell;
    }
    for (Gruppe &g : pP->gruppen) {
      if (g.offen.empty())
        continue;
      LiesOffeneAbschnitte(pP, &g, pModell, false);
      KombiniereAbschnitte(&g, nullptr);
    }
    nWege = WaehleWortzahlen(pP, pB->lWortzahlFeld, true);
    if (nWege == 1 || nWege == 2) {
      for (Gruppe &g : pP->gruppen) {
        if (g.offen.empty())
          continue;
        VerteileWortzahl(pP, &g);
        SchreibeGewaehlte(pP, &g, pModell);
        g.verwandte = BuchstabenSammlung{};
      }
    }
  }
  if (nWege == 0) {
    int64_t lSatz = 0;
    bool fFest = true;
    for (const Gruppe &g : pP->gruppen) {
      lSatz += g.lesarten.empty() ? 0 : g.lesarten.back().nWoerter;
      fFest = fFest && g.lesarten.size() <= 1;
    }
    if (fFest) {
      Melde(pP, true, kWortzahlOffset,
            "Wortzahl im Dateiheader (%lld) stimmt nicht mit den %lld Datensätzen überein",
            static_cast<long long>(pB->lWortzahlFeld), static_cast<long long>(lSatz));
    } else {
      Melde(pP, true, kWortzahlOffset,
            "Wortzahl im Dateiheader (%lld) passt zu keiner Lesart der Datensätze",
            static_cast<long long>(pB->lWortzahlFeld));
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

  // Hand out the chosen reading of every group.
  int64_t lWoerter = 0;
  if (!fWorte) {
    // Some reading's counts add up to the header's.
    pB->lWoerter = pB->lWortzahlFeld;
    return;
  }
  for (Gruppe &g : pP->gruppen) {
    const unsigned char *pGruppe = pP->p + g.nStart;
    const size_t cb = g.nEnde - g.nStart;
    g.fUnsicher = g.fMehrdeutig && !pB->fEindeutig;
    Ausgabe a{pfnWort, pKontext, g.fUnsicher, 0, pGruppe, {}};
    Anfaenge(*pP, g, 0, cb, &pP->anfaenge);
    GibWoerter(pGruppe, cb, g.c0, g.c1, pP->anfaenge.data(), pP->anfaenge.size(), NimmWort, &a);
    lWoerter += a.lWoerter;
  }
  pB->lWoerter = lWoerter;
}

void GibWortWeiter(void *pKontext, const WbWort &w) {
  const WbMelder *pM = static_cast<const WbMelder *>(pKontext);
  pM->pfnWort(pM->pKontext, w.szWort);
}

}  // namespace

size_t WbSetzeBehalteneZustaende(size_t nMax) {
  size_t nVorher = gnMaxBehalteneZustaende;
  gnMaxBehalteneZustaende = nMax;
  return nVorher;
}

int WbSetzeSuchende(int nMax) {
  int nVorher = gnMaxSuchende;
  gnMaxSuchende = nMax;
  return nVorher;
}

size_t WbSetzeGemerkteAnfaenge(size_t nMax) {
  size_t nVorher = gnMaxGemerkteAnfaenge;
  gnMaxGemerkteAnfaenge = nMax;
  return nVorher;
}

bool LiesWoerterbuch(const unsigned char *pDatei, size_t cb, const WbMelder *pMelder,
                     PfnWbWort pfnWort, void *pKontext, WbBefund *pBefund) {
  *pBefund = WbBefund{};
  pBefund->lBytes = static_cast<int64_t>(cb);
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
  // The words go out only once everything else is checked, and only from a
  // file with no violation.
  LiesGruppen(&pruefer, pBefund->nVerstoesse == 0 ? pfnWort : nullptr, pKontext);
  return pBefund->nVerstoesse == 0;
}

bool PruefeWoerterbuch(const unsigned char *pDatei, size_t cb, const WbMelder *pMelder,
                       WbBefund *pBefund) {
  bool fWorte = pMelder != nullptr && pMelder->pfnWort != nullptr;
  return LiesWoerterbuch(pDatei, cb, pMelder, fWorte ? GibWortWeiter : nullptr,
                         const_cast<WbMelder *>(pMelder), pBefund);
}
