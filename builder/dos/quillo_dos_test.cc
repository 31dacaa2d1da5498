// The DOS build's quillo.exe in DOSBox, against the Linux build of the same
// sources: every case's console text (code page 437, CR LF), exit status
// and deutsch.wb (but for the date and time) must be what the Linux build
// gives for it. One DOSBox start runs every case from one batch file; the
// tests then read what each case left in its folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "meldung.h"
#include "test_hilfe.h"
#include "wortfolge.h"

namespace {

// How a case's deutsch.wb is reached in DOSBox.
enum class Laufwerk {
  kC,         // the case's folder on C:
  kVoll,      // a 360 KB floppy image on A:, filled up by the run
  kNurLesen,  // a CD-ROM drive E:, where deutsch.wb exists and cannot be written
};

struct Fall {
  std::string name;
  std::string liste;  // LISTE.TXT
  std::string argumente = "LISTE.TXT";
  std::string eingabe;  // standard input
  bool fAlt = false;    // a deutsch.wb "alt" exists before the run
  Laufwerk laufwerk = Laufwerk::kC;
  // Filled in: the folder, then what the case left there.
  std::string ordner;
  int nStatus = -1;
  std::string ausgabe;
  std::string datei;
  bool fDatei = false;
};

std::string gVerzeichnis;  // C: of DOSBox
std::vector<Fall> gFaelle;
std::string gDosboxFehler;

std::string Ordner(size_t i) {
  char sz[8];
  snprintf(sz, sizeof sz, "F%03zu", i);
  return sz;
}

// The list of n words, each line ending in szEnde, the first word lengthened
// by nVorlauf letters: moves every line end across the 20,480-byte fills.
std::string Woerter(int n, int nVorlauf, const std::string &ende) {
  std::string liste = "ba" + std::string(static_cast<size_t>(nVorlauf), 'a') + ende;
  for (int i = 0; i < n; ++i) {
    char sz[16];
    snprintf(sz, sizeof sz, "bb%c%c%c%cwort", 'a' + i / 17576 % 26, 'a' + i / 676 % 26,
             'a' + i / 26 % 26, 'a' + i % 26);
    liste += sz + ende;
  }
  return liste;
}

std::string ZufallsListe(uint32_t nSaat, int nWoerter) {
  Wortfolge folge;
  BeginneWortfolge(&folge, nSaat, nWoerter);
  std::string liste;
  char szWort[40];
  for (int i = 0; i < nWoerter && NaechstesWort(&folge, szWort); ++i)
    liste += std::string(szWort) + (Zufall(&folge, 3) == 0 ? "\r\n" : "\n");
  return liste;
}

void Faelle() {
  auto neu = [](const std::string &name, const std::string &liste) {
    Fall f;
    f.name = name;
    f.liste = liste;
    gFaelle.push_back(f);
    return &gFaelle.back();
  };
  neu("worked example", kBeispielListe);
  neu("bundled sample", LiesDatei(std::string(QUILLO_QUELLEN) + "/samples/woerter.txt"));
  const std::string w31 = "abcdefghijklmnopqrstuvwxyzabcde";
  const std::string z33(33, 'z'), z60(60, 'z');
  const std::pair<const char *, std::string> listen[] = {
      {"empty list", ""},
      {"two-letter words", "ab\nzu\n"},
      {"32 letters after 31", w31 + "\n" + w31 + "f\n"},
      {"capital umlaut",
       "\x8E"
       "rger\n"},
      {"apostrophe", "'s\n"},
      {"groups and prefixes", "Haus\nHausbau\nHeft\n"},
      {"last line without line feed", "Aal\nab"},
      {"256 words, two progress lines", Woerter(255, 0, "\n")},
      {"33 characters", "Aal\n" + z33 + "\n"},
      {"long line shows 51 characters", z60 + "\n"},
      {"too long whatever it holds", "Aal\n" + std::string(40, '-') + "\n"},
      {"one letter", "Aal\nb\n"},
      {"empty line at the end", "Aal\n\n"},
      {"hyphen", "Aal\nHaus-T\x81r\n"},
      {"accented letter", "Caf\x82\n"},
      {"zero byte inside the line", std::string("Aal\nHa\0us\n", 10)},
      {"lone CR stays in the word", "Aal\nab\rc\n"},
      {"duplicate by case", "Haus\nhaus\n"},
      {"first word aa", "aa\n"},
      {"wrong order", "Haus\nHand\n"},
      {"umlaut after z", "\x84pfel\nZweig\n"},
      {"random list of many fills", ZufallsListe(12345, 8000)},
  };
  for (const auto &[name, liste] : listen) neu(name, liste);
  // DOS text across the fills: CR LF, LF, a CR LF split by the fill's end,
  // a Ctrl-Z and a lone CR just before, at and after it.
  for (int nVorlauf = 0; nVorlauf < 12; ++nVorlauf) {
    neu("CR LF, first word longer by " + std::to_string(nVorlauf), Woerter(2200, nVorlauf, "\r\n"));
  }
  for (int nAb : {20478, 20479, 20480, 20481}) {
    std::string liste = Woerter(2200, 0, "\r\n");
    std::string mitZ = liste;
    mitZ.insert(static_cast<size_t>(nAb), 1, '\x1a');
    neu("Ctrl-Z at " + std::to_string(nAb), mitZ);
    std::string mitCr = Woerter(2200, 0, "\n");
    mitCr.insert(static_cast<size_t>(nAb), 1, '\r');
    neu("lone CR at " + std::to_string(nAb), mitCr);
  }
  Fall *f = neu("no argument", kBeispielListe);
  f->argumente = "";
  f = neu("two arguments", kBeispielListe);
  f->argumente = "LISTE.TXT LISTE.TXT";
  f = neu("list that cannot be opened", kBeispielListe);
  f->argumente = "FEHLT.TXT";
  for (const char *szTaste : {"j", "J", "n", "N", "Y", "\r", "\x1b", "\x8e", ""}) {
    f = neu(std::string("prompt answered by [") + szTaste + "]", kBeispielListe);
    f->eingabe = szTaste;
    f->fAlt = true;
  }
  f = neu("missing list leaves deutsch.wb without asking", kBeispielListe);
  f->argumente = "FEHLT.TXT";
  f->fAlt = true;
  if (GibtEs("/usr/share/dict/ngerman")) {
    std::string ziel = NeuesVerzeichnis() + "/ngerman.txt";
    std::string befehl =
        std::string("'") + QUILLO_WBLISTE + "' /usr/share/dict/ngerman '" + ziel + "' >/dev/null";
    if (std::system(befehl.c_str()) == 0)
      neu("ngerman", LiesDatei(ziel));
  }
  f = neu("full disk", ZufallsListe(777, 90000));
  f->laufwerk = Laufwerk::kVoll;
  f = neu("read-only deutsch.wb", kBeispielListe);
  f->laufwerk = Laufwerk::kNurLesen;
  f->eingabe = "j";
}

// An empty 360 KB floppy: FAT12, 2 sectors a cluster, 112 root entries.
std::string LeereDiskette() {
  std::string bild(368640, '\0');
  const unsigned char bpb[] = {0xEB, 0x3C, 0x90, 'Q',  'U',  'I',  'L',  'L',  'O',  ' ',
                               ' ',  0x00, 0x02, 0x02, 0x01, 0x00, 0x02, 0x70, 0x00, 0xD0,
                               0x02, 0xFD, 0x02, 0x00, 0x09, 0x00, 0x02, 0x00};
  bild.replace(0, sizeof bpb, reinterpret_cast<const char *>(bpb), sizeof bpb);
  bild[510] = '\x55';
  bild[511] = '\xAA';
  for (int nFat : {1, 3}) bild.replace(static_cast<size_t>(nFat) * 512, 3, "\xFD\xFF\xFF");
  return bild;
}

int ZahlAus(const std::string &text) {
  return text.empty() || text[0] < '0' || text[0] > '9' ? -1 : text[0] - '0';
}

// Writes every case into C:, runs DOSBox once, and collects the results.
void LaufeDosbox() {
  gVerzeichnis = NeuesVerzeichnis();
  std::string c = gVerzeichnis + "/c";
  mkdir(c.c_str(), 0755);
  mkdir((gVerzeichnis + "/e").c_str(), 0755);
  SchreibeDatei(c + "/QUILLO.EXE", LiesDatei(QUILLO_DOS_EXE));
  SchreibeDatei(gVerzeichnis + "/a.img", LeereDiskette());
  SchreibeDatei(gVerzeichnis + "/e/DEUTSCH.WB", "alt");
  std::string batch = "@ECHO OFF\r\n";
  for (size_t i = 0; i < gFaelle.size(); ++i) {
    Fall &f = gFaelle[i];
    f.ordner = Ordner(i);
    std::string ordner = c + "/" + f.ordner;
    mkdir(ordner.c_str(), 0755);
    SchreibeDatei(ordner + "/LISTE.TXT", f.liste);
    SchreibeDatei(ordner + "/EIN.TXT", f.eingabe);
    if (f.fAlt)
      SchreibeDatei(ordner + "/DEUTSCH.WB", "alt");
    std::string pfad = "C:\\" + f.ordner + "\\";
    std::string argumente = f.argumente;
    if (f.laufwerk == Laufwerk::kC) {
      batch += "C:\r\nCD \\" + f.ordner + "\r\n";
    } else {
      batch += f.laufwerk == Laufwerk::kVoll ? "A:\r\n" : "E:\r\n";
      argumente = pfad + "LISTE.TXT";
    }
    batch += "C:\\QUILLO.EXE " + argumente + " <" + pfad + "EIN.TXT >" + pfad + "AUS.TXT\r\n";
    // The exit status through jumps: DOSBox opens a redirection of an IF
    // even when the condition fails.
    std::string marke = f.ordner;
    batch += "IF ERRORLEVEL 2 GOTO Z" + marke + "\r\nIF ERRORLEVEL 1 GOTO E" + marke + "\r\n";
    batch += "ECHO 0 >" + pfad + "ST.TXT\r\nGOTO W" + marke + "\r\n";
    batch += ":E" + marke + "\r\nECHO 1 >" + pfad + "ST.TXT\r\nGOTO W" + marke + "\r\n";
    batch += ":Z" + marke + "\r\nECHO 2 >" + pfad + "ST.TXT\r\n:W" + marke + "\r\n";
    if (f.laufwerk == Laufwerk::kVoll)
      batch += "COPY A:\\DEUTSCH.WB " + pfad + "DEUTSCH.WB >NUL\r\n";
  }
  batch += "C:\r\nECHO fertig >C:\\FERTIG.TXT\r\nexit\r\n";
  SchreibeDatei(c + "/LAUF.BAT", batch);
  // No sound, no window; cycles=max: as fast as the host allows.
  std::string konf =
      "[sdl]\noutput=surface\n[dosbox]\nmachine=svga_s3\nmemsize=16\n"
      "[cpu]\ncore=normal\ncycles=max\n[mixer]\nnosound=true\n"
      "[speaker]\npcspeaker=false\n[autoexec]\n"
      "mount c \"" +
      c +
      "\"\n"
      "mount e \"" +
      gVerzeichnis +
      "/e\" -t cdrom\n"
      "imgmount a \"" +
      gVerzeichnis +
      "/a.img\" -t floppy\n"
      "c:\nLAUF.BAT\n";
  SchreibeDatei(gVerzeichnis + "/dosbox.conf", konf);
  // A hang fails the run instead of blocking it.
  std::string befehl = "cd '" + gVerzeichnis +
                       "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 10 900 "
                       "dosbox -conf dosbox.conf -exit </dev/null >dosbox.log 2>&1";
  int n = std::system(befehl.c_str());
  if (n != 0 || !GibtEs(c + "/FERTIG.TXT"))
    gDosboxFehler = "DOSBox ended with " + std::to_string(n) + " before the last case; log:\n" +
                    LiesDatei(gVerzeichnis + "/dosbox.log");
  for (Fall &f : gFaelle) {
    std::string ordner = c + "/" + f.ordner;
    f.nStatus = ZahlAus(LiesDatei(ordner + "/ST.TXT"));
    f.ausgabe = LiesDatei(ordner + "/AUS.TXT");
    f.fDatei = GibtEs(ordner + "/DEUTSCH.WB");
    f.datei = LiesDatei(ordner + "/DEUTSCH.WB");
  }
}

// DOS text of a Linux console text: code page 437, each LF as CR LF.
std::string AlsDosText(const std::string &cp437) {
  std::string text;
  for (char ch : cp437) {
    if (ch == '\n')
      text += '\r';
    text += ch;
  }
  return text;
}

std::string OhneDatum(std::string datei) {
  if (datei.size() >= 21 && datei.compare(0, 2, "QX") == 0) {
    datei.replace(7, 8, "dd.mm.yy");
    datei.replace(16, 5, "hh:mm");
  }
  return datei;
}

class DosLauf : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(gDosboxFehler, ""); }
};

