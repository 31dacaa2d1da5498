// The USER half of the layer: dialogs from a module's script, list boxes
// and the scripted user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win16.h"

namespace {

// List box 10 notifies and 11 does not, the pair that the click test compares. Control 12 is
// static text, so clicking it as a button must fail.
const char szScript[] = R"rc(
PROBE DIALOG 0, 0, 100, 100
BEGIN
    LISTBOX 10, 0, 0, 1, 1, LBS_NOTIFY
    LISTBOX 11, 0, 0, 1, 1, NOT LBS_NOTIFY
    LTEXT "Text", 12, 0, 0, 1, 1
    PUSHBUTTON "OK", IDOK, 0, 0, 1, 1
END
)rc";

struct Message {
  UINT uMsg;
  int nId;
  int nCode;
};

std::vector<Message> messages;
int nEndOnId;  // the dialog ends with this id's WM_COMMAND; 0: never

// Records the messages in order of arrival. The control id is all of wParam and the notification
// code is the high word of lParam. Adding 100 to the ending id keeps a normal result, such as 102
// for Cancel, apart from the -1 of a dialog that failed.
INT_PTR CALLBACK ProbeProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_INITDIALOG) {
    messages.push_back({uMsg, 0, 0});
    // The tests rely on these positions: "null" is item 0 and "eins" item 1 of list box 10.
    SendDlgItemMessage(hDlg, 10, LB_ADDSTRING, 0, (LPARAM) "null");
    SendDlgItemMessage(hDlg, 10, LB_ADDSTRING, 0, (LPARAM) "eins");
    SendDlgItemMessage(hDlg, 11, LB_ADDSTRING, 0, (LPARAM) "zwei");
    return TRUE;
  }
  if (uMsg == WM_COMMAND) {
    int nId = (int)wParam;
    messages.push_back({uMsg, nId, HIWORD(lParam)});
    if (nId == nEndOnId)
      EndDialog(hDlg, 100 + nId);
    return TRUE;
  }
  return FALSE;
}

// A plain function pointer, so a step can only be a lambda without captures.
typedef BOOL (*STEP)(HWND hDlg);
struct Steps {
  std::vector<STEP> steps;
  size_t iNext;
};

// Performs one step a turn and passes its result on, so a step that returns FALSE makes the user
// cancel just as running out of steps does.
BOOL RunSteps(HWND hDlg, void *pContext) {
  Steps *p = static_cast<Steps *>(pContext);
  if (p->iNext == p->steps.size())
    return FALSE;
  return p->steps[p->iNext++](hDlg);
}

class User : public testing::Test {
 protected:
  // The recorded messages and the ending id are globals, so they are set afresh for each test,
  // with Cancel as the way out.
  void SetUp() override {
    hModule = Win16LoadModule("PROBE", szScript);
    ASSERT_NE(hModule, nullptr);
    messages.clear();
    nEndOnId = IDCANCEL;
  }
  void TearDown() override {
    // The user's context was a local of Run and is gone by now, so the user is unhooked.
    Win16SetUser(nullptr, nullptr);
    Win16FreeModule(hModule);
  }
  INT_PTR Run(std::vector<STEP> steps) {
    // A local will do as context because DialogBox returns only once the dialog has ended.
    Steps s{steps, 0};
    Win16SetUser(RunSteps, &s);
    return DialogBox(hModule, "PROBE", nullptr, ProbeProc);
  }
  HINSTANCE hModule = nullptr;
};

TEST_F(User, ClicksNotifyOnlyFromNotifyingListBoxes) {
  INT_PTR nResult = Run({
      [](HWND h) { return Win16UserClickItem(h, 10, 1); },
      [](HWND h) {
        EXPECT_EQ(SendDlgItemMessage(h, 10, LB_GETCURSEL, 0, 0), 1);
        // The double click moves the selection from 1 to 0 and gives LBN_SELCHANGE first, then
        // LBN_DBLCLK.
        return Win16UserDoubleClickItem(h, 10, 0);
      },
      [](HWND h) { return Win16UserClickItem(h, 11, 0); },
      [](HWND h) {
        EXPECT_EQ(SendDlgItemMessage(h, 11, LB_GETCURSEL, 0, 0), 0);
        // Nothing there to click: no message, no selection change.
        EXPECT_FALSE(Win16UserClickItem(h, 10, 2));
        EXPECT_FALSE(Win16UserClickItem(h, 10, -1));
        EXPECT_FALSE(Win16UserClickItem(h, 99, 0));
        EXPECT_FALSE(Win16UserClickButton(h, 12));
        EXPECT_EQ(SendDlgItemMessage(h, 10, LB_GETCURSEL, 0, 0), 0);
        // OK is recorded but does not end the dialog, since SetUp left nEndOnId at IDCANCEL.
        return Win16UserClickButton(h, IDOK);
      },
  });
  // Out of steps, the user cancels.
  EXPECT_EQ(nResult, 100 + IDCANCEL);
  // The click on list box 11 and the four refused clicks must leave no row here.
  const int rgExpected[][3] = {
      {WM_INITDIALOG, 0, 0},           {WM_COMMAND, 10, LBN_SELCHANGE},
      {WM_COMMAND, 10, LBN_SELCHANGE}, {WM_COMMAND, 10, LBN_DBLCLK},
      {WM_COMMAND, IDOK, BN_CLICKED},  {WM_COMMAND, IDCANCEL, 0},
  };
  // The loop below indexes rgExpected by the size of messages, so a mismatch has to stop the test
  // here.
  ASSERT_EQ(messages.size(), sizeof rgExpected / sizeof *rgExpected);
  for (size_t i = 0; i < messages.size(); i++) {
    EXPECT_EQ((int)messages[i].uMsg, rgExpected[i][0]) << i;
    EXPECT_EQ(messages[i].nId, rgExpected[i][1]) << i;
    EXPECT_EQ(messages[i].nCode, rgExpected[i][2]) << i;
  }
}

