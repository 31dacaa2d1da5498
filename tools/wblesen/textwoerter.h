// Splitting a UTF-8 text into words as German is written, for the spell
// check: letters and the apostrophe make a word, everything else (blanks,
// punctuation, digits, the hyphen of a compound) stands between words.
#ifndef QUILLO_TOOLS_WBLESEN_TEXTWOERTER_H_
#define QUILLO_TOOLS_WBLESEN_TEXTWOERTER_H_

#include <cstddef>
#include <cstdint>

inline constexpr size_t kMaxTextwort = 128;  // bytes of UTF-8 kept of a word

// One word: as it stands (UTF-8, at most kMaxTextwort bytes) and in code page
// 437; szCp437 is empty when a character has no place there or the word is
// longer than a dictionary's words can be.
typedef void (*PfnTextwort)(void *pKontext, int64_t lZeile, const char *szUtf8,
                            const char *szCp437);

// Hands out every word of cb bytes of text, with its line (from 1). Letters
// are those of the Latin alphabets (a character outside code page 437 then
// makes the word one the dictionary cannot hold); ' and ’ belong to a word
// inside it, not at its ends, where they are quotation marks. Words of one
// letter are left out: no dictionary word is that short. Bytes that are not
// UTF-8 stand between words.
void ZerlegeText(const unsigned char *p, size_t cb, PfnTextwort pfnWort, void *pKontext);

#endif  // QUILLO_TOOLS_WBLESEN_TEXTWOERTER_H_
