// wblesen: checks a dictionary file, reads it back, looks words up in it and
// checks the spelling of a text against it.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "abbild.h"
#include "cp437.h"
#include "datei.h"
#include "kodierung.h"
#include "lesarten.h"
#include "suche.h"
#include "textwoerter.h"
#include "wbdatei.h"

static const char kProgramm[] = "wblesen";

// Past this many, further findings of a kind are only counted: a broken file
// can hold one for every byte.
static constexpr int64_t kMaxMeldungen = 200;

static const char kAufruf[] =
    "Aufruf: wblesen [--utf8 | --cp437] DATEI\n"
    "                 schreibt die Wörter des Wörterbuches, eines je Zeile: in UTF-8,\n"
    "                 wenn die Ausgabe ein Terminal ist, sonst in Codepage 437, wie\n"
    "                 quillo sie liest\n"
    "        wblesen --pruefen [--ausfuehrlich] DATEI\n"
    "                 prüft den Aufbau der Datei; --ausfuehrlich zeigt auch, welche\n"
    "                 Wortgruppen sich mehrdeutig lesen lassen\n"
    "        wblesen --suche [--ausfuehrlich] WORT... DATEI\n"
    "                 sagt für jedes Wort (UTF-8), ob das Wörterbuch es enthält:\n"
    "                 ob eine Lesart seiner Wortgruppe es hält; --ausfuehrlich sagt\n"
    "                 auch, wo nicht jede Lesart es hält\n"
    "        wblesen --text TEXT DATEI\n"
    "                 nennt jedes Wort des Textes (UTF-8), das das Wörterbuch nicht\n"
    "                 enthält, mit seiner Zeile\n"
    "        wblesen --help | --version\n"
    "Exit-Status 0: gesund, 1: fehlerhaft oder nicht enthalten, 2: Aufruf- oder\n"
    "Dateifehler, 3: nicht entscheidbar (die Suche nach den Lesarten überschritte\n"
    "ihre Grenzen).\n";

static int Aufruf() {
  fputs(kAufruf, stderr);
  return 2;
}

struct Meldungen {
  FILE *fp;
  int64_t nVerstoesse;
  int64_t nHinweise;
  int64_t nUnentschieden;
};

static void GibVerstoss(void *pKontext, long lOffset, const char *szText) {
  Meldungen *pM = static_cast<Meldungen *>(pKontext);
  if (++pM->nVerstoesse <= kMaxMeldungen) {
    fprintf(pM->fp, "Offset %7ld: %s\n", lOffset, szText);
  }
}

static void GibHinweis(void *pKontext, long lOffset, const char *szText) {
  Meldungen *pM = static_cast<Meldungen *>(pKontext);
  if (++pM->nHinweise <= kMaxMeldungen) {
    fprintf(pM->fp, "Hinweis, Offset %7ld: %s\n", lOffset, szText);
  }
}

static void GibUnentschieden(void *pKontext, long lOffset, const char *szText) {
  Meldungen *pM = static_cast<Meldungen *>(pKontext);
  if (++pM->nUnentschieden <= kMaxMeldungen) {
    fprintf(pM->fp, "Offset %7ld: %s\n", lOffset, szText);
  }
}

static void MeldeUebrige(const Meldungen &m) {
  if (m.nVerstoesse > kMaxMeldungen) {
    fprintf(m.fp, "... und %lld weitere Verstöße\n",
            static_cast<long long>(m.nVerstoesse - kMaxMeldungen));
  }
  if (m.nHinweise > kMaxMeldungen) {
    fprintf(m.fp, "... und %lld weitere Hinweise\n",
            static_cast<long long>(m.nHinweise - kMaxMeldungen));
  }
}

// Why a file was not taken, with the system's reason where it has one.
static void MeldeNichtGelesen(Abbildergebnis e, const char *szText, const char *szDatei) {
  if (e == kAbbildZuGross) {
    fprintf(stderr, "%s: %s %s (größer, als ein Wörterbuch sein kann)\n", kProgramm, szText,
            szDatei);
  } else if (e == kAbbildStromZuLang) {
    fprintf(stderr,
            "%s: %s %s (aus einer Pipe oder von einem Gerät werden höchstens %zu MiB gelesen)\n",
            kProgramm, szText, szDatei, kMaxStrom >> 20);
  } else {
    MeldeSystemfehler(kProgramm, szText, szDatei);
  }
}

static bool OeffneWoerterbuch(const char *szDatei, Dateiabbild *pA) {
  Abbildergebnis e = OeffneAbbild(szDatei, kMaxWoerterbuch, kMaxStrom, pA);
  if (e == kAbbildOffen)
    return true;
  MeldeNichtGelesen(e, "Das Wörterbuch kann nicht gelesen werden:", szDatei);
  return false;
}

