// Suggestions for a flagged word: the words the checker accepts within one
// or two edits, each edit weighted by how often German writers make it, the
// cheapest first. The checker's own rules decide what is a word, so a
// suggestion is never one it would flag.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "rechtschreibung.h"
#include "wortform.h"

namespace {

constexpr unsigned char kFormLeer = 33;  // a blank between two words of a suggestion

// Letter codes by name, for the edits that know German spelling.
constexpr unsigned char kA = 1, kC = 3, kD = 4, kE = 5, kF = 6, kH = 8, kI = 9, kK = 11, kO = 15,
                        kP = 16, kS = 19, kT = 20, kU = 21, kV = 22, kZ = 26, kAe = 27, kOe = 28,
                        kUe = 29, kSz = 30;

// What each kind of edit costs. A writer of German writes ae for ä or ss for
// ß more often than he mistypes a letter, and a letter beside the right one
// on the keyboard more often than any other.
constexpr float kKostenGross = 0.1f;      // a noun written small
constexpr float kKostenUmschrift = 0.2f;  // ae for ä, oe, ue, ss for ß, and back
constexpr float kKostenDoppel = 0.3f;     // a consonant doubled or single
constexpr float kKostenPunkte = 0.35f;    // a for ä, o, u, s for ß, and back
constexpr float kKostenFuge = 0.4f;       // a joint s left out
constexpr float kKostenLaut = 0.5f;       // e for ä, ie for i, ck for k, tz for z, dt, f for v
constexpr float kKostenTausch = 0.5f;     // two letters swapped
constexpr float kKostenStrich = 0.5f;     // a hyphen too many
constexpr float kKostenNachbar = 0.8f;    // a key beside the right one
constexpr float kKostenWeg = 0.9f;        // a letter too many
constexpr float kKostenErsatz = 1.0f;     // any other letter
constexpr float kKostenDazu = 0.9f;       // a letter left out
constexpr float kKostenDazuE = 0.7f;      // an e left out, the most often of all
constexpr float kKostenAnfang = 0.4f;     // more for any of these at the first letter
constexpr float kKostenLeer = 0.45f;      // two words written as one (garnicht)
// A suggestion that is a compound is less likely than a word of the
// dictionary, one of three parts or more less likely still; three equal
// letters in a row are rare (Schifffahrt).
constexpr float kKostenZweiTeile = 0.15f;
constexpr float kKostenDreifach = 0.5f;
constexpr float kKostenUnsicher = 0.3f;  // a word of only some readings

// Keys beside each other on the German keyboard.
bool SindNachbarn(unsigned char a, unsigned char b) {
  static const char *const kReihen[] = {"qwertzuiop\x81", "asdfghjkl\x94\x84", "yxcvbnm"};
  static const float kVersatz[] = {0.0f, 0.25f, 0.75f};
  float xa = -9, ya = -9, xb = -9, yb = -9;
  for (int r = 0; r < 3; ++r) {
    for (int i = 0; kReihen[r][i] != 0; ++i) {
      unsigned char n = BuchstabenCode(static_cast<unsigned char>(kReihen[r][i]));
      if (n == a)
        xa = static_cast<float>(i) + kVersatz[r], ya = static_cast<float>(r);
      if (n == b)
        xb = static_cast<float>(i) + kVersatz[r], yb = static_cast<float>(r);
    }
  }
  float dx = xa - xb, dy = ya - yb;
  return xa > -9 && xb > -9 && dy * dy <= 1.0f && dx * dx <= 1.0f;
}

struct Nachbartabelle {
  bool rgf[32][32];
};
const Nachbartabelle &Nachbarn() {
  static Nachbartabelle t = [] {
    Nachbartabelle n{};
    for (int a = 1; a < 31; ++a)
      for (int b = 1; b < 31; ++b)
        n.rgf[a][b] =
            a != b && SindNachbarn(static_cast<unsigned char>(a), static_cast<unsigned char>(b));
    return n;
  }();
  return t;
}

bool IstVokal(unsigned char c) {
  return c == kA || c == kE || c == kI || c == kO || c == kU || c == kAe || c == kOe || c == kUe ||
         c == 25;
}

// A spelling the edits made: codes (with hyphens) and its cost so far.
struct Variante {
  unsigned char rgCodes[kMaxFormlaenge];
  int n;
  float fKosten;
};

typedef void (*PfnVariante)(void *pKontext, const unsigned char *pCodes, int n, float fKosten);

struct Bau {
  unsigned char rg[kMaxFormlaenge];
  int n;
};

// p[0..n) with the codes [von, bis) replaced by pNeu[0..nNeu).
bool Ersetze(const unsigned char *p, int n, int nVon, int nBis, const unsigned char *pNeu, int nNeu,
             Bau *pBau) {
  int nGesamt = n - (nBis - nVon) + nNeu;
  if (nGesamt < 2 || nGesamt > kMaxFormlaenge)
    return false;
  memcpy(pBau->rg, p, static_cast<size_t>(nVon));
  if (nNeu != 0)
    memcpy(pBau->rg + nVon, pNeu, static_cast<size_t>(nNeu));
  memcpy(pBau->rg + nVon + nNeu, p + nBis, static_cast<size_t>(n - nBis));
  pBau->n = nGesamt;
  return true;
}

// Pairs of spellings a writer mixes up, each way round.
struct Verwechslung {
  unsigned char rgA[3];
  int nA;
  unsigned char rgB[3];
  int nB;
  float fKosten;
};
const Verwechslung kVerwechslungen[] = {
    {{kAe}, 1, {kA, kE}, 2, kKostenUmschrift}, {{kOe}, 1, {kO, kE}, 2, kKostenUmschrift},
    {{kUe}, 1, {kU, kE}, 2, kKostenUmschrift}, {{kSz}, 1, {kS, kS}, 2, kKostenUmschrift},
    {{kAe}, 1, {kA}, 1, kKostenPunkte},        {{kOe}, 1, {kO}, 1, kKostenPunkte},
    {{kUe}, 1, {kU}, 1, kKostenPunkte},        {{kSz}, 1, {kS}, 1, kKostenPunkte},
    {{kAe}, 1, {kE}, 1, kKostenLaut},          {{kI, kE}, 2, {kI}, 1, kKostenLaut},
    {{kC, kK}, 2, {kK}, 1, kKostenLaut},       {{kT, kZ}, 2, {kZ}, 1, kKostenLaut},
    {{kD, kT}, 2, {kT}, 1, kKostenLaut},       {{kD}, 1, {kT}, 1, kKostenLaut},
    {{kF}, 1, {kV}, 1, kKostenLaut},           {{kP, kH}, 2, {kF}, 1, kKostenLaut},
    {{kT, kH}, 2, {kT}, 1, kKostenLaut},
};

// Every spelling one edit away from p[0..n), with its cost; fAlle: also the
// edits of any letter (insert, replace), which the second edit leaves out.
void Bearbeite(const unsigned char *p, int n, bool fAlle, PfnVariante pfn, void *pK) {
  const Nachbartabelle &nb = Nachbarn();
  Bau b;
  for (int i = 0; i < n; ++i) {
    unsigned char c = p[i];
    bool fStrich = c == kFormStrich;
    // A letter (or hyphen) too many; a doubled letter written once.
    if (Ersetze(p, n, i, i + 1, nullptr, 0, &b)) {
      float f = fStrich                    ? kKostenStrich
                : (i > 0 && p[i - 1] == c) ? kKostenDoppel
                : i == 0                   ? kKostenWeg + kKostenAnfang
                                           : kKostenWeg;
      pfn(pK, b.rg, b.n, f);
    }
    if (fStrich)
      continue;
    // A consonant written once where it is doubled.
    if (!IstVokal(c) && c != kSz && Ersetze(p, n, i, i, &c, 1, &b)) {
      bool fDreifach = (i > 0 && p[i - 1] == c) || (i + 1 < n && p[i + 1] == c);
      pfn(pK, b.rg, b.n, kKostenDoppel + (fDreifach ? kKostenDreifach : 0.0f));
    }
    // Two letters swapped.
    if (i + 1 < n && p[i + 1] != c && p[i + 1] != kFormStrich) {
      unsigned char rg[2] = {p[i + 1], c};
      if (Ersetze(p, n, i, i + 2, rg, 2, &b))
        pfn(pK, b.rg, b.n, kKostenTausch + (i == 0 ? kKostenAnfang : 0.0f));
    }
    // A joint s left out between two parts.
    if (i >= 3 && i + 3 <= n && Ersetze(p, n, i, i, &kS, 1, &b))
      pfn(pK, b.rg, b.n, kKostenFuge);
    for (const Verwechslung &v : kVerwechslungen) {
      for (int nRichtung = 0; nRichtung < 2; ++nRichtung) {
        const unsigned char *pVon = nRichtung == 0 ? v.rgA : v.rgB;
        int nVon = nRichtung == 0 ? v.nA : v.nB;
        const unsigned char *pNach = nRichtung == 0 ? v.rgB : v.rgA;
        int nNach = nRichtung == 0 ? v.nB : v.nA;
        if (i + nVon <= n && memcmp(p + i, pVon, static_cast<size_t>(nVon)) == 0 &&
            Ersetze(p, n, i, i + nVon, pNach, nNach, &b))
          pfn(pK, b.rg, b.n, v.fKosten);
      }
    }
    if (!fAlle)
      continue;
    for (unsigned char d = 1; d <= kSz; ++d) {
      if (d == c)
        continue;
      if (Ersetze(p, n, i, i + 1, &d, 1, &b)) {
        float f = (nb.rgf[c][d] ? kKostenNachbar : kKostenErsatz) + (i == 0 ? kKostenAnfang : 0.0f);
        pfn(pK, b.rg, b.n, f);
      }
    }
  }
  if (!fAlle)
    return;
  // A letter left out, anywhere.
  for (int i = 0; i <= n; ++i) {
    for (unsigned char d = 1; d <= kSz; ++d) {
      if (Ersetze(p, n, i, i, &d, 1, &b))
        pfn(pK, b.rg, b.n,
            (d == kE ? kKostenDazuE : kKostenDazu) + (i == 0 ? kKostenAnfang : 0.0f));
    }
  }
}

struct Vorschlag {
  std::vector<unsigned char> codes;  // kFormLeer between two words
  bool fGross;                       // the first letter a capital
  float fKosten;
  int nFolge;  // order found, for equal costs
};

struct Suche {
  Pruefer *pP;
  bool fGrossAnfang;  // as the word was written
  bool fAlleGross;
  // Per part after a hyphen: it began with a capital as the word was written.
  bool rgfTeilGross[kMaxFormlaenge];
  std::vector<Vorschlag> gefunden;
  std::vector<Variante> erste;  // the spellings one edit away
  float fSchranke;              // costs beyond the tenth best need not be looked at
};

// The form of codes p[0..n) as it would be written: the first letter as the
// word had it (or a capital), a letter after a hyphen a capital where the
// word is a noun, the rest small, or everything in capitals.
void BaueForm(const Suche &s, const unsigned char *p, int n, bool fGross, Wortform *pForm) {
  pForm->n = n;
  int nTeil = 0;
  for (int i = 0; i < n; ++i) {
    pForm->rgCodes[i] = p[i];
    pForm->rgfGross[i] = s.fAlleGross || (i == 0 && fGross) ||
                         (i > 0 && p[i - 1] == kFormStrich && s.rgfTeilGross[nTeil]);
    if (p[i] == kFormStrich)
      ++nTeil;
  }
}

void Nimm(Suche *pS, const unsigned char *p, int n, bool fGross, float fKosten) {
  for (Vorschlag &v : pS->gefunden) {
    if (v.fGross == fGross && static_cast<int>(v.codes.size()) == n &&
        memcmp(v.codes.data(), p, static_cast<size_t>(n)) == 0) {
      v.fKosten = std::min(v.fKosten, fKosten);
      return;
    }
  }
  pS->gefunden.push_back({std::vector<unsigned char>(p, p + n), fGross, fKosten,
                          static_cast<int>(pS->gefunden.size())});
}

// Whether the spelling is right as written, or with a capital first letter.
void Pruefe(Suche *pS, const unsigned char *p, int n, float fKosten, bool fGanz) {
  if (fKosten > pS->fSchranke)
    return;
  Wortform form;
  for (int nGross = 0; nGross < 2; ++nGross) {
    bool fGross = pS->fGrossAnfang || nGross == 1;
    if (nGross == 1 && pS->fGrossAnfang)
      break;
    float f = fKosten + (nGross == 1 ? kKostenGross : 0.0f);
    bool fRichtig;
    if (fGanz) {
      BaueForm(*pS, p, n, fGross, &form);
      fRichtig = FormIstRichtig(pS->pP, form);
      // A compound costs by how it is cut: a third of a letter's edit for
      // each part beyond two, and for each short part or joint.
      if (fRichtig && pS->pP->nTeile > 1)
        f += kKostenZweiTeile + 0.3f * std::max(0.0f, pS->pP->fTeilKosten - 2.0f);
    } else {
      // The second edit: single words only, which is most of what it finds.
      fRichtig = memchr(p, kFormStrich, static_cast<size_t>(n)) == nullptr &&
                 HaeltWort(pS->pP, p, n, fGross, pS->fAlleGross);
    }
    if (fRichtig) {
      // A word that only some readings of its group hold is more likely
      // letters of chance than a word of the list.
      if (n <= kMaxCodes && memchr(p, kFormStrich, static_cast<size_t>(n)) == nullptr &&
          (FindeCodes(pS->pP->pBestand, p, n) & (kBestandGross | kBestandKlein)) != 0 &&
          (FindeCodes(pS->pP->pBestand, p, n) & kBestandSicher) == 0)
        f += kKostenUnsicher;
      Nimm(pS, p, n, fGross, f);
      return;
    }
  }
}

void NimmErste(void *pK, const unsigned char *p, int n, float fKosten) {
  Suche *pS = static_cast<Suche *>(pK);
  Variante v;
  memcpy(v.rgCodes, p, static_cast<size_t>(n));
  v.n = n;
  v.fKosten = fKosten;
  pS->erste.push_back(v);
  Pruefe(pS, p, n, fKosten, true);
}

struct Zweite {
  Suche *pS;
  float fKosten;
};

void NimmZweite(void *pK, const unsigned char *p, int n, float fKosten) {
  Zweite *pZ = static_cast<Zweite *>(pK);
  Pruefe(pZ->pS, p, n, pZ->fKosten + fKosten, false);
}

bool Besser(const Vorschlag &a, const Vorschlag &b) {
  if (a.fKosten != b.fKosten)
    return a.fKosten < b.fKosten;
  return a.nFolge < b.nFolge;
}

size_t SchreibeUtf8(const Suche &s, const Vorschlag &v, char *p) {
  size_t cb = 0;
  const bool fAlleGross = s.fAlleGross;
  int nTeil = 0;
  for (size_t i = 0; i < v.codes.size(); ++i) {
    unsigned char c = v.codes[i];
    bool fGross = fAlleGross || (i == 0 && v.fGross) ||
                  (i > 0 && v.codes[i - 1] == kFormStrich && s.rgfTeilGross[nTeil]);
    if (c == kFormStrich) {
      p[cb++] = '-';
      ++nTeil;
      continue;
    }
    if (c == kFormLeer) {
      p[cb++] = ' ';
      continue;
    }
    if (c == kSz && fAlleGross) {
      p[cb++] = 'S';
      p[cb++] = 'S';
      continue;
    }
    const CodeZeichen &z = kCodeZeichen[c];
    unsigned char ch = fGross && z.chGross != 0 ? z.chGross : z.chKlein;
    static const struct {
      unsigned char ch;
      const char *sz;
    } kUmlaute[] = {{0x84, "ä"}, {0x8E, "Ä"}, {0x94, "ö"}, {0x99, "Ö"},
                    {0x81, "ü"}, {0x9A, "Ü"}, {0xE1, "ß"}};
    bool fUmlaut = false;
    for (const auto &u : kUmlaute) {
      if (u.ch == ch) {
        size_t n = strlen(u.sz);
        memcpy(p + cb, u.sz, n);
        cb += n;
        fUmlaut = true;
      }
    }
    if (!fUmlaut)
      p[cb++] = static_cast<char>(ch);
  }
  p[cb] = 0;
  return cb;
}

}  // namespace

