// Checking a whole dictionary file (deutsch.wb) in memory, and the way
// through reading it: the header and the Index, each group's bytes and its
// readings, the groups' counts against the header's word count, and on
// request the words.
#include "wbdatei.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "cp437.h"
#include "gruppe.h"
#include "wbdatei_intern.h"
#include "wortform.h"

void Melde(Dateipruefung *pP, bool fVerstoss, long lOffset, const char *szFormat, ...) {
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

GruppenAntwort SucheGruppeWieder(Dateipruefung *pP, const Gruppe &g, GruppenErgebnis *pErg) {
  GruppenRegeln regeln;
  regeln.fNurZahlen = g.fNurZahlen;
  return LiesGruppe(pP->p + g.nStart, g.nEnde - g.nStart, g.c0, g.c1, regeln, pP->pSuche, pErg);
}

namespace {

// The searches of the groups that read more than one way are kept for
// valuing them up to this many bytes in all (ngerman's take 40 MB); the
// others are searched again.
size_t gMaxBehalten = size_t{64} << 20;

// A search past its bounds: neither sound nor broken.
__attribute__((format(printf, 3, 4))) void MeldeUnentschieden(Dateipruefung *pP, long lOffset,
                                                              const char *szFormat, ...) {
  char szText[512];
  va_list args;
  va_start(args, szFormat);
  vsnprintf(szText, sizeof szText, szFormat, args);
  va_end(args);
  ++pP->pBefund->nUnentschieden;
  const WbMelder *m = pP->pMelder;
  if (m != nullptr && m->pfnUnentschieden != nullptr)
    m->pfnUnentschieden(m->pKontext, lOffset, szText);
}

bool SindZiffern(const unsigned char *p, int n) {
  for (int i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9')
      return false;
  }
  return true;
}

void PruefeFest(Dateipruefung *pP, long lOffset, const char *sz, const char *szName) {
  size_t n = strlen(sz);
  if (memcmp(pP->p + lOffset, sz, n) != 0)
    Melde(pP, true, lOffset, "%s fehlt", szName);
}

void PruefeTextheader(Dateipruefung *pP) {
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
void PruefeIndexUndGruppen(Dateipruefung *pP) {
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
    // The builder writes the leading 0x00 only where the first word does not
    // begin with aa: the group aa, where there is one, always opens the area.
    if (e == 0 && v != static_cast<uint32_t>(kDateiheaderGroesse)) {
      Melde(pP, true, lOffset,
            "Indexeintrag 0 zeigt mit %lu nicht auf den Anfang des Wortbereichs (%d), wo die "
            "Wortgruppe \"aa\" ohne führendes 0x00 steht",
            static_cast<unsigned long>(v), kDateiheaderGroesse);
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
      Gruppe g{};
      g.nStart = nPos;
      g.nEnde = nEnde;
      g.c0 = static_cast<unsigned char>(e / 32 + 1);
      g.c1 = static_cast<unsigned char>(e % 32 + 1);
      g.fLesbar = false;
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

// What the byte rules inside a group find.
struct Bytebefund {
  bool fErstesFalsch = false;  // the first Flag byte is not one of prefix 2
  size_t nFalsch = 0;          // bytes that are neither Wortrest nor Flag
  size_t nErstes = 0;          // the first of them
};

// The byte rules inside one group.
Bytebefund PruefeGruppenBytes(const unsigned char *p, const Gruppe &g) {
  Bytebefund b{g.nEnde > g.nStart && p[g.nStart] != 0x14 && p[g.nStart] != 0x15, 0, g.nStart};
  // The first such byte with its offset, and whether there are more: a
  // hostile group can hold one for every byte. Counted without a branch,
  // which the compiler does many bytes at a time (every byte of the file
  // comes by here); the first looked for only where there is one.
  // (Neither a letter nor of a Flag's form: bit 2 set and bit 1 clear.)
  auto falsch = [](unsigned char c) -> unsigned { return (c >= 0x20) & ((c & 0x06) != 0x04); };
  size_t nFalsch = 0;
  for (size_t i = g.nStart; i < g.nEnde; ++i) nFalsch += falsch(p[i]);
  b.nFalsch = nFalsch;
  if (b.nFalsch != 0) {
    while (!falsch(p[b.nErstes])) ++b.nErstes;
  }
  return b;
}

// Reports what the byte rules found in the group; true when it may be read.
bool MeldeGruppenBytes(Dateipruefung *pP, const Gruppe &g) {
  const Bytebefund b = PruefeGruppenBytes(pP->p, g);
  const unsigned char *p = pP->p;
  if (b.fErstesFalsch) {
    Melde(pP, true, static_cast<long>(g.nStart),
          "erstes Flag-Byte der Wortgruppe ist 0x%02X, nicht 0x14 oder 0x15 (Präfix 2)",
          p[g.nStart]);
  }
  if (b.nFalsch != 0) {
    Melde(pP, true, static_cast<long>(b.nErstes),
          "Byte 0x%02X ist weder Wortrest (0x01 bis 0x1F) noch Flag (Bit 2 gesetzt, Bit 1 "
          "gelöscht)%s",
          p[b.nErstes], b.nFalsch > 1 ? "; weitere solche Bytes in dieser Wortgruppe" : "");
  }
  return !b.fErstesFalsch && b.nFalsch == 0 && g.nEnde > g.nStart;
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
// dropped at a time, to say which one it breaks and where. The first
// search, with every rule, decided that it is broken; these only name why.
void MeldeUnlesbar(Dateipruefung *pP, const Gruppe &g, const char *szPaar) {
  const unsigned char *pGruppe = pP->p + g.nStart;
  const size_t cb = g.nEnde - g.nStart;
  GruppenErgebnis erg;
  GruppenRegeln regeln;
  regeln.fGrossbit = false;
  if (LiesGruppe(pGruppe, cb, g.c0, g.c1, regeln, pP->pSuche, &erg) == kGruppeGelesen) {
    int64_t nMin = 0, nMax = 0;
    Spanne(erg.zahlen, &nMin, &nMax);
    WaehleLesart(pP->pSuche, nMax, &erg);
    Grossbit gb{false, 0, ""};
    GibWoerter(pGruppe, cb, g.c0, g.c1, erg.anfaenge.data(), erg.anfaenge.size(), FindeGrossbit,
               &gb);
    char szUtf8[100];
    Cp437NachUtf8(gb.szWort, szUtf8, sizeof szUtf8 - 1);
    Melde(pP, true, static_cast<long>(g.nStart + gb.nOffset),
          "Großbit beim Wort %s, dessen erstes Zeichen keinen Großbuchstaben hat", szUtf8);
    return;
  }
  regeln.fGanzesPraefix = false;
  if (LiesGruppe(pGruppe, cb, g.c0, g.c1, regeln, pP->pSuche, &erg) == kGruppeGelesen) {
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

// Each group's bytes and readings, in file order: its counts, or what
// breaks it, or that its search passed its bounds.
void SucheGruppen(Dateipruefung *pP) {
  for (Gruppe &g : pP->gruppen) {
    if (!MeldeGruppenBytes(pP, g))
      continue;
    char szPaar[16];
    PaarText(g.c0, g.c1, szPaar, sizeof szPaar - 1);
    GruppenErgebnis erg;
    // The check alone needs only the counts: the search keeps only the codes
    // a later record reads. A read-back keeps every code, to value readings
    // by their words, unless that passes the bounds: in the hardest groups
    // many ways differ only in codes no later record reads.
    g.fNurZahlen = !pP->fLesen;
    GruppenAntwort a = SucheGruppeWieder(pP, g, &erg);
    if (a == kGruppeGrenze && !g.fNurZahlen) {
      g.fNurZahlen = true;
      a = SucheGruppeWieder(pP, g, &erg);
    }
    if (a == kGruppeGrenze) {
      MeldeUnentschieden(pP, static_cast<long>(g.nStart),
                         "Wortgruppe \"%s\" hat zu viele mögliche Lesarten: nicht entscheidbar, "
                         "ob eine davon die Regeln einhält",
                         szPaar);
      continue;
    }
    if (a == kGruppeUnlesbar) {
      MeldeUnlesbar(pP, g, szPaar);
      continue;
    }
    g.fLesbar = true;
    g.nZustaende = GruppenZustaende(pP->pSuche);
    int64_t nMin = 0, nMax = 0;
    Spanne(erg.zahlen, &nMin, &nMax);
    // The reading of most words, which the read-back learns from and hands
    // out unless the count or the letter model chooses another: kept, so
    // that the group is not searched again for it.
    if (pP->fLesen)
      WaehleLesart(pP->pSuche, nMax, &erg);
    g.erg = std::move(erg);
    // A group that reads more than one way may be valued: its search is
    // kept for that, as far as the memory for them goes; the first one
    // also past that (a large search is taken over, not copied, and one
    // search of a group that large is what reading it takes anyway).
    const size_t cbSuche = GruppenSpeicher(pP->pSuche);
    const bool fPlatz =
        pP->cbBehalten + cbSuche <= gMaxBehalten || (gMaxBehalten > 0 && pP->cbBehalten == 0);
    if (pP->fLesen && !g.fNurZahlen && AlleWege(g.erg.zahlen) > 1 && fPlatz) {
      pP->cbBehalten += cbSuche;
      g.pSuche = BehalteGruppenSuche(pP->pSuche);
    }
    if (AlleWege(g.erg.zahlen) > 1) {
      ++pP->pBefund->nMehrdeutig;
      Melde(pP, false, static_cast<long>(g.nStart),
            "Wortgruppe \"%s\" lässt sich auf mehr als eine Weise lesen (Wortzahlen %lld bis %lld)",
            szPaar, static_cast<long long>(nMin), static_cast<long long>(nMax));
    }
  }
}

// Whether some reading of every group adds up to the header's word count,
// and in how many ways; the messages where none does.
void PruefeWortzahl(Dateipruefung *pP) {
  WbBefund *pB = pP->pBefund;
  const uint32_t nWege = ZaehleWege(pP, pB->lWortzahlFeld);
  if (nWege == 3) {
    MeldeUnentschieden(pP, kWortzahlOffset,
                       "zu viele mehrdeutige Wortgruppen: nicht entscheidbar, ob eine Lesart zur "
                       "Wortzahl passt");
    return;
  }
  if (nWege == 0) {
    int64_t lSatz = 0;
    bool fFest = true;
    for (const Gruppe &g : pP->gruppen) {
      int64_t nMin = 0, nMax = 0;
      Spanne(g.erg.zahlen, &nMin, &nMax);
      lSatz += nMax;
      fFest = fFest && nMin == nMax;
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
  pB->fEindeutig = nWege == 1;
  pB->lWoerter = pB->lWortzahlFeld;
  if (!pB->fEindeutig) {
    Melde(pP, false, kWortzahlOffset,
          "die Datensätze lassen sich auch mit der Wortzahl nicht eindeutig lesen; gewählt wird "
          "die Lesart, deren Wörter dem übrigen Wörterbuch am ähnlichsten sind");
  }
}

void GibWortWeiter(void *pKontext, const WbWort &w) {
  const WbMelder *pM = static_cast<const WbMelder *>(pKontext);
  pM->pfnWort(pM->pKontext, w.szWort);
}

}  // namespace

size_t SetzeBehalteneSuchen(size_t cb) {
  const size_t nVorher = gMaxBehalten;
  gMaxBehalten = cb;
  return nVorher;
}

bool LiesWoerterbuch(const unsigned char *pDatei, size_t cb, const WbMelder *pMelder,
                     PfnWbWort pfnWort, void *pKontext, WbBefund *pBefund) {
  *pBefund = WbBefund{};
  pBefund->lBytes = static_cast<int64_t>(cb);
  pBefund->lWortzahlFeld = -1;
  Dateipruefung pruefer{pDatei, cb, pMelder, pBefund, nullptr, {}, pfnWort != nullptr, 0};
  if (cb <= static_cast<size_t>(kDateiheaderGroesse)) {
    Melde(&pruefer, true, 0,
          "Datei zu kurz: %zu Bytes, ein Wörterbuch hat mindestens %d (Dateiheader und ein "
          "Endegruppe-Byte)",
          cb, kDateiheaderGroesse + 1);
    return false;
  }
  PruefeTextheader(&pruefer);
  PruefeIndexUndGruppen(&pruefer);
  pruefer.pSuche = NeueGruppenSuche();
  SucheGruppen(&pruefer);
  // The words go out only from a file found sound as a whole.
  bool fGesund = pBefund->nVerstoesse == 0 && pBefund->nUnentschieden == 0;
  if (fGesund)
    PruefeWortzahl(&pruefer);
  fGesund = pBefund->nVerstoesse == 0 && pBefund->nUnentschieden == 0;
  if (fGesund && pfnWort != nullptr &&
      !GibLesartenAus(&pruefer, pBefund->fEindeutig, pfnWort, pKontext)) {
    MeldeUnentschieden(&pruefer, kWortzahlOffset,
                       "zu viele mehrdeutige Wortgruppen: nicht entscheidbar, welche Lesart "
                       "ausgegeben wird");
    fGesund = false;
  }
  LoescheGruppenSuche(pruefer.pSuche);
  for (Gruppe &g : pruefer.gruppen) LoescheGruppenSuche(g.pSuche);
  return fGesund;
}

bool PruefeWoerterbuch(const unsigned char *pDatei, size_t cb, const WbMelder *pMelder,
                       WbBefund *pBefund) {
  bool fWorte = pMelder != nullptr && pMelder->pfnWort != nullptr;
  return LiesWoerterbuch(pDatei, cb, pMelder, fWorte ? GibWortWeiter : nullptr,
                         const_cast<WbMelder *>(pMelder), pBefund);
}
