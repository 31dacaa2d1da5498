/*
 * Cuts UTF-8 text into words for a spell check and hands each one to a callback with its place in
 * the line. ZerlegeText finds the lines and gives each to ZerlegeZeile, which decodes it into an
 * array of characters with byte offsets, splits that at blanks and strips the punctuation around
 * each piece. Pieces that IstNichtwort recognises are dropped whole; the others go to
 * ZerlegeStueck, which builds the words through Haenge, composing letters and marks on the way.
 * The character array and the word buffer are reused per thread, so a callback must not call back
 * into the splitter.
 */
#include "textwoerter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "zusammensetzung.h"

uint32_t LiesUtf8Zeichen(const unsigned char *p, size_t cb, size_t *pn) {
  unsigned char b = p[0];
  *pn = 1;
  if (b < 0x80)
    return b;
  // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong forms, so
  // none of them starts a character.
  size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
  if (n == 0 || n > cb || b > 0xF4)
    return kKeinUtf8;
  // Keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  uint32_t c = b & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80)
      return kKeinUtf8;
    c = (c << 6) | (p[i] & 0x3F);
  }
  // The smallest value that needs each length; E0 80 80 decodes to 0, below 0x800, and is refused
  // as overlong. *pn stays 1 on every refusal, so the caller goes on at the very next byte.
  static const uint32_t kKleinstes[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kKleinstes[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return kKeinUtf8;
  *pn = n;
  return c;
}

namespace {

constexpr uint32_t kUngueltig = kKeinUtf8;
constexpr uint32_t kErsatz = 0xFFFD;
constexpr uint32_t kApostrophTypografisch = 0x2019;
constexpr uint32_t kBindestrich = 0x2010;
constexpr uint32_t kWeichesTrennzeichen = 0xAD;

// Writes up to 4 bytes without a terminating zero. The kUngueltig marker is no character, so
// Haenge replaces it before calling.
size_t SchreibeUtf8(uint32_t c, char *p) {
  if (c < 0x80) {
    p[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    p[0] = static_cast<char>(0xC0 | (c >> 6));
    p[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    p[0] = static_cast<char>(0xE0 | (c >> 12));
    p[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    p[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  p[0] = static_cast<char>(0xF0 | (c >> 18));
  p[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  p[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  p[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

bool IstBuchstabe(uint32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
    return true;
  // Latin-1 and the Latin extensions, without the signs × and ÷.
  return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF);
}

bool IstKombinierend(uint32_t c) {
  return c >= 0x300 && c <= 0x36F;
}

// Letters, and what stands for one: a byte that is not UTF-8 keeps the word
// it stands in whole.
bool IstWortzeichen(uint32_t c) {
  return IstBuchstabe(c) || c == kUngueltig;
}

bool IstLeerraum(uint32_t c) {
  // No-break and zero-width spaces separate pieces too. The soft hyphen is not among them, as it
  // must not split a word.
  return c <= 0x20 || c == 0x7F || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) ||
         c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool IstApostroph(uint32_t c) {
  return c == '\'' || c == kApostrophTypografisch;
}

bool IstBindestrich(uint32_t c) {
  return c == '-' || c == kBindestrich;
}

// Quotation marks, brackets and punctuation around a piece of text, which
// say nothing about whether it is a word.
bool IstVorzeichen(uint32_t c) {
  // The hyphen is missing here and in IstNachzeichen on purpose of the rules that follow:
  // IstNichtwort needs the one in front to tell an option, ZerlegeStueck the one behind to tell a
  // joined word. Guillemets are in both lists, since they are set pointing either way.
  switch (c) {
    case '"':
    case '\'':
    case '(':
    case '[':
    case '{':
    case '<':
    case '*':
    case 0xA1:
    case 0xAB:
    case 0xBB:
    case 0xBF:
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2039:
    case 0x203A:
    case 0x2013:
    case 0x2014:
      return true;
    default:
      return false;
  }
}

bool IstNachzeichen(uint32_t c) {
  switch (c) {
    case '.':
    case ',':
    case ';':
    case ':':
    case '!':
    case '?':
    case '"':
    case '\'':
    case ')':
    case ']':
    case '}':
    case '>':
    case '*':
    case 0xAB:
    case 0xBB:
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D:
    case 0x2026:
    case 0x2039:
    case 0x203A:
    case 0x2013:
    case 0x2014:
      return true;
    default:
      return false;
  }
}

struct Zeichen {
  uint32_t c;
  uint32_t nByte;
};

// Paths, URLs, e-mail addresses, options, identifiers: the piece [s, e) of
// the line without what stands around it.
bool IstNichtwort(const Zeichen *pZ, size_t s, size_t e) {
  // Expects the punctuation around the piece to be gone, so a dot still followed by something is
  // an inner one: "z.B." arrives as "z.B" and is dropped, "Haus." arrives as "Haus" and stays. The
  // strchr test is kept to ASCII because strchr narrows its argument to a char, and U+0140 would
  // pass for @.
  bool fBuchstabe = false, fZiffer = false;
  int nSchraeg = 0;
  for (size_t i = s; i < e; ++i) {
    uint32_t c = pZ[i].c;
    if (c >= '0' && c <= '9') {
      fZiffer = true;
    } else if (IstWortzeichen(c)) {
      fBuchstabe = true;
    } else if (c < 0x80 && strchr("_@\\=$%#{}|`^~+<>", static_cast<int>(c)) != nullptr) {
      return true;
    } else if ((c == '.' || c == ':') && i + 1 < e) {
      return true;
    } else if (c == '/') {
      // One slash between words passes ("und/oder"); a leading one or a second makes the piece a
      // path.
      if (i == s || ++nSchraeg >= 2)
        return true;
    } else if (c == '-' && i == s && i + 1 < e &&
               (pZ[i + 1].c == '-' || IstWortzeichen(pZ[i + 1].c))) {
      return true;
    }
  }
  // Digits alone are not reported, but they give no word in ZerlegeStueck either.
  return fBuchstabe && fZiffer;
}

const Zusammensetzung *FindeZusammensetzung(uint32_t nGrund, uint32_t nZeichen) {
  const Zusammensetzung *pAnfang = kZusammensetzungen;
  const Zusammensetzung *pEnde = pAnfang + sizeof kZusammensetzungen / sizeof kZusammensetzungen[0];
  // The binary search needs kZusammensetzungen sorted by base letter, then by mark.
  const Zusammensetzung *p = std::lower_bound(
      pAnfang, pEnde, nGrund * 0x10000u + nZeichen,
      [](const Zusammensetzung &z, uint32_t n) { return z.nGrund * 0x10000u + z.nZeichen < n; });
  // Comparing both fields also guards against a wrapped key: nGrund may be kUngueltig, whose
  // product does not fit in 32 bits.
  if (p == pEnde || p->nGrund != nGrund || p->nZeichen != nZeichen)
    return nullptr;
  return p;
}

// A word being put together in NFC.
struct Wortbau {
  char szWort[kMaxTextwort + 1];
  size_t cb;
  // What Haenge takes back when a mark joins that character.
  size_t cbLetztes;    // bytes of the last character written
  uint32_t cLetztes;   // and that character, 0 for none
  size_t nBuchstaben;  // letters in it, also those cut off
  bool fAbgeschnitten;
};

void Haenge(Wortbau *pW, uint32_t c) {
  // For a and U+0308 the one byte of a is taken back and ä is written as two. The result becomes
  // the last character in turn, so a second mark can join it.
  if (IstKombinierend(c) && pW->cLetztes != 0) {
    const Zusammensetzung *pZ = FindeZusammensetzung(pW->cLetztes, c);
    if (pZ != nullptr) {
      pW->cb -= pW->cbLetztes;
      pW->cLetztes = 0;
      Haenge(pW, pZ->nErgebnis);
      return;
    }
  }
  char rgch[4];
  size_t n = SchreibeUtf8(c == kUngueltig ? kErsatz : c, rgch);
  if (pW->fAbgeschnitten || pW->cb + n > kMaxTextwort) {
    // Stays set for the rest of the word: after an ä that no longer fits at 254 bytes, a following
    // b would fit, but szWort would then no longer be the word's beginning. Only whole characters
    // are written, so the cut never splits one.
    pW->fAbgeschnitten = true;
    pW->cLetztes = 0;
    return;
  }
  memcpy(pW->szWort + pW->cb, rgch, n);
  pW->cb += n;
  pW->cbLetztes = n;
  pW->cLetztes = c;
}

// Hands out the words of the piece [s, e) of the line.
void ZerlegeStueck(const Zeichen *pZ, size_t s, size_t e, PfnZeilenwort pfnWort, void *pKontext) {
  // The callback's szWort points into this buffer, which the next word overwrites; what is to be
  // kept must be copied.
  static thread_local Wortbau w;
  size_t i = s;
  while (i < e) {
    if (!IstWortzeichen(pZ[i].c)) {
      ++i;
      continue;
    }
    size_t nAnfang = i;
    w.cb = 0;
    w.cLetztes = 0;
    w.nBuchstaben = 0;
    w.fAbgeschnitten = false;
    bool fBindestrich = false;
    while (i < e) {
      uint32_t c = pZ[i].c;
      if (IstWortzeichen(c)) {
        Haenge(&w, c);
        ++w.nBuchstaben;
      } else if (IstKombinierend(c)) {
        Haenge(&w, c);
      } else if (c == kWeichesTrennzeichen) {
        // invisible: no part of the word
      } else if ((IstApostroph(c) || IstBindestrich(c)) && i + 1 < e &&
                 IstWortzeichen(pZ[i + 1].c)) {
        Haenge(&w, c);
      } else if (IstApostroph(c) && i + 1 == e) {
        Haenge(&w, c);  // left there by ZerlegeZeile: letters left out
      } else if (IstBindestrich(c)) {
        Haenge(&w, c);
        fBindestrich = true;
        // The break skips the common ++i below, so the hyphen is stepped over here. "Ein-/Ausgabe"
        // thus gives "Ein-" with fBindestrich set, then "Ausgabe".
        ++i;
        break;
      } else {
        break;
      }
      ++i;
    }
    // i has already moved past at least one letter, so skipping the word cannot loop forever.
    if (w.nBuchstaben < 2)
      continue;
    w.szWort[w.cb] = 0;
    Zeilenwort wort;
    wort.szWort = w.szWort;
    wort.cb = w.cb;
    wort.nByte = pZ[nAnfang].nByte;
    // pZ has an entry behind the line's last character.
    wort.cbZeile = pZ[i].nByte - wort.nByte;
    // Positions count the line as given: an a with a separate U+0308 covers two characters and
    // three bytes there, but two bytes in szWort.
    wort.nZeichen = nAnfang;
    wort.nZeichenZeile = i - nAnfang;
    wort.fAbgeschnitten = w.fAbgeschnitten;
    wort.fBindestrich = fBindestrich;
    pfnWort(pKontext, wort);
  }
}

}  // namespace

size_t ZerlegeZeile(const unsigned char *p, size_t cb, PfnZeilenwort pfnWort, void *pKontext,
                    size_t *pnErstes) {
  static thread_local std::vector<Zeichen> zeichen;
  zeichen.clear();
  size_t nUngueltig = 0;
  size_t nErstes = cb;
  for (size_t i = 0; i < cb;) {
    size_t n = 1;
    uint32_t c = LiesUtf8Zeichen(p + i, cb - i, &n);
    if (c == kUngueltig) {
      if (nUngueltig++ == 0)
        nErstes = i;
    }
    zeichen.push_back({c, static_cast<uint32_t>(i)});
    i += n;
  }
  const size_t nZeichen = zeichen.size();
  zeichen.push_back({' ', static_cast<uint32_t>(cb)});  // behind the last one
  // Taken only after the last push_back, which may move the array.
  const Zeichen *pZ = zeichen.data();
  for (size_t i = 0; i < nZeichen;) {
    if (IstLeerraum(pZ[i].c)) {
      ++i;
      continue;
    }
    size_t a = i;
    while (i < nZeichen && !IstLeerraum(pZ[i].c)) ++i;
    // For ("Haus"). the range shrinks to Haus; a piece of nothing but such marks ends with s == e
    // and is passed over.
    size_t s = a, e = i;
    while (s < e && IstVorzeichen(pZ[s].c)) ++s;
    while (e > s && IstNachzeichen(pZ[e - 1].c)) --e;
    // An apostrophe behind a word that no single quotation mark opened
    // leaves letters out (hab', Hans'): it belongs to the word.
    bool fOffen = false;
    for (size_t k = a; k < s && !fOffen; ++k)
      fOffen = IstApostroph(pZ[k].c) || pZ[k].c == 0x2018 || pZ[k].c == 0x201A;
    if (!fOffen && e < i && IstApostroph(pZ[e].c) && e > s && IstWortzeichen(pZ[e - 1].c))
      ++e;
    if (s < e && !IstNichtwort(pZ, s, e))
      ZerlegeStueck(pZ, s, e, pfnWort, pKontext);
  }
  if (pnErstes != nullptr)
    *pnErstes = nErstes;
  return nUngueltig;
}

size_t FindeZeilenende(const unsigned char *p, size_t cb, size_t *pcbEnde) {
  for (size_t i = 0; i < cb; ++i) {
    unsigned char b = p[i];
    if (b == '\n') {
      *pcbEnde = 1;
      return i;
    }
    // CR LF is one end of two bytes; taken as two, it would add an empty line and shift the line
    // numbers.
    if (b == '\r') {
      *pcbEnde = i + 1 < cb && p[i + 1] == '\n' ? 2 : 1;
      return i;
    }
    // 0xC2 and 0xE2 occur only as lead bytes in well-formed UTF-8, so this bytewise scan finds no
    // line end inside another character.
    if (b == 0xC2 && i + 1 < cb && p[i + 1] == 0x85) {
      *pcbEnde = 2;
      return i;
    }
    if (b == 0xE2 && i + 2 < cb && p[i + 1] == 0x80 && (p[i + 2] == 0xA8 || p[i + 2] == 0xA9)) {
      *pcbEnde = 3;
      return i;
    }
  }
  *pcbEnde = 0;
  return cb;
}

namespace {

// Carries the line number through ZerlegeZeile, whose callback knows only the line's own words.
struct Zeilenkontext {
  const Textzerleger *pZ;
  int64_t lZeile;
};

void GibZeilenwort(void *pKontext, const Zeilenwort &wort) {
  Zeilenkontext *pK = static_cast<Zeilenkontext *>(pKontext);
  pK->pZ->pfnWort(pK->pZ->pKontext, pK->lZeile, wort);
}

}  // namespace

void ZerlegeText(const unsigned char *p, size_t cb, const Textzerleger &zerleger) {
  // Offsets in the first line count from behind the byte-order mark.
  size_t i = cb >= 3 && memcmp(p, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
  Zeilenkontext k{&zerleger, 0};
  while (i < cb) {
    ++k.lZeile;
    size_t cbEnde = 0;
    size_t n = FindeZeilenende(p + i, cb - i, &cbEnde);
    size_t nErstes = 0;
    size_t nUngueltig = ZerlegeZeile(p + i, n, GibZeilenwort, &k, &nErstes);
    if (nUngueltig != 0 && zerleger.pfnUngueltig != nullptr)
      zerleger.pfnUngueltig(zerleger.pKontext, k.lZeile, nErstes, nUngueltig);
    // Either the rest of the text or at least one byte of line end is consumed, so the loop always
    // advances. A line end at the very end opens no further line.
    i += n + cbEnde;
  }
}
