// vorlex-host as a user runs it: its command line, its output, its exit.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "hostscript.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int nExit;
  std::string sOut;
  std::string sErr;
};

// Runs vorlex-host with sArgs (already quoted for the shell) in dir, with
// PATH set to szPath if one is given. The timeout only ends a host that
// hangs; no run comes near it.
RunResult RunHost(const fs::path &dir, const std::string &sArgs, const char *szPath = nullptr) {
  std::string sErrFile = dir.string() + ".stderr";
  std::string sEnv = szPath ? std::string("env PATH='") + szPath + "' " : "";
  std::string sCommand = "cd '" + dir.string() + "' && timeout 60 " + sEnv + "'" VORLEX_HOST "' " +
                         sArgs + " 2>'" + sErrFile + "'";
  FILE *pf = popen(sCommand.c_str(), "r");
  EXPECT_NE(pf, nullptr);
  RunResult r{-1, "", ""};
  if (!pf)
    return r;
  char rgch[4096];
  size_t cb;
  while ((cb = fread(rgch, 1, sizeof rgch, pf)) > 0) r.sOut.append(rgch, cb);
  int nStatus = pclose(pf);
  r.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
  std::ifstream in(sErrFile, std::ios::binary);
  r.sErr.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  fs::remove(sErrFile);
  return r;
}

class Host : public testing::Test {
 protected:
  void SetUp() override {
    char szTemplate[] = "/tmp/vorlex_host_test.XXXXXX";
    ASSERT_NE(mkdtemp(szTemplate), nullptr);
    dir = szTemplate;
    Write("TEMPLATE.LB", "Briefe  BRIEFE\r\nBerichte  BERICHT\r\n");
    Write("BRIEFE.LB", "Geschaeftsbrief  GBRIEF\r\nPrivatbrief  PBRIEF\r\n");
    Write("PBRIEF.DOT", "");
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const char *szName, const std::string &sData) {
    std::ofstream(dir / szName, std::ios::binary) << sData;
  }
  fs::path dir;
};

TEST_F(Host, PlaysTheActionsAndPrintsTheOutcome) {
  struct Case {
    const char *szArgs;
    const char *szOut;
  };
  const Case rgCase[] = {
      {"", "result: 2\nbuffer: \n"},
      {"show:1002 select:1002:0 show:1001 select:1001:1 ok",
       "1002[0]: Briefe  BRIEFE\n1002[1]: Berichte  BERICHT\n"
       "1001[0]: Geschaeftsbrief  GBRIEF\n1001[1]: Privatbrief  PBRIEF\n"
       "result: 1\nbuffer: PBRIEF.DOT\n"},
      {"select:1002:0 dblclk:1001:1 show:1002", "result: 1\nbuffer: PBRIEF.DOT\n"},
      {"select:1002:0 select:1001:0 ok cancel", "result: 2\nbuffer: GBRIEF.DOT\n"},
      {"select:1002:1 show:1001", "result: 2\nbuffer: BERICHT.LB\n"},
      // An item that is not there is a click on nothing.
      {"select:1002:7 ok", "result: 2\nbuffer: .DOT\n"},
  };
  for (const Case &c : rgCase) {
    RunResult r = RunHost(dir, std::string("'" VORLEX_LIBRARY "' ") + c.szArgs);
    EXPECT_EQ(r.nExit, 0) << c.szArgs;
    EXPECT_EQ(r.sOut, c.szOut) << c.szArgs;
  }
}

const char szNoCategories[] =
    "vorlex-host: TEMPLATE.LB ist weder im aktuellen Verzeichnis noch im Suchpfad; die Liste der "
    "Kategorien bleibt leer\n";

