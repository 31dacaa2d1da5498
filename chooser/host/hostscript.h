// The part of vorlex-host that is the same on every platform: reading the
// command line into a script of user actions, showing a list's items, and
// printing the outcome of the call.
//
//   vorlex-host LIBRARY [ACTION...]
//   ACTION: select:ID:INDEX  dblclk:ID:INDEX  ok  cancel  show:ID
#ifndef VORLEX_HOST_HOSTSCRIPT_H_
#define VORLEX_HOST_HOSTSCRIPT_H_

#include <cstddef>
#include <cstdio>

#include "vorlexport.h"

enum HostActionKind { kActionSelect, kActionDoubleClick, kActionOk, kActionCancel, kActionShow };

struct HostAction {
  HostActionKind nKind;
  int nControl;    // select, dblclk, show
  int nIndex;      // select, dblclk
  const char *sz;  // the argument as given, for messages
};

constexpr int cHostActionsMax = 256;

struct HostScript {
  const char *szLibrary;
  int cActions;
  HostAction rgAction[cHostActionsMax];
};

// Reads argv[1] (the library) and the actions after it. Returns false with
// a one-line message in szError when an argument is wrong, before anything
// has been loaded or called.
bool ParseHostArgs(int argc, char **argv, HostScript *pScript, char *szError, size_t cchError);

// Prints every item of list nControl of the dialog as "ID[i]: TEXT".
void PrintListItems(FILE *pf, HWND hDlg, int nControl);

// The last two lines of every run.
void PrintHostResult(FILE *pf, int nResult, const char *szBuffer);

#endif  // VORLEX_HOST_HOSTSCRIPT_H_
