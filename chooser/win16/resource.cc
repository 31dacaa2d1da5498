// Reads the dialog statements of a resource script, the same .rc text that
// the Windows resource compiler takes for the DLL.
//
// Only what our own scripts write is understood, one statement to a line:
// comments, #include (passed over: the few Windows constants a dialog names
// are in a table of our own), #define of a number, VERSIONINFO (passed over
// by its BEGIN and END lines), and DIALOG with its STYLE, CAPTION and FONT
// lines and the controls LTEXT, PUSHBUTTON, DEFPUSHBUTTON and LISTBOX.
// Anything else is refused with its line and the reason, so that a script
// this reader would misread fails at once instead of making a dialog that
// lacks a control.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <iterator>

#include "win16.h"
#include "win16_internal.h"

namespace {

enum TokenKind { kTokName, kTokNumber, kTokString, kTokPunct };

struct Token {
  TokenKind nKind;
  const char *pch;
  size_t cch;   // strings without their quotes
  long lValue;  // numbers only
};

// A control line with its style takes about 20 tokens.
constexpr int cTokensMax = 32;
constexpr int cDefinesMax = 16;
constexpr size_t cchSymbolMax = 32;

struct Reader {
  const char *pchNext;  // the start of the next line
  int nLine;            // the number of the line in rgTok
  int cTokens;
  int iToken;  // the next token of the line to be read
  Token rgTok[cTokensMax];
  int cDefines;
  char rgszDefine[cDefinesMax][cchSymbolMax];
  long rglDefine[cDefinesMax];
  char *szError;
  size_t cchError;
};

struct Symbol {
  const char *szName;
  long lValue;
};

// The Windows constants that our dialogs name.
const Symbol rgSymbol[] = {
    {"IDOK", IDOK},
    {"IDCANCEL", IDCANCEL},
    {"WS_POPUP", 0x80000000L},
    {"WS_CAPTION", 0x00C00000L},
    {"WS_BORDER", 0x00800000L},
    {"WS_VSCROLL", 0x00200000L},
    {"WS_SYSMENU", 0x00080000L},
    {"WS_TABSTOP", 0x00010000L},
    {"DS_MODALFRAME", 0x0080},
    {"LBS_NOTIFY", LBS_NOTIFY},
};

// What follows a statement's keyword, field by field: S a string, N a
// number, Y a style, a comma itself; the fields after [ may be left out.
struct Statement {
  const char *szKeyword;
  const char *szFields;
  Win16ControlKind nKind;
  long lDefaultStyle;
};

const Statement rgAttribute[] = {
    {"STYLE", "Y", kControlOther, 0},
    {"CAPTION", "S", kControlOther, 0},
    {"FONT", "N,S", kControlOther, 0},
};

const Statement rgControl[] = {
    {"LTEXT", "S,N,N,N,N,N[,Y", kControlOther, 0},
    {"PUSHBUTTON", "S,N,N,N,N,N[,Y", kControlButton, 0},
    {"DEFPUSHBUTTON", "S,N,N,N,N,N[,Y", kControlButton, 1},
    // The resource compiler gives a LISTBOX statement LBS_NOTIFY and a border
    // unless NOT takes them away.
    {"LISTBOX", "N,N,N,N,N[,Y", kControlListBox, 0x00800000L | LBS_NOTIFY},
};

BOOL Fail(Reader *prd, const char *szWhy, const Token *pTok) {
  if (pTok) {
    snprintf(prd->szError, prd->cchError, "line %d: %s: %.*s", prd->nLine, szWhy, (int)pTok->cch,
             pTok->pch);
  } else {
    snprintf(prd->szError, prd->cchError, "line %d: %s", prd->nLine, szWhy);
  }
  return FALSE;
}

BOOL IsNameChar(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
         ch == '_';
}

// Keywords are read without regard to case, as the resource compiler does.
BOOL TokenIs(const Token &tok, const char *sz) {
  return (tok.nKind == kTokName || tok.nKind == kTokPunct) && strlen(sz) == tok.cch &&
         strncasecmp(tok.pch, sz, tok.cch) == 0;
}

// Cuts the line from pch to pchEnd into tokens.
BOOL Tokenize(Reader *prd, const char *pch, const char *pchEnd) {
  prd->cTokens = 0;
  prd->iToken = 0;
  while (pch < pchEnd) {
    if (*pch == ' ' || *pch == '\t' || *pch == '\r') {
      pch++;
      continue;
    }
    if (pch[0] == '/' && pch + 1 < pchEnd && pch[1] == '/')
      break;
    if (prd->cTokens == cTokensMax)
      return Fail(prd, "more on one line than a statement takes", nullptr);
    Token &tok = prd->rgTok[prd->cTokens++];
    const char *pchStart = pch++;
    tok = Token{kTokPunct, pchStart, 1, 0};
    if (*pchStart == '"') {
      pch = static_cast<const char *>(memchr(pchStart + 1, '"', (size_t)(pchEnd - pchStart - 1)));
      if (!pch)
        return Fail(prd, "a string is not closed on its line", nullptr);
      tok = Token{kTokString, pchStart + 1, (size_t)(pch++ - pchStart - 1), 0};
    } else if (IsNameChar(*pchStart)) {
      while (pch < pchEnd && IsNameChar(*pch)) pch++;
      tok = Token{kTokName, pchStart, (size_t)(pch - pchStart), 0};
    } else if (!strchr(",|-", *pchStart)) {
      return Fail(prd, "a character this reader does not take", &tok);
    }
    if (*pchStart >= '0' && *pchStart <= '9') {
      // Decimal numbers only; ids and styles need no more.
      tok.nKind = kTokNumber;
      for (const char *p = pchStart; p < pch; p++) {
        if (*p < '0' || *p > '9' || tok.cch > 9)
          return Fail(prd, "not a decimal number of up to 9 digits", &tok);
        tok.lValue = tok.lValue * 10 + (*p - '0');
      }
    }
  }
  return TRUE;
}

// "#define NAME number" names a number; "#include" is passed over.
BOOL ReadPreprocessorLine(Reader *prd, const char *pch, const char *pchEnd) {
  prd->cTokens = 0;
  if (pchEnd - pch >= 8 && strncmp(pch, "#include", 8) == 0)
    return TRUE;
  if (pchEnd - pch < 8 || strncmp(pch, "#define ", 8) != 0)
    return Fail(prd, "only #include and #define are read", nullptr);
  if (!Tokenize(prd, pch + 8, pchEnd))
    return FALSE;
  const Token *rgTok = prd->rgTok;
  if (prd->cTokens != 2 || rgTok[0].nKind != kTokName || rgTok[1].nKind != kTokNumber ||
      rgTok[0].cch >= cchSymbolMax || prd->cDefines == cDefinesMax) {
    return Fail(prd, "#define takes a name and a number", nullptr);
  }
  memcpy(prd->rgszDefine[prd->cDefines], rgTok[0].pch, rgTok[0].cch);
  prd->rgszDefine[prd->cDefines][rgTok[0].cch] = 0;
  prd->rglDefine[prd->cDefines++] = rgTok[1].lValue;
  prd->cTokens = 0;
  return TRUE;
}

enum LineResult { kLineRead, kScriptEnd, kLineBad };

// Moves to the next line that holds a statement: empty lines, comments and
// preprocessor lines are taken care of on the way.
LineResult ReadLine(Reader *prd) {
  while (*prd->pchNext != 0) {
    const char *pch = prd->pchNext;
    const char *pchEnd = pch + strcspn(pch, "\n");
    prd->pchNext = *pchEnd ? pchEnd + 1 : pchEnd;
    prd->nLine++;
    while (pch < pchEnd && (*pch == ' ' || *pch == '\t')) pch++;
    if (!(*pch == '#' ? ReadPreprocessorLine(prd, pch, pchEnd) : Tokenize(prd, pch, pchEnd)))
      return kLineBad;
    if (prd->cTokens > 0)
      return kLineRead;
  }
  return kScriptEnd;
}

// The next line, which the statement that is being read needs.
BOOL ReadLineWithin(Reader *prd, const char *szStatement) {
  LineResult nRead = ReadLine(prd);
  if (nRead == kScriptEnd) {
    Token tok{kTokName, szStatement, strlen(szStatement), 0};
    return Fail(prd, "the script ends within the statement", &tok);
  }
  return nRead == kLineRead;
}

const Token *NextToken(Reader *prd) {
  return prd->iToken < prd->cTokens ? &prd->rgTok[prd->iToken++] : nullptr;
}

// A number, a negative number or the name of a number.
BOOL ReadValue(Reader *prd, long *plValue) {
  const Token *pTok = NextToken(prd);
  BOOL fNegative = pTok && TokenIs(*pTok, "-");
  if (fNegative)
    pTok = NextToken(prd);
  if (!pTok)
    return Fail(prd, "a number is missing", nullptr);
  long lValue = pTok->lValue;
  BOOL fKnown = pTok->nKind == kTokNumber;
  for (int i = 0; !fKnown && i < prd->cDefines; i++) {
    if (strlen(prd->rgszDefine[i]) == pTok->cch &&
        strncmp(prd->rgszDefine[i], pTok->pch, pTok->cch) == 0) {
      lValue = prd->rglDefine[i];
      fKnown = TRUE;
    }
  }
  for (const Symbol &sym : rgSymbol) {
    if (!fKnown && pTok->nKind == kTokName && strlen(sym.szName) == pTok->cch &&
        strncmp(sym.szName, pTok->pch, pTok->cch) == 0) {
      lValue = sym.lValue;
      fKnown = TRUE;
    }
  }
  // A name taken as 0 could turn the OK button into a control with id 0.
  if (!fKnown)
    return Fail(prd, "not a number this reader knows", pTok);
  *plValue = fNegative ? -lValue : lValue;
  return TRUE;
}

// Style bits joined by |, each of which NOT may take out of the default
// that *plStyle holds; the style ends the line.
BOOL ReadStyle(Reader *prd, long *plStyle) {
  for (;;) {
    BOOL fNot = prd->iToken < prd->cTokens && TokenIs(prd->rgTok[prd->iToken], "NOT");
    prd->iToken += fNot;
    long lBits = 0;
    if (!ReadValue(prd, &lBits))
      return FALSE;
    *plStyle = fNot ? (*plStyle & ~lBits) : (*plStyle | lBits);
    const Token *pTok = NextToken(prd);
    if (!pTok)
      return TRUE;
    if (!TokenIs(*pTok, "|"))
      return Fail(prd, "styles are joined by |", pTok);
  }
}

// The rest of the line, field by field as szFields says. The numbers go to
// rglValue in their order; the style goes to plStyle, which holds its
// default.
BOOL ReadFields(Reader *prd, const char *szFields, long *rglValue, long *plStyle) {
  for (const char *p = szFields; *p; p++) {
    if (*p == '[') {
      if (prd->iToken == prd->cTokens)
        return TRUE;
      continue;
    }
    if (*p == 'N' && !ReadValue(prd, rglValue++))
      return FALSE;
    if (*p == 'Y' && !ReadStyle(prd, plStyle))
      return FALSE;
    const Token *pTok = *p == 'S' || *p == ',' ? NextToken(prd) : nullptr;
    if (*p == 'S' && (!pTok || pTok->nKind != kTokString))
      return Fail(prd, "a string is missing", pTok);
    if (*p == ',' && (!pTok || !TokenIs(*pTok, ",")))
      return Fail(prd, "a comma is missing", pTok);
  }
  if (prd->iToken < prd->cTokens)
    return Fail(prd, "more than the statement takes", &prd->rgTok[prd->iToken]);
  return TRUE;
}

const Statement *FindStatement(const Statement *rgStatement, size_t cStatements, const Token &tok) {
  for (size_t i = 0; i < cStatements; i++) {
    if (TokenIs(tok, rgStatement[i].szKeyword))
      return &rgStatement[i];
  }
  return nullptr;
}

// The lines of a dialog after its DIALOG line, up to its END.
BOOL ReadDialogBody(Reader *prd, Win16DialogTemplate *pTemplate) {
  long rglValue[6];
  long lStyle = 0;
  // The dialog's own attributes come before its block; none of them matters
  // to a dialog that is not drawn, but they must be what they seem.
  for (;;) {
    if (!ReadLineWithin(prd, "DIALOG"))
      return FALSE;
    const Token &tok = *NextToken(prd);
    if (TokenIs(tok, "BEGIN"))
      break;
    const Statement *pAttribute = FindStatement(rgAttribute, std::size(rgAttribute), tok);
    if (!pAttribute)
      return Fail(prd, "not a dialog attribute this reader knows", &tok);
    if (!ReadFields(prd, pAttribute->szFields, rglValue, &lStyle))
      return FALSE;
  }
  if (!ReadFields(prd, "", rglValue, &lStyle))
    return FALSE;
  pTemplate->cControls = 0;
  for (;;) {
    if (!ReadLineWithin(prd, "DIALOG"))
      return FALSE;
    const Token &tok = *NextToken(prd);
    if (TokenIs(tok, "END"))
      return ReadFields(prd, "", rglValue, &lStyle);
    const Statement *pControl = FindStatement(rgControl, std::size(rgControl), tok);
    if (!pControl)
      return Fail(prd, "not a control this reader knows", &tok);
    if (pTemplate->cControls == cDialogControlsMax)
      return Fail(prd, "more controls than a dialog here holds", nullptr);
    // The first number is the id; the position and the size mean nothing to
    // a dialog that is not drawn.
    lStyle = pControl->lDefaultStyle;
    if (!ReadFields(prd, pControl->szFields, rglValue, &lStyle))
      return FALSE;
    pTemplate->rgControl[pTemplate->cControls++] =
        Win16Control{(int)rglValue[0], pControl->nKind, (DWORD)lStyle};
  }
}

// A VERSIONINFO statement means nothing to a dialog: its fixed lines and its
// block are passed over by the BEGIN and END that start their lines.
BOOL SkipVersionInfo(Reader *prd) {
  int nDepth = 0;
  BOOL fBlock = FALSE;
  do {
    if (!ReadLineWithin(prd, "VERSIONINFO"))
      return FALSE;
    if (TokenIs(prd->rgTok[0], "BEGIN")) {
      nDepth++;
      fBlock = TRUE;
    }
    if (TokenIs(prd->rgTok[0], "END") && --nDepth < 0)
      return Fail(prd, "END without BEGIN", nullptr);
  } while (!fBlock || nDepth > 0);
  return TRUE;
}

BOOL NameMatches(const Token &tok, LPCSTR lpTemplate) {
  // Our dialogs have names; a number made with MAKEINTRESOURCE finds none.
  if ((ULONG_PTR)lpTemplate < 0x10000)
    return FALSE;
  return strlen(lpTemplate) == tok.cch && strncasecmp(tok.pch, lpTemplate, tok.cch) == 0;
}

}  // namespace

