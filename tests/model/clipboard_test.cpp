/*
 * Checks the two clipboard forms of selected account entries: a private block that can be parsed
 * back, and tab-separated text. The builders write entries in the order of the selected positions,
 * and the parser puts each entry it reads at the front of a list. Damaged blocks must give
 * shortened or dropped entries without a read past the length passed in.
 */
#include "model/clipboard.h"

#include <gtest/gtest.h>

#include "tests/model/testsupport.h"

namespace {

// The caller owns the list; its order is the order of selection.
DLL<int>* Positions(std::initializer_list<int> list) {
  auto* positions = new DLL<int>();
  for (int position : list) positions->InsertAfter(positions->count, position);
  return positions;
}

std::vector<std::string> Parse(const std::string& block) {
  DLL<Entry> entries;
  ParsePrivateClipboard(block.data(), block.size(), entries);
  return Lines(entries);
}

}  // namespace

TEST(Clipboard, BothFormsInSelectionOrder) {
  DLL<Entry> entries;
  Append(entries, MakeEntry(1, kCheck, "101", "3", "7", "1998", "Rent", "1234"));
  Append(entries, MakeEntry(0, kDeposit, "", "3", "9", "1998", "", "500"));
  std::unique_ptr<DLL<int>> selection(Positions({2, 1}));
  // After the space, each entry opens with a cleared digit and a type digit: 25 is an uncleared
  // deposit, 11 a cleared check. A 9 closes the block.
  EXPECT_EQ(BuildPrivateClipboard(entries, *selection),
            " 25\r\r3\r9\r1998\r\r500\r11\r101\r3\r7\r1998\rRent\r1234\r9");
  EXPECT_EQ(BuildTextClipboard(entries, *selection),
            " Deposit\t\t5.00\t3/9/98\t\r\nCheck (101) \t12.34\t\t3/7/98\tRent\r\n");
  // Pasting inserts each at the front: the last copied comes first.
  EXPECT_EQ(Parse(BuildPrivateClipboard(entries, *selection)),
            (std::vector<std::string>{"101 3 7 1998 4 Rent Cleared Check 1234", " 3 9 1998 0  UnCleared Deposit 500"}));
}

TEST(Clipboard, DamagedBlocksStayInsideTheirBytes) {
  struct Case {
    const char* name;
    std::string block;
    std::vector<std::string> lines;
  };
  // Over-long fields are cut to what an entry holds, so 22 zeros and 123 become 19 zeros. The
  // inner zero byte ends the parse, leaving the amount empty.
  const Case cases[] = {
      {"empty", "", {}},
      {"only the space", " ", {}},
      {"no final 9", " 11\r1\r2\r3\r1999\rx\r5\r", {"1 2 3 1999 1 x Cleared Check 5"}},
      {"missing CRs at the end", " 15\r1\r2\r3\r1999\rx\r5", {"1 2 3 1999 1 x Cleared Deposit 5"}},
      {"cut before the fields", " 1", {}},
      {"unknown digits", " 7x\rn\r1\r1\r1999\r\r5\r9", {"n 1 1 1999 0  UnCleared Unknown 5"}},
      {"over-long fields", " 11\r123456789012\r123\r456\r199999\r" + std::string(40, 'c') + "\r" +
                               std::string(22, '0') + "123\r9",
       {"123456789 12 45 1999 30 " + std::string(30, 'c') + " Cleared Check " + std::string(19, '0')}},
      {"amount beyond 32 bits dropped", " 11\r1\r1\r1\r1999\r\r2147483648\r15\rnone\r1\r1\r1999\r\r5\r9",
       {"none 1 1 1999 0  Cleared Deposit 5"}},
      {"zero byte inside", std::string(" 11\r1\r2\r3\r1999\rab\0cd\r5\r9", 25), {"1 2 3 1999 2 ab Cleared Check "}},
      {"line breaks and spaces that would break a file line", " 11\r1 2\r1\r2\r19 99\ra\nb\tc d\r5 0\r9",
       {"12 1 2 1999 5 abc d Cleared Check 50"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.block), c.lines) << c.name;

  // A block without its zero byte, read through a buffer of exactly its size.
  std::string exact = " 11\r1\r2\r3\r1999\rx\r5";
  // A std::string has a zero after its last character that would hide a read one byte too far.
  std::unique_ptr<char[]> bytes(new char[exact.size()]);
  std::copy(exact.begin(), exact.end(), bytes.get());
  DLL<Entry> entries;
  ParsePrivateClipboard(bytes.get(), exact.size(), entries);
  EXPECT_EQ(entries.count, 1);
}
