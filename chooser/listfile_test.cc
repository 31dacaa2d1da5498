/*
 * Checks the three list file functions with inputs and expected results, each run on a writable
 * copy because the functions change their argument in place. For splitting, Split copies the data
 * into a heap block, Collect gathers the items into a vector, and the test compares both the items
 * and the bytes left behind. The word and extension tests compare the text that remains in the
 * buffer. Several rows sit on either side of the 200 character limit, where cutting a line or
 * dropping a word begins.
 */
#include "listfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

// The item's text lives only for the call, so push_back has to build its own string here; a kept
// pointer would lead into the block that Split frees on return.
void Collect(const char *szItem, void *pContext) {
  static_cast<Items *>(pContext)->push_back(szItem);
}

// Splits a copy of sData held in a block of exactly its size and one more
// byte, so that a write past the spare byte is caught by the sanitizer.
Items Split(const std::string &sData, std::string *psAfter = nullptr) {
  std::unique_ptr<char[]> pBlock(new char[sData.size() + 1]);
  // std::string::copy adds no zero and the block starts uninitialised, so the end of the text
  // depends on the zero that SplitListItems stores.
  sData.copy(pBlock.get(), sData.size());
  Items items;
  SplitListItems(pBlock.get(), (unsigned)sData.size(), Collect, &items);
  if (psAfter)
    psAfter->assign(pBlock.get(), sData.size());
  return items;
}

struct SplitCase {
  const char *szWhat;
  std::string sData;
  Items items;
};

// Keeps zero bytes inside the data; a plain literal converted to std::string would end at the
// first one.
std::string S(const char *pch, size_t cch) {
  return std::string(pch, cch);
}

TEST(SplitListItems, CutsListDataIntoItems) {
  const std::string s200(200, 'a');
  const SplitCase rgCase[] = {
      {"empty file", "", {}},
      {"only an end-of-file mark", "\x1A", {}},
      {"only line ends", "\r\n\n\r\r", {""}},
      {"a single line feed", "\n", {""}},
      {"leading CR LF, then lines", "\r\nA\r\nB\r\n", {"", "A", "B"}},
      {"leading run of line ends", "\n\n\r\nA", {"", "A"}},
      {"CR LF", "Eins\r\nZwei\r\n", {"Eins", "Zwei"}},
      {"LF alone", "Eins\nZwei\n", {"Eins", "Zwei"}},
      {"CR alone", "Eins\rZwei\r", {"Eins", "Zwei"}},
      {"LF CR", "Eins\n\rZwei\n\r", {"Eins", "Zwei"}},
      {"empty lines between and at the end", "Eins\r\n\r\n\nZwei\r\n\r\n\r\n", {"Eins", "Zwei"}},
      {"a line of blanks is an item", "Eins\n   \nZwei", {"Eins", "   ", "Zwei"}},
      {"last line without line end", "Eins\nZwei", {"Eins", "Zwei"}},
      {"end-of-file mark after the last line", "Eins\r\n\x1A", {"Eins"}},
      {"end-of-file mark ends the last line", "Eins\x1A", {"Eins"}},
      {"two end-of-file marks: only the last goes", "Eins\x1A\x1A", {"Eins\x1A"}},
      {"0x1A inside a line is text", "Ei\x1Ans\nZwei", {"Ei\x1Ans", "Zwei"}},
      {"zero byte ends the data", S("Eins\nZwei\0Drei\nVier\n", 20), {"Eins", "Zwei"}},
      {"zero byte right after a line end", S("Eins\n\0Zwei", 10), {"Eins"}},
      {"zero byte first", S("\0Eins\n", 6), {}},
      {"bytes of 128 and above reach the list",
       "M\xFC"
       "ller  MUELLER\n",
       {"M\xFC"
        "ller  MUELLER"}},
      {"line of 200 bytes is whole", s200 + "\nB", {s200, "B"}},
      {"line of 201 bytes is cut to 200", s200 + "x\nB", {s200, "B"}},
      {"line of 1000 bytes is cut to 200", s200 + std::string(800, 'x') + "\r\nB", {s200, "B"}},
      {"long last line without line end", s200 + "xyz", {s200}},
  };
  for (const SplitCase &c : rgCase) {
    std::string sAfter;
    EXPECT_EQ(Split(c.sData, &sAfter), c.items) << c.szWhat;
    // Items are cut out in place; every byte written is put back, except
    // the end-of-file mark, whose place takes the terminating zero.
    size_t cchKept = c.sData.size();
    // Only one mark is left out: for "Eins\x1A\x1A" 5 of the 6 bytes are compared, so the first
    // mark must still be there.
    if (cchKept > 0 && c.sData[cchKept - 1] == '\x1A')
      cchKept--;
    EXPECT_EQ(sAfter.substr(0, cchKept), c.sData.substr(0, cchKept)) << c.szWhat;
  }
}