// What the chooser will not find is said on stderr; stdout stays as the
// macro's side of the run would see it.
TEST_F(Host, SaysWhatTheChooserDoesNotFind) {
  struct Case {
    const char *szArgs;
    const char *szOut;
    const char *szErr;
  };
  const Case rgCase[] = {
      {"show:1002 ok",
       "1002[0]: Briefe  BRIEFE\n1002[1]: Berichte  BERICHT\nresult: 2\nbuffer: .DOT\n", ""},
      // The template list is there, only empty.
      {"show:1001", "result: 2\nbuffer: \n", ""},
      // 1 is the OK button, 7 nothing at all.
      {"show:1 show:7 cancel", "result: 2\nbuffer: \n",
       "vorlex-host: der Dialog hat keine Liste 1\nvorlex-host: der Dialog hat keine Liste 7\n"},
  };
  for (const Case &c : rgCase) {
    RunResult r = RunHost(dir, std::string("'" VORLEX_LIBRARY "' ") + c.szArgs);
    EXPECT_EQ(r.nExit, 0) << c.szArgs;
    EXPECT_EQ(r.sOut, c.szOut) << c.szArgs;
    EXPECT_EQ(r.sErr, c.szErr) << c.szArgs;
  }

  // The file search finds TEMPLATE.LB along PATH, and in any letter case.
  fs::create_directory(dir / "leer");
  fs::create_directory(dir / "pfad");
  std::ofstream(dir / "pfad" / "template.lb") << "Pfad  PFAD\r\n";
  const std::string sLib = "'" VORLEX_LIBRARY "' show:1002";
  RunResult r = RunHost(dir / "leer", sLib, "/nonexistent");
  EXPECT_EQ(r.sOut, "result: 2\nbuffer: \n");
  EXPECT_EQ(r.sErr, szNoCategories);
  r = RunHost(dir / "leer", sLib, (dir / "pfad").c_str());
  EXPECT_EQ(r.sOut, "1002[0]: Pfad  PFAD\nresult: 2\nbuffer: \n");
  EXPECT_EQ(r.sErr, "");
}

// A FIFO would keep an open waiting for a writer; it, a device and a
// directory read as files that are not there, and the run ends at once.
TEST_F(Host, ListsAndTemplatesThatAreNoFiles) {
  struct Case {
    const char *szName;
    char chKind;  // p a FIFO, d a directory, z a link to /dev/zero
    const char *szArgs;
    const char *szOut;
    bool fNoCategories;
  };
  const Case rgCase[] = {
      {"TEMPLATE.LB", 'p', "show:1002", "result: 2\nbuffer: \n", true},
      {"TEMPLATE.LB", 'd', "show:1002", "result: 2\nbuffer: \n", true},
      {"BRIEFE.LB", 'p', "select:1002:0 show:1001", "result: 2\nbuffer: BRIEFE.LB\n", false},
      {"BRIEFE.LB", 'z', "select:1002:0 show:1001", "result: 2\nbuffer: BRIEFE.LB\n", false},
      // OK finds no template: the dialog stays open, and the user cancels.
      {"PBRIEF.DOT", 'p', "select:1002:0 select:1001:1 ok", "result: 2\nbuffer: PBRIEF.DOT\n",
       false},
      {"PBRIEF.DOT", 'z', "select:1002:0 dblclk:1001:1", "result: 2\nbuffer: PBRIEF.DOT\n", false},
  };
  for (const Case &c : rgCase) {
    fs::remove(dir / c.szName);
    if (c.chKind == 'p') {
      ASSERT_EQ(mkfifo((dir / c.szName).c_str(), 0600), 0);
    } else if (c.chKind == 'd') {
      fs::create_directory(dir / c.szName);
    } else {
      fs::create_symlink("/dev/zero", dir / c.szName);
    }
    RunResult r = RunHost(dir, std::string("'" VORLEX_LIBRARY "' ") + c.szArgs);
    EXPECT_EQ(r.nExit, 0) << c.szName << " " << c.szArgs;
    EXPECT_EQ(r.sOut, c.szOut) << c.szName << " " << c.szArgs;
    EXPECT_EQ(r.sErr, c.fNoCategories ? szNoCategories : "") << c.szName << " " << c.szArgs;
    // A fresh folder for the next case.
    TearDown();
    SetUp();
  }
}

TEST_F(Host, AnswersHelpAndVersion) {
  RunResult r = RunHost(dir, "--help");
  EXPECT_EQ(r.nExit, 0);
  EXPECT_EQ(r.sErr, "");
  EXPECT_EQ(r.sOut.rfind("Aufruf: vorlex-host BIBLIOTHEK [AKTION...]\n", 0), 0u) << r.sOut;
  for (const char *szAction : {"select:ID:INDEX", "dblclk:ID:INDEX", "ok ", "cancel ", "show:ID"}) {
    EXPECT_NE(r.sOut.find(std::string("\n  ") + szAction), std::string::npos) << szAction;
  }
  r = RunHost(dir, "--version");
  EXPECT_EQ(r.nExit, 0);
  EXPECT_EQ(r.sOut, "vorlex-host " QV_VERSION "\n");
  EXPECT_EQ(r.sErr, "");
}