// The Linux build on the same files is the measure of every plain case.
TEST_F(DosLauf, EveryCaseGivesTheLinuxBuildsTextStatusAndFile) {
  for (const Fall &f : gFaelle) {
    if (f.laufwerk != Laufwerk::kC)
      continue;
    SCOPED_TRACE(f.name + " (" + f.ordner + ")");
    std::string verzeichnis = NeuesVerzeichnis();
    SchreibeDatei(verzeichnis + "/LISTE.TXT", f.liste);
    if (f.fAlt)
      SchreibeDatei(verzeichnis + "/deutsch.wb", "alt");
    Lauf linux = LaufeQuillo(verzeichnis, f.argumente, f.eingabe);
    EXPECT_EQ(f.nStatus, linux.nStatus);
    // Code page 437 bytes, CR LF: shown as UTF-8 with LF they are the
    // Linux build's text.
    EXPECT_EQ(AlsUtf8(f.ausgabe), AlsDosText(linux.ausgabe));
    std::string datei = LiesDatei(verzeichnis + "/deutsch.wb");
    EXPECT_EQ(f.fDatei, GibtEs(verzeichnis + "/deutsch.wb"));
    EXPECT_EQ(f.datei.size(), datei.size());
    EXPECT_TRUE(OhneDatum(f.datei) == OhneDatum(datei)) << "deutsch.wb differs";
  }
}

