/*
 * Puts a user's word list through loading, matching, adding and saving, and then through the
 * checker that asks such lists before another one. The tests on files work in a fresh directory
 * for each test and compare messages, file bytes and directory entries, so a leftover temporary
 * file shows as well as a wrong line. The tests of matching and adding build their lists in memory
 * and touch no file. Saving is tried against edits made meanwhile, a symbolic link, a file that
 * cannot grow and a directory that does not exist.
 */
#include "eigene.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A directory of its own for each test, removed with what is in it.
class EigeneListeTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X's in place, so the pattern goes into a writable buffer with its own
  // ending zero. If it fails, the assertion stops here and sVerzeichnis stays empty.
  void SetUp() override {
    const char *szTmp = getenv("TMPDIR");
    std::string s = std::string(szTmp != nullptr ? szTmp : "/tmp") + "/eigene_test.XXXXXX";
    std::vector<char> rgch(s.begin(), s.end());
    rgch.push_back(0);
    ASSERT_NE(mkdtemp(rgch.data()), nullptr);
    sVerzeichnis = rgch.data();
  }
  // unlink takes files and links but no directories: a test that makes a subdirectory has to
  // remove it itself, or the rmdir here fails, and nothing reports that.
  void TearDown() override {
    for (const std::string &s : Dateien()) unlink((sVerzeichnis + "/" + s).c_str());
    rmdir(sVerzeichnis.c_str());
  }

  std::string Pfad(const char *szName) const { return sVerzeichnis + "/" + szName; }

  // An existing file is replaced whole. The stream closes on return, so the bytes are in place for
  // the next load.
  void Schreibe(const char *szName, const std::string &sInhalt) const {
    std::ofstream f(Pfad(szName), std::ios::binary);
    f << sInhalt;
  }

  std::string Lies(const char *szName) const {
    std::ifstream f(Pfad(szName), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }

  // A set, because readdir promises no order. Links count under their own names. Besides the
  // cleaning up, the save tests use it to show that the temporary file is gone.
  std::set<std::string> Dateien() const {
    std::set<std::string> namen;
    if (DIR *pDir = opendir(sVerzeichnis.c_str())) {
      while (dirent *p = readdir(pDir)) {
        if (strcmp(p->d_name, ".") != 0 && strcmp(p->d_name, "..") != 0)
          namen.insert(p->d_name);
      }
      closedir(pDir);
    }
    return namen;
  }

  // Loads the list, the messages in *psMeldungen.
  bool Lade(const char *szName, EigeneListe *pL, std::string *psMeldungen) const {
    char *p = nullptr;
    size_t cb = 0;
    FILE *fp = open_memstream(&p, &cb);
    bool f = LadeEigeneListe(Pfad(szName).c_str(), pL, "wblesen", fp);
    // The stream sets p and cb for good when it is closed, so the text is taken after fclose; the
    // buffer is then the caller's to free.
    fclose(fp);
    *psMeldungen = std::string(p, cb);
    free(p);
    return f;
  }

  std::string sVerzeichnis;
};

bool Hat(const EigeneListe &l, const char *sz) {
  return IstEigenesWort(l, sz, strlen(sz));
}

