// wblesen started as editors start ispell: the options they pass, the
// dictionary and the own word list from the command line, the protocol on
// standard input and output, and --text with --eigene.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ispell.h"

namespace {

std::string Lies(const std::string &sName) {
  std::ifstream f(sName, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void Schreibe(const std::string &sName, const std::string &sInhalt) {
  std::ofstream f(sName, std::ios::binary);
  f << sInhalt;
}

// A dictionary built from the Emacs test's list, and a directory for files.
class IspellAufruf : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char szVorlage[] = "/tmp/ispell_aufruf.XXXXXX";
    ASSERT_NE(mkdtemp(szVorlage), nullptr);
    sVerzeichnis = szVorlage;
    ASSERT_EQ(Fuehre("'" WBLISTE "' '" WOERTER "' '" + sVerzeichnis + "/liste.txt' >/dev/null"), 0);
    ASSERT_EQ(Fuehre("cd '" + sVerzeichnis + "' && '" QUILLO "' liste.txt </dev/null >/dev/null"),
              0);
    sWoerterbuch = sVerzeichnis + "/deutsch.wb";
  }
  static void TearDownTestSuite() { Fuehre("rm -rf '" + sVerzeichnis + "'"); }

  static int Fuehre(const std::string &sBefehl) {
    int n = std::system(sBefehl.c_str());
    return WIFEXITED(n) ? WEXITSTATUS(n) : -1;
  }

  // Runs wblesen with sArgumente (for the shell) on sEingabe; its standard
  // output in *psAus, standard error in *psFehler; returns its status.
  static int Wblesen(const std::string &sArgumente, const std::string &sEingabe, std::string *psAus,
                     std::string *psFehler) {
    Schreibe(sVerzeichnis + "/ein", sEingabe);
    int n = Fuehre("'" WBLESEN "' " + sArgumente + " <'" + sVerzeichnis + "/ein' >'" +
                   sVerzeichnis + "/aus' 2>'" + sVerzeichnis + "/fehler'");
    *psAus = Lies(sVerzeichnis + "/aus");
    *psFehler = Lies(sVerzeichnis + "/fehler");
    return n;
  }

  static std::string sVerzeichnis;
  static std::string sWoerterbuch;
};

std::string IspellAufruf::sVerzeichnis;
std::string IspellAufruf::sWoerterbuch;

const std::string kKennung = std::string(kIspellKennung) + "\n";

TEST_F(IspellAufruf, VersionAsEditorsAskForIt) {
  for (const char *sz : {"-v", "-vv"}) {
    std::string sAus, sFehler;
    EXPECT_EQ(Wblesen(sz, "", &sAus, &sFehler), 0) << sz;
    EXPECT_EQ(sAus, kKennung);
    EXPECT_EQ(sFehler, "");
  }
}

TEST_F(IspellAufruf, TakesTheOptionsEditorsPass) {
  const std::string &d = sWoerterbuch;
  // As Emacs starts ispell, as it starts hunspell (an empty argument for
  // -m, the encoding), options run together with their values.
  for (std::string sArgumente :
       {"-a -m -d '" + d + "'", "-a '' -d '" + d + "' -i UTF-8",
        "-a -m -B -C -P -S -t -n -H -o -x -b -T latin1 -w \"'\" -W 3 -d '" + d + "'",
        "-a --encoding=utf-8 '-d" + d + "' -Tplain", "-d '" + d + "' -a"}) {
    std::string sAus, sFehler;
    EXPECT_EQ(Wblesen(sArgumente, "^Über Strase ist heiß\n", &sAus, &sFehler), 0) << sArgumente;
    EXPECT_EQ(sAus, kKennung + "*\n& Strase 1 6: Straße\n*\n*\n\n") << sArgumente;
    EXPECT_EQ(sFehler, "") << sArgumente;
  }
}

TEST_F(IspellAufruf, RefusesWhatItCannotDo) {
  struct Fall {
    std::string sArgumente;
    const char *szFehler;  // the start of the message
  } faelle[] = {
      {"-a", "Aufruf: wblesen"},
      {"-a -q -d '" + sWoerterbuch + "'", "Aufruf: wblesen"},
      {"-a -d", "Aufruf: wblesen"},
      {"-d '" + sWoerterbuch + "'", "Aufruf: wblesen"},
      {"-a -d '" + sWoerterbuch + "' -i latin1",
       "wblesen: Der Text muss in UTF-8 kommen, nicht in latin1."},
      {"-a -d '" + sWoerterbuch + "' --encoding=iso-8859-1",
       "wblesen: Der Text muss in UTF-8 kommen, nicht in iso-8859-1."},
      {"-a -d '" + sVerzeichnis + "/fehlt.wb'",
       "wblesen: Das Wörterbuch kann nicht gelesen werden:"},
      {"-a -d '" + sWoerterbuch + "' -p '" + sVerzeichnis + "'",
       "wblesen: Die eigene Wortliste kann nicht gelesen werden:"},
  };
  for (const Fall &f : faelle) {
    std::string sAus, sFehler;
    EXPECT_EQ(Wblesen(f.sArgumente, "^Haus\n", &sAus, &sFehler), 2) << f.sArgumente;
    EXPECT_EQ(sAus, "") << f.sArgumente;
    EXPECT_EQ(sFehler.rfind(f.szFehler, 0), 0u) << f.sArgumente << ": " << sFehler;
  }
}

TEST_F(IspellAufruf, OwnListFromTheCommandLineSavedOnHash) {
  std::string sEigene = sVerzeichnis + "/eigene.txt";
  Schreibe(sEigene, "Vorlex\nzwei Wörter\n");
  const std::string sMeldung = "wblesen: " + sEigene +
                               ", Zeile 2 enthält ein Leer- oder Steuerzeichen; sie bleibt in "
                               "der Datei, gilt aber nicht als Wort.\n";
  // The protocol has no place for the message: no session until the list
  // is set right.
  std::string sAus, sFehler;
  EXPECT_EQ(
      Wblesen("-a -d '" + sWoerterbuch + "' -p '" + sEigene + "'", "^Vorlex\n", &sAus, &sFehler),
      2);
  EXPECT_EQ(sAus, "");
  EXPECT_EQ(sFehler,
            sMeldung + "wblesen: Erst wenn " + sEigene + " berichtigt ist, beginnt die Sitzung.\n");

  Schreibe(sEigene, "Vorlex\n");
  EXPECT_EQ(Wblesen("-a -d '" + sWoerterbuch + "' -p '" + sEigene + "'",
                    "^Vorlex Quillo\n*Quillo\n#\n^Quillo\n", &sAus, &sFehler),
            0);
  EXPECT_EQ(sAus, kKennung + "*\n# Quillo 8\n\n*\n\n");
  EXPECT_EQ(sFehler, "");
  EXPECT_EQ(Lies(sEigene), "Vorlex\nQuillo\n");
  Schreibe(sEigene, "Vorlex\nzwei Wörter\nQuillo\n");

  // -l and --text ask it too, and name the line.
  EXPECT_EQ(Wblesen("-l -d '" + sWoerterbuch + "' -p '" + sEigene + "'",
                    "Quillo und Vorlex, die Strase\nVorlexx\n", &sAus, &sFehler),
            0);
  EXPECT_EQ(sAus, "Strase\nVorlexx\n");
  EXPECT_EQ(sFehler, sMeldung);
  std::string sText = sVerzeichnis + "/text.txt";
  Schreibe(sText, "Quillo und Vorlex,\ndie Strase\n");
  EXPECT_EQ(Wblesen("--text '" + sText + "' --eigene '" + sEigene + "' '" + sWoerterbuch + "'", "",
                    &sAus, &sFehler),
            1);
  EXPECT_EQ(sAus, "Zeile 2: Strase -> Straße\n");
  EXPECT_EQ(Wblesen("--text '" + sText + "' '" + sWoerterbuch + "'", "", &sAus, &sFehler), 1);
  EXPECT_EQ(sAus, "Zeile 1: Quillo\nZeile 1: Vorlex\nZeile 2: Strase -> Straße\n");
  unlink(sEigene.c_str());
  unlink(sText.c_str());
}

}  // namespace
