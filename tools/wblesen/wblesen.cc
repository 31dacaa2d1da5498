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
#include "lesarten.h"
#include "rechtschreibung.h"
#include "speicher.h"
#include "suche.h"
#include "textwoerter.h"
#include "wbdatei.h"
#include "wortbestand.h"
#include "wortform.h"

// main picks one mode from the argument count and the first option, and the mode's return value
// becomes the exit status. Pruefe and Schreibe walk the whole file in one call and get its
// findings through callbacks that share a Meldungen. Suche, PruefeText and IspellAufruf open a
// Woerterbuch instead, whose groups are read on demand, so a successful open does not yet show
// that the file is sound. These three therefore ask BestandStatus after their lookups, and a
// status other than 0 from it replaces their own.
static const char kProgramm[] = "wblesen";

// Past this many, further findings of a kind are only counted: a broken file
// can hold one for every byte.
static constexpr int64_t kMaxMeldungen = 200;

// --help sends this text to standard output, a wrong call sends it to standard error with status
// 2. The exit statuses named at its end are what scripts can rely on, so a changed return value in
// a mode needs a change here too.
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
    "        wblesen --text [--ohne-vorschlaege] TEXT [--eigene EIGENE] DATEI\n"
    "                 nennt jedes Wort des Textes (UTF-8), das das Wörterbuch nicht\n"
    "                 enthält, mit seiner Zeile und Vorschlägen; die Wörter der\n"
    "                 Liste EIGENE gelten als richtig\n"
    "        wblesen -a | -l -d DATEI [-p EIGENE] [-m -B -C ...]\n"
    "                 -a spricht das Protokoll von ispell -a auf Standardein- und\n"
    "                 -ausgabe, für Editoren wie Emacs; -l schreibt die Wörter der\n"
    "                 Standardeingabe, die das Wörterbuch nicht enthält, eines je Zeile\n"
    "        wblesen -v | -vv\n"
    "                 die Version in der Form, in der Editoren sie von ispell lesen\n"
    "        wblesen --help | --version\n"
    "Exit-Status 0: gesund, 1: fehlerhaft oder nicht enthalten, 2: Aufruf- oder\n"
    "Dateifehler, 3: nicht entscheidbar (die Suche nach den Lesarten überschritte\n"
    "ihre Grenzen).\n";

// Returns the status as well as printing, so that a caller can write return Aufruf() at the spot
// where it finds the arguments wrong.
static int Aufruf() {
  fputs(kAufruf, stderr);
  return 2;
}

struct Meldungen {
  // Where the findings go: standard output when the findings are the result (Pruefe), standard
  // error when standard output carries the words (Schreibe).
  FILE *fp;
  // The counters run on past kMaxMeldungen; only the printing stops there, which lets MeldeUebrige
  // work out the rest.
  int64_t nVerstoesse;
  int64_t nHinweise;
  int64_t nUnentschieden;
};

static void GibVerstoss(void *pKontext, long lOffset, const char *szText) {
  Meldungen *pM = static_cast<Meldungen *>(pKontext);
  // Counted first, compared second: finding 200 is still printed, finding 201 only raises the
  // count.
  if (++pM->nVerstoesse <= kMaxMeldungen) {
    fprintf(pM->fp, "Offset %7ld: %s\n", lOffset, szText);
  }
}

// Handed to the checker only under --ausfuehrlich; otherwise Pruefe passes null in its place and
// nHinweise stays 0.
static void GibHinweis(void *pKontext, long lOffset, const char *szText) {
  Meldungen *pM = static_cast<Meldungen *>(pKontext);
  if (++pM->nHinweise <= kMaxMeldungen) {
    fprintf(pM->fp, "Hinweis, Offset %7ld: %s\n", lOffset, szText);
  }
}

// Kept apart from the violations, because a file that cannot be decided has its own exit status
// and is not called broken.
static void GibUnentschieden(void *pKontext, long lOffset, const char *szText) {
  Meldungen *pM = static_cast<Meldungen *>(pKontext);
  if (++pM->nUnentschieden <= kMaxMeldungen) {
    fprintf(pM->fp, "Offset %7ld: %s\n", lOffset, szText);
  }
}

// To be called after the walk, when the counts are final. With 250 violations, 200 were printed
// and this adds a line for the other 50.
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
    // The shift by 20 turns bytes into MiB: 67108864 would print as 64.
    fprintf(stderr,
            "%s: %s %s (aus einer Pipe oder von einem Gerät werden höchstens %zu MiB gelesen)\n",
            kProgramm, szText, szDatei, kMaxStrom >> 20);
  } else {
    MeldeSystemfehler(kProgramm, szText, szDatei);
  }
}