TEST_F(DosLauf, HeaderHasTheDateAndTimeOfDos) {
  const Fall &f = gFaelle[0];
  ASSERT_GE(f.datei.size(), 21u);
  time_t t = time(nullptr);
  tm heute;
  localtime_r(&t, &heute);
  char sz[16];
  strftime(sz, sizeof sz, "%d.%m.%y", &heute);
  // DOSBox takes the host's clock; a run across midnight may differ by a day.
  std::string datum = f.datei.substr(7, 8);
  EXPECT_TRUE(datum == sz || t - 600 < 0) << datum << " " << sz;
  EXPECT_EQ(f.datei[18], ':');
}

TEST_F(DosLauf, FullDiskIsAFailure) {
  for (const Fall &f : gFaelle) {
    if (f.laufwerk != Laufwerk::kVoll)
      continue;
    EXPECT_EQ(f.nStatus, 1);
    EXPECT_EQ(f.ausgabe.find("Aufbau des W\x94rterbuches beendet"), std::string::npos);
    EXPECT_NE(f.ausgabe.find("\r\nFehler beim "), std::string::npos) << f.ausgabe;
    // What fitted stays: the provisional header, the word count blank.
    ASSERT_GT(f.datei.size(), 4268u);
    EXPECT_EQ(f.datei.substr(24, 8), std::string(8, ' '));
    EXPECT_GT(f.datei.size(), 300000u);
  }
}