static int Pruefe(const char *szDatei, bool fAusfuehrlich) {
  Dateiabbild a;
  if (!OeffneWoerterbuch(szDatei, &a))
    return 2;
  Meldungen m{stdout, 0, 0, 0};
  WbMelder melder{GibVerstoss, fAusfuehrlich ? GibHinweis : nullptr, nullptr, &m, GibUnentschieden};
  WbBefund b;
  bool fGesund = PruefeWoerterbuch(a.p, a.cb, &melder, &b);
  SchliesseAbbild(&a);
  MeldeUebrige(m);
  printf("Datei: %s\n", szDatei);
  printf("Bytes: %lld\n", static_cast<long long>(b.lBytes));
  if (b.lWortzahlFeld >= 0) {
    printf("Wörter: %lld (Wortzahl im Dateiheader: %lld)\n", static_cast<long long>(b.lWoerter),
           static_cast<long long>(b.lWortzahlFeld));
  } else {
    printf("Wörter: %lld (Wortzahl im Dateiheader: keine)\n", static_cast<long long>(b.lWoerter));
  }
  printf("Wortgruppen: %lld, davon mehrdeutig lesbar: %lld\n", static_cast<long long>(b.nGruppen),
         static_cast<long long>(b.nMehrdeutig));
  if (fGesund) {
    printf("Keine Verstöße gefunden.%s\n",
           b.fEindeutig ? ""
                        : " Auch mit der Wortzahl lassen sich die Datensätze nicht eindeutig "
                          "lesen.");
  } else if (b.nVerstoesse == 0) {
    printf(
        "Nicht entscheidbar: keine Verstöße gefunden, aber die Suche nach den Lesarten "
        "überschritte ihre Grenzen.\n");
  } else {
    printf("%lld %s gefunden.\n", static_cast<long long>(b.nVerstoesse),
           b.nVerstoesse == 1 ? "Verstoß" : "Verstöße");
  }
  if (fflush(stdout) != 0)
    return 1;
  return fGesund ? 0 : (b.nVerstoesse == 0 ? 3 : 1);
}

// The words are gathered in a buffer of its own and written a block at a
// time: a call of fwrite per word costs more than the word.
struct Ausgabe {
  bool fUtf8;
  bool fFehler;
  size_t nBelegt;
  char rgch[1 << 16];
};

static void Leere(Ausgabe *pA) {
  if (pA->nBelegt != 0 && fwrite(pA->rgch, 1, pA->nBelegt, stdout) != pA->nBelegt)
    pA->fFehler = true;
  pA->nBelegt = 0;
}

static void SchreibeWort(void *pKontext, const WbWort &w) {
  Ausgabe *pA = static_cast<Ausgabe *>(pKontext);
  // Room for the longest word in UTF-8, three bytes a letter, and its line end.
  if (pA->nBelegt + 3 * kWortPlatz + 2 > sizeof pA->rgch)
    Leere(pA);
  char *p = pA->rgch + pA->nBelegt;
  size_t n;
  if (pA->fUtf8) {
    n = static_cast<size_t>(Cp437NachUtf8(w.szWort, p, 3 * 32 + 1));
  } else {
    // A block of fixed size: szWort has room for the longest word.
    n = static_cast<size_t>(w.nCodes);
    memcpy(p, w.szWort, kWortPlatz);
  }
  p[n] = '\n';
  pA->nBelegt += n + 1;
}

static int Schreibe(const char *szDatei, int nUtf8) {
  Dateiabbild a;
  if (!OeffneWoerterbuch(szDatei, &a))
    return 2;
  Meldungen m{stderr, 0, 0, 0};
  // The words go out as they are read: only after the whole file was found
  // sound, so a broken one gives none.
  static Ausgabe aus;
  aus.fUtf8 = nUtf8 > 0 || (nUtf8 < 0 && isatty(STDOUT_FILENO) != 0);
  aus.fFehler = false;
  aus.nBelegt = 0;
  WbMelder melder{GibVerstoss, nullptr, nullptr, &m, GibUnentschieden};
  WbBefund b;
  bool fGesund = LiesWoerterbuch(a.p, a.cb, &melder, SchreibeWort, &aus, &b);
  Leere(&aus);
  SchliesseAbbild(&a);
  MeldeUebrige(m);
  if (!fGesund && b.nVerstoesse == 0) {
    fprintf(stderr, "%s: %s ist nicht entscheidbar, es werden keine Wörter ausgegeben.\n",
            kProgramm, szDatei);
    return 3;
  }
  if (!fGesund) {
    fprintf(stderr, "%s: %s ist fehlerhaft, es werden keine Wörter ausgegeben.\n", kProgramm,
            szDatei);
    return 1;
  }
  if (aus.fFehler || fflush(stdout) != 0) {
    MeldeSystemfehler(kProgramm, "Fehler beim Schreiben der Wörter von", szDatei);
    return 1;
  }
  if (!b.fEindeutig) {
    fprintf(stderr,
            "%s: Hinweis: %s lässt sich auch mit der Wortzahl nicht eindeutig lesen; wo eine "
            "Wortgruppe mehrdeutig ist, steht hier die gewählte Lesart: sie ergibt dieselbe "
            "Datei, kann aber von der ursprünglichen Liste abweichen.\n",
            kProgramm, szDatei);
  }
  return 0;
}