TEST_F(EigeneListeTest, NamesEachUnusableLineWithItsNumberAndKeepsIt) {
  // A byte-order mark, CR LF line ends, no line end at the end.
  Schreibe("liste",
           "\xEF\xBB\xBF"
           "Quillo\r\n"
           "\n"
           "zwei Wörter\n"
           "gr\xFCn\n"
           "tab\there\n"
           "wbliste\n"
           "\xC3\xA4rger");
  EigeneListe l;
  std::string sMeldungen;
  ASSERT_TRUE(Lade("liste", &l, &sMeldungen));
  const std::string sDatei = Pfad("liste");
  EXPECT_EQ(sMeldungen,
            "wblesen: " + sDatei +
                ", Zeile 2 ist leer; sie bleibt in der Datei, gilt aber nicht als Wort.\n"
                "wblesen: " +
                sDatei +
                ", Zeile 3 enthält ein Leer- oder Steuerzeichen; sie bleibt in der Datei, gilt "
                "aber nicht als Wort.\n"
                "wblesen: " +
                sDatei +
                ", Zeile 4 ist kein gültiges UTF-8; sie bleibt in der Datei, gilt aber nicht "
                "als Wort.\n"
                "wblesen: " +
                sDatei +
                ", Zeile 5 enthält ein Leer- oder Steuerzeichen; sie bleibt in der Datei, gilt "
                "aber nicht als Wort.\n");
  // The lines are kept without byte-order mark and CR, yet the unusable ones hold their places:
  // seven lines, of which numbers 2 to 5 are no words.
  EXPECT_EQ(l.zeilen, (std::vector<std::string>{"Quillo", "", "zwei Wörter", "gr\xFCn", "tab\there",
                                                "wbliste", "ärger"}));
  EXPECT_EQ(l.nUnbrauchbar, 4);
  EXPECT_TRUE(Hat(l, "Quillo"));
  EXPECT_TRUE(Hat(l, "wbliste"));
  EXPECT_TRUE(Hat(l, "ärger"));
  // An unusable line is left out as a whole; its first part does not become a word.
  EXPECT_FALSE(Hat(l, "zwei"));
  EXPECT_FALSE(Hat(l, "zwei Wörter"));
  // Words taken in by loading do not count as added, so a save right after it would write nothing.
  EXPECT_FALSE(l.fGeaendert);
}

TEST_F(EigeneListeTest, MissingFileIsAnEmptyListAndUnreadableOneAFailure) {
  EigeneListe l;
  std::string sMeldungen;
  EXPECT_TRUE(Lade("fehlt", &l, &sMeldungen));
  EXPECT_EQ(sMeldungen, "");
  EXPECT_TRUE(l.zeilen.empty());
  // The name is kept though there is no file, since the first save needs it to make one.
  EXPECT_EQ(l.sDatei, Pfad("fehlt"));

  // A directory opens the other way out: it exists but cannot be read as a file, so the error is
  // not ENOENT and loading fails.
  ASSERT_EQ(mkdir(Pfad("verzeichnis").c_str(), 0755), 0);
  EXPECT_FALSE(Lade("verzeichnis", &l, &sMeldungen));
  EXPECT_EQ(sMeldungen, "wblesen: Die eigene Wortliste kann nicht gelesen werden: " +
                            Pfad("verzeichnis") + " (ist ein Verzeichnis)\n");
  rmdir(Pfad("verzeichnis").c_str());
}

// A word is looked up as it stands, then in lower case if its first letter is the sole capital,
// then among the entries in capitals if it has no small letter. "Iphone" fails all three: its
// lower-case form is "iphone", but the entry is "iPhone".
TEST(IstEigenesWort, TakesTheCaseOfAnEntryAsIspellDoes) {
  EigeneListe l;
  for (const char *sz : {"ärger", "Müller", "iPhone", "straße", "ĳssel", "o'neill"})
    ASSERT_TRUE(NimmEigenesWortAuf(&l, sz, strlen(sz), false));
  struct Fall {
    const char *szWort;
    bool fRichtig;
  } faelle[] = {
      // A lower-case entry: as it stands, capitalised, all in capitals.
      {"ärger", true},
      {"Ärger", true},
      {"ÄRGER", true},
      {"äRGER", false},
      {"ÄrGer", false},
      // Capitalised: so, and in capitals, never in lower case.
      {"Müller", true},
      {"MÜLLER", true},
      {"müller", false},
      // Capitals inside: exactly so, or all in capitals.
      {"iPhone", true},
      {"IPHONE", true},
      {"Iphone", false},
      {"iphone", false},
      // ß has no capital of one letter; Latin Extended-A has its pairs.
      {"STRAßE", true},
      {"Straße", true},
      {"Ĳssel", true},
      {"ĲSSEL", true},
      {"O'neill", true},
      {"O'NEILL", true},
      {"O'Neill", false},
      {"ärge", false},
      {"ärgern", false},
      {"\xC3", false},
  };
  // In "STRAßE" the ß counts as neither capital nor small, so the word passes as all capitals and
  // meets the entry's form "STRAßE". "O'Neill" has a second capital beside small letters, which
  // rules out both looser ways.
  for (const Fall &f : faelle) EXPECT_EQ(Hat(l, f.szWort), f.fRichtig) << f.szWort;
}

