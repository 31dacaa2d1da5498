/*
 * Supports the builder's tests in two ways. Whole runs go through the shell: input and output pass
 * through temporary files, and the exit status and captured text come back in a Lauf. In-process
 * runs share the jump buffer and status below: FangeBeenden resets the run state and installs the
 * hook, the test calls setjmp and then the code under test, and LasseBeenden clears up. Expected
 * texts are written in code page 437 and converted before they are compared.
 */
#include "test_hilfe.h"

#include <iconv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "dostext.h"
#include "eintragen.h"
#include "treiber.h"

std::jmp_buf jbBeendet;
int nBeendetStatus = -1;

namespace {

[[noreturn]] void Springe(int nStatus) {
  nBeendetStatus = nStatus;
  // The test's setjmp returns a second time here, with 1, so its frame must still be active.
  std::longjmp(jbBeendet, 1);
}

}  // namespace

std::string NeuesVerzeichnis() {
  const char *tmp = getenv("TMPDIR");
  std::string muster = std::string(tmp != nullptr ? tmp : "/tmp") + "/quillo-test.XXXXXX";
  std::string pfad = muster;
  // mkdtemp replaces the six X in place, so pfad holds the final name afterwards.
  if (mkdtemp(pfad.data()) == nullptr)
    abort();
  return pfad;
}

void SchreibeDatei(const std::string &pfad, const std::string &inhalt) {
  std::ofstream(pfad, std::ios::binary) << inhalt;
}

std::string LiesDatei(const std::string &pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  std::stringstream s;
  s << datei.rdbuf();
  return s.str();
}

bool GibtEs(const std::string &pfad) {
  return access(pfad.c_str(), F_OK) == 0;
}

std::string AlsUtf8(const std::string &cp437) {
  iconv_t cd = iconv_open("UTF-8", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1))
    abort();
  // A code page 437 character takes at most three bytes in UTF-8; the extra byte keeps the buffer
  // from being empty.
  std::string aus(cp437.size() * 3 + 1, '\0');
  char *pEin = const_cast<char *>(cp437.data());
  size_t nEin = cp437.size();
  char *pAus = aus.data();
  size_t nAus = aus.size();
  if (iconv(cd, &pEin, &nEin, &pAus, &nAus) == static_cast<size_t>(-1))
    abort();
  iconv_close(cd);
  // nAus is the space left over: "f\x81r" gets 10 bytes, uses 4 and leaves 6, so 4 remain.
  aus.resize(aus.size() - nAus);
  return aus;
}

std::string AlsKonsole(const std::string &cp437) {
  const char *art = getenv("QUILLO_AUSGABE");
  if (art != nullptr && strcmp(art, "cp437") == 0)
    return cp437;
  return AlsUtf8(cp437);
}

bool FremdesProgramm() {
  const char *p = getenv("QUILLO_PROGRAMM");
  // An empty variable counts as unset.
  return p != nullptr && *p != 0;
}

Lauf LaufeQuillo(const std::string &verzeichnis, const std::string &argumente,
                 const std::string &eingabe) {
  std::string programm = FremdesProgramm() ? getenv("QUILLO_PROGRAMM") : QUILLO_BINARY;
  // Both files lie beside the scratch directory, so the run finds neither in it: for /tmp/x the
  // input is /tmp/x/../x.stdin.
  std::string einDatei =
      verzeichnis + "/../" + verzeichnis.substr(verzeichnis.rfind('/') + 1) + ".stdin";
  std::string ausDatei = einDatei + ".stdout";
  SchreibeDatei(einDatei, eingabe);
  std::string befehl = "cd '" + verzeichnis + "' && " + programm + " " + argumente + " <'" +
                       einDatei + "' >'" + ausDatei + "'";
  int n = std::system(befehl.c_str());
  Lauf lauf;
  // A run ended by a signal gives -1.
  lauf.nStatus = WIFEXITED(n) ? WEXITSTATUS(n) : -1;
  lauf.ausgabe = LiesDatei(ausDatei);
  unlink(einDatei.c_str());
  unlink(ausDatei.c_str());
  return lauf;
}

std::string Banner() {
  return AlsKonsole(
      "Konvertierungsprogramm f\x81r W\x94rterbuch von Quillo\n"
      "Quillo-Werkstatt, Dezember 2026\n\n");
}

void FangeBeenden() {
  QuilloZuruecksetzen();
  // Still -1 after a run means that the hook was never reached.
  nBeendetStatus = -1;
  pfnBeendeHaken = Springe;
}

void LasseBeenden() {
  pfnBeendeHaken = nullptr;
  QuilloZuruecksetzen();
}

void ZeileEin(const std::string &zeilentext) {
  // The compile step holds the line before: each line gets the other of two
  // places, with room behind it as in the input buffer.
  static char rgchText[2][kDosTextRand + kZeileMax];
  static unsigned char rgbCodes[2][kFuellungRand + kZeileMax];
  static int nPlatz = 0;
  nPlatz = 1 - nPlatz;
  std::string text = zeilentext;
  if (!text.empty() && text.back() == '\n')
    text.pop_back();
  if (!text.empty() && text.back() == '\r')
    text.pop_back();
  // The cut keeps the memcpy below within its row.
  if (text.size() > static_cast<size_t>(kZeileMax))
    text.resize(static_cast<size_t>(kZeileMax));
  // The places are reused, so a longer earlier line would otherwise leave its tail behind the new
  // one.
  memset(rgchText[nPlatz], 0, sizeof rgchText[nPlatz]);
  memset(rgbCodes[nPlatz], 0, sizeof rgbCodes[nPlatz]);
  memcpy(rgchText[nPlatz], text.data(), text.size());
  int cch = static_cast<int>(text.size());
  Zeile zeile;
  zeile.pText = rgchText[nPlatz];
  zeile.pCodes = rgbCodes[nPlatz];
  zeile.cch = cch;
  zeile.nFremd = KodiereZeichen(reinterpret_cast<const unsigned char *>(rgchText[nPlatz]), cch,
                                rgbCodes[nPlatz], false);
  TrageZeileEin(&zeile);
}

std::string Bytes(const char *szHex) {
  std::string bytes;
  // The high digit waiting for its partner, or -1. "4 1f" gives the byte 41, and the unpaired f is
  // dropped.
  int nHalb = -1;
  for (const char *p = szHex; *p != 0; ++p) {
    int n;
    if (*p >= '0' && *p <= '9') {
      n = *p - '0';
    } else if (*p >= 'a' && *p <= 'f') {
      n = *p - 'a' + 10;
    } else if (*p >= 'A' && *p <= 'F') {
      n = *p - 'A' + 10;
    } else {
      continue;
    }
    if (nHalb < 0) {
      nHalb = n;
    } else {
      bytes.push_back(static_cast<char>(nHalb * 16 + n));
      nHalb = -1;
    }
  }
  return bytes;
}
