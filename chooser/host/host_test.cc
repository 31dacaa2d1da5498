// vorlex-host as a user runs it: its command line, its output, its exit.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hostscript.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int nExit;
  std::string sOut;
};

// Runs vorlex-host with sArgs (already quoted for the shell) in szDir.
RunResult RunHost(const fs::path &dir, const std::string &sArgs) {
  std::string sCommand = "cd '" + dir.string() + "' && '" VORLEX_HOST "' " + sArgs + " 2>/dev/null";
  FILE *pf = popen(sCommand.c_str(), "r");
  EXPECT_NE(pf, nullptr);
  RunResult r{-1, ""};
  if (!pf)
    return r;
  char rgch[4096];
  size_t cb;
  while ((cb = fread(rgch, 1, sizeof rgch, pf)) > 0) r.sOut.append(rgch, cb);
  int nStatus = pclose(pf);
  r.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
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
