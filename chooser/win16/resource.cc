// Reads dialog statements out of a resource script, the same .rc text that
// the Windows resource compiler takes.
//
// Only what a dialog needs is understood: the dialog's name, and for each
// control its kind, id and style. Every other statement (VERSIONINFO,
// STRINGTABLE, ...) is passed over by counting its BEGIN and END, and
// preprocessor lines are skipped, except that a #define of a number adds a
// name. The Windows constants a dialog uses are in a table of our own, so the
// script may #include <windows.h> for the real resource compiler.
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "win16.h"
#include "win16_internal.h"

namespace {

enum TokenKind { kTokEnd, kTokString, kTokNumber, kTokName, kTokPunct };

struct Token {
  TokenKind nKind;
  const char *pch;
  size_t cch;
  long lValue;  // numbers only
};

constexpr int cDefinesMax = 64;
constexpr size_t cchSymbolMax = 48;

struct Scanner {
  const char *pch;
  BOOL fLineStart;
  Token tok;  // the current token
  int cDefines;
  char rgszDefine[cDefinesMax][cchSymbolMax];
  long rglDefine[cDefinesMax];
};

struct Symbol {
  const char *szName;
  long lValue;
};

const Symbol rgSymbol[] = {
    {"IDOK", 1},
    {"IDCANCEL", 2},
    {"IDABORT", 3},
    {"IDRETRY", 4},
    {"IDIGNORE", 5},
    {"IDYES", 6},
    {"IDNO", 7},
    {"IDC_STATIC", -1},
    {"WS_OVERLAPPED", 0},
    {"WS_POPUP", 0x80000000L},
    {"WS_CHILD", 0x40000000L},
    {"WS_VISIBLE", 0x10000000L},
    {"WS_DISABLED", 0x08000000L},
    {"WS_CLIPSIBLINGS", 0x04000000L},
    {"WS_CLIPCHILDREN", 0x02000000L},
    {"WS_CAPTION", 0x00C00000L},
    {"WS_BORDER", 0x00800000L},
    {"WS_DLGFRAME", 0x00400000L},
    {"WS_VSCROLL", 0x00200000L},
    {"WS_HSCROLL", 0x00100000L},
    {"WS_SYSMENU", 0x00080000L},
    {"WS_THICKFRAME", 0x00040000L},
    {"WS_GROUP", 0x00020000L},
    {"WS_TABSTOP", 0x00010000L},
    {"WS_MINIMIZEBOX", 0x00020000L},
    {"WS_MAXIMIZEBOX", 0x00010000L},
    {"DS_3DLOOK", 0x0004},
    {"DS_SETFONT", 0x0040},
    {"DS_MODALFRAME", 0x0080},
    {"DS_SETFOREGROUND", 0x0200},
    {"DS_CENTER", 0x0800},
    {"LBS_NOTIFY", 0x0001},
    {"LBS_SORT", 0x0002},
    {"LBS_HASSTRINGS", 0x0040},
    {"LBS_USETABSTOPS", 0x0080},
    {"LBS_NOINTEGRALHEIGHT", 0x0100},
    {"LBS_DISABLENOSCROLL", 0x1000},
    {"LBS_STANDARD", 0x00A00003L},
    {"BS_PUSHBUTTON", 0},
    {"BS_DEFPUSHBUTTON", 1},
    {"SS_LEFT", 0},
    {"SS_CENTER", 1},
    {"SS_RIGHT", 2},
    {"ES_AUTOHSCROLL", 0x0080},
    {"WS_EX_NOPARENTNOTIFY", 0x00000004L},
    {"WS_EX_TOPMOST", 0x00000008L},
    {"WS_EX_TRANSPARENT", 0x00000020L},
    {"WS_EX_CLIENTEDGE", 0x00000200L},
    {"WS_EX_STATICEDGE", 0x00020000L},
};

BOOL IsNameChar(char ch, BOOL fFirst) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_' ||
         (!fFirst && ch >= '0' && ch <= '9');
}

BOOL TokenIs(const Token &tok, const char *sz) {
  return (tok.nKind == kTokName || tok.nKind == kTokPunct) && strlen(sz) == tok.cch &&
         strncasecmp(tok.pch, sz, tok.cch) == 0;
}

BOOL LookUp(const Scanner &sc, const char *pch, size_t cch, long *plValue) {
  for (int i = sc.cDefines - 1; i >= 0; i--) {
    if (strlen(sc.rgszDefine[i]) == cch && strncmp(sc.rgszDefine[i], pch, cch) == 0) {
      *plValue = sc.rglDefine[i];
      return TRUE;
    }
  }
  for (const Symbol &sym : rgSymbol) {
    if (strlen(sym.szName) == cch && strncmp(sym.szName, pch, cch) == 0) {
      *plValue = sym.lValue;
      return TRUE;
    }
  }
  return FALSE;
}

