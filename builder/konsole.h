// The builder's console and file-system seam. Everything the run needs from
// the host beyond plain C stdio lives behind these few functions, with one
// implementation file per host. The rest of the builder speaks code page 437.
#ifndef QUILLO_KONSOLE_H_
#define QUILLO_KONSOLE_H_

#include <cstdio>

// Writes cch bytes of code page 437 text to standard output.
void KonsoleSchreibe(const char *pText, int cch);

// Writes host text (a path as the user typed it) to standard output unchanged.
void KonsoleSchreibeHost(const char *szText);

// Makes everything written so far visible.
void KonsoleLeere();

// Reads one key and shows it. A single key press answers, without Enter.
// Returns the byte read (0..255), or -1 when standard input has ended.
int KonsoleLiesTaste();

// 1 when szName names the very regular file open on fp (the same file on
// the same device or volume, whatever the path, link or case it is reached
// by); 0 for a device, which loses nothing when it is written.
int IstDieselbeDatei(FILE *fp, const char *szName);

// 1 when a file or anything else of that name exists, else 0.
int DateiExistiert(const char *szName);

// 1 when the name is a directory.
int IstVerzeichnis(const char *szName);

struct Ortszeit {
  int nTag;     // 1..31
  int nMonat;   // 1..12
  int nJahr;    // full year, e.g. 2026
  int nStunde;  // 0..23
  int nMinute;  // 0..59
};

// The current local calendar time.
void HoleOrtszeit(Ortszeit *pZeit);

#endif  // QUILLO_KONSOLE_H_