TEST_F(Host, RefusesBadArgumentsBeforeCallingAnything) {
  const char *rgszArgs[] = {
      "",                                      // no library
      "'" VORLEX_LIBRARY "' pick:1002:0",      // unknown action
      "'" VORLEX_LIBRARY "' select:1002",      // index missing
      "'" VORLEX_LIBRARY "' select:1002:x",    // not a number
      "'" VORLEX_LIBRARY "' select:1002:-1",   // negative
      "'" VORLEX_LIBRARY "' dblclk:1001:0:1",  // too much
      "'" VORLEX_LIBRARY "' show:",            // id missing
      "'" VORLEX_LIBRARY "' OK",               // actions are lower case
      "/nonexistent/libvorlex.so ok",          // no such library
  };
  for (const char *szArgs : rgszArgs) {
    RunResult r = RunHost(dir, szArgs);
    EXPECT_NE(r.nExit, 0) << szArgs;
    EXPECT_EQ(r.sOut, "") << szArgs;
  }
  // A wrong call: its reason, if it has one, and the usage on stderr, and 2.
  const struct {
    const char *szArgs;
    const char *szReason;
  } rgWrong[] = {
      {"", ""},
      {"''", ""},
      {"'" VORLEX_LIBRARY "' pick:1002:0", "vorlex-host: unbekannte Aktion 'pick:1002:0'\n"},
      {"'" VORLEX_LIBRARY "' --help", "vorlex-host: unbekannte Aktion '--help'\n"},
      {"--help ok", "vorlex-host: unbekannte Option '--help'\n"},
      {"--hilfe", "vorlex-host: unbekannte Option '--hilfe'\n"},
      {"-v", "vorlex-host: unbekannte Option '-v'\n"},
  };
  for (const auto &c : rgWrong) {
    RunResult r = RunHost(dir, c.szArgs);
    EXPECT_EQ(r.nExit, 2) << c.szArgs;
    EXPECT_EQ(r.sOut, "") << c.szArgs;
    EXPECT_EQ(r.sErr, c.szReason + RunHost(dir, "--help").sOut) << c.szArgs;
  }
  RunResult r = RunHost(dir, "/nonexistent/libvorlex.so ok");
  EXPECT_EQ(r.nExit, 1);
  EXPECT_EQ(r.sErr.rfind("vorlex-host: cannot load /nonexistent/libvorlex.so: ", 0), 0u) << r.sErr;
}

TEST(HostScript, ReadsActions) {
  char szLib[] = "lib.so", szA[] = "select:1002:3", szB[] = "dblclk:1001:0", szC[] = "ok",
       szD[] = "cancel", szE[] = "show:65535";
  char *argv[] = {nullptr, szLib, szA, szB, szC, szD, szE};
  static HostScript script;
  char szError[128];
  ASSERT_TRUE(ParseHostArgs(7, argv, &script, szError, sizeof szError)) << szError;
  EXPECT_STREQ(script.szLibrary, "lib.so");
  ASSERT_EQ(script.cActions, 5);
  EXPECT_EQ(script.rgAction[0].nKind, kActionSelect);
  EXPECT_EQ(script.rgAction[0].nControl, 1002);
  EXPECT_EQ(script.rgAction[0].nIndex, 3);
  EXPECT_EQ(script.rgAction[1].nKind, kActionDoubleClick);
  EXPECT_EQ(script.rgAction[1].nControl, 1001);
  EXPECT_EQ(script.rgAction[2].nKind, kActionOk);
  EXPECT_EQ(script.rgAction[3].nKind, kActionCancel);
  EXPECT_EQ(script.rgAction[4].nKind, kActionShow);
  EXPECT_EQ(script.rgAction[4].nControl, 65535);

  char szTooBig[] = "show:65536";
  char *argvBad[] = {nullptr, szLib, szTooBig};
  EXPECT_FALSE(ParseHostArgs(3, argvBad, &script, szError, sizeof szError));
  EXPECT_NE(strstr(szError, "show:65536"), nullptr);
}

}  // namespace
