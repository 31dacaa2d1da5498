// Writes a large word list for timing the dictionary builder: distinct words
// in code page 437, already in the builder's collation, with capitals,
// umlauts, ß and apostrophes among them (wortfolge.h).
//
//   wortgen DATEI [ANZAHL]     (ANZAHL defaults to 1,000,000)
#include <cstdio>
#include <cstdlib>

#include "wortfolge.h"

int main(int argc, char **argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: wortgen FILE [COUNT]\n");
    return 2;
  }
  long nAnzahl = argc == 3 ? strtol(argv[2], nullptr, 10) : 1000000;
  if (nAnzahl < 1 || nAnzahl > 100000000) {
    fprintf(stderr, "wortgen: COUNT must be 1 to 100000000\n");
    return 2;
  }
  FILE *fp = fopen(argv[1], "wb");
  if (fp == nullptr) {
    perror(argv[1]);
    return 1;
  }
  static char puffer[1 << 16];
  setvbuf(fp, puffer, _IOFBF, sizeof puffer);
  // The same seed every time: the same list for every build under test.
  Wortfolge folge;
  BeginneWortfolge(&folge, 1, nAnzahl);
  char szWort[kMaxCodes + 1];
  long i = 0;
  for (; i < nAnzahl && NaechstesWort(&folge, szWort); ++i) {
    fputs(szWort, fp);
    putc('\n', fp);
  }
  if (fclose(fp) != 0) {
    perror(argv[1]);
    return 1;
  }
  if (i < nAnzahl) {
    fprintf(stderr, "wortgen: only %ld words follow one another\n", i);
    return 1;
  }
  return 0;
}