// "#define NAME number" names a number; every other preprocessor line
// (#include, #if, #pragma, ...) means nothing to a dialog and is passed over.
void ReadPreprocessorLine(Scanner *psc) {
  const char *pch = psc->pch + 1;
  const char *pchEnd = pch + strcspn(pch, "\r\n");
  while (pch < pchEnd && (*pch == ' ' || *pch == '\t')) pch++;
  if (pchEnd - pch > 6 && strncmp(pch, "define", 6) == 0 && (pch[6] == ' ' || pch[6] == '\t')) {
    pch += 7;
    while (pch < pchEnd && (*pch == ' ' || *pch == '\t')) pch++;
    const char *pchName = pch;
    while (pch < pchEnd && IsNameChar(*pch, pch == pchName)) pch++;
    size_t cchName = (size_t)(pch - pchName);
    char *pchNumberEnd = nullptr;
    long lValue = strtol(pch, &pchNumberEnd, 0);
    if (cchName > 0 && cchName < cchSymbolMax && pchNumberEnd != pch && pchNumberEnd <= pchEnd &&
        psc->cDefines < cDefinesMax) {
      memcpy(psc->rgszDefine[psc->cDefines], pchName, cchName);
      psc->rgszDefine[psc->cDefines][cchName] = 0;
      psc->rglDefine[psc->cDefines++] = lValue;
    }
  }
  psc->pch = pchEnd;
}

// Moves to the next token. A string that is never closed on its line ends
// the script as a kTokEnd with a null pch, as the resource compiler would
// reject it.
void Next(Scanner *psc) {
  Token &tok = psc->tok;
  for (;;) {
    char ch = *psc->pch;
    if (ch == '\n') {
      psc->fLineStart = TRUE;
      psc->pch++;
    } else if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f' || ch == '\v') {
      psc->pch++;
    } else if (ch == '#' && psc->fLineStart) {
      ReadPreprocessorLine(psc);
    } else if (ch == '/' && psc->pch[1] == '/') {
      psc->pch += strcspn(psc->pch, "\n");
    } else if (ch == '/' && psc->pch[1] == '*') {
      const char *pchClose = strstr(psc->pch + 2, "*/");
      psc->pch = pchClose ? pchClose + 2 : psc->pch + strlen(psc->pch);
    } else {
      break;
    }
  }
  psc->fLineStart = FALSE;
  const char *pch = psc->pch;
  tok = Token{kTokEnd, pch, 0, 0};
  if (*pch == 0)
    return;
  if (*pch == '"') {
    // A doubled quote stands for one quote inside the string, and a
    // backslash escapes the character after it.
    const char *pchEnd = pch + 1;
    for (;;) {
      if (*pchEnd == 0 || *pchEnd == '\n') {
        tok.pch = nullptr;
        return;
      }
      if ((*pchEnd == '"' && pchEnd[1] == '"') || (*pchEnd == '\\' && pchEnd[1] != 0)) {
        pchEnd += 2;
      } else if (*pchEnd == '"') {
        break;
      } else {
        pchEnd++;
      }
    }
    tok = Token{kTokString, pch + 1, (size_t)(pchEnd - pch - 1), 0};
    psc->pch = pchEnd + 1;
  } else if (*pch >= '0' && *pch <= '9') {
    char *pchEnd = nullptr;
    tok = Token{kTokNumber, pch, 0, (long)strtoul(pch, &pchEnd, 0)};
    if (*pchEnd == 'L' || *pchEnd == 'l' || *pchEnd == 'U' || *pchEnd == 'u')
      pchEnd++;
    tok.cch = (size_t)(pchEnd - pch);
    psc->pch = pchEnd;
  } else if (IsNameChar(*pch, TRUE)) {
    const char *pchEnd = pch;
    while (IsNameChar(*pchEnd, pchEnd == pch)) pchEnd++;
    tok = Token{kTokName, pch, (size_t)(pchEnd - pch), 0};
    psc->pch = pchEnd;
  } else {
    // Any other character stands for itself; outside a dialog it does not
    // matter, inside one the parser refuses what it does not expect.
    tok = Token{kTokPunct, pch, 1, 0};
    psc->pch = pch + 1;
  }
}

BOOL IsBegin(const Token &tok) {
  return TokenIs(tok, "BEGIN") || TokenIs(tok, "{");
}
BOOL IsEnd(const Token &tok) {
  return TokenIs(tok, "END") || TokenIs(tok, "}");
}

