// The closing report of a build.
#ifndef QUILLO_BERICHT_H_
#define QUILLO_BERICHT_H_

// Prints the word count, the file bytes per word, the build statistics and
// the use of the Index, from the finished header in memory and the length
// of deutsch.wb.
void DruckeBericht();

#endif  // QUILLO_BERICHT_H_