struct WordCase {
  const char *szLine;
  const char *szWord;
};

TEST(LastWord, FindsTheWordAfterTheFirstDoubleBlank) {
  const WordCase rgCase[] = {
      {"Briefe  BRIEFE", "BRIEFE"},
      {"Briefe      BRIEFE", "BRIEFE"},
      {"Briefe\tBRIEFE", ""},
      {"Briefe \t BRIEFE", ""},
      {"Brief  brief.dot", "brief"},
      {"Brief  -Vorlage", ""},
      {"Eins  zwei  drei", "zwei"},
      {"  Wort danach", "Wort"},
      {"Ein Brief an  Amt12 Rest", "Amt12"},
      {"Brief   0815", "0815"},
      {"M\xFC"
       "ller  Ma\xDF"
       "stab",
       "Ma"},
      {"Brief  \xE4nderung", ""},
      {"BRIEFE.LB", ""},
      {"Brief  ", ""},
      {"", ""},
  };
  for (const WordCase &c : rgCase) {
    char szBuffer[cchLineMax + 1];
    // LastWord writes into its argument, so the literal is copied first.
    snprintf(szBuffer, sizeof szBuffer, "%s", c.szLine);
    int cch = LastWord(szBuffer);
    EXPECT_STREQ(szBuffer, c.szWord) << c.szLine;
    EXPECT_EQ(cch, (int)strlen(c.szWord)) << c.szLine;
  }
}

// Two blanks and 198 letters fill all 200 characters, so the word ends at the line's own zero at
// index 200, and 199 bytes move to the front over an overlapping range.
TEST(LastWord, WordAtTheEndOfAFullLine) {
  std::string sWord(198, 'W');
  std::string sLine = "  " + sWord;
  ASSERT_EQ(sLine.size(), (size_t)cchLineMax);
  char szBuffer[cchLineMax + 1];
  snprintf(szBuffer, sizeof szBuffer, "%s", sLine.c_str());
  EXPECT_EQ(LastWord(szBuffer), 198);
  EXPECT_EQ(std::string(szBuffer), sWord);
}

struct ExtensionCase {
  size_t cchWord;
  const char *szExtension;
  // False where word and extension together exceed 200 characters: 196 + 4 still fits, while 197 +
  // 4 = 201 leaves ".DOT" alone.
  bool fFits;
};

TEST(AppendExtension, NeverWritesPastTheBuffer) {
  const ExtensionCase rgCase[] = {
      {0, ".DOT", true},    {5, ".DOT", true},  {196, ".DOT", true}, {197, ".DOT", false},
      {198, ".DOT", false}, {197, ".LB", true}, {198, ".LB", false}, {200, ".LB", false},
  };
  for (const ExtensionCase &c : rgCase) {
    // Exactly the chooser's 201 bytes, so that one byte too many is caught.
    std::unique_ptr<char[]> pBuffer(new char[cchLineMax + 1]);
    std::string sWord(c.cchWord, 'n');
    sWord.copy(pBuffer.get(), sWord.size());
    // After a word of 200 letters this zero takes the last byte, index 200.
    pBuffer[sWord.size()] = 0;
    AppendExtension(pBuffer.get(), c.szExtension);
    std::string sExpected = (c.fFits ? sWord : "") + c.szExtension;
    EXPECT_EQ(std::string(pBuffer.get()), sExpected) << c.cchWord << c.szExtension;
  }
}

}  // namespace
