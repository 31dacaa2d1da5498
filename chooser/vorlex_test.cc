// The chooser as its caller sees it: the built library is loaded, VORLEX is
// called, and the layer's scripted user works the dialog.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "win16_testing.h"

namespace {

namespace fs = std::filesystem;

typedef int (*VORLEXPROC)(LPSTR lpTemplate);

// These repeat the private constants of vorlex.cc, so a change of control ids there has to be made
// here too.
constexpr int idTemplates = 1001;
constexpr int idCategories = 1002;

// kLook touches nothing in the dialog; it records what a list shows at that point of the script.
enum Kind { kSelect, kDoubleClick, kOk, kCancel, kLook };

// One step of the scripted user. nIndex is the zero-based list item and counts for the two click
// kinds alone; the button kinds ignore nControl as well.
struct Action {
  Kind nKind;
  int nControl;
  int nIndex;
};

Action Select(int nControl, int nIndex) {
  return {kSelect, nControl, nIndex};
}
Action DoubleClick(int nControl, int nIndex) {
  return {kDoubleClick, nControl, nIndex};
}
Action Look(int nControl) {
  return {kLook, nControl, 0};
}
const Action Ok{kOk, 0, 0};
const Action Cancel{kCancel, 0, 0};

// A list box as read at one moment: the texts in display order, and the selected index or LB_ERR
// when nothing is selected.
struct ListView {
  std::vector<std::string> items;
  LRESULT lSelection;
};

struct Outcome {
  int nResult;
  std::string sBuffer;
  std::vector<ListView> looks;  // one for each Look, in order
};

// The context handed to Play. Both pointers borrow from the running call of Run, so a Player must
// not outlive it; iNext is the index of the action to play next.
struct Player {
  const std::vector<Action> *pActions;
  size_t iNext;
  Outcome *pOutcome;
};

// Copies a list out through the same messages the chooser uses. The buffer holds 200 characters
// and a terminator, the size of the chooser's own text buffers; a longer item is reported by the
// check before its text is fetched.
ListView LookAt(HWND hDlg, int nControl) {
  ListView view{{}, SendDlgItemMessage(hDlg, nControl, LB_GETCURSEL, 0, 0)};
  LRESULT cItems = SendDlgItemMessage(hDlg, nControl, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < cItems; i++) {
    char szItem[201];
    EXPECT_LT(SendDlgItemMessage(hDlg, nControl, LB_GETTEXTLEN, (WPARAM)i, 0), 201);
    SendDlgItemMessage(hDlg, nControl, LB_GETTEXT, (WPARAM)i, (LPARAM)szItem);
    view.items.push_back(szItem);
  }
  return view;
}

// The scripted user: each call checks that nothing is held, then plays one action. TRUE tells the
// layer that the user acted, FALSE that the script has run out.
BOOL Play(HWND hDlg, void *pContext) {
  Player *pPlayer = static_cast<Player *>(pContext);
  // Every fill has released its block and its file by the time the user
  // can act again.
  EXPECT_EQ(Win16CountGlobalBlocks(), 0);
  EXPECT_EQ(Win16CountOpenFiles(), 0);
  // A script need not end with Cancel: a dialog still open at this point ends with result 2, as
  // the empty script in the scenario table shows.
  if (pPlayer->iNext == pPlayer->pActions->size())
    return FALSE;
  const Action &action = (*pPlayer->pActions)[pPlayer->iNext++];
  switch (action.nKind) {
    case kSelect:
      EXPECT_TRUE(Win16UserClickItem(hDlg, action.nControl, action.nIndex));
      break;
    case kDoubleClick:
      EXPECT_TRUE(Win16UserDoubleClickItem(hDlg, action.nControl, action.nIndex));
      break;
    case kOk:
      EXPECT_TRUE(Win16UserClickButton(hDlg, IDOK));
      break;
    case kCancel:
      EXPECT_TRUE(Win16UserClickButton(hDlg, IDCANCEL));
      break;
    case kLook:
      pPlayer->pOutcome->looks.push_back(LookAt(hDlg, action.nControl));
      break;
  }
  return TRUE;
}

// RTLD_LOCAL keeps the symbols of the two library builds apart, since both are loaded into one
// process. The handle is not closed, so the returned pointer stays valid; later loads of the same
// path give the same library with the global state earlier calls left in it.
VORLEXPROC LoadVorlex(const char *szLibrary) {
  void *hLibrary = dlopen(szLibrary, RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(hLibrary, nullptr) << dlerror();
  return hLibrary ? reinterpret_cast<VORLEXPROC>(dlsym(hLibrary, "VORLEX")) : nullptr;
}

// Gives each test a fresh temporary directory as the current one, because the chooser opens
// TEMPLATE.LB and the category files by bare name. A test writes its list files there and then
// drives the dialog through Run.
class Chooser : public testing::Test {
 protected:
  void SetUp() override {
    pfnVorlex = LoadVorlex(VORLEX_LIBRARY);
    ASSERT_NE(pfnVorlex, nullptr);
    // A writable array, because mkdtemp puts the chosen name in place of the X characters.
    char szTemplate[] = "/tmp/vorlex_test.XXXXXX";
    ASSERT_NE(mkdtemp(szTemplate), nullptr);
    dir = szTemplate;
    previous = fs::current_path();
    fs::current_path(dir);
  }

  // The user, faults, read limit and search directories are settings of the layer and not of the
  // fixture, so they would carry over into the next test if they were not reset here.
  void TearDown() override {
    Win16SetUser(nullptr, nullptr);
    Win16SetFaults(0);
    Win16SetReadLimit(0);
    Win16ClearSearchDirs();
    EXPECT_EQ(Win16CountGlobalBlocks(), 0);
    EXPECT_EQ(Win16CountOpenFiles(), 0);
    // The old directory is restored first, so the process does not stand in the directory being
    // removed.
    fs::current_path(previous);
    fs::remove_all(dir);
  }

  // Binary mode keeps line ends and \x1A exactly as given. The temporary stream closes at the end
  // of the statement, so the data is on disk before the chooser opens the file.
  void Write(const fs::path &path, const std::string &sData) {
    std::ofstream(path, std::ios::binary) << sData;
  }

  // Two categories, one of them with a list file; of its templates one
  // exists on disk, in other letter case than its line names it.
  void WriteLibrary() {
    Write("TEMPLATE.LB", "Briefe  BRIEFE\r\nBerichte  BERICHT\r\n");
    // The literal is split after \xE4 because the following "f" is a hex digit and would be taken
    // into the escape.
    Write("BRIEFE.LB",
          "Gesch\xE4"
          "ftsbrief  gbrief\r\nPrivatbrief  pbrief.dot\r\n");
    Write("BERICHT.LB", "Monatsbericht  MONAT\r\n");
    // An empty file is enough, as ExtractTemplate tests for existence and does not read the
    // template.
    Write("PBRIEF.DOT", "");
    Write("MONAT.DOT", "");
  }

  // Plays actions against one call of the chooser, pfnVorlex unless pfn names another build.
  // Actions left over when the dialog closes are not played, and no error is reported for them.
  Outcome Run(const std::vector<Action> &actions, VORLEXPROC pfn = nullptr) {
    Outcome outcome{0, "", {}};
    Player player{&actions, 0, &outcome};
    Win16SetUser(Play, &player);
    char rgchBuffer[201];
    // Filled beforehand, so that an expected empty buffer proves the chooser wrote to it.
    snprintf(rgchBuffer, sizeof rgchBuffer, "left over from before");
    outcome.nResult = (pfn ? pfn : pfnVorlex)(rgchBuffer);
    outcome.sBuffer = rgchBuffer;
    // The layer must let go of player before it goes out of scope.
    Win16SetUser(nullptr, nullptr);
    return outcome;
  }

  // The items of the category list as the dialog opens with TEMPLATE.LB
  // holding sData.
  ListView CategoriesOf(const std::string &sData) {
    Write("TEMPLATE.LB", sData);
    Outcome outcome = Run({Look(idCategories)});
    EXPECT_EQ(outcome.nResult, 2);
    // If the dialog did not open there is no look to return; the empty view keeps the failure from
    // becoming an out-of-range access.
    return outcome.looks.empty() ? ListView{} : outcome.looks[0];
  }

  VORLEXPROC pfnVorlex = nullptr;
  fs::path dir;
  fs::path previous;
};

struct Scenario {
  const char *szWhat;
  std::vector<Action> actions;
  int nResult;
  const char *szBuffer;
};

TEST_F(Chooser, UserChoicesGiveResultAndBuffer) {
  WriteLibrary();
  // The buffer shows the last working text. Choosing category 0 leaves "BRIEFE.LB" there; OK finds
  // no name word in that, so it tests ".DOT" and the dialog stays open. The line "Privatbrief
  // pbrief.dot" becomes "pbrief.DOT", which matches PBRIEF.DOT with case folded and closes the
  // dialog with 1. A failed OK leaves its tested name behind, which is why a second OK turns
  // "gbrief.DOT" into ".DOT".
  const Scenario rgScenario[] = {
      {"cancel at once", {}, 2, ""},
      {"cancel button at once", {Cancel}, 2, ""},
      {"category, then OK stays; cancel", {Select(idCategories, 0), Ok}, 2, ".DOT"},
      {"category, then cancel", {Select(idCategories, 0), Cancel}, 2, "BRIEFE.LB"},
      {"template line, then cancel",
       {Select(idCategories, 0), Select(idTemplates, 1), Cancel},
       2,
       "Privatbrief  pbrief.dot"},
      {"existing template, then OK",
       {Select(idCategories, 0), Select(idTemplates, 1), Ok},
       1,
       "pbrief.DOT"},
      {"double click on an existing template",
       {Select(idCategories, 0), DoubleClick(idTemplates, 1)},
       1,
       "pbrief.DOT"},
      {"missing template, OK stays; cancel",
       {Select(idCategories, 0), Select(idTemplates, 0), Ok},
       2,
       "gbrief.DOT"},
      {"missing template, OK twice: the second tests .DOT",
       {Select(idCategories, 0), Select(idTemplates, 0), Ok, Ok},
       2,
       ".DOT"},
      {"missing template, double click stays",
       {Select(idCategories, 0), DoubleClick(idTemplates, 0)},
       2,
       "gbrief.DOT"},
      {"template, then another category: OK no longer takes it",
       {Select(idCategories, 0), Select(idTemplates, 1), Select(idCategories, 1), Ok},
       2,
       ".DOT"},
      {"the other category's template",
       {Select(idCategories, 1), Select(idTemplates, 0), Ok},
       1,
       "MONAT.DOT"},
      {"double click on a category only refills",
       {DoubleClick(idCategories, 1), Select(idTemplates, 0), Ok},
       1,
       "MONAT.DOT"},
      {"OK with nothing chosen stays", {Ok}, 2, ".DOT"},
  };
  // All scenarios share one loaded library, so state leaking from one call into the next would
  // show up here as well.
  for (const Scenario &s : rgScenario) {
    Outcome outcome = Run(s.actions);
    EXPECT_EQ(outcome.nResult, s.nResult) << s.szWhat;
    EXPECT_EQ(outcome.sBuffer, s.szBuffer) << s.szWhat;
  }
}

TEST_F(Chooser, CategoryChoiceFillsTheTemplateList) {
  WriteLibrary();
  // Looks 0 and 1 precede any choice, 2 follows category 0, 3 follows category 1 and 4 follows the
  // double click back on category 0.
  Outcome outcome = Run({Look(idCategories), Look(idTemplates), Select(idCategories, 0),
                         Look(idTemplates), Select(idTemplates, 1), Select(idCategories, 1),
                         Look(idTemplates), DoubleClick(idCategories, 0), Look(idTemplates)});
  ASSERT_EQ(outcome.looks.size(), 5u);
  EXPECT_EQ(outcome.looks[0].items,
            (std::vector<std::string>{"Briefe  BRIEFE", "Berichte  BERICHT"}));
  EXPECT_TRUE(outcome.looks[1].items.empty());
  EXPECT_EQ(outcome.looks[2].items, (std::vector<std::string>{"Gesch\xE4"
                                                              "ftsbrief  gbrief",
                                                              "Privatbrief  pbrief.dot"}));
  EXPECT_EQ(outcome.looks[3].items, (std::vector<std::string>{"Monatsbericht  MONAT"}));
  // Item 1 was selected in the previous category's list; refilling the list drops that selection.
  EXPECT_EQ(outcome.looks[3].lSelection, LB_ERR);
  // The dialog procedure ignores the double-click notification of the category list, so the refill
  // comes from the selection change that goes with it.
  EXPECT_EQ(outcome.looks[4].items.size(), 2u);
}

TEST_F(Chooser, UnreadableListFilesGiveEmptyLists) {
  // No TEMPLATE.LB at all: nothing to choose, OK tests .DOT.
  Outcome outcome = Run({Look(idCategories), Ok});
  EXPECT_TRUE(outcome.looks[0].items.empty());
  EXPECT_EQ(outcome.nResult, 2);
  EXPECT_EQ(outcome.sBuffer, ".DOT");

  // A category whose list file is missing, chosen after one that has its
  // templates: the list is emptied, not left showing the old templates.
  WriteLibrary();
  fs::remove("BERICHT.LB");
  outcome = Run({Select(idCategories, 0), Select(idCategories, 1), Look(idTemplates)});
  EXPECT_TRUE(outcome.looks[0].items.empty());
  // The list file's name is copied to the working text before the fill is tried, so it appears
  // even though the file is missing.
  EXPECT_EQ(outcome.sBuffer, "BERICHT.LB");

  // A category line without a name word names the list file ".LB".
  Write("TEMPLATE.LB", "Sonstiges\r\n");
  Write(".LB", "Notiz  NOTIZ\r\n");
  outcome = Run({Select(idCategories, 0), Look(idTemplates)});
  EXPECT_EQ(outcome.looks[0].items, (std::vector<std::string>{"Notiz  NOTIZ"}));
  EXPECT_EQ(outcome.sBuffer, ".LB");
}

// The library's globals survive from call to call; these three runs check that a new dialog opens
// with no templates listed and no earlier choice in force.
TEST_F(Chooser, SecondCallStartsAfresh) {
  WriteLibrary();
  Outcome first = Run({Select(idCategories, 0), Select(idTemplates, 1), Ok});
  ASSERT_EQ(first.nResult, 1);
  Outcome second = Run({Look(idTemplates), Ok});
  EXPECT_TRUE(second.looks[0].items.empty());
  EXPECT_EQ(second.nResult, 2);
  EXPECT_EQ(second.sBuffer, ".DOT");
  Outcome third = Run({Select(idCategories, 1), DoubleClick(idTemplates, 0)});
  EXPECT_EQ(third.nResult, 1);
  EXPECT_EQ(third.sBuffer, "MONAT.DOT");
}

// GBRIEF.DOT lies in the search directory alone, so OpenFile has to find it there. The full path
// it reports is dropped by ExtractTemplate: the caller receives the bare name in the line's own
// spelling and has to search for the file itself.
TEST_F(Chooser, TemplateFoundOnTheSearchPathIsNamedBare) {
  WriteLibrary();
  fs::create_directory("vorlagen");
  Write("vorlagen/GBRIEF.DOT", "");
  ASSERT_TRUE(Win16AddSearchDir((dir / "vorlagen").c_str()));
  Outcome outcome = Run({Select(idCategories, 0), DoubleClick(idTemplates, 0)});
  EXPECT_EQ(outcome.nResult, 1);
  EXPECT_EQ(outcome.sBuffer, "gbrief.DOT");
}

TEST_F(Chooser, MissingDialogGivesMinusOneAndEmptyBuffer) {
  WriteLibrary();
  // Loaded after SetUp has changed directory, so a relative path containing a slash would be
  // resolved in the temporary directory.
  VORLEXPROC pfnNoDialog = LoadVorlex(VORLEX_NODIALOG_LIBRARY);
  ASSERT_NE(pfnNoDialog, nullptr);
  Outcome outcome = Run({Select(idCategories, 0)}, pfnNoDialog);
  // DialogBox returns -1 when it cannot create the dialog. Vorlex cleared its working text before
  // the call, so the copy to the caller is empty.
  EXPECT_EQ(outcome.nResult, -1);
  EXPECT_EQ(outcome.sBuffer, "");
  // The working library is not disturbed by the other one.
  EXPECT_EQ(Run({Select(idCategories, 1), Select(idTemplates, 0), Ok}).nResult, 1);
}

TEST_F(Chooser, OverlongNameWordsStayInsideTheBuffers) {
  // A 200-byte line whose name word cannot take ".LB" (198 characters), and
  // one whose word cannot take ".DOT" (197); both count as no name word.
  std::string sCategory = "  " + std::string(198, 'K');
  std::string sTemplate = "  " + std::string(197, 'T');
  // The longest word that takes ".LB": 197 + 3 = 200 characters, which with the terminator exactly
  // fill the 201 bytes. A word of 198 would need 202 bytes, as would 197 with ".DOT".
  std::string sFits = "  " + std::string(197, 'F');
  Write("TEMPLATE.LB", sCategory + "\r\n" + sFits + "\r\n");
  Write(std::string(197, 'F') + ".LB", sTemplate + "\r\n");
  Outcome outcome = Run({Select(idCategories, 0), Look(idTemplates), Cancel});
  EXPECT_TRUE(outcome.looks[0].items.empty());
  EXPECT_EQ(outcome.sBuffer, ".LB");

  outcome = Run({Select(idCategories, 1), Look(idTemplates), DoubleClick(idTemplates, 0)});
  EXPECT_EQ(outcome.looks[0].items, (std::vector<std::string>{sTemplate}));
  EXPECT_EQ(outcome.nResult, 2);
  EXPECT_EQ(outcome.sBuffer, ".DOT");
}

TEST(Library, ExportsOnlyItsThreeEntryPoints) {
  void *hLibrary = dlopen(VORLEX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(hLibrary, nullptr) << dlerror();
  for (const char *szExport : {"VORLEX", "FNNEW", "WEP"}) {
    EXPECT_NE(dlsym(hLibrary, szExport), nullptr) << szExport;
  }
  // These names are shared inside the library but must stay out of its export table. dlsym on a
  // handle also searches the libraries it depends on, so none of those may offer them either.
  for (const char *szHidden : {"Vorlex", "fnNew", "LibMain", "FillListBox", "ExtractTemplate",
                               "rgchTemplate", "rgchBuffer", "hInstance", "SplitListItems"}) {
    EXPECT_EQ(dlsym(hLibrary, szHidden), nullptr) << szHidden;
  }
  typedef int (*WEPPROC)(int);
  typedef INT_PTR (*DIALOGPROC)(HWND, UINT, WPARAM, LPARAM);
  WEPPROC pfnWep = reinterpret_cast<WEPPROC>(dlsym(hLibrary, "WEP"));
  DIALOGPROC pfnFnNew = reinterpret_cast<DIALOGPROC>(dlsym(hLibrary, "FNNEW"));
  ASSERT_NE(pfnWep, nullptr);
  ASSERT_NE(pfnFnNew, nullptr);
  // Calling WEP by hand does not unload anything; the library stays usable for the calls below.
  EXPECT_EQ(pfnWep(WEP_FREE_DLL), 1);
  // Messages the dialog does not handle go back unhandled.
  EXPECT_EQ(pfnFnNew(nullptr, WM_SETREDRAW, 0, 0), FALSE);
  // A null window is enough, since these paths return before any window call. 4711 is an id the
  // dialog procedure has no case for.
  EXPECT_EQ(pfnFnNew(nullptr, WM_COMMAND, 4711, 0), FALSE);
  // Here the notification code travels in the high word of lParam, the 16-bit packing, and not in
  // wParam as on 32-bit Windows.
  EXPECT_EQ(pfnFnNew(nullptr, WM_COMMAND, 1002, MAKELPARAM(0, LBN_DBLCLK)), FALSE);
  dlclose(hLibrary);
}

// A file of n lines "Zeile00000  Z00000\r\n", 20 bytes each.
std::string Lines(int cLines) {
  std::string s;
  for (int i = 0; i < cLines; i++) {
    char szLine[32];
    snprintf(szLine, sizeof szLine, "Zeile%05d  Z%05d\r\n", i, i);
    s += szLine;
  }
  return s;
}

TEST_F(Chooser, LongListFilesAreReadAsFarAsOneBlockHolds) {
  // Exactly 65,536 bytes: all lines, the last one's line feed beyond the
  // 65,535 bytes read.
  std::string sExact = Lines(3276) + "Schluss  ENDE1\r\n";
  // 3276 lines of 20 bytes make 65,520, and the closing line adds 16. Without this exact size the
  // test would miss the length whose low 16 bits are zero.
  ASSERT_EQ(sExact.size(), 65536u);
  ListView view = CategoriesOf(sExact);
  ASSERT_EQ(view.items.size(), 3277u);
  EXPECT_EQ(view.items[0], "Zeile00000  Z00000");
  EXPECT_EQ(view.items[3275], "Zeile03275  Z03275");
  EXPECT_EQ(view.items[3276], "Schluss  ENDE1");

  // Longer: the items of its first 65,535 bytes, the last of them cut.
  view = CategoriesOf(Lines(3500));
  ASSERT_EQ(view.items.size(), 3277u);
  EXPECT_EQ(view.items[3275], "Zeile03275  Z03275");
  EXPECT_EQ(view.items[3276], "Zeile03276  Z03");

  // Just below the limit nothing is lost.
  view = CategoriesOf(Lines(3276) + "Rest  R\n");
  ASSERT_EQ(view.items.size(), 3277u);
  EXPECT_EQ(view.items[3276], "Rest  R");
}

TEST_F(Chooser, ShortReadGivesOnlyTheBytesRead) {
  // Eight bytes are the six of "Eins\r\n" and the first two of "Zwei". The block was sized for the
  // whole file, so going by the file length would list undefined bytes.
  Win16SetReadLimit(8);
  ListView view = CategoriesOf("Eins\r\nZwei\r\nDrei\r\n");
  EXPECT_EQ(view.items, (std::vector<std::string>{"Eins", "Zw"}));
}

TEST_F(Chooser, FailuresDuringAFillLeaveAnEmptyListAndNothingHeld) {
  WriteLibrary();
  // Each fault stops FillListBox at a different point, with a different set of things to give
  // back: the file alone, the file and an unlocked block, or a locked block after the file is
  // closed.
  const UINT rgfFault[] = {WIN16_FAIL_ALLOC, WIN16_FAIL_LOCK, WIN16_FAIL_READ};
  for (UINT fFault : rgfFault) {
    Win16SetFaults(fFault);
    // CategoriesOf also expects result 2, so a failed fill must still leave a dialog that can be
    // cancelled.
    ListView view = CategoriesOf("Briefe  BRIEFE\r\n");
    Win16SetFaults(0);
    EXPECT_TRUE(view.items.empty()) << fFault;
    EXPECT_EQ(Win16CountGlobalBlocks(), 0) << fFault;
    EXPECT_EQ(Win16CountOpenFiles(), 0) << fFault;
  }
}

TEST_F(Chooser, ListFileRulesReachTheListBox) {
  // The leading \r\n gives an empty first item, \n\r counts as one line end, and neither the
  // closing \r\r nor the \x1A adds an item.
  ListView view = CategoriesOf("\r\nBriefe  BRIEFE\n\rBerichte  BERICHT\r\r\x1A");
  EXPECT_EQ(view.items, (std::vector<std::string>{"", "Briefe  BRIEFE", "Berichte  BERICHT"}));
  EXPECT_EQ(view.lSelection, LB_ERR);
  // A file of length zero is still a successful fill: the block is one byte larger than the text,
  // so one byte is allocated and no items result.
  EXPECT_TRUE(CategoriesOf("").items.empty());
  EXPECT_TRUE(CategoriesOf("\x1A").items.empty());
}

}  // namespace
