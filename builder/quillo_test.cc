// Whole runs of the program in a scratch directory: console text, exit status
// and the files left behind.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "test_hilfe.h"
#include "wortfolge.h"
#include "zeichensatz.h"

namespace {

const char kListe[] = "liste.txt";

// Console text of a run that found no deutsch.wb, up to the point where the word list is compiled;
// each test appends what it expects after that.
std::string Anfang() {
  return Banner() + AlsKonsole("\n\nAusgabedatei: deutsch.wb \n\n");
}

// The text header with the date and time blanked out.
std::string Textheader(const std::string &wortzahl) {
  // The word count must be 8 characters wide, or the offsets used below shift: 24 + 8 + 2 bytes
  // for the first line, four lines of 32 and the two closing bytes make 164. The date starts at
  // offset 7, the time at 16 and the count at 24.
  return "QX0104 dd.mm.yy hh:mm 01" + wortzahl +
         "\r\n"
         "Deutsches W\x94rterbuch (Demo)   \r\n"
         "(C) 2026 Quillo-Werkstatt     \r\n"
         "Autor: Quillo-Werkstatt       \r\n"
         "Alle Rechte vorbehalten       \r\n"
         "\x1a\x1a";
}

bool IstZiffer(char ch) {
  return ch >= '0' && ch <= '9';
}

// Checks the shape of the date (dd.mm.yy) and time (hh:mm) fields and
// returns the header text with them blanked out, so the rest compares exactly.
std::string OhneZeit(const std::string &datei) {
  // A file shorter than the header would make substr throw or the digit checks read past the
  // fields, so callers assert the file size first.
  std::string text = datei.substr(0, 164);
  const std::string datum = text.substr(7, 8);
  const std::string zeit = text.substr(16, 5);
  EXPECT_TRUE(IstZiffer(datum[0]) && IstZiffer(datum[1]) && datum[2] == '.' &&
              IstZiffer(datum[3]) && IstZiffer(datum[4]) && datum[5] == '.' &&
              IstZiffer(datum[6]) && IstZiffer(datum[7]))
      << datum;
  EXPECT_TRUE(IstZiffer(zeit[0]) && IstZiffer(zeit[1]) && zeit[2] == ':' && IstZiffer(zeit[3]) &&
              IstZiffer(zeit[4]))
      << zeit;
  // The placeholders are as long as the fields they replace, so every later offset stays where it
  // was.
  text.replace(7, 8, "dd.mm.yy");
  text.replace(16, 5, "hh:mm");
  return text;
}

// Reads Index entry e, a 32-bit little-endian file offset: the bytes AC 10 00 00 give 4268. The
// Index starts at 172, so entry 1023 ends just before 4268, where the word area begins. The top
// byte is widened to unsigned before the shift, which could otherwise run into the sign bit of an
// int.
uint32_t Eintrag(const std::string &datei, int e) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(datei.data()) + 172 + 4 * e;
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

using Eintraege = std::vector<std::pair<int, uint32_t>>;

// Every Index entry is 0 except the listed ones.
void PruefeIndex(const std::string &datei, const Eintraege &gesetzt) {
  // Keeps the reads below inside the file. A failed ASSERT leaves only this function and not the
  // test that called it, so a caller that goes on to cut up the file must check the size itself.
  ASSERT_GE(datei.size(), 4268u);
  for (int e = 0; e < 1024; ++e) {
    uint32_t erwartet = 0;
    for (const auto &[nummer, wert] : gesetzt) {
      if (nummer == e)
        erwartet = wert;
    }
    EXPECT_EQ(Eintrag(datei, e), erwartet) << "entry " << e;
  }
  // The 8 bytes between the text header, which ends at 164, and the Index at 172 stay zero.
  EXPECT_EQ(datei.substr(164, 8), std::string(8, '\0'));
}

// One finished run: its scratch directory, its status and console text, and the bytes of
// deutsch.wb as the run left them.
struct Bau {
  std::string verzeichnis;
  Lauf lauf;
  std::string datei;
};

// Runs the program on the given list in a new directory, so no run sees the output of another. The
// file is read back whatever the status was, because failed runs are checked for what they had
// already written.
Bau Baue(const std::string &liste, const std::string &eingabe = "") {
  Bau bau;
  bau.verzeichnis = NeuesVerzeichnis();
  SchreibeDatei(bau.verzeichnis + "/" + kListe, liste);
  bau.lauf = LaufeQuillo(bau.verzeichnis, kListe, eingabe);
  bau.datei = LiesDatei(bau.verzeichnis + "/deutsch.wb");
  return bau;
}

TEST(QuilloLauf, WorkedExampleGivesItsBytesAndReport) {
  Bau bau = Baue(kBeispielListe);
  EXPECT_EQ(bau.lauf.nStatus, 0);
  // The average is the whole file over the words, header and Index included: 4285 / 5 = 857. Three
  // groups take 3 of the 1024 Index entries, which leaves 1021, and 3 * 100 / 1024 comes out as 0
  // percent.
  EXPECT_EQ(
      bau.lauf.ausgabe,
      Anfang() + AlsKonsole("\n\n"
                            "\nInsgesamt wurden 5 W\x94rter ins W\x94rterbuch eingetragen.\n"
                            "Es werden 857.000000 Byte durchschnittlich pro Wort ben\x94tigt.\n"
                            "L\x84ngste Wort: 6\nK\x81rzeste Wort: 2\n"
                            "L\x84ngster Wortrest: 4\nK\x81rzester Wortrest: 1\n"
                            "Insgesamt wurden 3 Wortgruppen ins W\x94rterbuch eingetragen.\n"
                            "Es sind noch 1021 Indexeintr\x84ge frei.\n"
                            "Der Index ist zu 0% belegt.\n"
                            "\nAufbau des W\x94rterbuches beendet.\n"));
  ASSERT_EQ(bau.datei.size(), 4285u);
  EXPECT_EQ(OhneZeit(bau.datei), Textheader("00000005"));
  PruefeIndex(bau.datei, {{0, 4268}, {1, 4271}, {804, 4280}});
  // A word starts with a control byte: 15 is 2 shared letters times 8, plus 4, plus 1 for a
  // capital. In 1C, 3 letters are shared with the word before and the first is small. The zero
  // bytes at 4270, 4279 and 4284 end the three groups, and entries 1 and 804 point just behind the
  // first two of them.
  EXPECT_EQ(bau.datei.substr(4268), Bytes("15 0C 00 14 14 05 0E 04 13 1C 12 00 15 02 12 01 00"));
}

TEST(QuilloLauf, HeaderDateHasTwoDigitYearOfToday) {
  // The clock is read on both sides of the run, so a run that crosses midnight may carry either
  // date.
  time_t vorher = time(nullptr);
  Bau bau = Baue("Zebra\n");
  time_t nachher = time(nullptr);
  ASSERT_EQ(bau.lauf.nStatus, 0);
  ASSERT_EQ(bau.datei.size(), 4274u);
  tm t1, t2;
  localtime_r(&vorher, &t1);
  localtime_r(&nachher, &t2);
  char rgch1[16], rgch2[16];
  strftime(rgch1, sizeof rgch1, "%d.%m.%y", &t1);
  strftime(rgch2, sizeof rgch2, "%d.%m.%y", &t2);
  std::string datum = bau.datei.substr(7, 8);
  EXPECT_TRUE(datum == rgch1 || datum == rgch2) << datum;
}

struct Liste {
  const char *name;
  std::string liste;
  const char *wortbereich;  // hex, from offset 4268 to the end
  Eintraege eintraege;
};

TEST(QuilloLauf, ListsGiveTheirWordAreaAndIndex) {
  const std::string w31 = "abcdefghijklmnopqrstuvwxyzabcde";
  // An entry's number is (first code - 1) * 32 + (second code - 1): zu has codes 26 and 21, so 25
  // * 32 + 20 = 820. The word area opens with a zero byte unless the first word has codes 1,1, so
  // Aachen starts at 4268 and Abend at 4269. In the 32-letter case FC is 31 * 8 + 4, the longest
  // prefix two different words of at most 32 letters can share.
  const Liste faelle[] = {
      {"empty list", "", "00", {}},
      {"single Zebra", "Zebra\n", "00 15 02 12 01 00", {{804, 4269}}},
      {"first word with codes 1,1", "Aachen\n", "15 03 08 05 0E 00", {{0, 4268}}},
      {"first word without codes 1,1", "Abend\n", "00 15 05 0E 04 00", {{1, 4269}}},
      {"two-letter words", "ab\nzu\n", "00 14 00 14 00", {{1, 4269}, {820, 4271}}},
      {"32 letters after 31",
       w31 + "\n" + w31 + "f\n",
       "00 14 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18 19 1A"
       "   01 02 03 04 05 FC 06 00",
       {{1, 4269}}},
      {"capital umlaut", "\x8Erger\n", "00 15 07 05 12 00", {{849, 4269}}},
      {"apostrophe", "'s\n", "00 14 00", {{978, 4269}}},
      {"groups and prefixes",
       "Haus\nHausbau\nHeft\n",
       "00 15 15 13 25 02 01 15 00 15 06 14 00",
       {{224, 4269}, {228, 4277}}},
      {"CR LF line ends", "Aal\r\nab\r\n", "15 0C 00 14 00", {{0, 4268}, {1, 4271}}},
      {"last line without line feed", "Aal\nab", "15 0C 00 14 00", {{0, 4268}, {1, 4271}}},
      {"Ctrl-Z ends the list",
       "Aal\nab\n\x1a"
       "Zebra\n",
       "15 0C 00 14 00",
       {{0, 4268}, {1, 4271}}},
  };
  for (const Liste &fall : faelle) {
    SCOPED_TRACE(fall.name);
    Bau bau = Baue(fall.liste);
    EXPECT_EQ(bau.lauf.nStatus, 0) << bau.lauf.ausgabe;
    PruefeIndex(bau.datei, fall.eintraege);
    // PruefeIndex may have given up on a short file, and substr would throw on one that ends
    // before 4268.
    if (bau.datei.size() >= 4268) {
      EXPECT_EQ(bau.datei.substr(4268), Bytes(fall.wortbereich));
    }
  }
}

TEST(QuilloLauf, EmptyListReportsWithoutAverage) {
  Bau bau = Baue("");
  EXPECT_EQ(bau.lauf.nStatus, 0);
  // Without words the word area is the single closing zero byte: 4268 + 1.
  ASSERT_EQ(bau.datei.size(), 4269u);
  EXPECT_EQ(OhneZeit(bau.datei), Textheader("00000000"));
  // With nothing to count, the longest values come out as 0 and the shortest as 99, and a text of
  // its own stands in for the average, which 0 words cannot give.
  EXPECT_EQ(bau.lauf.ausgabe,
            Anfang() + AlsKonsole("\n\n"
                                  "\nInsgesamt wurden 0 W\x94rter ins W\x94rterbuch eingetragen.\n"
                                  "Ohne W\x94rter gibt es keine Byte durchschnittlich pro Wort.\n"
                                  "L\x84ngste Wort: 0\nK\x81rzeste Wort: 99\n"
                                  "L\x84ngster Wortrest: 0\nK\x81rzester Wortrest: 99\n"
                                  "Insgesamt wurden 0 Wortgruppen ins W\x94rterbuch eingetragen.\n"
                                  "Es sind noch 1024 Indexeintr\x84ge frei.\n"
                                  "Der Index ist zu 0% belegt.\n"
                                  "\nAufbau des W\x94rterbuches beendet.\n"));
}

struct Fehler {
  const char *name;
  std::string liste;
  std::string meldung;      // code page 437, behind the opening lines
  const char *wortbereich;  // hex: what was appended before the failure
};

TEST(QuilloLauf, BadWordEndsRunAndKeepsWhatWasWritten) {
  const std::string z33(33, 'z');
  const std::string z60(60, 'z');
  // The word area holds the words before the bad one and no closing zero byte. Length is tested
  // before the letters, so 40 hyphens count as too long. A first word aa is reported as a
  // duplicate of AA, since the comparison starts from codes 1,1. The umlaut sorts behind z, so
  // Zweig after it is out of order. The strings with a zero byte carry explicit lengths, 10 and
  // 46, because a plain literal would end at that byte.
  const Fehler faelle[] = {
      {"33 characters", "Aal\n" + z33 + "\n",
       "\nWort " + z33 + " zulange - nur 32 Zeichen zul\x84ssig\n\a", "15 0C"},
      {"long line shows 51 characters", z60 + "\n",
       "\nWort " + z60.substr(0, 51) + " zulange - nur 32 Zeichen zul\x84ssig\n\a", ""},
      {"too long whatever it holds", "Aal\n" + std::string(40, '-') + "\n",
       "\nWort " + std::string(40, '-') + " zulange - nur 32 Zeichen zul\x84ssig\n\a", "15 0C"},
      {"one letter", "Aal\nb\n", "\nWort b zukurz - mindestens 2 Zeichen erforderlich\n\a",
       "15 0C"},
      {"empty line at the end", "Aal\n\n", "\nWort  zukurz - mindestens 2 Zeichen erforderlich\n\a",
       "15 0C"},
      {"hyphen", "Aal\nHaus-T\x81r\n", "\nZeichen [-] im Wort Haus-T\x81r nicht im Zeichensatz\n\a",
       "15 0C"},
      {"accented letter", "Caf\x82\n", "\nZeichen [\x82] im Wort Caf\x82 nicht im Zeichensatz\n\a",
       ""},
      {"zero byte inside the line", std::string("Aal\nHa\0us\n", 10),
       std::string("\nZeichen [\0] im Wort Ha nicht im Zeichensatz\n\a", 46), "15 0C"},
      {"lone CR stays in the word", "Aal\nab\rc\n",
       "\nZeichen [\r] im Wort ab\rc nicht im Zeichensatz\n\a", "15 0C"},
      {"duplicate by case", "Haus\nhaus\n", "\nWort haus [Haus] kommt doppelt vor\n",
       "00 15 15 13"},
      {"first word aa", "aa\n", "\nWort aa [AA] kommt doppelt vor\n", ""},
      {"wrong order", "Haus\nHand\n", "\nSortierreihenfolge [Haus - Hand]\nist falsch\n",
       "00 15 15 13"},
      {"umlaut after z", "\x84pfel\nZweig\n",
       "\nSortierreihenfolge [\x84pfel - Zweig]\nist falsch\n", "00 14 06 05 0C"},
  };
  for (const Fehler &fall : faelle) {
    SCOPED_TRACE(fall.name);
    Bau bau = Baue(fall.liste);
    EXPECT_EQ(bau.lauf.nStatus, 1);
    EXPECT_EQ(bau.lauf.ausgabe, Anfang() + AlsKonsole(fall.meldung));
    // The provisional header stays: blank word count, Index all zero.
    ASSERT_GE(bau.datei.size(), 4268u);
    EXPECT_EQ(OhneZeit(bau.datei), Textheader("        "));
    // No entry is expected to be set, even for groups whose words already stand in the word area.
    PruefeIndex(bau.datei, {});
    EXPECT_EQ(bau.datei.substr(4268), Bytes(fall.wortbereich));
  }
}

// Makes three-letter words in sorted order without duplicates: baa, bab, up to baz, then bba. This
// holds for up to 676 words; beyond that the middle letter would leave the alphabet.
std::string Woerter(int nAnzahl) {
  std::string liste;
  for (int i = 0; i < nAnzahl; ++i) {
    liste += 'b';
    liste += static_cast<char>('a' + i / 26);
    liste += static_cast<char>('a' + i % 26);
    liste += '\n';
  }
  return liste;
}

TEST(QuilloLauf, ProgressLineEvery128thWord) {
  Bau bau = Baue(Woerter(127));
  EXPECT_EQ(bau.lauf.nStatus, 0);
  EXPECT_EQ(bau.lauf.ausgabe.find('\r'), std::string::npos);

  bau = Baue(Woerter(256));
  EXPECT_EQ(bau.lauf.nStatus, 0);
  // Word 128 has i = 127, and 127 = 4 * 26 + 23 gives e and x. Word 256 has i = 255 = 9 * 26 + 21,
  // hence j and v. Three letters and 29 blanks fill the field of 32.
  std::string zeile128 = "Wort: bex" + std::string(29, ' ') + " W:     128 L:03 R:01\r";
  std::string zeile256 = "Wort: bjv" + std::string(29, ' ') + " W:     256 L:03 R:01\r";
  // Only the start of the output is compared, as the build report follows the second progress
  // line.
  EXPECT_EQ(bau.lauf.ausgabe.substr(0, Anfang().size() + 2 * zeile128.size()),
            Anfang() + zeile128 + zeile256);
}

// A disk that fills up must never end in a report and status 0, however
// much of the file was still in the buffer.
TEST(QuilloLauf, FullDiskIsAFailure) {
  if (FremdesProgramm())
    GTEST_SKIP() << "needs /dev/full";
  // The three sizes make the write error surface at different points, from a file that may fit a
  // buffer whole to one far larger.
  for (int nWoerter : {1, 600, 9000}) {
    SCOPED_TRACE(nWoerter);
    std::string verzeichnis = NeuesVerzeichnis();
    // Every write to /dev/full fails for lack of space. The link makes the output file exist
    // already, so the run gets a j for the overwrite question.
    ASSERT_EQ(symlink("/dev/full", (verzeichnis + "/deutsch.wb").c_str()), 0);
    std::string liste;
    for (int i = 0; i < nWoerter; ++i) {
      // Three letters count in base 26, so up to 17576 words stay sorted and distinct; otherwise
      // the run could fail over the list and not over the disk. The closing 0 lets append take the
      // array as a string.
      const char rgchWort[] = {'b', static_cast<char>('a' + i / 676 % 26),
                               static_cast<char>('a' + i / 26 % 26),
                               static_cast<char>('a' + i % 26), 0};
      liste.append(rgchWort).append("wort\n");
    }
    SchreibeDatei(verzeichnis + "/" + kListe, liste);
    Lauf lauf = LaufeQuillo(verzeichnis, kListe, "j");
    EXPECT_EQ(lauf.nStatus, 1);
    EXPECT_EQ(lauf.ausgabe.find(AlsKonsole("Aufbau des W\x94rterbuches beendet")),
              std::string::npos);
    // Several messages begin this way, and any of them will do: which write notices the full disk
    // depends on the size.
    EXPECT_NE(lauf.ausgabe.find("\nFehler beim "), std::string::npos) << lauf.ausgabe;
  }
}

TEST(QuilloLauf, ReadErrorIsNoEndOfList) {
  if (FremdesProgramm())
    GTEST_SKIP() << "needs a file that fails to read";
  std::string verzeichnis = NeuesVerzeichnis();
  // Opens like any file, but reading it at offset 0 fails.
  Lauf lauf = LaufeQuillo(verzeichnis, "/proc/self/mem");
  EXPECT_EQ(lauf.nStatus, 1);
  // Taken for an empty list, the failed read would give a report with 0 words and status 0.
  EXPECT_EQ(lauf.ausgabe, Anfang() + AlsKonsole("\nFehler beim Lesen der Eingabedatei\n\a"));
}

}  // namespace

