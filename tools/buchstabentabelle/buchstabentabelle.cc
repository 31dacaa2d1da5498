// Generates the letter statistics the letter model has built in: counts
// the words of a German word list (code page 437, one a line, as wbliste
// prepares it) by context of three letters and writes them as the source
// file of the table.
//   buchstabentabelle LISTE HERKUNFT AUSGABE.cc
// HERKUNFT names the list in the file's first comment.
#include "buchstabentabelle.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datei.h"

int main(int argc, char **argv) {
  if (argc != 4) {
    fprintf(stderr, "Aufruf: buchstabentabelle LISTE HERKUNFT AUSGABE.cc\n");
    return 2;
  }
  std::vector<unsigned char> daten;
  if (!LeseGanzeDatei(argv[1], &daten)) {
    MeldeSystemfehler("buchstabentabelle", "Die Liste kann nicht gelesen werden:", argv[1]);
    return 1;
  }
  BuchstabenZaehlung z{kModellGedaechtnisMax, {}};
  const size_t nWoerter = ZaehleTabellenliste(daten.data(), daten.size(), &z);
  std::string quelle;
  SchreibeTabellenQuelle(z, argv[2], &quelle);
  FILE *pf = fopen(argv[3], "wb");
  if (pf == nullptr) {
    MeldeSystemfehler("buchstabentabelle", "Die Ausgabedatei kann nicht angelegt werden:", argv[3]);
    return 1;
  }
  const bool fGut = fwrite(quelle.data(), 1, quelle.size(), pf) == quelle.size();
  if (fclose(pf) != 0 || !fGut) {
    MeldeSystemfehler("buchstabentabelle", "Fehler beim Schreiben von", argv[3]);
    return 1;
  }
  std::vector<TabellenEintrag> eintraege;
  std::string text;
  SchreibeBuchstabenTabelle(z, &text);
  LiesBuchstabenTabelle(text.c_str(), &eintraege);
  const size_t nEintraege = eintraege.size();
  printf("%zu Wörter, %zu Einträge, %zu Bytes\n", nWoerter, nEintraege, quelle.size());
  return 0;
}
