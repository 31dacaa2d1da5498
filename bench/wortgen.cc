// Writes a large word list for timing the dictionary builder: distinct words
// of 5 to 13 characters in code page 437, already in the builder's
// collation, with capitals, umlauts, ß and apostrophes among them.
//
//   wortgen DATEI [ANZAHL]     (ANZAHL defaults to 1,000,000)
#include <cstdio>
#include <cstdlib>

namespace {

// Letter code 1..31 to its lower-case character, and the capitals of 1..29.
const unsigned char kKlein[32] = {0,   'a', 'b', 'c', 'd', 'e', 'f', 'g',  'h',  'i', 'j',
                                  'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r',  's',  't', 'u',
                                  'v', 'w', 'x', 'y', 'z', 0x84, 0x94, 0x81, 0xE1, '\''};
const unsigned char kGross[30] = {0,   'A', 'B', 'C', 'D', 'E', 'F', 'G',  'H',  'I',
                                  'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q',  'R',  'S',
                                  'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 0x8E, 0x99, 0x9A};
const char *const kEndungen[] = {"", "en", "er", "ung", "lich", "keit", "chen", "ungen"};

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: wortgen FILE [COUNT]\n");
    return 2;
  }
  long nAnzahl = argc == 3 ? strtol(argv[2], nullptr, 10) : 1000000;
  const long nRaum = 31L * 31 * 31 * 31 * 31;
  if (nAnzahl < 1 || nAnzahl > nRaum) {
    fprintf(stderr, "wortgen: COUNT must be 1 to %ld\n", nRaum);
    return 2;
  }
  FILE *fp = fopen(argv[1], "wb");
  if (fp == nullptr) {
    perror(argv[1]);
    return 1;
  }
  static char puffer[1 << 16];
  setvbuf(fp, puffer, _IOFBF, sizeof puffer);
  // The first five letters count up in the collation, spread over all of
  // their combinations, so every word is new and comes after the one before.
  const long nSchritt = nRaum / nAnzahl;
  for (long i = 0; i < nAnzahl; ++i) {
    long v = i * nSchritt;
    int codes[5];
    for (int k = 4; k >= 0; --k) {
      codes[k] = static_cast<int>(v % 31) + 1;
      v /= 31;
    }
    if (i % 3 == 0 && codes[0] <= 29) {
      putc(kGross[codes[0]], fp);
    } else {
      putc(kKlein[codes[0]], fp);
    }
    for (int k = 1; k < 5; ++k) putc(kKlein[codes[k]], fp);
    fputs(kEndungen[i % 8], fp);
    putc('\n', fp);
  }
  if (fclose(fp) != 0) {
    perror(argv[1]);
    return 1;
  }
  return 0;
}