namespace {

int SucheVorschlaege(Pruefer *pP, const char *pWort, size_t cb, PfnVorschlag pfnVorschlag,
                     void *pKontext) {
  Wortform form;
  if (!FormVonUtf8(pWort, cb, &form) || form.n < 2)
    return 0;
  static thread_local Suche s;
  s.pP = pP;
  s.fGrossAnfang = form.rgfGross[0];
  int nMitGross = 0, nGross = 0;
  for (int i = 0; i < form.n; ++i) {
    if (form.rgCodes[i] != kFormStrich && kCodeZeichen[form.rgCodes[i]].chGross != 0) {
      ++nMitGross;
      nGross += form.rgfGross[i] ? 1 : 0;
    }
  }
  // A word in capitals but for a slip of the shift key (rÜCKGABEWERT,
  // BENUhTZERNAME) gets its suggestions in capitals too.
  s.fAlleGross =
      (nMitGross >= 2 && nGross == nMitGross) || (nGross >= 3 && 4 * nGross >= 3 * nMitGross);
  if (s.fAlleGross)
    s.fGrossAnfang = true;
  int nTeil = 0;
  for (int i = 0; i < form.n; ++i) {
    if (form.rgCodes[i] == kFormStrich)
      s.rgfTeilGross[nTeil++] = i + 1 < form.n && form.rgfGross[i + 1];
  }
  for (int i = nTeil; i < kMaxFormlaenge; ++i) s.rgfTeilGross[i] = true;
  s.gefunden.clear();
  s.erste.clear();
  s.fSchranke = 2.0f;
  // The word itself with a capital first letter, then everything one edit away.
  Pruefe(&s, form.rgCodes, form.n, 0.0f, true);
  Bearbeite(form.rgCodes, form.n, true, NimmErste, &s);
  // Two words written as one: each of them right as it stands.
  for (int i = 2; i + 2 <= form.n && s.fGrossAnfang == false; ++i) {
    Wortform links, rechts;
    links.n = i;
    rechts.n = form.n - i;
    memcpy(links.rgCodes, form.rgCodes, static_cast<size_t>(i));
    memcpy(links.rgfGross, form.rgfGross, static_cast<size_t>(i));
    memcpy(rechts.rgCodes, form.rgCodes + i, static_cast<size_t>(form.n - i));
    memcpy(rechts.rgfGross, form.rgfGross + i, static_cast<size_t>(form.n - i));
    if (memchr(form.rgCodes, kFormStrich, static_cast<size_t>(form.n)) != nullptr)
      break;
    if (FormIstRichtig(pP, links) && pP->nTeile == 1 && FormIstRichtig(pP, rechts) &&
        pP->nTeile == 1) {
      unsigned char rg[kMaxFormlaenge + 1];
      memcpy(rg, form.rgCodes, static_cast<size_t>(i));
      rg[i] = kFormLeer;
      memcpy(rg + i + 1, form.rgCodes + i, static_cast<size_t>(form.n - i));
      Nimm(&s, rg, form.n + 1, false, kKostenLeer);
    }
  }
  // Two edits only where one gives too little; none beyond the tenth best.
  if (s.gefunden.size() < static_cast<size_t>(kMaxVorschlaege)) {
    std::vector<Variante> erste;
    erste.swap(s.erste);
    for (const Variante &v : erste) {
      Zweite z{&s, v.fKosten};
      Bearbeite(v.rgCodes, v.n, false, NimmZweite, &z);
    }
  }
  std::sort(s.gefunden.begin(), s.gefunden.end(), Besser);
  int n = 0;
  char rgsz[kMaxVorschlaege][4 * kMaxFormlaenge + 2];
  for (const Vorschlag &v : s.gefunden) {
    if (n >= kMaxVorschlaege)
      break;
    SchreibeUtf8(s, v, rgsz[n]);
    // ß and ss both give SS in capitals.
    bool fDoppelt = false;
    for (int k = 0; k < n && !fDoppelt; ++k) fDoppelt = strcmp(rgsz[k], rgsz[n]) == 0;
    if (fDoppelt)
      continue;
    pfnVorschlag(pKontext, rgsz[n]);
    ++n;
  }
  return n;
}

void Sammle(void *pKontext, const char *szVorschlag) {
  static_cast<std::vector<std::string> *>(pKontext)->emplace_back(szVorschlag);
}

}  // namespace

int GibVorschlaege(Pruefer *pP, const char *pWort, size_t cb, PfnVorschlag pfnVorschlag,
                   void *pKontext) {
  // A text repeats its misspellings too.
  std::string s(pWort, cb);
  auto it = pP->vorschlaege.find(s);
  if (it == pP->vorschlaege.end()) {
    std::vector<std::string> v;
    SucheVorschlaege(pP, pWort, cb, Sammle, &v);
    if (pP->vorschlaege.size() >= (1u << 16))
      pP->vorschlaege.clear();
    it = pP->vorschlaege.emplace(std::move(s), std::move(v)).first;
  }
  // A copy: the caller may ask the checker again from its callback.
  std::vector<std::string> v = it->second;
  for (const std::string &sVorschlag : v) pfnVorschlag(pKontext, sVorschlag.c_str());
  return static_cast<int>(v.size());
}
