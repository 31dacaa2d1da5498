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
#include "gruppenwoerter_vorlaeufig.h"
#include "rechtschreibung.h"
#include "suche.h"
#include "textwoerter.h"
#include "wbdatei.h"
#include "wortbestand.h"
#include "wortform.h"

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
    "        wblesen --text [--ohne-vorschlaege] TEXT DATEI\n"
    "                 nennt jedes Wort des Textes (UTF-8), das das Wörterbuch nicht\n"
    "                 enthält, mit seiner Zeile und Vorschlägen\n"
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

// The dictionary for lookups and the spell check: its groups read as words
// of them are asked for.
struct Woerterbuch {
  Dateiabbild abbild;
  Wortbestand bestand;
};

static bool OeffneBestand(const char *szDatei, Woerterbuch *pW) {
  if (!OeffneWoerterbuch(szDatei, &pW->abbild))
    return false;
  OeffneWortbestand(&pW->bestand, pW->abbild.p, pW->abbild.cb, LiesGruppenWoerter);
  return true;
}

// False, with the message, when a group asked for could not be read.
static bool BestandGesund(const char *szDatei, const Woerterbuch &w) {
  if (!w.bestand.fFehler)
    return true;
  fprintf(stderr, "%s: %s ist fehlerhaft (wblesen --pruefen nennt die Verstöße).\n", kProgramm,
          szDatei);
  return false;
}

static const char kUnsicher[] =
    " (nur in einigen Lesarten: die Wortgruppe lässt sich mehrdeutig lesen)";

static int Suche(int nWoerter, char **rgszWort, const char *szDatei) {
  static Woerterbuch w;
  if (!OeffneBestand(szDatei, &w))
    return 2;
  int nStatus = 0;
  for (int i = 0; i < nWoerter; ++i) {
    const char *szUtf8 = rgszWort[i];
    bool fUnsicher = false;
    SuchErgebnis erg = SucheEintrag(&w.bestand, szUtf8, &fUnsicher);
    if (!BestandGesund(szDatei, w))
      return 2;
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
  Pruefdienst dienst;
  bool fVorschlaege;
  int64_t lZeile;
  std::vector<std::string> gemeldet;  // the words of this line already named
  int64_t nFehlt;
  int64_t nUngueltig;  // lines with bytes that are not UTF-8
};

static void GibVorschlag(void *pKontext, const char *szVorschlag) {
  int *pn = static_cast<int *>(pKontext);
  printf(*pn == 0 ? " -> %s" : ", %s", szVorschlag);
  ++*pn;
}

static void PruefeTextwort(void *pKontext, int64_t lZeile, const Zeilenwort &wort) {
  Textpruefung *pT = static_cast<Textpruefung *>(pKontext);
  if (!wort.fAbgeschnitten && pT->dienst.pfnIstRichtig(pT->dienst.pKontext, wort.szWort, wort.cb))
    return;
  if (lZeile != pT->lZeile) {
    pT->lZeile = lZeile;
    pT->gemeldet.clear();
  }
  for (const std::string &s : pT->gemeldet) {
    if (s == wort.szWort)
      return;
  }
  pT->gemeldet.emplace_back(wort.szWort);
  ++pT->nFehlt;
  if (wort.fAbgeschnitten) {
    printf("Zeile %lld: %s... (abgeschnitten, %zu Zeichen)\n", static_cast<long long>(lZeile),
           wort.szWort, wort.nZeichenZeile);
    return;
  }
  printf("Zeile %lld: %s", static_cast<long long>(lZeile), wort.szWort);
  if (pT->fVorschlaege) {
    int n = 0;
    pT->dienst.pfnVorschlaege(pT->dienst.pKontext, wort.szWort, wort.cb, GibVorschlag, &n);
  }
  putchar('\n');
}

static void MeldeUngueltig(void *pKontext, int64_t lZeile, size_t nByte, size_t nAnzahl) {
  Textpruefung *pT = static_cast<Textpruefung *>(pKontext);
  if (++pT->nUngueltig > kMaxMeldungen)
    return;
  fflush(stdout);
  fprintf(stderr, "%s: Zeile %lld: %zu %s kein UTF-8 (das erste an Byte %zu der Zeile)\n",
          kProgramm, static_cast<long long>(lZeile), nAnzahl,
          nAnzahl == 1 ? "Byte ist" : "Bytes sind", nByte + 1);
}

static int PruefeText(const char *szText, const char *szDatei, bool fVorschlaege) {
  Dateiabbild text;
  if (!OeffneAbbild(szText, &text)) {
    MeldeSystemfehler(kProgramm, "Der Text kann nicht gelesen werden:", szText);
    return 2;
  }
  static Woerterbuch w;
  if (!OeffneBestand(szDatei, &w)) {
    SchliesseAbbild(&text);
    return 2;
  }
  static Pruefer pruefer;
  OeffnePruefer(&pruefer, &w.bestand);
  static char rgchPuffer[1 << 16];
  setvbuf(stdout, rgchPuffer, _IOFBF, sizeof rgchPuffer);
  static Textpruefung t;
  t.dienst = PruefdienstVon(&pruefer);
  t.fVorschlaege = fVorschlaege;
  t.lZeile = 0;
  t.nFehlt = 0;
  t.nUngueltig = 0;
  ZerlegeText(text.p, text.cb, Textzerleger{PruefeTextwort, MeldeUngueltig, &t});
  SchliesseAbbild(&text);
  if (fflush(stdout) != 0)
    return 2;
  if (t.nUngueltig > kMaxMeldungen) {
    fprintf(stderr, "%s: ... und %lld weitere Zeilen mit Bytes, die kein UTF-8 sind\n", kProgramm,
            static_cast<long long>(t.nUngueltig - kMaxMeldungen));
  }
  if (!BestandGesund(szDatei, w))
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
  if (argc >= 4 && strcmp(argv[1], "--suche") == 0)
    return Suche(argc - 3, argv + 2, argv[argc - 1]);
  if (argc == 4 && strcmp(argv[1], "--text") == 0)
    return PruefeText(argv[2], argv[3], true);
  if (argc == 5 && strcmp(argv[1], "--text") == 0 && strcmp(argv[2], "--ohne-vorschlaege") == 0)
    return PruefeText(argv[3], argv[4], false);
  return Aufruf();
}
