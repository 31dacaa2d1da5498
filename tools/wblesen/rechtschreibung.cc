#include "rechtschreibung.h"

#include <algorithm>
#include <cstring>

#include "wortform.h"

namespace {

constexpr unsigned char kCodeS = 19;
constexpr unsigned char kCodeE = 5;
constexpr unsigned char kCodeN = 14;
constexpr unsigned char kCodeSz = 30;
constexpr unsigned char kCodeApostroph = 31;

// Parts of a compound: the first and any middle one at least three letters,
// the last one three when it is a noun, four when it is not, so that short
// words found by chance inside a misspelling do not make it a compound.
constexpr int kMinTeil = 3;
constexpr int kMinLetzterNomen = 3;
constexpr int kMinLetzterKlein = 4;

// Function words, which never join a compound (garnicht stays wrong), in
// code page 437 as the dictionary's letters are.
const char *const kPartikeln[] = {
    "alle",  "allem",   "allen", "aller",  "alles", "aber",  "als",    "also",    "auch",
    "bald",  "bereits", "bitte", "da\xE1", "dass",  "dein",  "dem",    "den",     "denn",
    "der",   "des",     "dich",  "die",    "dies",  "diese", "dieser", "doch",    "dort",
    "eben",  "eine",    "einem", "einen",  "einer", "eines", "etwa",   "euch",    "euer",
    "fast",  "gar",     "genug", "gern",   "gerne", "halt",  "hier",   "ihm",     "ihn",
    "ihnen", "ihr",     "immer", "jene",   "jener", "jetzt", "kaum",   "kein",    "keine",
    "mal",   "man",     "mein",  "mich",   "nein",  "nicht", "nie",    "noch",    "nun",
    "nur",   "oder",    "oft",   "schon",  "sehr",  "sein",  "sich",   "sie",     "sondern",
    "uns",   "und",     "unser", "wann",   "warum", "weil",  "welche", "welcher", "wenn",
    "wie",   "wir",     "zwar",  "beim",   "vom",   "zum",   "zur",    "ins",     "ans",
    "ums",   "das",     "dann",  "was",    "wer",   "wo",    "ob",     "so",      "ja",
};

// Prepositions: the first part of many compounds (Nachbearbeitung), never
// the last.
const char *const kPraepositionen[] = {
    "ab",
    "an",
    "auf",
    "aus",
    "bei",
    "bis",
    "durch",
    "f\x81r",
    "ein",
    "gegen",
    "hinter",
    "mit",
    "nach",
    "neben",
    "ohne",
    "seit",
    "um",
    "unter",
    "\x81"
    "ber",
    "vor",
    "zu",
    "zwischen",
    "wider",
    "gegen\x81"
    "ber",
};

// Endings whose words join a later part with s only: Versionsnummer,
// Abhängigkeitsinformation.
const char *const kSEndungen[] = {"ung", "heit", "keit", "schaft", "ion", "t\x84t", "ling", "tum"};

// The joints German puts between the parts of a compound.
const char *const kFugen[] = {"", "s", "es", "n", "en", "e", "er", "ens"};

unsigned char CodeVon(char ch) {
  return BuchstabenCode(static_cast<unsigned char>(ch));
}

bool GleichCodes(const unsigned char *pCodes, int nCodes, const char *sz) {
  int i = 0;
  for (; i < nCodes; ++i) {
    if (sz[i] == 0 || CodeVon(sz[i]) != pCodes[i])
      return false;
  }
  return sz[i] == 0;
}

bool EndetAuf(const unsigned char *pCodes, int nCodes, const char *sz) {
  int n = static_cast<int>(strlen(sz));
  return n <= nCodes && GleichCodes(pCodes + nCodes - n, n, sz);
}

template <size_t N>
bool InListe(const char *const (&liste)[N], const unsigned char *pCodes, int nCodes) {
  for (const char *sz : liste) {
    if (GleichCodes(pCodes, nCodes, sz))
      return true;
  }
  return false;
}

// Words held small of three letters that begin compounds (weggehen,
// herstellen, Neustart) besides the prepositions; any other short word held
// small (dar, übe) is too often found by chance.
const char *const kKurzeVorsilben[] = {"weg", "her", "hin", "los", "neu", "alt", "tot", "gut"};

// Endings of adjectives and present participles, which may follow a noun in a
// compound written small (benutzerfreundlich, meinungsbildender,
// zeitaufwendig); a word held small without one is most often a noun whose
// list also holds a verb form (kette, werken), and a compound of it is
// written with a capital.
const char *const kAdjektivEndungen[] = {
    "lich", "ig",    "isch",  "bar",  "sam",  "haft", "los",        "voll", "reich",
    "arm",  "frei",  "end",   "iert", "iv",   "al",   "ell",        "ant",  "ent",
    "ar",   "\x84r", "\x94s", "ern",  "fest", "weit", "gem\x84\xE1"};

bool HatAdjektivEndung(const unsigned char *pCodes, int nCodes) {
  // The ending, then nothing or an inflection (freundliche, bildender).
  static const char *const kBeugungen[] = {"",     "e",    "er",   "es",   "em",   "en",
                                           "ere",  "erer", "eres", "erem", "eren", "ste",
                                           "ster", "stes", "stem", "sten", "st"};
  for (const char *szBeugung : kBeugungen) {
    int nBeugung = static_cast<int>(strlen(szBeugung));
    if (nBeugung >= nCodes || !EndetAuf(pCodes, nCodes, szBeugung))
      continue;
    for (const char *szEndung : kAdjektivEndungen) {
      if (EndetAuf(pCodes, nCodes - nBeugung, szEndung))
        return true;
    }
    // A past participle: ge...t, ge...en (computergesteuert, eingerieben).
    if (nCodes - nBeugung >= 5 && GleichCodes(pCodes, 2, "ge") &&
        (pCodes[nCodes - nBeugung - 1] == CodeVon('t') ||
         EndetAuf(pCodes, nCodes - nBeugung, "en")))
      return true;
  }
  return false;
}

bool ForderS(const unsigned char *pCodes, int nCodes) {
  for (const char *sz : kSEndungen) {
    if (EndetAuf(pCodes, nCodes, sz))
      return true;
  }
  return false;
}

// Whether the codes at p (room for n) begin with the joint sz; its length in *pn.
bool HatFuge(const unsigned char *p, int n, const char *sz, int *pn) {
  int m = static_cast<int>(strlen(sz));
  *pn = m;
  return m <= n && GleichCodes(p, m, sz);
}

struct Fall {
  bool fGrossAnfang;
  bool fAlleGross;
  bool fInnenGross;  // a capital after the first letter, the word not all in capitals
};

Fall FallVon(const Wortform &form, int nVon, int nBis) {
  Fall f{form.rgfGross[nVon], true, false};
  int nMitGross = 0;
  for (int i = nVon; i < nBis; ++i) {
    bool fHatGross = kCodeZeichen[form.rgCodes[i]].chGross != 0;
    if (!fHatGross)
      continue;
    ++nMitGross;
    if (!form.rgfGross[i])
      f.fAlleGross = false;
    else if (i > nVon)
      f.fInnenGross = true;
  }
  if (nMitGross < 2)
    f.fAlleGross = false;
  if (f.fAlleGross)
    f.fInnenGross = false;
  return f;
}

// What the dictionary holds of a part of a compound: only a word that every
// reading of its group holds. The words that only some readings hold are
// right as words, but most of them are letters of chance (ulle, elung),
// which would make misspellings compounds (Aktulle, Erstelung).
constexpr int kMinUnsicherTeil = 6;
int TeilBits(Pruefer *pP, const unsigned char *pCodes, int nCodes) {
  int nBits = FindeCodes(pP->pBestand, pCodes, nCodes);
  return (nBits & kBestandSicher) != 0 || nCodes >= kMinUnsicherTeil ? nBits : 0;
}

// How unlikely a way of cutting a compound is, for ranking suggestions:
// each part counts, a short one (found by chance more often) and a joint
// more.
float TeilKosten(int nTeil, int nFuge) {
  return 1.0f + (nTeil <= 4 ? 0.5f : 0.0f) + (nFuge != 0 ? 0.2f : 0.0f);
}

// How far a compound has come at a position: bits of the ways its parts
// reached it. A part of three letters (Tür, Bau, Ion) is so often found by
// chance inside a longer word that it stands only in a compound of two
// parts, or first.
constexpr uint8_t kEinTeil = 1;       // one part of four letters or more
constexpr uint8_t kEinKurzer = 2;     // one part of three letters
constexpr uint8_t kMehrereTeile = 4;  // two parts or more, each of four letters or more
// A way that may go on with a word held small as its last part and still be
// written small (benutzerfreundlich, aufkommendes, meinungsbildender): one
// part before it, and not a noun that dropped its e (eibzufügen). Three
// parts held small are mostly nouns whose list also holds verb forms
// (rang, reihen, folge).
constexpr uint8_t kKleinMoeglich = 8;
constexpr uint8_t kMitNomen = 16;  // a way with a noun among its parts

// The ways the codes from the start up to each position are parts and
// their joints, ready for another part.
// pfKosten: per position the least cost of its ways (see TeilKosten).
void Erreiche(Pruefer *pP, const unsigned char *pCodes, int nCodes, uint8_t *pnErreicht,
              float *pfKosten) {
  for (int i = 0; i <= nCodes; ++i) {
    pnErreicht[i] = 0;
    pfKosten[i] = i == 0 ? 0.0f : 1e9f;
  }
  unsigned char rgTeil[kMaxCodes + 1];
  for (int i = 0; i < nCodes; ++i) {
    if (i != 0 && pnErreicht[i] == 0)
      continue;
    for (int j = i + kMinTeil; j <= nCodes && j - i <= kMaxCodes; ++j) {
      const unsigned char *pTeil = pCodes + i;
      int nTeil = j - i;
      // What the ways gain by this part.
      // A part of three letters only first, and then only before the last.
      uint8_t nNeu = i == 0 ? (nTeil == kMinTeil ? kEinKurzer : kEinTeil)
                     : (nTeil == kMinTeil || (pnErreicht[i] & (kEinTeil | kMehrereTeile)) == 0)
                         ? 0
                         : kMehrereTeile;
      if (nNeu == 0)
        continue;
      int nBits = TeilBits(pP, pTeil, nTeil);
      bool fNomen = false, fS = false, fTeil = false, fKlein = false;
      if (nBits != 0 && !InListe(kPartikeln, pTeil, nTeil) &&
          (i == 0 || !InListe(kPraepositionen, pTeil, nTeil))) {
        fTeil = true;
        fNomen = (nBits & kBestandGross) != 0;
        fS = ForderS(pTeil, nTeil);
        // Written small: two parts only, a short first one a prefix (weg-,
        // aus-), not a noun (skiziert).
        fKlein = i == 0 && (nTeil > kMinTeil || !fNomen);
        if (i == 0 && nTeil == kMinTeil && !fNomen && !InListe(kPraepositionen, pTeil, nTeil) &&
            !InListe(kKurzeVorsilben, pTeil, nTeil))
          fTeil = false;
      } else if (nTeil < kMaxCodes) {
        // A noun that drops its final e in a compound: Schulbuch, Sprachwissenschaft.
        memcpy(rgTeil, pTeil, static_cast<size_t>(nTeil));
        rgTeil[nTeil] = kCodeE;
        // (Held small where the list also has a verb form of it: schule.)
        if (TeilBits(pP, rgTeil, nTeil + 1) != 0) {
          fTeil = true;
          fS = true;  // only no joint or s
          pnErreicht[j] |= nNeu;
          pfKosten[j] = std::min(pfKosten[j], pfKosten[i] + TeilKosten(nTeil, 1));
        }
      }
      if (!fTeil)
        continue;
      for (const char *szFuge : kFugen) {
        int nFuge = 0;
        if (!HatFuge(pCodes + j, nCodes - j, szFuge, &nFuge))
          continue;
        // Joints follow nouns; a word held small takes s where it ends in
        // en, as an infinitive used as a noun does (Lebensmittel: the list's
        // leben hides Leben).
        bool fErlaubt = nFuge == 0 ? !fS
                                   : (fNomen && (!fS || nFuge == 1)) ||
                                         (nFuge == 1 && szFuge[0] == 's' && nTeil >= 4 &&
                                          pTeil[nTeil - 2] == kCodeE && pTeil[nTeil - 1] == kCodeN);
        // No joint that begins with the letter its part ends in: Haus-s,
        // Daten-n-transfer, Zeilen-n-umbruch.
        if (nFuge != 0 && CodeVon(szFuge[0]) == pTeil[nTeil - 1])
          fErlaubt = false;
        if (fErlaubt) {
          pnErreicht[j + nFuge] |=
              nNeu | (fKlein ? kKleinMoeglich : 0) |
              (fNomen || (i != 0 && (pnErreicht[i] & kMitNomen) != 0) ? kMitNomen : 0);
          pfKosten[j + nFuge] =
              std::min(pfKosten[j + nFuge], pfKosten[i] + TeilKosten(nTeil, nFuge));
        }
      }
    }
  }
}

// A compound whose last part decides its case: a noun wants a capital first
// letter, an adjective or verb takes either. Returns its number of parts
// (2, or 3 for more), 0 when it is none.
int IstZusammensetzung(Pruefer *pP, const unsigned char *pCodes, int nCodes, const Fall &fall) {
  if (nCodes < kMinTeil + kMinLetzterNomen)
    return 0;
  uint8_t rgnErreicht[kMaxFormlaenge + 1];
  float rgfKosten[kMaxFormlaenge + 1];
  Erreiche(pP, pCodes, nCodes, rgnErreicht, rgfKosten);
  int nBeste = 0;
  float fBeste = 1e9f;
  for (int i = kMinTeil; i <= nCodes - kMinLetzterNomen; ++i) {
    uint8_t nWege = rgnErreicht[i];
    int nTeil = nCodes - i;
    // A last part of three letters: after one part, a noun (Haustür, not
    // Simulier-ren).
    if (nTeil == kMinLetzterNomen && (nWege & kMitNomen) == 0)
      nWege = 0;
    if (nTeil == kMinLetzterNomen)
      nWege &= kEinTeil | kEinKurzer | kKleinMoeglich | kMitNomen;
    if ((nWege & (kEinTeil | kEinKurzer | kMehrereTeile)) == 0 || nTeil > kMaxCodes)
      continue;
    const unsigned char *pTeil = pCodes + i;
    // As the last part a word of only some readings counts from four letters
    // (Einhängepunkt: the list's Punkt stands in an open part of its group).
    int nBits =
        nTeil > kMinTeil ? FindeCodes(pP->pBestand, pTeil, nTeil) : TeilBits(pP, pTeil, nTeil);
    const bool fGrossGeschrieben = fall.fGrossAnfang || fall.fAlleGross;
    // A last part held small only: written small, an adjective or participle
    // (above); with a capital, also a verb's infinitive used as a noun
    // (Autofahren), but no other verb form (Ausgabegerate, Tastenanschlage).
    const bool fKleinerTeil =
        fGrossGeschrieben ? HatAdjektivEndung(pTeil, nTeil) || EndetAuf(pTeil, nTeil, "en") ||
                                EndetAuf(pTeil, nTeil, "ern") || EndetAuf(pTeil, nTeil, "eln")
                          : (nWege & kKleinMoeglich) != 0 && HatAdjektivEndung(pTeil, nTeil);
    bool fGut = ((nBits & kBestandGross) != 0 && fGrossGeschrieben) ||
                ((nBits & kBestandKlein) != 0 && nTeil >= kMinLetzterKlein && fKleinerTeil &&
                 !InListe(kPartikeln, pTeil, nTeil) && !InListe(kPraepositionen, pTeil, nTeil));
    if (!fGut)
      continue;
    int nTeile = (nWege & (kEinTeil | kEinKurzer)) != 0 ? 2 : 3;
    if (nBeste == 0 || nTeile < nBeste)
      nBeste = nTeile;
    fBeste = std::min(fBeste, rgfKosten[i] + TeilKosten(nTeil, 0));
  }
  if (nBeste != 0)
    pP->fTeilKosten = std::max(pP->fTeilKosten, fBeste);
  return nBeste;
}

// The first part of a compound written apart with a hyphen
// (Textverarbeitungs-): parts and joints up to its end.
bool IstErsterTeil(Pruefer *pP, const unsigned char *pCodes, int nCodes) {
  if (nCodes < kMinTeil)
    return false;
  uint8_t rgnErreicht[kMaxFormlaenge + 1];
  float rgfKosten[kMaxFormlaenge + 1];
  Erreiche(pP, pCodes, nCodes, rgnErreicht, rgfKosten);
  return rgnErreicht[nCodes] != 0;
}

// A part before a hyphen is a first part: its joint written (Versicherungs-,
// not Versicherung-), any case. Otherwise the word or a compound.
bool PruefeCodes(Pruefer *pP, const unsigned char *pCodes, int nCodes, const Fall &fall,
                 bool fErsterTeil) {
  if (fErsterTeil) {
    if (nCodes <= kMaxCodes && FindeCodes(pP->pBestand, pCodes, nCodes) != 0 &&
        !ForderS(pCodes, nCodes))
      return true;
    return !fall.fInnenGross && IstErsterTeil(pP, pCodes, nCodes);
  }
  if (HaeltWort(pP, pCodes, nCodes, fall.fGrossAnfang, fall.fAlleGross))
    return true;
  int nTeile = fall.fInnenGross ? 0 : IstZusammensetzung(pP, pCodes, nCodes, fall);
  if (nTeile == 0)
    return false;
  pP->nTeile = std::max(pP->nTeile, nTeile);
  return true;
}

// A word all in capitals may write SS for ß: every choice of its SS tried.
bool PruefeMitSs(Pruefer *pP, const unsigned char *pCodes, int nCodes, const Fall &fall,
                 bool fErsterTeil) {
  if (PruefeCodes(pP, pCodes, nCodes, fall, fErsterTeil))
    return true;
  if (!fall.fAlleGross)
    return false;
  int rgnSs[4];
  int nSs = 0;
  for (int i = 0; i + 1 < nCodes && nSs < 4; ++i) {
    if (pCodes[i] == kCodeS && pCodes[i + 1] == kCodeS) {
      rgnSs[nSs++] = i;
      ++i;
    }
  }
  unsigned char rgCodes[kMaxFormlaenge];
  for (int nWahl = 1; nWahl < (1 << nSs); ++nWahl) {
    // The codes up to each chosen SS, then ß in its place.
    int n = 0, nVon = 0;
    for (int k = 0; k < nSs; ++k) {
      if (((nWahl >> k) & 1) == 0)
        continue;
      memcpy(rgCodes + n, pCodes + nVon, static_cast<size_t>(rgnSs[k] - nVon));
      n += rgnSs[k] - nVon;
      rgCodes[n++] = kCodeSz;
      nVon = rgnSs[k] + 2;
    }
    memcpy(rgCodes + n, pCodes + nVon, static_cast<size_t>(nCodes - nVon));
    n += nCodes - nVon;
    if (PruefeCodes(pP, rgCodes, n, fall, fErsterTeil))
      return true;
  }
  return false;
}

// One part of a word between hyphens (or the whole word).
bool PruefeTeil(Pruefer *pP, const Wortform &form, int nVon, int nBis, bool fErsterTeil,
                bool fMitStrich) {
  int n = nBis - nVon;
  if (n <= 0)
    return false;
  // A letter or a short abbreviation in capitals is a part of its own:
  // E-Mail, DNS-Server, Vitamin-C.
  Fall fall = FallVon(form, nVon, nBis);
  if (fMitStrich && (n == 1 || (fall.fAlleGross && n <= 6)))
    return true;
  if (n < 2)
    return false;
  return PruefeMitSs(pP, form.rgCodes + nVon, n, fall, fErsterTeil);
}

}  // namespace

