// The import preview says of each line what it will do, naming the whole entry
// it pairs with and a line that arrives uncleared.
#include <gtest/gtest.h>

#include "statements/importpreview.h"
#include "tests/model/testsupport.h"

namespace {

TEST(ImportPreview, EachOutcomeNamesTheWholeEntryAndUnclearedArrivals) {
  DLL<Entry> entries;
  Append(entries, MakeEntry(0, kCheck, "101", "9", "1", "2020", "Rent", "5000"));
  Append(entries, MakeEntry(1, kDeposit, "none", "10", "2", "2020", "Pay", "9000"));
  Append(entries, MakeEntry(0, kDebitCard, "none", "10", "4", "2020", "Coffee", "350"));
  Statement statement;
  // The bank's text differs from the comments in the register, so an expected text with "Rent" or
  // "Pay" shows that the entry was named and not the line.
  auto line = [](int cleared, int type, const char* check, const char* day, const char* amount) {
    return StatementLine{MakeEntry(cleared, type, check, "10", day, "2020", "Bank text", amount), 1};
  };
  // One line for each outcome, in the order of the expected texts. Check 101 pairs by its number
  // although its entry is 35 days older. Coffee is uncleared on both sides, so pairing clears
  // nothing and the text says so.
  statement.lines = {line(1, kCheck, "101", "6", "5000"), line(1, kDeposit, "none", "2", "9000"),
                     line(0, kDebitCard, "none", "4", "350"), line(1, kOtherDebit, "none", "7", "100"),
                     line(0, kOtherDebit, "none", "8", "200")};
  std::vector<LineMatch> matches = MatchStatement(entries, statement.lines);
  ImportPreview preview(statement, matches);
  const char* const expected[] = {
      "clears the entry of 9/1/20  Check (101)   -50.00  Rent",
      "already in the register: 10/2/20  Deposit  90.00  Pay",
      "already in the register, uncleared: 10/4/20  Debit Card  -3.50  Coffee",
      "new",
      "new, arrives uncleared",
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(preview.OutcomeText(i), expected[i]) << i;
  // Toggling takes the line out of the import, and "left out" then replaces whatever outcome it
  // was matched with.
  preview.Toggle(4);
  EXPECT_EQ(preview.OutcomeText(4), "left out");
}

}  // namespace
