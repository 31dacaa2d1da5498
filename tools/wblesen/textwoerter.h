// Splitting a UTF-8 text into the words a spell check looks at, as German is
// written: lines by every line end in use, a line into words, each handed out
// in NFC with where it stood. What is no word of a language (paths, URLs,
// e-mail addresses, options, identifiers) is left out whole, not taken apart
// into pieces that look like misspellings.
#ifndef QUILLO_TOOLS_WBLESEN_TEXTWOERTER_H_
#define QUILLO_TOOLS_WBLESEN_TEXTWOERTER_H_

#include <cstddef>
#include <cstdint>

// Bytes of NFC UTF-8 kept of a word; a longer one is handed out cut, and says so.
inline constexpr size_t kMaxTextwort = 255;

// What LiesUtf8Zeichen gives for a byte that starts no well-formed character.
inline constexpr uint32_t kKeinUtf8 = 0xFFFFFFFF;

// The character at p (cb bytes from there, at least 1), its length in *pn;
// kKeinUtf8, with *pn 1, for a byte that starts no well-formed character (no
// overlong forms, surrogates or values above U+10FFFF).
uint32_t LiesUtf8Zeichen(const unsigned char *p, size_t cb, size_t *pn);

// One word of a line.
struct Zeilenwort {
  // The word in NFC, zero-terminated, at most kMaxTextwort bytes. A byte of
  // the line that is not UTF-8 stands in it as U+FFFD, so the word stays
  // whole and is never one the dictionary holds. A soft hyphen is left out.
  const char *szWort;
  size_t cb;  // bytes of szWort
  // Where it stands in the line as given (before NFC), in bytes and in
  // characters (a byte that is not UTF-8 counts as one character), and how
  // many of each it covers there.
  size_t nByte, cbZeile;
  size_t nZeichen, nZeichenZeile;
  // Longer than kMaxTextwort: szWort holds its beginning only.
  bool fAbgeschnitten;
  // It ends in a hyphen that joins it to a later word ("Ein- und Ausgabe",
  // "Textverarbeitungs-"); szWort keeps the hyphen.
  bool fBindestrich;
};
typedef void (*PfnZeilenwort)(void *pKontext, const Zeilenwort &wort);

// Hands out the words of one line of cb bytes (no line end inside).
//
// A word is a run of letters (those of the Latin alphabets, with combining
// marks, which NFC joins to them where Latin-1 or Latin Extended has the
// letter) with ' or ’ inside it (at its ends they are quotation marks) and
// single hyphens between letters ("E-Mail-Adresse" is one word) or at its
// end before no letter (a joining hyphen). Words of one letter are left out.
//
// Left out whole, with what sticks to them: a blank-separated piece that,
// without the quotation marks, brackets and punctuation around it, holds a
// digit and a letter, an _, @, \, =, $, %, #, {, }, |, `, ^, ~, +, < or >,
// "://", a dot or colon with a character behind it, two slashes or one at
// its start (paths, URLs, e-mail addresses, identifiers, file names,
// abbreviations like z.B.), or begins with - or -- before a letter
// (options). A single slash between words ("und/oder", "Ein-/Ausgabe")
// stands between them.
//
// Returns the number of bytes that are not UTF-8; *pnErstes (may be null)
// receives where the first of them stands (cb when there is none).
size_t ZerlegeZeile(const unsigned char *p, size_t cb, PfnZeilenwort pfnWort, void *pKontext,
                    size_t *pnErstes);

// The line that starts at p: returns its length without its end, *pcbEnde
// the bytes of the end (0 where the text ends without one). A line ends at
// LF, CR LF, CR alone, NEL (U+0085), LS (U+2028) and PS (U+2029).
size_t FindeZeilenende(const unsigned char *p, size_t cb, size_t *pcbEnde);

// A whole text, line by line (numbered from 1).
struct Textzerleger {
  void (*pfnWort)(void *pKontext, int64_t lZeile, const Zeilenwort &wort);
  // Once for each line that holds bytes that are not UTF-8: how many, and
  // the byte offset of the first within its line. May be null.
  void (*pfnUngueltig)(void *pKontext, int64_t lZeile, size_t nByte, size_t nAnzahl);
  void *pKontext;
};

// Splits cb bytes of text into lines and each into words; a byte-order mark
// at its start is no part of it.
void ZerlegeText(const unsigned char *p, size_t cb, const Textzerleger &zerleger);

#endif  // QUILLO_TOOLS_WBLESEN_TEXTWOERTER_H_