// Reads the dictionary's words into *pMenge as the read-back gives them;
// 0, or (after a message) 2 for a file that cannot be read or is broken, 3
// for one not decided.
static int LadeWortmenge(const char *szDatei, Wortmenge *pMenge) {
  Dateiabbild a;
  if (!OeffneWoerterbuch(szDatei, &a))
    return 2;
  WbBefund b;
  bool fGesund = LiesWoerterbuch(a.p, a.cb, nullptr, NimmInWortmenge, pMenge, &b);
  SchliesseAbbild(&a);
  if (fGesund)
    return 0;
  if (b.nVerstoesse == 0) {
    fprintf(stderr, "%s: %s ist nicht entscheidbar (wblesen --pruefen nennt die Gründe).\n",
            kProgramm, szDatei);
    return 3;
  }
  fprintf(stderr, "%s: %s ist fehlerhaft (wblesen --pruefen nennt die Verstöße).\n", kProgramm,
          szDatei);
  return 2;
}

static const char kUnsicher[] = " (nicht in jeder Lesart seiner Wortgruppe)";

// The words some reading of a group holds, for the groups of the words asked
// only; false (after a message) for a file that is not sound: 2 broken, 3
// not decided.
static int LadeGruppenwoerter(const char *szDatei, int nWoerter, char **rgszWort,
                              Wortmenge *pMenge) {
  Dateiabbild a;
  if (!OeffneWoerterbuch(szDatei, &a))
    return 2;
  WbBefund b;
  int nStatus = 0;
  if (!PruefeWoerterbuch(a.p, a.cb, nullptr, &b)) {
    nStatus = b.nVerstoesse == 0 ? 3 : 2;
    fprintf(stderr, "%s: %s ist %s (wblesen --pruefen nennt die Gründe).\n", kProgramm, szDatei,
            nStatus == 3 ? "nicht entscheidbar" : "fehlerhaft");
  }
  static bool rgfGeladen[kIndexEintraege];
  for (int i = 0; i < nWoerter && nStatus == 0; ++i) {
    char szWort[64];
    size_t cch = 0;
    if (Utf8NachCp437(rgszWort[i], strlen(rgszWort[i]), szWort, sizeof szWort - 1, &cch) !=
            kUtf8Gut ||
        cch < 2) {
      continue;
    }
    const unsigned char c0 = BuchstabenCode(static_cast<unsigned char>(szWort[0]));
    const unsigned char c1 = BuchstabenCode(static_cast<unsigned char>(szWort[1]));
    if (c0 == 0 || c1 == 0)
      continue;
    const int e = IndexNummer(c0, c1);
    if (rgfGeladen[e] || LiesLe32(a.p + IndexEintragOffset(e)) == 0)
      continue;
    rgfGeladen[e] = true;
    LiesGruppenWoerter(a.p, a.cb, e, NimmInWortmenge, pMenge);
  }
  SchliesseAbbild(&a);
  return nStatus;
}

