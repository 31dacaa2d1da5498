/*
 * Runs Win16FindDialog over whole scripts and checks the controls it yields or the error text it
 * leaves. The real scripts come from disk through ReadScript, and ExpectControls compares the
 * parsed template with a table in script order. Small inline scripts then cover how style bits
 * combine and how faulty input is reported. An empty error text after a failed lookup means that
 * no dialog was found, while a filled one means that the script was refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "win16_internal.h"

namespace {

// Binary mode keeps CR LF line ends as they are on disk. A file that does not open is recorded as
// a failure without stopping the test.
std::string ReadScript(const char *szPath) {
  std::ifstream in(szPath, std::ios::binary);
  EXPECT_TRUE(in) << szPath;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

struct ExpectedControl {
  int nId;
  Win16ControlKind nKind;
  bool fNotify;
};

void ExpectControls(const Win16DialogTemplate &dlg, const ExpectedControl *rgExpected,
                    int cExpected) {
  // A wrong count leaves this helper before the loop can index past either array, but the calling
  // test goes on.
  ASSERT_EQ(dlg.cControls, cExpected);
  for (int i = 0; i < cExpected; i++) {
    EXPECT_EQ(dlg.rgControl[i].nId, rgExpected[i].nId) << i;
    EXPECT_EQ(dlg.rgControl[i].nKind, rgExpected[i].nKind) << i;
    // The bit is tested whatever the kind of control, so a button's own style can set it too.
    EXPECT_EQ((dlg.rgControl[i].dwStyle & LBS_NOTIFY) != 0, rgExpected[i].fNotify) << i;
  }
}

// The scripts that go into the libraries, as they are built.
TEST(Win16FindDialog, ReadsOurResourceScripts) {
  std::string sVorlex = ReadScript(VORLEX_RC);
  std::string sNoDialog = ReadScript(NODIALOG_RC);
  Win16DialogTemplate dlg;
  char szError[128];

  // IDOK expects true although it is no list box: DEFPUSHBUTTON starts from style 1, the same bit
  // as LBS_NOTIFY.
  const ExpectedControl rgChooser[] = {
      {-1, kControlOther, false},   {1002, kControlListBox, true},
      {-1, kControlOther, false},   {1001, kControlListBox, true},
      {IDOK, kControlButton, true}, {IDCANCEL, kControlButton, false},
  };
  // Dialog names are looked up without regard to case.
  for (const char *szName : {"GET_TEMPLATE", "get_template"}) {
    ASSERT_TRUE(Win16FindDialog(sVorlex.c_str(), szName, &dlg, szError, sizeof szError))
        << szName << ": " << szError;
    ExpectControls(dlg, rgChooser, 6);
  }

  // The decoys of the script without the chooser's dialog: a dialog of a
  // like name, and the name in a string of the version block.
  EXPECT_FALSE(Win16FindDialog(sNoDialog.c_str(), "GET_TEMPLATE", &dlg, szError, sizeof szError));
  // NameMatches compares lengths first, so the 12 characters of GET_TEMPLATE do not match the 13
  // of GET_TEMPLATES. The script itself was read to its end, hence no error text.
  EXPECT_STREQ(szError, "");
  ASSERT_TRUE(Win16FindDialog(sNoDialog.c_str(), "GET_TEMPLATES", &dlg, szError, sizeof szError))
      << szError;
  // A LISTBOX statement notifies unless told otherwise, as the resource
  // compiler makes it.
  const ExpectedControl rgDecoy[] = {{1002, kControlListBox, true},
                                     {IDCANCEL, kControlButton, false}};
  ExpectControls(dlg, rgDecoy, 2);

  // A numeric id lies below 0x10000 and is turned away before it could be read as a string
  // pointer.
  EXPECT_FALSE(Win16FindDialog(sVorlex.c_str(), MAKEINTRESOURCE(1), &dlg, szError, sizeof szError));
  EXPECT_FALSE(Win16FindDialog(nullptr, "GET_TEMPLATE", &dlg, szError, sizeof szError));
  EXPECT_FALSE(Win16FindDialog("", "GET_TEMPLATE", &dlg, szError, sizeof szError));
  EXPECT_STREQ(szError, "");
}

TEST(Win16FindDialog, StylesStartFromTheDefaultOfTheStatement) {
  const char szScript[] =
      "#define IDC_MORE 1003\r\n"
      "D DIALOG 0, 0, 1, 1\r\n"
      "BEGIN\r\n"
      "  LISTBOX 1001, 0, 0, 1, 1, NOT LBS_NOTIFY | WS_VSCROLL  // CR LF lines\r\n"
      "  LISTBOX IDC_MORE, 0, 0, 1, 1, NOT WS_BORDER\r\n"
      "END\r\n";
  Win16DialogTemplate dlg;
  char szError[128];
  ASSERT_TRUE(Win16FindDialog(szScript, "D", &dlg, szError, sizeof szError)) << szError;
  ASSERT_EQ(dlg.cControls, 2);
  // The default 0x00800001 loses bit 1 through NOT LBS_NOTIFY, then gains 0x00200000; NOT reaches
  // no further than the one name after it.
  EXPECT_EQ(dlg.rgControl[0].dwStyle, 0x00A00000u);  // WS_BORDER | WS_VSCROLL
  EXPECT_EQ(dlg.rgControl[1].nId, 1003);
  EXPECT_EQ(dlg.rgControl[1].dwStyle, (DWORD)LBS_NOTIFY);
}

// Whatever the reader does not take makes the whole script fail, with the
// line and the reason, also when the fault lies in another dialog.
TEST(Win16FindDialog, RefusesWhatItDoesNotTake) {
  const char szHead[] = "GET_TEMPLATE DIALOG 0, 0, 1, 1\nBEGIN\n";
  struct Case {
    const char *szScript;
    const char *szError;
  };
  const Case rgCase[] = {
      {"  LISTBOX IDC_UNKNOWN, 0, 0, 1, 1\nEND\n",
       "line 3: not a number this reader knows: IDC_UNKNOWN"},
      {"  COMBOBOX 1, 0, 0, 1, 1\nEND\n", "line 3: not a control this reader knows: COMBOBOX"},
      {"  PUSHBUTTON \"OK, 1, 0, 0, 1, 1\nEND\n", "line 3: a string is not closed on its line"},
      {"  PUSHBUTTON \"OK\", IDOK, 0, 0, 1\nEND\n", "line 3: a comma is missing"},
      {"  PUSHBUTTON IDOK, 0, 0, 1, 1\nEND\n", "line 3: a string is missing: IDOK"},
      {"  LISTBOX 1, 0, 0, 1, 1, LBS_NOTIFY |\n    WS_VSCROLL\nEND\n",
       "line 3: a number is missing"},
      {"  LISTBOX 1, 0, 0, 1, 1, LBS_NOTIFY, 5\nEND\n", "line 3: styles are joined by |: ,"},
      {"  LISTBOX 0x3E9, 0, 0, 1, 1\nEND\n",
       "line 3: not a decimal number of up to 9 digits: 0x3E9"},
      {"  LISTBOX 1, 0, 0, 1, 1\n", "line 3: the script ends within the statement: DIALOG"},
      {"  LISTBOX 1, 0, 0, 1, 1\nEND x\n", "line 4: more than the statement takes: x"},
      {"END\nOTHER DIALOGEX 0, 0, 1, 1\nBEGIN\nEND\n",
       "line 4: not a statement this reader knows: OTHER DIALOGEX 0, 0, 1, 1"},
      {"END\nSTRINGTABLE\nBEGIN\n  1, \"x\"\nEND\n",
       "line 4: not a statement this reader knows: STRINGTABLE"},
      {"END\n#if 0\n#endif\n", "line 4: only #include and #define are read"},
      {"END\n#define IDC_X 0x10\n", "line 4: not a decimal number of up to 9 digits: 0x10"},
      {"END\n1 VERSIONINFO\nBEGIN\n  BLOCK \"x\"\n  BEGIN\nEND\n",
       "line 8: the script ends within the statement: VERSIONINFO"},
      {"END\nOTHER DIALOG 0, 0, 1, 1\n{\n}\n", "line 5: a character this reader does not take: {"},
      {"END\nOTHER DIALOG 0, 0, 1, 1\nEXSTYLE 8\nBEGIN\nEND\n",
       "line 5: not a dialog attribute this reader knows: EXSTYLE"},
      {"END\nOTHER DIALOG 0, 0, 1, 1\nFONT 8\nBEGIN\nEND\n", "line 5: a comma is missing"},
  };
  for (const Case &c : rgCase) {
    std::string sScript = std::string(szHead) + c.szScript;
    Win16DialogTemplate dlg;
    // The buffer must hold the longest message here whole, as snprintf would cut it and the exact
    // comparison would fail.
    char szError[128];
    EXPECT_FALSE(Win16FindDialog(sScript.c_str(), "GET_TEMPLATE", &dlg, szError, sizeof szError))
        << sScript;
    EXPECT_STREQ(szError, c.szError) << sScript;
  }
}

}  // namespace
