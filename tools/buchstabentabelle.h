// German letter statistics built into the letter model: how often each
// symbol followed each context of three symbols in the words of a German
// word list (the list and how to make the table anew are named in
// docs/wblesen.md). A dictionary file alone is too little to learn from
// when it is small, and even a large one teaches its own misreadings; the
// table is what the model knows before it sees the file.
//
// The table is text, so that it stands in a source file as one string: the
// counts by context * kModellZeichen + symbol, ascending, each entry the
// distance of its key from the one before and its count less one, every
// number written five bits a character, the lowest first, in characters
// that say whether more of the number follows.
#ifndef QUILLO_TOOLS_BUCHSTABENTABELLE_H_
#define QUILLO_TOOLS_BUCHSTABENTABELLE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "buchstabenmodell.h"

// The first characters of every table: which format it is.
inline constexpr char kszTabellenKennung[] = "QXB1:";

// The table that is built in (buchstabentabelle_daten.cc, generated), in
// pieces ending with a null pointer, and its text put together.
extern const char *const kBuchstabenTabelle[];
std::string EingebauteTabelle();

struct TabellenEintrag {
  uint32_t nEreignis;  // context of three * kModellZeichen + symbol
  uint32_t nAnzahl;    // at least 1
};

// The counts of z (a BuchstabenZaehlung of three symbols) as a table's
// text: those by context * kModellZeichen + symbol, then those after a
// word's first three letters, their keys with kModellAnfangBit.
void SchreibeBuchstabenTabelle(const BuchstabenZaehlung &z, std::string *pText);
// Reads a table's text into its entries; false (and no entries) where it is
// not a whole table or a key lies beyond the contexts of three.
// The entries' keys as SchreibeBuchstabenTabelle writes them.
bool LiesBuchstabenTabelle(const char *szText, std::vector<TabellenEintrag> *pEintraege);

// Counts the words of a list in code page 437, one a line (as wbliste
// writes it; CR LF too), into *pZ with a context of three as the model
// counts them, case folded. A line with a character outside the letters, or
// shorter than 2 or longer than 32 letters, is passed over. Gives the
// number of words counted.
size_t ZaehleTabellenliste(const unsigned char *p, size_t cb, BuchstabenZaehlung *pZ);

// The source file of a table as the generator writes it: a comment naming
// szHerkunft (to fit in one line of 100 characters), then the text in lines
// of at most 100 characters as the pieces of kBuchstabenTabelle, 600 lines
// each (a string literal longer than 65,536 characters is more than a
// compiler must take).
void SchreibeTabellenQuelle(const BuchstabenZaehlung &z, const char *szHerkunft,
                            std::string *pQuelle);
// The text of such a source file put together again; false where the
// file does not hold one in that form.
bool LiesTabellenQuelle(const std::string &quelle, std::string *pText);

#endif  // QUILLO_TOOLS_BUCHSTABENTABELLE_H_