static int Suche(int nWoerter, char **rgszWort, const char *szDatei, bool fAusfuehrlich) {
  static Wortmenge menge;
  const int nLaden = LadeGruppenwoerter(szDatei, nWoerter, rgszWort, &menge);
  if (nLaden != 0)
    return nLaden;
  int nStatus = 0;
  for (int i = 0; i < nWoerter; ++i) {
    const char *szUtf8 = rgszWort[i];
    char szWort[64];
    size_t cch = 0;
    SuchErgebnis erg = kSucheKeinWort;
    bool fUnsicher = false;
    if (Utf8NachCp437(szUtf8, strlen(szUtf8), szWort, sizeof szWort - 1, &cch) == kUtf8Gut &&
        strlen(szWort) == cch) {
      erg = SucheWort(menge, szWort, &fUnsicher);
    }
    const char *szZusatz = fAusfuehrlich && fUnsicher ? kUnsicher : "";
    switch (erg) {
      case kSucheEnthalten:
        printf("%s: enthalten%s\n", szUtf8, szZusatz);
        break;
      case kSucheNurGross:
        printf("%s: nur mit großem Anfangsbuchstaben enthalten%s\n", szUtf8, szZusatz);
        nStatus = 1;
        break;
      case kSucheFehlt:
        printf("%s: nicht enthalten\n", szUtf8);
        nStatus = 1;
        break;
      case kSucheKeinWort:
        printf("%s: kein mögliches Wort (2 bis 32 Zeichen des Zeichensatzes)\n", szUtf8);
        nStatus = 1;
        break;
    }
  }
  if (fflush(stdout) != 0)
    return 2;
  return nStatus;
}

struct Textpruefung {
  const Wortmenge *pMenge;
  int64_t lZeile;
  std::vector<std::string> gemeldet;  // the words of this line already named
  int64_t nFehlt;
};

static void PruefeTextwort(void *pKontext, int64_t lZeile, const char *szUtf8,
                           const char *szCp437) {
  Textpruefung *pT = static_cast<Textpruefung *>(pKontext);
  if (szCp437[0] != 0 && SucheWort(*pT->pMenge, szCp437, nullptr) == kSucheEnthalten)
    return;
  if (lZeile != pT->lZeile) {
    pT->lZeile = lZeile;
    pT->gemeldet.clear();
  }
  for (const std::string &s : pT->gemeldet) {
    if (s == szUtf8)
      return;
  }
  pT->gemeldet.emplace_back(szUtf8);
  ++pT->nFehlt;
  printf("Zeile %lld: %s\n", static_cast<long long>(lZeile), szUtf8);
}

static int PruefeText(const char *szText, const char *szDatei) {
  Dateiabbild text;
  // A text in a file may be of any size: it is mapped, not read.
  Abbildergebnis e = OeffneAbbild(szText, UINT64_MAX, kMaxStrom, &text);
  if (e != kAbbildOffen) {
    MeldeNichtGelesen(e, "Der Text kann nicht gelesen werden:", szText);
    return 2;
  }
  static Wortmenge menge;
  const int nLaden = LadeWortmenge(szDatei, &menge);
  if (nLaden != 0) {
    SchliesseAbbild(&text);
    return nLaden;
  }
  static char rgchPuffer[1 << 16];
  setvbuf(stdout, rgchPuffer, _IOFBF, sizeof rgchPuffer);
  Textpruefung t{&menge, 0, {}, 0};
  // A byte-order mark at the start is no part of the text.
  size_t nBom = text.cb >= 3 && memcmp(text.p, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
  ZerlegeText(text.p + nBom, text.cb - nBom, PruefeTextwort, &t);
  SchliesseAbbild(&text);
  if (fflush(stdout) != 0)
    return 2;
  return t.nFehlt != 0 ? 1 : 0;
}

int main(int argc, char **argv) {
  if (argc == 2 && strcmp(argv[1], "--help") == 0) {
    fputs(kAufruf, stdout);
    return fflush(stdout) == 0 ? 0 : 2;
  }
  if (argc == 2 && strcmp(argv[1], "--version") == 0) {
    printf("wblesen %s\n", QV_VERSION);
    return fflush(stdout) == 0 ? 0 : 2;
  }
  if (argc == 2 && argv[1][0] != '-')
    return Schreibe(argv[1], -1);
  if (argc == 3 && strcmp(argv[1], "--utf8") == 0)
    return Schreibe(argv[2], 1);
  if (argc == 3 && strcmp(argv[1], "--cp437") == 0)
    return Schreibe(argv[2], 0);
  if (argc == 3 && strcmp(argv[1], "--pruefen") == 0)
    return Pruefe(argv[2], false);
  if (argc == 4 && strcmp(argv[1], "--pruefen") == 0 && strcmp(argv[2], "--ausfuehrlich") == 0)
    return Pruefe(argv[3], true);
  if (argc >= 5 && strcmp(argv[1], "--suche") == 0 && strcmp(argv[2], "--ausfuehrlich") == 0)
    return Suche(argc - 4, argv + 3, argv[argc - 1], true);
  if (argc >= 4 && strcmp(argv[1], "--suche") == 0)
    return Suche(argc - 3, argv + 2, argv[argc - 1], false);
  if (argc == 4 && strcmp(argv[1], "--text") == 0)
    return PruefeText(argv[2], argv[3]);
  return Aufruf();
}
