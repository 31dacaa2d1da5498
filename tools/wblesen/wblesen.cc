// wblesen: checks a dictionary file, reads it back, looks words up in it and
// checks the spelling of a text against it.
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "abbild.h"
#include "cp437.h"
#include "datei.h"
#include "eigene.h"
#include "ispell.h"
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
    "        wblesen --suche WORT... DATEI\n"
    "                 sagt für jedes Wort (UTF-8), ob das Wörterbuch es enthält\n"
    "        wblesen --text TEXT [--eigene EIGENE] DATEI\n"
    "                 nennt jedes Wort des Textes (UTF-8), das das Wörterbuch nicht\n"
    "                 enthält, mit seiner Zeile; die Wörter der Liste EIGENE gelten\n"
    "                 als richtig\n"
    "        wblesen -a | -l  -d DATEI [-p EIGENE] [-m -B -C ...]\n"
    "                 -a spricht das Protokoll von ispell -a auf Standardein- und\n"
    "                 -ausgabe, für Editoren wie Emacs; -l schreibt die Wörter der\n"
    "                 Standardeingabe, die das Wörterbuch nicht enthält, eines je Zeile\n"
    "        wblesen -v | -vv\n"
    "                 die Version in der Form, in der Editoren sie von ispell lesen\n"
    "        wblesen --help | --version\n";

static int Aufruf() {
  fputs(kAufruf, stderr);
  return 2;
}