TEST(IstEigenesWort, FindsADecomposedEntryAsTheTextHasIt) {
  // u and a combining diaeresis, as some systems write ü; the text's word
  // comes in NFC, as the splitting of lines gives it.
  EigeneListe l;
  // Eight bytes: the combining mark takes two, the other six letters one each.
  ASSERT_TRUE(NimmEigenesWortAuf(&l, "Mu\xCC\x88ller", 8, false));
  EXPECT_TRUE(Hat(l, "Müller"));
  EXPECT_TRUE(Hat(l, "MÜLLER"));
  // The composed spelling finds the entry already there, so the call succeeds without a second
  // line, and the line keeps the spelling it was first given.
  EXPECT_TRUE(NimmEigenesWortAuf(&l, "Müller", strlen("Müller"), false));
  EXPECT_EQ(l.zeilen, std::vector<std::string>{"Mu\xCC\x88ller"});
}

TEST(NimmEigenesWortAuf, AddsAWordOnceAndNothingThatCannotBeALine) {
  EigeneListe l;
  EXPECT_TRUE(NimmEigenesWortAuf(&l, "Quillo", 6, false));
  EXPECT_TRUE(l.fGeaendert);
  // True means that the list has the word, not that a line was added.
  EXPECT_TRUE(NimmEigenesWortAuf(&l, "Quillo", 6, false));
  EXPECT_TRUE(NimmEigenesWortAuf(&l, "ÜBERZWERG", strlen("ÜBERZWERG"), true));
  EXPECT_EQ(l.zeilen, (std::vector<std::string>{"Quillo", "überzwerg"}));
  EXPECT_TRUE(Hat(l, "Überzwerg"));
  EXPECT_FALSE(Hat(l, "quillo"));
  // Among these, E2 80 A8 is the line separator U+2028. "x\r" has to be refused because loading
  // would take its CR for part of the line end and read back "x".
  for (const char *sz : {"", "zwei Wörter", "a\tb", "gr\xFC", "\xE2\x80\xA8", "x\r"})
    EXPECT_FALSE(NimmEigenesWortAuf(&l, sz, strlen(sz), false)) << sz;
  EXPECT_EQ(l.zeilen.size(), 2u);
}