TEST_F(User, ListBoxKeepsItsItems) {
  Run({[](HWND h) {
    HWND hList = GetDlgItem(h, 10);
    EXPECT_NE(hList, nullptr);
    EXPECT_EQ(SendMessage(hList, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessage(hList, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(hList, LB_GETTEXTLEN, 1, 0), 4);
    EXPECT_EQ(SendMessage(hList, LB_GETTEXTLEN, 2, 0), LB_ERR);
    // As an unsigned WPARAM, -1 becomes the largest index there is and must be refused like any
    // other past the end.
    EXPECT_EQ(SendMessage(hList, LB_GETTEXTLEN, (WPARAM)-1, 0), LB_ERR);
    char rgch[8];
    EXPECT_EQ(SendMessage(hList, LB_GETTEXT, 1, (LPARAM)rgch), 4);
    EXPECT_STREQ(rgch, "eins");
    EXPECT_EQ(SendMessage(hList, LB_GETTEXT, 5, (LPARAM)rgch), LB_ERR);
    EXPECT_EQ(SendMessage(hList, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendMessage(hList, LB_GETCURSEL, 0, 0), 1);
    // An empty string is an item like any other and gets the next index, 2.
    EXPECT_EQ(SendMessage(hList, LB_ADDSTRING, 0, (LPARAM) ""), 2);
    EXPECT_TRUE(InvalidateRect(hList, nullptr, TRUE));
    EXPECT_EQ(SendMessage(hList, LB_RESETCONTENT, 0, 0), 0);
    EXPECT_EQ(SendMessage(hList, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(hList, LB_GETCURSEL, 0, 0), LB_ERR);
    // A list box that is full refuses more, and keeps what it has.
    std::string sLong(999, 'x');
    LRESULT lAdded = 0;
    // The limit of 100 ends the loop even if the list box never reports that it is full.
    for (int i = 0; i < 100 && lAdded >= 0; i++) {
      lAdded = SendMessage(hList, LB_ADDSTRING, 0, (LPARAM)sLong.c_str());
    }
    EXPECT_EQ(lAdded, LB_ERRSPACE);
    // With their terminators, 65 strings take 65,000 bytes; one more would make 66,000, past
    // 65,536.
    EXPECT_EQ(SendMessage(hList, LB_GETCOUNT, 0, 0), 65);
    EXPECT_EQ(GetActiveWindow(), h);
    EXPECT_EQ(GetDlgItem(h, 99), nullptr);
    return FALSE;
  }});
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(User, DialogsThatCannotBeCreatedOrNeverEnd) {
  EXPECT_EQ(DialogBox(hModule, "NOSUCH", nullptr, ProbeProc), -1);
  EXPECT_EQ(DialogBox(nullptr, "PROBE", nullptr, ProbeProc), -1);
  EXPECT_EQ(DialogBox(hModule, "PROBE", nullptr, nullptr), -1);
  // A dialog procedure that ignores every Cancel is stopped, not waited for.
  nEndOnId = 0;
  // Without steps the user cancels on every turn, and ProbeProc takes each Cancel without ending
  // the dialog.
  EXPECT_EQ(Run({}), -1);
  // One WM_INITDIALOG and one WM_COMMAND a turn make 10,001. The total also shows that the three
  // refused dialogs above sent nothing.
  EXPECT_EQ(messages.size(), 1u + WIN16_MAX_TURNS);
  // After the dialog, its windows are gone.
  EXPECT_EQ(SendDlgItemMessage(nullptr, 10, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(User, ScriptThatCannotBeReadSaysWhere) {
  // The module registers despite its bad script, because the script is read only when DialogBox
  // looks for the dialog.
  HINSTANCE hBroken =
      Win16LoadModule("BROKEN", "PROBE DIALOG 0, 0, 1, 1\nBEGIN\n  COMBOBOX 7\nEND\n");
  ASSERT_NE(hBroken, nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(DialogBox(hBroken, "PROBE", nullptr, ProbeProc), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "win16: resource script, line 3: not a control this reader knows: COMBOBOX\n");
  Win16FreeModule(hBroken);
  EXPECT_TRUE(messages.empty());
}

TEST_F(User, OneDialogAtATime) {
  nEndOnId = IDOK;
  // A static can be used in a lambda without captures, where the fixture's member hModule cannot.
  static HINSTANCE hModuleInner;
  hModuleInner = hModule;
  EXPECT_EQ(Run({[](HWND h) {
              EXPECT_EQ(DialogBox(hModuleInner, "PROBE", h, ProbeProc), -1);
              // The outer dialog must still work after the inner one was refused: this click ends
              // it with 101.
              return Win16UserClickButton(h, IDOK);
            }}),
            100 + IDOK);
}

}  // namespace
