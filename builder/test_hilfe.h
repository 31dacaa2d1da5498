// Shared pieces of the builder's tests: scratch directories, files, whole
// runs of the program, and in-process runs that end through the exit hook.
#ifndef QUILLO_TEST_HILFE_H_
#define QUILLO_TEST_HILFE_H_

#include <csetjmp>
#include <string>

// The worked example: five words in three groups, the first of them aa.
inline constexpr char kBeispielListe[] = "Aal\nab\nabends\naber\nZebra\n";

std::string NeuesVerzeichnis();
void SchreibeDatei(const std::string &pfad, const std::string &inhalt);
std::string LiesDatei(const std::string &pfad);
bool GibtEs(const std::string &pfad);

// Code page 437 text as the console shows it: UTF-8, or unchanged when
// QUILLO_AUSGABE=cp437 says the program under test writes code page 437.
std::string AlsKonsole(const std::string &cp437);
// Always UTF-8: for output of the library linked into the test itself.
std::string AlsUtf8(const std::string &cp437);

// True when another build of the program is under test (QUILLO_PROGRAMM).
bool FremdesProgramm();

struct Lauf {
  int nStatus;
  std::string ausgabe;  // standard output, bytes as written
};

// Runs the program in verzeichnis with the given (shell-quoted) arguments,
// standard input taken from eingabe.
Lauf LaufeQuillo(const std::string &verzeichnis, const std::string &argumente,
                 const std::string &eingabe = "");

// The console text every run starts with.
std::string Banner();

// In-process runs: the exit hook jumps back here with the status.
extern std::jmp_buf jbBeendet;
extern int nBeendetStatus;
void FangeBeenden();  // installs the hook
void LasseBeenden();  // removes it and resets all run state

// One line of a word list (its line feed on or not) into the compile step,
// handed over as the text reader hands out a line.
void ZeileEin(const std::string &zeilentext);

// Hex digits (blanks ignored) as bytes.
std::string Bytes(const char *szHex);

#endif  // QUILLO_TEST_HILFE_H_