static bool OeffneWoerterbuch(const char *szDatei, Dateiabbild *pA) {
  // Two limits go in: the first for the size of a file, the second for what is read from a pipe or
  // a device, whose length is not known beforehand.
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
  // The context &m is what each callback casts back to Meldungen, so it must outlive the call
  // below.
  WbMelder melder{GibVerstoss, fAusfuehrlich ? GibHinweis : nullptr, nullptr, &m, GibUnentschieden};
  WbBefund b;
  bool fGesund = PruefeWoerterbuch(a.p, a.cb, &melder, &b);
  // The file can be closed here, since everything below uses only the counts in m and b.
  SchliesseAbbild(&a);
  MeldeUebrige(m);
  printf("Datei: %s\n", szDatei);
  printf("Bytes: %lld\n", static_cast<long long>(b.lBytes));
  // A negative value means that the header holds no word count, so there is nothing to set beside
  // the number of words found.
  if (b.lWortzahlFeld >= 0) {
    printf("Wörter: %lld (Wortzahl im Dateiheader: %lld)\n", static_cast<long long>(b.lWoerter),
           static_cast<long long>(b.lWortzahlFeld));
  } else {
    printf("Wörter: %lld (Wortzahl im Dateiheader: keine)\n", static_cast<long long>(b.lWoerter));
  }
  printf("Wortgruppen: %lld, davon mehrdeutig lesbar: %lld\n", static_cast<long long>(b.nGruppen),
         static_cast<long long>(b.nMehrdeutig));
  // Three outcomes: sound, not sound without a single violation (the search gave up), and broken.
  // A sound file may still have more than one reading, which adds a sentence but leaves the status
  // at 0.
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
  // Sound gives 0, undecided 3, at least one violation 1.
  return fGesund ? 0 : (b.nVerstoesse == 0 ? 3 : 1);
}

// The words are gathered in a buffer of its own and written a block at a
// time: a call of fwrite per word costs more than the word.
struct Ausgabe {
  bool fUtf8;
  // Once set it stays set until the next run, so a failed write in the middle of the words is
  // still known at the end.
  bool fFehler;
  size_t nBelegt;
  char rgch[1 << 16];
};

static void Leere(Ausgabe *pA) {
  // fwrite returning fewer bytes than asked is the sign of failure, for instance on a full disk.
  if (pA->nBelegt != 0 && fwrite(pA->rgch, 1, pA->nBelegt, stdout) != pA->nBelegt)
    pA->fFehler = true;
  // Emptied after a failed write too: SchreibeWort counts on finding the whole buffer free after
  // this call.
  pA->nBelegt = 0;
}

// Called once for each word. It has no way to stop the walk, so a write error is only noted in
// fFehler and Schreibe looks at it afterwards.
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
    // Copies bytes behind the word as well. They do no harm: the line end and the next word
    // overwrite them, and nBelegt grows only by the word's length plus one, so 5 letters advance
    // it by 6.
    memcpy(p, w.szWort, kWortPlatz);
  }
  p[n] = '\n';
  pA->nBelegt += n + 1;
}

// nUtf8 is 1 for UTF-8, 0 for codepage 437, and -1 to let the kind of output decide.
static int Schreibe(const char *szDatei, int nUtf8) {
  Dateiabbild a;
  if (!OeffneWoerterbuch(szDatei, &a))
    return 2;
  // Messages go to standard error, so that a redirected word list holds nothing but words.
  Meldungen m{stderr, 0, 0, 0};
  // The words go out as they are read: only after the whole file was found
  // sound, so a broken one gives none.
  static Ausgabe aus;
  // isatty is asked only for -1; an explicit --utf8 or --cp437 holds for terminals and pipes
  // alike.
  aus.fUtf8 = nUtf8 > 0 || (nUtf8 < 0 && isatty(STDOUT_FILENO) != 0);
  aus.fFehler = false;
  aus.nBelegt = 0;
  WbMelder melder{GibVerstoss, nullptr, nullptr, &m, GibUnentschieden};
  WbBefund b;
  bool fGesund = LiesWoerterbuch(a.p, a.cb, &melder, SchreibeWort, &aus, &b);
  // Writes the last, partly filled block. It must come before fFehler is tested below, because
  // this write can fail as well.
  Leere(&aus);
  SchliesseAbbild(&a);
  MeldeUebrige(m);
  // fGesund is false for an undecided file too, so this case has to be sorted out before the
  // general one below.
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
  // Both tests are needed: fwrite may only have filled the buffer of stdout, and then the error
  // first shows in fflush.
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
  // Must stay open as long as bestand is in use, since groups are still read from it at later
  // lookups. The modes here keep it open until the process ends.
  Dateiabbild abbild;
  Wortbestand bestand;
};