struct Meldungen {
  FILE *fp;
  int64_t nVerstoesse;
  int64_t nHinweise;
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

static bool OeffneWoerterbuch(const char *szDatei, Dateiabbild *pA) {
  if (OeffneAbbild(szDatei, pA))
    return true;
  MeldeSystemfehler(kProgramm, "Das Wörterbuch kann nicht gelesen werden:", szDatei);
  return false;
}

static int Pruefe(const char *szDatei, bool fAusfuehrlich) {
  Dateiabbild a;
  if (!OeffneWoerterbuch(szDatei, &a))
    return 2;
  Meldungen m{stdout, 0, 0};
  WbMelder melder{GibVerstoss, fAusfuehrlich ? GibHinweis : nullptr, nullptr, &m};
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
  } else {
    printf("%lld %s gefunden.\n", static_cast<long long>(b.nVerstoesse),
           b.nVerstoesse == 1 ? "Verstoß" : "Verstöße");
  }
  return (fflush(stdout) == 0 && fGesund) ? 0 : 1;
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
  Meldungen m{stderr, 0, 0};
  // The words go out as they are read: only after the whole file was found
  // sound, so a broken one gives none.
  static Ausgabe aus;
  aus.fUtf8 = nUtf8 > 0 || (nUtf8 < 0 && isatty(STDOUT_FILENO) != 0);
  aus.fFehler = false;
  aus.nBelegt = 0;
  WbMelder melder{GibVerstoss, nullptr, nullptr, &m};
  WbBefund b;
  bool fGesund = LiesWoerterbuch(a.p, a.cb, &melder, SchreibeWort, &aus, &b);
  Leere(&aus);
  SchliesseAbbild(&a);
  MeldeUebrige(m);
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

// Reads the dictionary's words into *pMenge as the read-back gives them.
static bool LadeWortmenge(const char *szDatei, Wortmenge *pMenge) {
  Dateiabbild a;
  if (!OeffneWoerterbuch(szDatei, &a))
    return false;
  WbBefund b;
  bool fGesund = LiesWoerterbuch(a.p, a.cb, nullptr, NimmInWortmenge, pMenge, &b);
  SchliesseAbbild(&a);
  if (!fGesund) {
    fprintf(stderr, "%s: %s ist fehlerhaft (wblesen --pruefen nennt die Verstöße).\n", kProgramm,
            szDatei);
  }
  return fGesund;
}

static const char kUnsicher[] =
    " (nach der gewählten Lesart: die Wortgruppe lässt sich mehrdeutig lesen)";

static int Suche(int nWoerter, char **rgszWort, const char *szDatei) {
  static Wortmenge menge;
  if (!LadeWortmenge(szDatei, &menge))
    return 2;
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
    const char *szZusatz = fUnsicher ? kUnsicher : "";
    switch (erg) {
      case kSucheEnthalten:
        printf("%s: enthalten%s\n", szUtf8, szZusatz);
        break;
      case kSucheNurGross:
        printf("%s: nur mit großem Anfangsbuchstaben enthalten%s\n", szUtf8, szZusatz);
        nStatus = 1;
        break;
      case kSucheFehlt:
        printf("%s: nicht enthalten%s\n", szUtf8, szZusatz);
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
  const EigeneListe *pEigene;
  int64_t lZeile;
  std::vector<std::string> gemeldet;  // the words of this line already named
  int64_t nFehlt;
};

static void PruefeTextwort(void *pKontext, int64_t lZeile, const char *szUtf8,
                           const char *szCp437) {
  Textpruefung *pT = static_cast<Textpruefung *>(pKontext);
  if (szCp437[0] != 0 && SucheWort(*pT->pMenge, szCp437, nullptr) == kSucheEnthalten)
    return;
  if (pT->pEigene != nullptr && IstEigenesWort(*pT->pEigene, szUtf8, strlen(szUtf8)))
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

static int PruefeText(const char *szText, const char *szEigene, const char *szDatei) {
  static EigeneListe eigene;
  if (szEigene != nullptr && !LadeEigeneListe(szEigene, &eigene, kProgramm, stderr))
    return 2;
  Dateiabbild text;
  if (!OeffneAbbild(szText, &text)) {
    MeldeSystemfehler(kProgramm, "Der Text kann nicht gelesen werden:", szText);
    return 2;
  }
  static Wortmenge menge;
  if (!LadeWortmenge(szDatei, &menge)) {
    SchliesseAbbild(&text);
    return 2;
  }
  static char rgchPuffer[1 << 16];
  setvbuf(stdout, rgchPuffer, _IOFBF, sizeof rgchPuffer);
  Textpruefung t{&menge, szEigene != nullptr ? &eigene : nullptr, 0, {}, 0};
  // A byte-order mark at the start is no part of the text.
  size_t nBom = text.cb >= 3 && memcmp(text.p, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
  ZerlegeText(text.p + nBom, text.cb - nBom, PruefeTextwort, &t);
  SchliesseAbbild(&text);
  if (fflush(stdout) != 0)
    return 2;
  return t.nFehlt != 0 ? 1 : 0;
}

// Until the checker of its own is there: the dictionary's words, without
// suggestions.
static bool IstInWortmenge(void *pKontext, const char *pWort, size_t cb) {
  std::string s(pWort, cb);
  for (size_t i; (i = s.find("\xE2\x80\x99")) != std::string::npos;) s.replace(i, 3, "'");
  char szWort[64];
  size_t cch = 0;
  return Utf8NachCp437(s.data(), s.size(), szWort, sizeof szWort - 1, &cch) == kUtf8Gut &&
         strlen(szWort) == cch &&
         SucheWort(*static_cast<const Wortmenge *>(pKontext), szWort, nullptr) == kSucheEnthalten;
}

static int KeineVorschlaege(void *, const char *, size_t, PfnVorschlag, void *) {
  return 0;
}

static bool IstOption(const char *sz, const char *szName) {
  return strcmp(sz, szName) == 0;
}

// The options ispell takes and editors pass: -a or -l, the dictionary, the
// own word list, the encoding (only UTF-8); the others change nothing here.
static int IspellAufruf(int argc, char **argv) {
  static const char *const kOhneWirkung[] = {"-m", "-B", "-C", "-P", "-S", "-t",
                                             "-n", "-H", "-o", "-x", "-b"};
  char chArt = 0;
  const char *szDatei = nullptr;
  const char *szEigene = nullptr;
  for (int i = 1; i < argc; ++i) {
    const char *sz = argv[i];
    bool fOhneWirkung = sz[0] == 0;  // Emacs passes "" for -m to hunspell
    for (const char *szOption : kOhneWirkung) fOhneWirkung |= IstOption(sz, szOption);
    if (fOhneWirkung)
      continue;
    if (IstOption(sz, "-a") || IstOption(sz, "-l")) {
      chArt = sz[1];
      continue;
    }
    if (IstOption(sz, "-v") || IstOption(sz, "-vv")) {
      chArt = 'v';
      continue;
    }
    const char *szWert = nullptr;
    if (strncmp(sz, "--encoding=", 11) == 0) {
      szWert = sz + 11;
    } else if (sz[0] == '-' && strchr("dpTwWi", sz[1]) != nullptr && sz[1] != 0) {
      if (sz[2] != 0) {
        szWert = sz + 2;
      } else if (i + 1 < argc) {
        szWert = argv[++i];
      } else {
        return Aufruf();
      }
    } else {
      return Aufruf();
    }
    if (sz[1] == 'd') {
      szDatei = szWert;
    } else if (sz[1] == 'p') {
      szEigene = szWert;
    } else if ((sz[1] == 'i' || sz[1] == '-') && strcasecmp(szWert, "utf-8") != 0 &&
               strcasecmp(szWert, "utf8") != 0) {
      fprintf(stderr, "%s: Der Text muss in UTF-8 kommen, nicht in %s.\n", kProgramm, szWert);
      return 2;
    }
  }
  if (chArt == 'v') {
    printf("%s\n", kIspellKennung);
    return fflush(stdout) == 0 ? 0 : 2;
  }
  if (chArt == 0 || szDatei == nullptr)
    return Aufruf();
  static EigeneListe eigene;
  if (szEigene != nullptr) {
    if (!LadeEigeneListe(szEigene, &eigene, kProgramm, stderr))
      return 2;
  }
  static Wortmenge menge;
  if (!LadeWortmenge(szDatei, &menge))
    return 2;
  Pruefdienst dienst{IstInWortmenge, KeineVorschlaege, &menge};
  if (chArt == 'l')
    return ListeFalscheWoerter(stdin, stdout, dienst, &eigene);
  return FuehreIspellDurch(stdin, stdout, dienst, &eigene, kProgramm);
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
  if (argc >= 4 && strcmp(argv[1], "--suche") == 0)
    return Suche(argc - 3, argv + 2, argv[argc - 1]);
  if (argc == 4 && strcmp(argv[1], "--text") == 0)
    return PruefeText(argv[2], nullptr, argv[3]);
  if (argc == 6 && strcmp(argv[1], "--text") == 0 && strcmp(argv[3], "--eigene") == 0)
    return PruefeText(argv[2], argv[4], argv[5]);
  // ispell's options, as editors start their spell checker.
  if (argc >= 2 && argv[1][0] == '-' && argv[1][1] != '-')
    return IspellAufruf(argc, argv);
  return Aufruf();
}
