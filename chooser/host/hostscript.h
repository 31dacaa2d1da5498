// The part of vorlex-host that is the same on every platform: its command
// line with --help and --version, reading the actions into a script of user
// actions, the warnings about what the chooser will not find, showing a
// list's items, and printing the outcome of the call.
//
//   vorlex-host LIBRARY [ACTION...]
//   ACTION: select:ID:INDEX  dblclk:ID:INDEX  ok  cancel  show:ID
//   vorlex-host --help | --version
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

// Reads argv[1] (the library) and the actions after it. Returns false when
// an argument is wrong, with the reason in szError, which is left empty when
// the call names no library at all.
bool ParseHostArgs(int argc, char **argv, HostScript *pScript, char *szError, size_t cchError);

// What main() does with its command line before anything is loaded or
// called. Returns true when the run goes ahead with *pScript; false when
// main() is to return *pnExit at once: 0 after --help (the usage on stdout)
// or --version, 2 after a wrong call (its reason and the usage on stderr).
// Warns on stderr when TEMPLATE.LB is not to be found, as the chooser's list
// of categories then stays empty.
bool TakeHostCommandLine(int argc, char **argv, HostScript *pScript, int *pnExit);

// Prints every item of list nControl of the dialog as "ID[i]: TEXT", or
// warns on stderr when the dialog has no such list.
void PrintListItems(FILE *pf, HWND hDlg, int nControl);

// The last two lines of every run.
void PrintHostResult(FILE *pf, int nResult, const char *szBuffer);

#endif  // VORLEX_HOST_HOSTSCRIPT_H_