BOOL ReadExpression(Scanner *psc, long *plSet, long *plCleared);

// A term: a number, a name, a bracketed expression, with ~ or - before it,
// or NOT before it to take bits out of a control's default style.
BOOL ReadTerm(Scanner *psc, long *plSet, long *plCleared) {
  Token tok = psc->tok;
  long lValue = 0;
  if (TokenIs(tok, "NOT")) {
    long lCleared = 0;
    Next(psc);
    if (!ReadTerm(psc, &lValue, &lCleared))
      return FALSE;
    *plSet = 0;
    *plCleared = lValue;
    return TRUE;
  }
  if (TokenIs(tok, "~") || TokenIs(tok, "-")) {
    Next(psc);
    long lCleared = 0;
    if (!ReadTerm(psc, &lValue, &lCleared))
      return FALSE;
    *plSet = TokenIs(tok, "~") ? ~lValue : -lValue;
    *plCleared = 0;
    return TRUE;
  }
  if (TokenIs(tok, "(")) {
    Next(psc);
    if (!ReadExpression(psc, plSet, plCleared) || !TokenIs(psc->tok, ")"))
      return FALSE;
    Next(psc);
    return TRUE;
  }
  if (tok.nKind == kTokNumber) {
    lValue = tok.lValue;
  } else if (tok.nKind != kTokName || !LookUp(*psc, tok.pch, tok.cch, &lValue)) {
    // A name we do not know would silently become 0 and could turn an OK
    // button into a control with id 0; refuse the dialog instead.
    return FALSE;
  }
  Next(psc);
  *plSet = lValue;
  *plCleared = 0;
  return TRUE;
}

BOOL ReadExpression(Scanner *psc, long *plSet, long *plCleared) {
  if (!ReadTerm(psc, plSet, plCleared))
    return FALSE;
  while (TokenIs(psc->tok, "|") || TokenIs(psc->tok, "+") || TokenIs(psc->tok, "-")) {
    char chOp = *psc->tok.pch;
    Next(psc);
    long lSet = 0, lCleared = 0;
    if (!ReadTerm(psc, &lSet, &lCleared))
      return FALSE;
    *plSet = chOp == '|' ? (*plSet | lSet) : chOp == '+' ? *plSet + lSet : *plSet - lSet;
    *plCleared |= lCleared;
  }
  return TRUE;
}

constexpr int cArgsMax = 12;

struct Argument {
  BOOL fString;  // a string, or a bare word that names no number (a class)
  Token tok;     // strings and bare class names
  long lSet;
  long lCleared;
};

// The comma-separated arguments of one control statement.
BOOL ReadArguments(Scanner *psc, Argument *rgArg, int *pcArgs) {
  int cArgs = 0;
  for (;;) {
    if (cArgs == cArgsMax)
      return FALSE;
    Argument &arg = rgArg[cArgs];
    arg = Argument{FALSE, psc->tok, 0, 0};
    long lIgnored = 0;
    if (psc->tok.nKind == kTokString || (psc->tok.nKind == kTokName && !TokenIs(psc->tok, "NOT") &&
                                         !LookUp(*psc, psc->tok.pch, psc->tok.cch, &lIgnored))) {
      arg.fString = TRUE;
      Next(psc);
    } else if (!ReadExpression(psc, &arg.lSet, &arg.lCleared)) {
      return FALSE;
    }
    cArgs++;
    if (!TokenIs(psc->tok, ","))
      break;
    Next(psc);
  }
  *pcArgs = cArgs;
  return TRUE;
}

struct ControlKeyword {
  const char *szName;
  BOOL fText;  // the statement starts with the control's text
  Win16ControlKind nKind;
  long lDefaultStyle;
};

const ControlKeyword rgKeyword[] = {
    {"LTEXT", TRUE, kControlOther, 0},
    {"RTEXT", TRUE, kControlOther, 0},
    {"CTEXT", TRUE, kControlOther, 0},
    {"ICON", TRUE, kControlOther, 0},
    {"GROUPBOX", TRUE, kControlOther, 0},
    {"CHECKBOX", TRUE, kControlOther, 0},
    {"AUTOCHECKBOX", TRUE, kControlOther, 0},
    {"RADIOBUTTON", TRUE, kControlOther, 0},
    {"AUTORADIOBUTTON", TRUE, kControlOther, 0},
    {"STATE3", TRUE, kControlOther, 0},
    {"AUTO3STATE", TRUE, kControlOther, 0},
    {"PUSHBUTTON", TRUE, kControlButton, 0},
    {"DEFPUSHBUTTON", TRUE, kControlButton, 1},
    {"PUSHBOX", TRUE, kControlButton, 0},
    // The resource compiler gives a LISTBOX statement LBS_NOTIFY and a border
    // unless NOT takes them away.
    {"LISTBOX", FALSE, kControlListBox, 0x00800001L},
    {"EDITTEXT", FALSE, kControlOther, 0},
    {"COMBOBOX", FALSE, kControlOther, 0},
    {"SCROLLBAR", FALSE, kControlOther, 0},
    {"CONTROL", TRUE, kControlOther, 0},
};