BOOL Win16FindDialog(const char *szScript, LPCSTR lpTemplate, Win16DialogTemplate *pTemplate,
                     char *szError, size_t cchError) {
  szError[0] = 0;
  if (!szScript || !lpTemplate)
    return FALSE;
  static Reader rd;  // too big for a comfortable stack frame, and one lookup runs at a time
  rd = Reader{};
  rd.pchNext = szScript;
  rd.szError = szError;
  rd.cchError = cchError;
  static Win16DialogTemplate dlgOther;
  BOOL fFound = FALSE;
  // The whole script is read, so that it is refused or taken alike whichever
  // of its dialogs is asked for.
  for (;;) {
    LineResult nRead = ReadLine(&rd);
    if (nRead != kLineRead)
      return nRead == kScriptEnd && fFound;
    const Token *rgTok = rd.rgTok;
    long rglValue[4];
    long lStyle = 0;
    if (rd.cTokens >= 2 && rgTok[0].nKind == kTokName && TokenIs(rgTok[1], "DIALOG")) {
      BOOL fWanted = !fFound && NameMatches(rgTok[0], lpTemplate);
      rd.iToken = 2;
      if (!ReadFields(&rd, "N,N,N,N", rglValue, &lStyle) ||
          !ReadDialogBody(&rd, fWanted ? pTemplate : &dlgOther)) {
        return FALSE;
      }
      fFound = fFound || fWanted;
    } else if (rd.cTokens == 2 && TokenIs(rgTok[1], "VERSIONINFO")) {
      if (!SkipVersionInfo(&rd))
        return FALSE;
    } else {
      // The whole line, as the statement's keyword may come first or second.
      const Token &tokLast = rgTok[rd.cTokens - 1];
      const char *pchEnd = tokLast.pch + tokLast.cch + (tokLast.nKind == kTokString);
      Token tokLine{kTokName, rgTok[0].pch, (size_t)(pchEnd - rgTok[0].pch), 0};
      return Fail(&rd, "not a statement this reader knows", &tokLine);
    }
  }
}
