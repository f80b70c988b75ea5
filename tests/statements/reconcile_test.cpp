// Reconciling to a statement: which entries are offered, the live balance and
// difference, and what Finish marks.
#include <gtest/gtest.h>

#include "statements/reconcile.h"
#include "tests/model/testsupport.h"

namespace {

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
  ASSERT_EQ(reconciliation.Count(), 3);
  EXPECT_STREQ(reconciliation.At(0).comment, "Rent");
  EXPECT_STREQ(reconciliation.At(2).comment, "Odd");
  EXPECT_EQ(reconciliation.ClearedBalance(), 15000);
  reconciliation.Toggle(0);
  reconciliation.Toggle(1);
  Cents statement = 0;
  ASSERT_TRUE(ReadReconcileBalance("117.50", statement));
  EXPECT_EQ(reconciliation.ClearedBalance(), 11750);
  EXPECT_EQ(reconciliation.Difference(statement), 0);
  reconciliation.Toggle(1);
  EXPECT_EQ(reconciliation.Difference(statement), -250);
  reconciliation.Toggle(1);
  EXPECT_EQ(reconciliation.Finish(account), 2);
  EXPECT_EQ(account.modified, 1);
  EXPECT_EQ(UnclearedCount(account.entries), 2);
  EXPECT_EQ(account.entries.Get(4).cleared, 0);
  EXPECT_EQ(AccountClearedBalance(account.entries, account.startingBalance), statement);
}

TEST(Reconcile, ReadsTheDialogsTexts) {
  StatementDate date;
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