BOOL ClassIs(const Argument &arg, const char *szClass) {
  return arg.fString && strlen(szClass) == arg.tok.cch &&
         strncasecmp(arg.tok.pch, szClass, arg.tok.cch) == 0;
}

// One control statement, the keyword being the current token.
BOOL ReadControl(Scanner *psc, Win16Control *pControl) {
  const ControlKeyword *pKeyword = nullptr;
  for (const ControlKeyword &kw : rgKeyword) {
    if (TokenIs(psc->tok, kw.szName))
      pKeyword = &kw;
  }
  if (!pKeyword)
    return FALSE;
  BOOL fControl = TokenIs(psc->tok, "CONTROL");
  Next(psc);
  Argument rgArg[cArgsMax];
  int cArgs = 0;
  if (!ReadArguments(psc, rgArg, &cArgs))
    return FALSE;
  int iId = pKeyword->fText ? 1 : 0;
  int iStyle = fControl ? 3 : iId + 5;
  if (cArgs <= iId || rgArg[iId].fString || (fControl && cArgs < 4))
    return FALSE;
  Win16ControlKind nKind = pKeyword->nKind;
  long lStyle = pKeyword->lDefaultStyle;
  if (cArgs > iStyle) {
    if (rgArg[iStyle].fString)
      return FALSE;
    lStyle = (lStyle | rgArg[iStyle].lSet) & ~rgArg[iStyle].lCleared;
  }
  if (fControl) {
    // The class may be written as a string or as a bare word.
    if (ClassIs(rgArg[2], "LISTBOX")) {
      nKind = kControlListBox;
    } else if (ClassIs(rgArg[2], "BUTTON") && (lStyle & 0x0F) <= 1) {
      nKind = kControlButton;
    }
  }
  *pControl = Win16Control{(int)rgArg[iId].lSet, nKind, (DWORD)lStyle};
  return TRUE;
}

BOOL NameMatches(const Token &tok, LPCSTR lpTemplate) {
  ULONG_PTR nId = (ULONG_PTR)lpTemplate;
  if (nId < 0x10000)
    return tok.nKind == kTokNumber && (ULONG_PTR)tok.lValue == nId;
  if (tok.nKind != kTokName && tok.nKind != kTokString)
    return FALSE;
  return strlen(lpTemplate) == tok.cch && strncasecmp(tok.pch, lpTemplate, tok.cch) == 0;
}

BOOL ReadDialogBody(Scanner *psc, Win16DialogTemplate *pTemplate) {
  // The dialog's own attribute lines (STYLE, CAPTION, FONT, ...) come before
  // its block; none of them matters to a headless dialog.
  while (!IsBegin(psc->tok)) {
    if (psc->tok.nKind == kTokEnd)
      return FALSE;
    Next(psc);
  }
  Next(psc);
  pTemplate->cControls = 0;
  while (!IsEnd(psc->tok)) {
    if (pTemplate->cControls == cDialogControlsMax)
      return FALSE;
    if (!ReadControl(psc, &pTemplate->rgControl[pTemplate->cControls]))
      return FALSE;
    pTemplate->cControls++;
  }
  return TRUE;
}

}  // namespace

BOOL Win16FindDialog(const char *szScript, LPCSTR lpTemplate, Win16DialogTemplate *pTemplate) {
  if (!szScript || !lpTemplate)
    return FALSE;
  static Scanner sc;  // too big for a comfortable stack frame, and one lookup runs at a time
  sc = Scanner{};
  sc.pch = szScript;
  sc.fLineStart = TRUE;
  Next(&sc);
  int nDepth = 0;
  Token tokPrevious{kTokEnd, nullptr, 0, 0};
  while (sc.tok.nKind != kTokEnd) {
    Token tok = sc.tok;
    if (nDepth == 0 && (TokenIs(tok, "DIALOG") || TokenIs(tok, "DIALOGEX")) &&
        NameMatches(tokPrevious, lpTemplate)) {
      return ReadDialogBody(&sc, pTemplate);
    }
    if (IsBegin(tok))
      nDepth++;
    if (IsEnd(tok) && nDepth > 0)
      nDepth--;
    tokPrevious = tok;
    Next(&sc);
  }
  return FALSE;
}
