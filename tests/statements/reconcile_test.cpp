// Reconciling to a statement: which entries are offered, the live balance and
// difference, and what Finish marks.
#include <gtest/gtest.h>

#include "statements/importapply.h"
#include "statements/reconcile.h"
#include "tests/model/testsupport.h"

namespace {

// Amounts are in cents. Pay is already cleared and counts from the start, Later is dated one day
// past the end date and is not offered, and the other three are offered, Odd among them although
// its type is unknown.
TEST(Reconcile, OffersUnclearedEntriesUpToTheEndDateAndClearsTheTickedOnes) {
  AccountWindow account;
  account.startingBalance = 10000;
  Append(account.entries, MakeEntry(1, kDeposit, "none", "10", "1", "2020", "Pay", "5000"));
  Append(account.entries, MakeEntry(0, kCheck, "101", "10", "3", "2020", "Rent", "3000"));
  Append(account.entries, MakeEntry(0, kDebitCard, "none", "10", "31", "2020", "Shop", "250"));
  Append(account.entries, MakeEntry(0, kDebitCard, "none", "11", "1", "2020", "Later", "100"));
  Append(account.entries, MakeEntry(0, kUnknownType, "none", "9", "1", "2020", "Odd", "999"));
  Reconciliation reconciliation(account);
  StatementDate end;
  ASSERT_TRUE(ReadReconcileDate("10/31/2020", end));
  reconciliation.SetEndDate(end);
  // The list keeps the account's own order and is not sorted by date: Odd of 9/1 comes last, after
  // Rent of 10/3.
  ASSERT_EQ(reconciliation.Count(), 3);
  EXPECT_STREQ(reconciliation.At(0).comment, "Rent");
  EXPECT_STREQ(reconciliation.At(2).comment, "Odd");
  EXPECT_EQ(reconciliation.ClearedBalance(), 15000);
  reconciliation.Toggle(0);
  reconciliation.Toggle(1);
  Cents statement = 0;
  ASSERT_TRUE(ReadReconcileBalance("117.50", statement));
  // Ticks count in the balance at once, before Finish: 15000 - 3000 - 250 = 11750.
  EXPECT_EQ(reconciliation.ClearedBalance(), 11750);
  EXPECT_EQ(reconciliation.Difference(statement), 0);
  reconciliation.Toggle(1);
  // The difference is the statement less the cleared balance. With Shop unticked that is 11750 -
  // 12000 = -250, so a negative figure means more is cleared than the statement shows.
  EXPECT_EQ(reconciliation.Difference(statement), -250);
  reconciliation.Toggle(1);
  // Finish returns how many entries it marked, here Rent and Shop. Later and Odd stay uncleared
  // and make up the 2 counted below.
  EXPECT_EQ(reconciliation.Finish(account), 2);
  EXPECT_EQ(account.modified, 1);
  EXPECT_EQ(UnclearedCount(account.entries), 2);
  EXPECT_EQ(account.entries.Get(4).cleared, 0);
  EXPECT_EQ(AccountClearedBalance(account.entries, account.startingBalance), statement);
}

// A December statement reconciled after a January download has cleared
// January's entries: they do not count on December 31.
TEST(Reconcile, TheClearedBalanceIsTheOneOnTheEndDate) {
  AccountWindow account;
  account.startingBalance = 100000;
  Append(account.entries, MakeEntry(1, kDeposit, "none", "12", "1", "2020", "Pay", "50000"));
  Append(account.entries, MakeEntry(0, kCheck, "101", "12", "20", "2020", "Rent", "30000"));
  // Cleared, but dated after the end date, so its 217000 must stay out of the balance until the
  // end date moves past it.
  Append(account.entries, MakeEntry(1, kCheck, "102", "1", "4", "2021", "Rent", "217000"));
  Append(account.entries, MakeEntry(1, kUnknownType, "none", "12", "2", "2020", "Odd", "700"));
  Append(account.entries, MakeEntry(0, kUnknownType, "none", "12", "3", "2020", "Odd too", "300"));
  Reconciliation reconciliation(account);
  reconciliation.SetEndDate({2020, 12, 31});
  // An entry of unknown type counts as the status bar counts it, cleared or ticked.
  EXPECT_EQ(reconciliation.ClearedBalance(), 150700);
  ASSERT_EQ(reconciliation.Count(), 2);
  // Index 0 is Rent and index 1 is Odd too. An unknown type adds its amount, so ticking both gives
  // 150700 - 30000 + 300 = 121000.
  reconciliation.Toggle(0);
  reconciliation.Toggle(1);
  EXPECT_EQ(reconciliation.Difference(121000), 0);
  reconciliation.Finish(account);
  // The later end date brings check 102 in: 121000 - 217000 = -96000. No entry is dated after it,
  // so the figure must equal the account's whole cleared balance.
  reconciliation.SetEndDate({2021, 1, 31});
  EXPECT_EQ(reconciliation.ClearedBalance(), AccountClearedBalance(account.entries, account.startingBalance));
}

TEST(Reconcile, TicksStayWhileTheEndDateMovesAndTickAllUnticksOnceAllAreTicked) {
  AccountWindow account;
  Append(account.entries, MakeEntry(0, kDebitCard, "none", "10", "5", "2020", "Shop", "100"));
  Append(account.entries, MakeEntry(0, kDebitCard, "none", "10", "20", "2020", "Cafe", "200"));
  Append(account.entries, MakeEntry(0, kDebitCard, "none", "10", "25", "2020", "Bar", "300"));
  Reconciliation reconciliation(account);
  reconciliation.SetEndDate({2020, 10, 31});
  reconciliation.Toggle(0);
  reconciliation.Toggle(2);
  // Bar of 10/25 drops off the list and its tick goes with it, while Shop is still listed and
  // keeps its own.
  reconciliation.SetEndDate({2020, 10, 22});
  ASSERT_EQ(reconciliation.Count(), 2);
  EXPECT_TRUE(reconciliation.Ticked(0));
  EXPECT_FALSE(reconciliation.Ticked(1));
  reconciliation.SetEndDate({2020, 10, 31});
  EXPECT_TRUE(reconciliation.Ticked(0));
  EXPECT_FALSE(reconciliation.Ticked(2)) << "an entry no longer listed loses its tick";
  EXPECT_STREQ(reconciliation.TickAllText(), "&Tick All");
  // Shop is already ticked here. TickAll ticks what is left and does not flip each entry: flipping
  // would untick Shop and give -500 instead of -600.
  reconciliation.TickAll();
  EXPECT_EQ(reconciliation.ClearedBalance(), -600);
  EXPECT_STREQ(reconciliation.TickAllText(), "&Untick All");
  reconciliation.TickAll();
  EXPECT_EQ(reconciliation.ClearedBalance(), 0);
  EXPECT_STREQ(reconciliation.TickAllText(), "&Tick All");
}

// Undo after a reconcile takes back its cleared flags, not the import before it.
TEST(Reconcile, UndoTakesBackTheReconcileNotTheImportBeforeIt) {
  AccountWindow account;
  Append(account.entries, MakeEntry(0, kDebitCard, "none", "10", "5", "2020", "Shop", "100"));
  Append(account.entries, MakeEntry(0, kDebitCard, "none", "10", "9", "2020", "Cafe", "200"));
  // The imported deposit arrives already cleared, which leaves just Shop and Cafe for the
  // reconcile to mark.
  StatementLine line{MakeEntry(1, kDeposit, "none", "10", "7", "2020", "Pay", "5000"), 0};
  ApplyImport(account, {line}, MatchStatement(account.entries, {line}), {}, nullptr);
  // Taken after the import, so this is the state that the undo must return to, with the deposit
  // still in it.
  std::vector<std::string> imported = Lines(account.entries);
  Reconciliation reconciliation(account);
  reconciliation.SetEndDate({2020, 10, 31});
  reconciliation.TickAll();
  EXPECT_EQ(reconciliation.Finish(account), 2);
  EXPECT_EQ(UnclearedCount(account.entries), 0);
  ASSERT_TRUE(CanUndoImport(account));
  UndoImport(account);
  EXPECT_EQ(Lines(account.entries), imported);
  // The reconcile's undo took the place of the import's, so after one undo there is nothing
  // further to take back.
  EXPECT_FALSE(CanUndoImport(account));
}

TEST(Reconcile, ReadsTheDialogsTexts) {
  StatementDate date;
  // The day must exist in the calendar: February 30 fails, while February 29 passes below because
  // 2020 is a leap year.
  EXPECT_FALSE(ReadReconcileDate("2/30/2020", date));
  EXPECT_FALSE(ReadReconcileDate("soon", date));
  EXPECT_TRUE(ReadReconcileDate("2/29/2020", date));
  EXPECT_EQ(DateText(date), "2/29/2020");
  Cents balance = 0;
  EXPECT_TRUE(ReadReconcileBalance("-1,234.56", balance));
  EXPECT_EQ(balance, -123456);
  EXPECT_FALSE(ReadReconcileBalance("abc", balance));
}

}  // namespace