TEST_F(DosLauf, ReadOnlyDictionaryCannotBeOpened) {
  for (const Fall &f : gFaelle) {
    if (f.laufwerk != Laufwerk::kNurLesen)
      continue;
    EXPECT_EQ(f.nStatus, 1);
    char szFrage[256];
    snprintf(szFrage, sizeof szFrage, kUeberschreiben, "deutsch.wb", "deutsch.wb");
    std::string erwartet = std::string(kBanner1) + kBanner2 + "\n" + szFrage + "j" +
                           "\n\nAusgabedatei: deutsch.wb " + kAusgabeNichtOffen;
    EXPECT_EQ(f.ausgabe, AlsDosText(erwartet));
    EXPECT_EQ(LiesDatei(gVerzeichnis + "/e/DEUTSCH.WB"), "alt");
  }
}

}  // namespace

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  if (std::system("command -v dosbox >/dev/null 2>&1") != 0) {
    printf("dosbox is not installed: the DOS tests are skipped\n");
    return 77;
  }
  if (!GibtEs(QUILLO_DOS_EXE)) {
    fprintf(stderr, "%s is missing: cmake --preset dos && cmake --build --preset dos\n",
            QUILLO_DOS_EXE);
    return 1;
  }
  Faelle();
  LaufeDosbox();
  return RUN_ALL_TESTS();
}
