#include <gtest/gtest.h>

#include "win16_internal.h"

namespace {

const char szScript[] = R"rc(// Resources with more than one dialog
#include <windows.h>
#define IDC_LEFT 1002
#define IDC_RIGHT 0x3E9 /* 1001 */
LANGUAGE 7, 1

1 VERSIONINFO
FILEVERSION 1,4,0,0
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040704E4"
        BEGIN
            VALUE "FileDescription", "Replacement for Winword FileNew"
            VALUE "Comments", "GET_TEMPLATE DIALOG 0, 0, 1, 1"
            VALUE "LegalCopyright", "\"Vorlex\" \251 1994; 100% @home\0"
        END
    END
END

OTHER DIALOGEX 0, 0, 100, 100
STYLE DS_MODALFRAME | WS_POPUP
CAPTION "Andere"
{
    PUSHBUTTON "OK", IDOK, 1, 1, 10, 10
}

GET_TEMPLATE DIALOG 20, 20, 264, 136
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Neu ""Vorlage"""
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT           "&Kategorie:", -1, 6, 6, 110, 8
    LISTBOX         IDC_LEFT, 6, 16, 110, 96, LBS_NOTIFY | WS_VSCROLL |
                    WS_BORDER | WS_TABSTOP
    LISTBOX         IDC_RIGHT, 124, 16, 134, 96, NOT LBS_NOTIFY | WS_VSCROLL
    CONTROL         "", 1003, "ListBox", WS_CHILD | LBS_NOTIFY, 1, 1, 1, 1
    CONTROL         "Go", 1004, BUTTON, BS_DEFPUSHBUTTON, 1, 1, 1, 1
    CONTROL         "Box", 1005, "Button", 0x0007, 1, 1, 1, 1
    DEFPUSHBUTTON   "OK", IDOK, 152, 116, 50, 14
    PUSHBUTTON      "Abbrechen", IDCANCEL, 208, 116, 50, 14
END

7 DIALOG 0, 0, 10, 10
BEGIN
    LISTBOX 5, 0, 0, 1, 1
END
)rc";

TEST(Win16FindDialog, ReadsTheNamedDialogAndPassesOverTheRest) {
  Win16DialogTemplate dlg;
  ASSERT_TRUE(Win16FindDialog(szScript, "GET_TEMPLATE", &dlg));
  struct Expected {
    int nId;
    Win16ControlKind nKind;
    bool fNotify;
  };
  const Expected rgExpected[] = {
      {-1, kControlOther, false},     {1002, kControlListBox, true},
      {1001, kControlListBox, false}, {1003, kControlListBox, true},
      {1004, kControlButton, true},   {1005, kControlOther, true},
      {IDOK, kControlButton, true},   {IDCANCEL, kControlButton, false},
  };
  ASSERT_EQ(dlg.cControls, 8);
  for (int i = 0; i < dlg.cControls; i++) {
    EXPECT_EQ(dlg.rgControl[i].nId, rgExpected[i].nId) << i;
    EXPECT_EQ(dlg.rgControl[i].nKind, rgExpected[i].nKind) << i;
    if (rgExpected[i].nKind == kControlListBox) {
      EXPECT_EQ((dlg.rgControl[i].dwStyle & LBS_NOTIFY) != 0, rgExpected[i].fNotify) << i;
    }
  }
  // Names are looked up without regard to case, numbers as MAKEINTRESOURCE.
  ASSERT_TRUE(Win16FindDialog(szScript, "other", &dlg));
  EXPECT_EQ(dlg.cControls, 1);
  ASSERT_TRUE(Win16FindDialog(szScript, MAKEINTRESOURCE(7), &dlg));
  ASSERT_EQ(dlg.cControls, 1);
  // A LISTBOX statement notifies unless told otherwise.
  EXPECT_TRUE(dlg.rgControl[0].dwStyle & LBS_NOTIFY);
}

TEST(Win16FindDialog, RefusesWhatItCannotRead) {
  Win16DialogTemplate dlg;
  const char *rgszScript[] = {
      szScript,  // looked up under a name it does not have
      "GET_TEMPLATE DIALOG 0, 0, 1, 1\nBEGIN\n  LISTBOX IDC_UNKNOWN, 0, 0, 1, 1\nEND\n",
      "GET_TEMPLATE DIALOG 0, 0, 1, 1\nBEGIN\n  FANCYBOX 1, 0, 0, 1, 1\nEND\n",
      "GET_TEMPLATE DIALOG 0, 0, 1, 1\nBEGIN\n  PUSHBUTTON \"OK, 1, 0, 0, 1, 1\nEND\n",
      "GET_TEMPLATE DIALOG 0, 0, 1, 1\nBEGIN\n  LISTBOX 1, 0, 0, 1, 1\n",
      "GET_TEMPLATE DIALOG 0, 0, 1, 1\n",
      "",
  };
  EXPECT_FALSE(Win16FindDialog(rgszScript[0], "GET_TEMPLATES", &dlg));
  for (size_t i = 1; i < sizeof rgszScript / sizeof *rgszScript; i++) {
    EXPECT_FALSE(Win16FindDialog(rgszScript[i], "GET_TEMPLATE", &dlg)) << rgszScript[i];
  }
  EXPECT_FALSE(Win16FindDialog(nullptr, "GET_TEMPLATE", &dlg));
}

}  // namespace
