// The rules of the chooser's list files, as plain logic over byte buffers:
// how list data falls apart into list items, and which word of a list line
// names a file. Nothing here touches Windows, files or list boxes.
#ifndef VORLEX_LISTFILE_H_
#define VORLEX_LISTFILE_H_

// Longest list line, and longest file name, that the chooser keeps; its text
// buffers hold this many characters and a zero.
constexpr int cchLineMax = 200;

// Receives one list item as zero-terminated text that lives only for the
// call; the action must copy what it keeps.
typedef void (*LISTITEMPROC)(const char *szItem, void *pContext);

// Cuts cch bytes of list data at pData into items and hands each, in file
// order, to pfnAddItem. pData must have room for one more byte behind the
// data: a zero is stored there. Items are terminated in place by one byte
// that is written and put back, so apart from that last byte the data are
// left as they were.
void SplitListItems(char *pData, unsigned cch, LISTITEMPROC pfnAddItem, void *pContext);

// Cuts the zero-terminated line szString down to its name word, the first
// run of ASCII letters and digits after the first two blanks side by side,
// and returns the word's length. A line without such a word is left empty.
int LastWord(char *szString);

// Appends szExtension to the file name word in szName, which has room for
// cchLineMax characters and a zero. A word too long to take the extension
// within that room names no file the chooser can hold, so it is treated
// like an empty word: szName becomes the extension alone.
void AppendExtension(char *szName, const char *szExtension);

#endif  // VORLEX_LISTFILE_H_