// False means the file could not be opened, and the message is already out. True says nothing
// about the groups; a broken one shows later in bestand.fFehler.
static bool OeffneBestand(const char *szDatei, Woerterbuch *pW) {
  if (!OeffneWoerterbuch(szDatei, &pW->abbild))
    return false;
  OeffneWortbestand(&pW->bestand, pW->abbild.p, pW->abbild.cb, LiesGruppenWoerter);
  return true;
}

// 0 while every group asked for could be read; else, with the message, 2 for
// a broken file and 3 for one not decided. A group that cannot be read says
// not which, so only then is the whole file checked.
static int BestandStatus(const char *szDatei, const Woerterbuch &w) {
  // The usual way out, cheap enough to be taken after each word in Suche.
  if (!w.bestand.fFehler)
    return 0;
  WbBefund b;
  // Run without a reporter: only the number of violations matters here, and the message sends the
  // user to --pruefen for the details.
  PruefeWoerterbuch(w.abbild.p, w.abbild.cb, nullptr, &b);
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

// The status is 0 only if each word is contained as written; one miss among ten words gives 1, and
// the remaining words are still looked up.
static int Suche(int nWoerter, char **rgszWort, const char *szDatei, bool fAusfuehrlich) {
  static Woerterbuch w;
  if (!OeffneBestand(szDatei, &w))
    return 2;
  int nStatus = 0;
  for (int i = 0; i < nWoerter; ++i) {
    const char *szUtf8 = rgszWort[i];
    // Set anew for each word, so that the mark of one word cannot carry over to the next.
    bool fUnsicher = false;
    SuchErgebnis erg = SucheEintrag(&w.bestand, szUtf8, &fUnsicher);
    // Asked before the answer is printed: if a group could not be read, erg says nothing about the
    // word.
    if (const int nStatusBestand = BestandStatus(szDatei, w))
      return nStatusBestand;
    const char *szZusatz = fAusfuehrlich && fUnsicher ? kUnsicher : "";
    switch (erg) {
      case kSucheEnthalten:
        printf("%s: enthalten%s\n", szUtf8, szZusatz);
        break;
      // Counts as not contained for the exit status, because the word as given would be wrong in a
      // text.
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
  Pruefdienst dienst;
  bool fVorschlaege;
  // The line that gemeldet belongs to. It starts at 0, which is no line number, as lines count
  // from 1.
  int64_t lZeile;
  std::vector<std::string> gemeldet;  // the words of this line already named
  int64_t nFehlt;
  int64_t nUngueltig;  // lines with bytes that are not UTF-8
  // Set once a group asked for cannot be read: from then on the answers
  // would be guesses, so nothing more is named.
  const bool *pfBestandFehler;
};

// pKontext points to the number of suggestions printed so far for this word, which picks the
// separator: x and y come out as " -> x, y".
static void GibVorschlag(void *pKontext, const char *szVorschlag) {
  int *pn = static_cast<int *>(pKontext);
  printf(*pn == 0 ? " -> %s" : ", %s", szVorschlag);
  ++*pn;
}

// Called for the words in text order, and relies on it: gemeldet holds one line only and is
// dropped when the number changes. A misspelling is thus named once per line, but again on the
// next line.
static void PruefeTextwort(void *pKontext, int64_t lZeile, const Zeilenwort &wort) {
  Textpruefung *pT = static_cast<Textpruefung *>(pKontext);
  if (*pT->pfBestandFehler)
    return;
  // A cut word is flagged without asking, since only its beginning is at hand and that might
  // happen to be a word.
  if (!wort.fAbgeschnitten && pT->dienst.pfnIstRichtig(pT->dienst.pKontext, wort.szWort, wort.cb))
    return;
  // Asked a second time because the check just made may itself have met the unreadable group, and
  // then its "wrong" is no finding.
  if (*pT->pfBestandFehler)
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
  // No suggestions here: they would be made for the stump. The length printed is that of the whole
  // word in the text.
  if (wort.fAbgeschnitten) {
    printf("Zeile %lld: %s... (abgeschnitten, %zu Zeichen)\n", static_cast<long long>(lZeile),
           wort.szWort, wort.nZeichenZeile);
    return;
  }
  printf("Zeile %lld: %s", static_cast<long long>(lZeile), wort.szWort);
  if (pT->fVorschlaege) {
    // Starts at 0 for each word; without a suggestion the line ends right after the word.
    int n = 0;
    pT->dienst.pfnVorschlaege(pT->dienst.pKontext, wort.szWort, wort.cb, GibVorschlag, &n);
  }
  putchar('\n');
}

static void MeldeUngueltig(void *pKontext, int64_t lZeile, size_t nByte, size_t nAnzahl) {
  Textpruefung *pT = static_cast<Textpruefung *>(pKontext);
  if (++pT->nUngueltig > kMaxMeldungen)
    return;
  // Standard output is fully buffered in this mode. Without the flush, this message could appear
  // ahead of findings from earlier lines.
  fflush(stdout);
  // nByte counts from 0, the message from 1: offset 4 is named as byte 5.
  fprintf(stderr, "%s: Zeile %lld: %zu %s kein UTF-8 (das erste an Byte %zu der Zeile)\n",
          kProgramm, static_cast<long long>(lZeile), nAnzahl,
          nAnzahl == 1 ? "Byte ist" : "Bytes sind", nByte + 1);
}

// Loads the own list, then the text, then the dictionary, and stops with 2 at the first that
// fails, before a word is checked.
static int PruefeText(const char *szText, const char *szDatei, bool fVorschlaege,
                      const char *szEigene) {
  static EigeneListe eigene;
  if (szEigene != nullptr && !LadeEigeneListe(szEigene, &eigene, kProgramm, stderr))
    return 2;
  Dateiabbild text;
  // A text in a file may be of any size: it is mapped, not read.
  Abbildergebnis e = OeffneAbbild(szText, UINT64_MAX, kMaxStrom, &text);
  if (e != kAbbildOffen) {
    MeldeNichtGelesen(e, "Der Text kann nicht gelesen werden:", szText);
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
  // Has to come before the first output to stdout, as setvbuf demands. The buffer is static
  // because stdout still uses it after this function has returned, up to the flush at exit.
  setvbuf(stdout, rgchPuffer, _IOFBF, sizeof rgchPuffer);
  static Textpruefung t;
  static Pruefdienst innen;
  innen = PruefdienstVon(&pruefer);
  static EigenePruefung mitEigenen;
  // Puts the own words in front of the dictionary's checker. It keeps the address of innen, so
  // innen must live as long as t.dienst is used. Without --eigene the list is null.
  mitEigenen = EigenePruefung{szEigene != nullptr ? &eigene : nullptr, nullptr, &innen};
  t.dienst = MitEigenenWoertern(&mitEigenen);
  t.fVorschlaege = fVorschlaege;
  t.lZeile = 0;
  t.nFehlt = 0;
  t.nUngueltig = 0;
  // Points at the flag itself, not at a copy, so that PruefeTextwort sees it change in the middle
  // of the text.
  t.pfBestandFehler = &w.bestand.fFehler;
  ZerlegeText(text.p, text.cb, Textzerleger{PruefeTextwort, MeldeUngueltig, &t});
  SchliesseAbbild(&text);
  if (fflush(stdout) != 0)
    return 2;
  if (t.nUngueltig > kMaxMeldungen) {
    fprintf(stderr, "%s: ... und %lld weitere Zeilen mit Bytes, die kein UTF-8 sind\n", kProgramm,
            static_cast<long long>(t.nUngueltig - kMaxMeldungen));
  }
  // Goes before the count of wrong words: that count is incomplete if the dictionary failed on the
  // way.
  if (const int nStatusBestand = BestandStatus(szDatei, w))
    return nStatusBestand;
  // Lines with bytes that are not UTF-8 do not enter the status by themselves; only flagged words
  // do.
  return t.nFehlt != 0 ? 1 : 0;
}

static bool IstOption(const char *sz, const char *szName) {
  return strcmp(sz, szName) == 0;
}

// The options ispell takes and editors pass: -a or -l, the dictionary, the
// own word list, the encoding (only UTF-8); the others change nothing here.
static int IspellAufruf(int argc, char **argv) {
  // Compared as whole arguments, and none of them takes a value; an option with a value belongs in
  // the letter list below, or its value would be taken for an argument of its own.
  static const char *const kOhneWirkung[] = {"-m", "-B", "-C", "-P", "-S", "-t",
                                             "-n", "-H", "-o", "-x", "-b"};
  // The mode: a, l or v, with 0 for none yet. If several are given, the last one wins.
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
    // 11 is the length of "--encoding=". The value then passes through the same test as that of
    // -i, which the second character '-' selects below.
    if (strncmp(sz, "--encoding=", 11) == 0) {
      szWert = sz + 11;
    } else if (sz[0] == '-' && strchr("dpTwWi", sz[1]) != nullptr && sz[1] != 0) {
      // The value may be attached or follow as the next argument: "-dX" and "-d X" both give X.
      // The test of sz[1] against 0 above is needed because strchr also finds the terminating
      // zero, so a lone "-" would otherwise pass.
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
    // sz still names the option, even where ++i has moved on to its value. The values of -T, -w
    // and -W are taken off the command line and then dropped.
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
  // Answered before a dictionary is demanded, since an editor may ask for the version alone.
  if (chArt == 'v') {
    printf("%s\n", kIspellKennung);
    return fflush(stdout) == 0 ? 0 : 2;
  }
  // Both -a and -l need a dictionary; there is no default one.
  if (chArt == 0 || szDatei == nullptr)
    return Aufruf();
  static EigeneListe eigene;
  if (szEigene != nullptr) {
    if (!LadeEigeneListe(szEigene, &eigene, kProgramm, stderr))
      return 2;
    // An editor reads what its spell checker writes on standard error as
    // part of the protocol, which has no place for messages: the lines are
    // named now, and the session does not start until they are set right.
    if (chArt == 'a' && eigene.nUnbrauchbar != 0) {
      fprintf(stderr, "%s: Erst wenn %s berichtigt ist, beginnt die Sitzung.\n", kProgramm,
              szEigene);
      return 2;
    }
  }
  static Woerterbuch w;
  if (!OeffneBestand(szDatei, &w))
    return 2;
  static Pruefer pruefer;
  OeffnePruefer(&pruefer, &w.bestand);
  Pruefdienst dienst = PruefdienstVon(&pruefer);
  // Reads standard input to its end in either mode. The own list is passed even without -p, as it
  // was created.
  int nStatus = chArt == 'l' ? ListeFalscheWoerter(stdin, stdout, dienst, &eigene)
                             : FuehreIspellDurch(stdin, stdout, dienst, &eigene, kProgramm);
  // The groups are read as their words are asked for: a broken one shows
  // only now.
  const int nStatusBestand = BestandStatus(szDatei, w);
  // A dictionary that failed during the session outweighs the session's own status, because
  // answers given after that point cannot be relied on.
  return nStatusBestand != 0 ? nStatusBestand : nStatus;
}

// --text [--ohne-vorschlaege] TEXT [--eigene EIGENE] DATEI
static int TextAufruf(int argc, char **argv) {
  // main has made sure of argc >= 4, so argv[2] and argv[3] exist and TEXT can be read even after
  // --ohne-vorschlaege.
  int i = 2;
  bool fVorschlaege = true;
  if (strcmp(argv[i], "--ohne-vorschlaege") == 0) {
    fVorschlaege = false;
    ++i;
  }
  const char *szText = argv[i++];
  const char *szEigene = nullptr;
  // Needs an argument behind --eigene, so argv[i + 1] is within bounds.
  if (i + 1 < argc && strcmp(argv[i], "--eigene") == 0) {
    szEigene = argv[i + 1];
    i += 2;
  }
  // Exactly one argument must be left, the dictionary. For "--text T --eigene E D" argc is 6 and i
  // goes 2, 3, 5, which is argc - 1.
  if (i != argc - 1)
    return Aufruf();
  return PruefeText(szText, argv[i], fVorschlaege, szEigene);
}

// The tests run from the exact to the general, and a call that fits none falls through to Aufruf.
// "-v" alone passes the test for a bare file name, since it begins with '-', and reaches
// IspellAufruf.
int main(int argc, char **argv) {
  RichteSpeicherEin();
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
  // Each count is exact, so a surplus argument is refused rather than ignored.
  if (argc == 4 && strcmp(argv[1], "--pruefen") == 0 && strcmp(argv[2], "--ausfuehrlich") == 0)
    return Pruefe(argv[3], true);
  // Stands before the plain --suche, which would match as well and look up "--ausfuehrlich" as a
  // word. With two words argc is 6: 6 - 4 = 2 words from argv[3] on, and argv[5] is the
  // dictionary.
  if (argc >= 5 && strcmp(argv[1], "--suche") == 0 && strcmp(argv[2], "--ausfuehrlich") == 0)
    return Suche(argc - 4, argv + 3, argv[argc - 1], true);
  if (argc >= 4 && strcmp(argv[1], "--suche") == 0)
    return Suche(argc - 3, argv + 2, argv[argc - 1], false);
  if (argc >= 4 && strcmp(argv[1], "--text") == 0)
    return TextAufruf(argc, argv);
  // ispell's options, as editors start their spell checker.
  if (argc >= 2 && argv[1][0] == '-' && argv[1][1] != '-')
    return IspellAufruf(argc, argv);
  return Aufruf();
}