TEST_F(EigeneListeTest, SaveWritesEveryLineAndLeavesNoOtherFile) {
  Schreibe("liste", "eins\n\nzwei Wörter\r\n");
  // mkstemp makes its file with mode 0600, so 0640 after the save shows that the old permissions
  // were carried over.
  ASSERT_EQ(chmod(Pfad("liste").c_str(), 0640), 0);
  EigeneListe l;
  std::string sMeldungen;
  ASSERT_TRUE(Lade("liste", &l, &sMeldungen));
  // Nothing added: the file is not written again.
  EXPECT_TRUE(SpeichereEigeneListe(&l, "wblesen"));
  // The CR is still there: a rewrite would have dropped it, as the next save does.
  EXPECT_EQ(Lies("liste"), "eins\n\nzwei Wörter\r\n");

  ASSERT_TRUE(NimmEigenesWortAuf(&l, "drei", 4, false));
  EXPECT_TRUE(SpeichereEigeneListe(&l, "wblesen"));
  EXPECT_FALSE(l.fGeaendert);
  EXPECT_EQ(Lies("liste"), "eins\n\nzwei Wörter\ndrei\n");
  EXPECT_EQ(Dateien(), std::set<std::string>{"liste"});
  struct stat st;
  ASSERT_EQ(stat(Pfad("liste").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  EigeneListe wieder;
  ASSERT_TRUE(Lade("liste", &wieder, &sMeldungen));
  EXPECT_EQ(wieder.zeilen, l.zeilen);
  EXPECT_TRUE(Hat(wieder, "drei"));
}

TEST_F(EigeneListeTest, SaveKeepsWhatChangedInTheFileMeanwhile) {
  Schreibe("liste", "eins\nweg\n");
  EigeneListe a;
  EigeneListe b;
  std::string sMeldungen;
  ASSERT_TRUE(Lade("liste", &a, &sMeldungen));
  ASSERT_TRUE(Lade("liste", &b, &sMeldungen));
  // Two sessions on one list, and the user takes a word out by hand.
  ASSERT_TRUE(NimmEigenesWortAuf(&a, "zwei", 4, false));
  EXPECT_TRUE(SpeichereEigeneListe(&a, "wblesen"));
  // Takes out "weg" and adds a line ending in a blank, which is no word but has to survive the
  // save.
  Schreibe("liste", "eins\nzwei\nkaputt \n");
  ASSERT_TRUE(NimmEigenesWortAuf(&b, "drei", 4, false));
  // b was loaded before a saved, so "zwei" is new to it too. Its save reads the file again, finds
  // "zwei" there and appends "drei" alone.
  ASSERT_TRUE(NimmEigenesWortAuf(&b, "zwei", 4, false));
  EXPECT_TRUE(SpeichereEigeneListe(&b, "wblesen"));
  EXPECT_EQ(Lies("liste"), "eins\nzwei\nkaputt \ndrei\n");
  // b now holds what it wrote.
  EXPECT_EQ(b.zeilen, (std::vector<std::string>{"eins", "zwei", "kaputt ", "drei"}));
  // b had "weg" from its own loading until the save replaced its contents with the file's.
  EXPECT_FALSE(Hat(b, "weg"));
  EXPECT_TRUE(Hat(b, "zwei"));
  EXPECT_FALSE(b.fGeaendert);
  EXPECT_TRUE(SpeichereEigeneListe(&b, "wblesen"));
  EXPECT_EQ(Dateien(), std::set<std::string>{"liste"});
}

TEST_F(EigeneListeTest, FirstSaveMakesTheFileAndALinkStaysALink) {
  EigeneListe l;
  std::string sMeldungen;
  ASSERT_TRUE(Lade("neu", &l, &sMeldungen));
  ASSERT_TRUE(NimmEigenesWortAuf(&l, "Wort", 4, false));
  EXPECT_TRUE(SpeichereEigeneListe(&l, "wblesen"));
  EXPECT_EQ(Lies("neu"), "Wort\n");

  // The target is relative to the directory of the link, so it means the "neu" beside it.
  ASSERT_EQ(symlink("neu", Pfad("verweis").c_str()), 0);
  ASSERT_TRUE(Lade("verweis", &l, &sMeldungen));
  ASSERT_TRUE(NimmEigenesWortAuf(&l, "zwei", 4, false));
  EXPECT_TRUE(SpeichereEigeneListe(&l, "wblesen"));
  struct stat st;
  // lstat looks at the link itself; stat would follow it and report the regular file even if the
  // link were intact.
  ASSERT_EQ(lstat(Pfad("verweis").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Lies("neu"), "Wort\nzwei\n");
  EXPECT_EQ(Dateien(), (std::set<std::string>{"neu", "verweis"}));
}

TEST_F(EigeneListeTest, SaveThatCannotWriteLeavesTheOldListWhole) {
  std::string sAlt;
  for (int i = 0; i < 1000; ++i) sAlt += "wort" + std::to_string(i) + "\n";
  Schreibe("liste", sAlt);
  // The new file cannot grow past a few bytes, as on a full disk: the
  // write fails half done, in a process of its own.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Passing the size limit raises SIGXFSZ, which would end the process; ignored, it lets write
    // fail with EFBIG instead.
    signal(SIGXFSZ, SIG_IGN);
    EigeneListe l;
    if (!LadeEigeneListe(Pfad("liste").c_str(), &l, "wblesen", stderr))
      _exit(3);
    NimmEigenesWortAuf(&l, "neu", 3, false);
    // Set after loading and in the child alone. The new contents are 7894 bytes: the first write
    // stops at 100, and the next one fails.
    rlimit r{100, 100};
    setrlimit(RLIMIT_FSIZE, &r);
    // _exit ends the child without running the fixture's TearDown, which would delete the
    // directory the parent still examines. Code 1 is the expected failed save, 3 a failed load.
    _exit(SpeichereEigeneListe(&l, "wblesen") ? 0 : 1);
  }
  int nStatus = 0;
  ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(nStatus));
  EXPECT_EQ(WEXITSTATUS(nStatus), 1);
  EXPECT_EQ(Lies("liste"), sAlt);
  EXPECT_EQ(Dateien(), std::set<std::string>{"liste"});

  // Nowhere to write the new file beside it.
  EigeneListe l;
  // The missing directory reads as a missing list, so the save gets as far as making its temporary
  // file and fails there.
  l.sDatei = Pfad("fehlt/liste");
  ASSERT_TRUE(NimmEigenesWortAuf(&l, "neu", 3, false));
  EXPECT_FALSE(SpeichereEigeneListe(&l, "wblesen"));
  // The word is still marked as unsaved, so a later save tries again.
  EXPECT_TRUE(l.fGeaendert);
}

// Records the words that get past the lists to the inner checker.
struct Innen {
  std::vector<std::string> gefragt;
};

TEST(MitEigenenWoertern, AsksTheListsFirstAndTakesTheSuggestionsFromWithin) {
  Innen innen;
  // The lambdas capture nothing, so they convert to plain function pointers; what they need comes
  // through the context pointer.
  Pruefdienst dienst{[](void *p, const char *pWort, size_t cb) {
                       static_cast<Innen *>(p)->gefragt.emplace_back(pWort, cb);
                       return std::string(pWort, cb) == "Haus";
                     },
                     [](void *, const char *, size_t, PfnVorschlag pfn, void *pK) {
                       pfn(pK, "Haus");
                       return 1;
                     },
                     &innen};
  EigeneListe eigene;
  EigeneListe sitzung;
  ASSERT_TRUE(NimmEigenesWortAuf(&eigene, "quillo", 6, false));
  ASSERT_TRUE(NimmEigenesWortAuf(&sitzung, "Vorlex", 6, false));
  // The service made from p keeps its address as context, so p has to live as long as the service
  // is used.
  EigenePruefung p{&eigene, &sitzung, &dienst};
  Pruefdienst mit = MitEigenenWoertern(&p);
  EXPECT_TRUE(mit.pfnIstRichtig(mit.pKontext, "Quillo", 6));
  EXPECT_TRUE(mit.pfnIstRichtig(mit.pKontext, "VORLEX", 6));
  EXPECT_TRUE(mit.pfnIstRichtig(mit.pKontext, "Haus", 4));
  EXPECT_FALSE(mit.pfnIstRichtig(mit.pKontext, "vorlex", 6));
  // "Quillo" and "VORLEX" were settled by the lists. "vorlex" is passed on, since the entry
  // "Vorlex" does not allow the lower-case form.
  EXPECT_EQ(innen.gefragt, (std::vector<std::string>{"Haus", "vorlex"}));
  std::vector<std::string> vorschlaege;
  EXPECT_EQ(mit.pfnVorschlaege(
                mit.pKontext, "Hauss", 5,
                [](void *pK, const char *sz) {
                  static_cast<std::vector<std::string> *>(pK)->emplace_back(sz);
                },
                &vorschlaege),
            1);
  EXPECT_EQ(vorschlaege, std::vector<std::string>{"Haus"});

  // With both lists null the question goes straight to the inner checker, which knows "Haus"
  // alone.
  EigenePruefung ohne{nullptr, nullptr, &dienst};
  Pruefdienst nur = MitEigenenWoertern(&ohne);
  EXPECT_FALSE(nur.pfnIstRichtig(nur.pKontext, "Quillo", 6));
}

}  // namespace