void OeffnePruefer(Pruefer *pP, Wortbestand *pBestand) {
  pP->pBestand = pBestand;
  pP->antworten.clear();
  pP->vorschlaege.clear();
  pP->nZusammensetzungen = 0;
}

bool FormVonUtf8(const char *pWort, size_t cb, Wortform *pForm) {
  pForm->n = 0;
  const unsigned char *p = reinterpret_cast<const unsigned char *>(pWort);
  for (size_t i = 0; i < cb;) {
    uint32_t c = p[i];
    size_t n = 1;
    if (c >= 0xC0 && c < 0xE0 && i + 1 < cb) {
      c = ((c & 0x1F) << 6) | (p[i + 1] & 0x3F);
      n = 2;
    } else if (c >= 0xE0 && c < 0xF0 && i + 2 < cb) {
      c = ((c & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
      n = 3;
    } else if (c >= 0x80) {
      return false;
    }
    i += n;
    unsigned char nCode = 0;
    bool fGross = false;
    if (c >= 'a' && c <= 'z') {
      nCode = static_cast<unsigned char>(c - 'a' + 1);
    } else if (c >= 'A' && c <= 'Z') {
      nCode = static_cast<unsigned char>(c - 'A' + 1);
      fGross = true;
    } else {
      switch (c) {
        case 0xE4:
          nCode = 27;
          break;
        case 0xC4:
          nCode = 27, fGross = true;
          break;
        case 0xF6:
          nCode = 28;
          break;
        case 0xD6:
          nCode = 28, fGross = true;
          break;
        case 0xFC:
          nCode = 29;
          break;
        case 0xDC:
          nCode = 29, fGross = true;
          break;
        case 0xDF:
          nCode = kCodeSz;
          break;
        case 0x1E9E:
          nCode = kCodeSz, fGross = true;
          break;
        case '\'':
        case 0x2019:
          nCode = kCodeApostroph;
          break;
        case '-':
        case 0x2010:
          nCode = kFormStrich;
          break;
        default:
          return false;
      }
    }
    if (pForm->n >= kMaxFormlaenge)
      return false;
    pForm->rgCodes[pForm->n] = nCode;
    pForm->rgfGross[pForm->n] = fGross;
    ++pForm->n;
  }
  return true;
}

bool HaeltWort(Pruefer *pP, const unsigned char *pCodes, int nCodes, bool fGrossAnfang,
               bool fAlleGross) {
  if (nCodes < 2 || nCodes > kMaxCodes)
    return false;
  int nBits = FindeCodes(pP->pBestand, pCodes, nCodes);
  if (nBits == 0)
    return false;
  // ß and the apostrophe have no capital: such a word is held small.
  if (fGrossAnfang || fAlleGross || kCodeZeichen[pCodes[0]].chGross == 0)
    return true;
  return (nBits & kBestandKlein) != 0;
}

bool FormIstRichtig(Pruefer *pP, const Wortform &form) {
  pP->nTeile = 1;
  pP->fTeilKosten = 0.0f;
  int nTeile = 1;
  for (int i = 0; i < form.n; ++i) nTeile += form.rgCodes[i] == kFormStrich ? 1 : 0;
  bool fStrich = nTeile > 1;
  int nVon = 0;
  for (int i = 0; i <= form.n; ++i) {
    if (i < form.n && form.rgCodes[i] != kFormStrich)
      continue;
    bool fLetzter = i == form.n;
    if (fLetzter && nVon == form.n)
      return nTeile > 1 && form.n > 1;  // a joining hyphen at the end, checked before
    // A part before a hyphen is a first part; so is the last when a hyphen ends the word.
    bool fErsterTeil = !fLetzter || (i + 1 == form.n);
    if (!PruefeTeil(pP, form, nVon, i, fErsterTeil, fStrich))
      return false;
    nVon = i + 1;
  }
  return true;
}

bool IstRichtig(Pruefer *pP, const char *pWort, size_t cb) {
  std::string s(pWort, cb);
  auto it = pP->antworten.find(s);
  if (it != pP->antworten.end())
    return it->second;
  Wortform form;
  bool fRichtig = FormVonUtf8(pWort, cb, &form) && FormIstRichtig(pP, form);
  if (fRichtig && pP->nTeile > 1)
    ++pP->nZusammensetzungen;
  if (pP->antworten.size() >= (1u << 20))
    pP->antworten.clear();
  pP->antworten.emplace(std::move(s), fRichtig);
  return fRichtig;
}

namespace {

bool DienstIstRichtig(void *pKontext, const char *pWort, size_t cb) {
  return IstRichtig(static_cast<Pruefer *>(pKontext), pWort, cb);
}

int DienstVorschlaege(void *pKontext, const char *pWort, size_t cb, PfnVorschlag pfnVorschlag,
                      void *pVorschlagKontext) {
  return GibVorschlaege(static_cast<Pruefer *>(pKontext), pWort, cb, pfnVorschlag,
                        pVorschlagKontext);
}

}  // namespace

Pruefdienst PruefdienstVon(Pruefer *pP) {
  return Pruefdienst{DienstIstRichtig, DienstVorschlaege, pP};
}

// A word looked up as one entry of the dictionary, with its case rules:
// the letters after the first in any case, a capital first letter also
// finding a word held small, a word all in capitals any entry (SS for ß).
SuchErgebnis SucheEintrag(Wortbestand *pB, const char *szUtf8, bool *pfUnsicher) {
  *pfUnsicher = false;
  Wortform form;
  if (!FormVonUtf8(szUtf8, strlen(szUtf8), &form) || form.n < 2 || form.n > kMaxCodes)
    return kSucheKeinWort;
  for (int i = 0; i < form.n; ++i) {
    if (form.rgCodes[i] == kFormStrich)
      return kSucheKeinWort;
  }
  bool fAlleGross = true;
  int nMitGross = 0;
  for (int i = 0; i < form.n; ++i) {
    if (kCodeZeichen[form.rgCodes[i]].chGross == 0)
      continue;
    ++nMitGross;
    fAlleGross = fAlleGross && form.rgfGross[i];
  }
  fAlleGross = fAlleGross && nMitGross >= 2;
  int nBits = FindeCodes(pB, form.rgCodes, form.n);
  if (nBits == 0 && fAlleGross) {
    // SS for ß: each SS of the word tried as ß, one at a time.
    for (int i = 0; i + 1 < form.n && nBits == 0; ++i) {
      if (form.rgCodes[i] != 19 || form.rgCodes[i + 1] != 19)
        continue;
      unsigned char rgCodes[kMaxFormlaenge];
      memcpy(rgCodes, form.rgCodes, static_cast<size_t>(i));
      rgCodes[i] = 30;
      memcpy(rgCodes + i + 1, form.rgCodes + i + 2, static_cast<size_t>(form.n - i - 2));
      nBits = FindeCodes(pB, rgCodes, form.n - 1);
    }
  }
  if (nBits == 0)
    return kSucheFehlt;
  *pfUnsicher = (nBits & kBestandSicher) == 0;
  bool fKleinHalten = form.rgfGross[0] || fAlleGross || kCodeZeichen[form.rgCodes[0]].chGross == 0;
  if (!fKleinHalten && (nBits & kBestandKlein) == 0)
    return kSucheNurGross;
  return kSucheEnthalten;
}