namespace {

// The word area and Index of a sorted list, made the plain way: one word
// after the other, straight from the layout of the file.
struct Erwartung {
  std::string wortbereich;
  // Index entry number to file offset, not to a position within wortbereich.
  std::map<int, uint32_t> eintraege;
};

Erwartung Referenz(const std::vector<std::string> &woerter) {
  Erwartung e;
  // Starts from codes 1,1 as the builder does, so a first word beginning with aa opens its group
  // without a zero byte before it.
  std::string alt = {1, 1};
  for (const std::string &wort : woerter) {
    std::string codes;
    for (char ch : wort) codes += static_cast<char>(BuchstabenCode(static_cast<unsigned char>(ch)));
    size_t p = 0;
    while (p < codes.size() && p < alt.size() && codes[p] == alt[p]) ++p;
    // A group holds the words that agree in their first two codes; the first word of the list
    // opens one in any case.
    if (e.eintraege.empty() || codes[0] != alt[0] || codes[1] != alt[1]) {
      if (!(e.eintraege.empty() && codes[0] == 1 && codes[1] == 1))
        e.wortbereich += '\0';
      // The zero byte that ends the previous group is already appended, so the offset names the
      // control byte of the group's first word.
      e.eintraege[(codes[0] - 1) * 32 + (codes[1] - 1)] =
          static_cast<uint32_t>(4268 + e.wortbereich.size());
      // The Index entry itself stands for the first two letters, so they count as shared even
      // where they differ from the word before: Heft after Haus has only the H in common but is
      // stored with 2.
      p = 2;
    }
    p = std::max<size_t>(p, 2);
    int fGross = IstGross(static_cast<unsigned char>(wort[0])) ? 1 : 0;
    // Hausbau after Haus shares 4 letters and has a capital: 4 * 8 + 4 + 1 = 0x25, followed by the
    // codes of bau alone.
    e.wortbereich += static_cast<char>(p * 8 + 4 + fGross);
    e.wortbereich += codes.substr(p);
    alt = codes;
  }
  // Closes the last group; for an empty list it is the whole word area.
  e.wortbereich += '\0';
  return e;
}

TEST(QuilloLauf, LongRandomListMatchesThePlainLayout) {
  // Words of many lengths from the whole alphabet, sorted in the builder's
  // collation; some lines end in CR LF, and the list spans several buffer
  // fills, so words meet the buffer's end at every offset.
  Wortfolge folge;
  BeginneWortfolge(&folge, 12345, 8000);
  std::vector<std::string> woerter;
  std::string liste;
  char szWort[kMaxCodes + 1];
  while (woerter.size() < 8000u && NaechstesWort(&folge, szWort)) {
    woerter.push_back(szWort);
    liste += woerter.back() + (Zufall(&folge, 3) == 0 ? "\r\n" : "\n");
  }
  // Guards the premise of the test: a list of 61440 bytes or less would still pass the comparison
  // but cover fewer buffer boundaries.
  ASSERT_GT(liste.size(), 3u * 20480u);

  Bau bau = Baue(liste);
  ASSERT_EQ(bau.lauf.nStatus, 0) << bau.lauf.ausgabe;
  Erwartung e = Referenz(woerter);
  EXPECT_EQ(bau.datei.substr(4268), e.wortbereich);
  PruefeIndex(bau.datei, Eintraege(e.eintraege.begin(), e.eintraege.end()));
  char rgchZahl[16];
  snprintf(rgchZahl, sizeof rgchZahl, "%08zu", woerter.size());
  // The count in the header, blank while a run is unfinished, is filled with leading zeros to 8
  // digits.
  EXPECT_EQ(bau.datei.substr(24, 8), rgchZahl);
}

}  // namespace
