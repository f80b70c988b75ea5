/*
 * Checks the balance arithmetic of an account: the totals after each entry and the single cleared
 * total. Walk feeds a list, in its order, through StartRunningBalance and AdvanceRunningBalance,
 * and the tests set its snapshots beside what AccountClearedBalance and UnclearedCount say of the
 * same entries.
 */
#include "model/account.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/model/testsupport.h"

namespace {

std::vector<RunningBalance> Walk(const DLL<Entry>& entries, int32_t startingBalance) {
  std::vector<RunningBalance> balances;
  RunningBalance running = StartRunningBalance(startingBalance);
  for (int32_t i = 1; i <= entries.count; ++i) {
    AdvanceRunningBalance(running, entries.Get(i));
    // Stores a copy, so each element keeps the totals as they stood after that entry.
    balances.push_back(running);
  }
  return balances;
}

class SmallAccount : public ::testing::Test {
 protected:
  void SetUp() override {
    Append(entries, MakeEntry(1, kCheck, "101", "3", "1", "1998", "Grocer", "3000"));
    Append(entries, MakeEntry(0, kDeposit, "none", "3", "2", "1998", "Salary", "5000"));
  }
  DLL<Entry> entries;
  int32_t startingBalance = 10000;
};

}  // namespace

TEST_F(SmallAccount, RunningAndClearedBalances) {
  // From 10000 the cleared check of 3000 leaves 7000 in both totals; the uncleared deposit of 5000
  // lifts only the balance, to 12000.
  std::vector<RunningBalance> balances = Walk(entries, startingBalance);
  ASSERT_EQ(balances.size(), 2u);
  EXPECT_EQ(balances[0].balance, 7000);
  EXPECT_EQ(balances[1].balance, 12000);
  EXPECT_EQ(balances[0].cleared, 7000);
  EXPECT_EQ(balances[1].cleared, 7000);
  EXPECT_EQ(AccountClearedBalance(entries, startingBalance), 7000);
  EXPECT_EQ(UnclearedCount(entries), 1);
}

TEST_F(SmallAccount, DeletingKeepsStartingBalancePurgingFoldsIt) {
  DLL<Entry> afterDelete;
  Append(afterDelete, entries.Get(2));
  EXPECT_EQ(Walk(afterDelete, startingBalance)[0].balance, 15000);

  // The check's effect of -3000 moves into the start, so the deposit still ends at 12000, not at
  // the 15000 seen after a plain deletion.
  int32_t purgedStart = static_cast<int32_t>(startingBalance + BalanceEffect(entries.Get(1)));
  EXPECT_EQ(purgedStart, 7000);
  EXPECT_EQ(Walk(afterDelete, purgedStart)[0].balance, 12000);
}

TEST_F(SmallAccount, UnknownTypeCountsOnlyInTheStatusBarClearedBalance) {
  // The walk leaves this 500 out of both totals, but AccountClearedBalance adds it: 7000 + 500 =
  // 7500.
  Append(entries, MakeEntry(1, kUnknownType, "none", "3", "3", "1998", "odd", "500"));
  std::vector<RunningBalance> balances = Walk(entries, startingBalance);
  EXPECT_EQ(balances[2].balance, 12000);
  EXPECT_EQ(balances[2].cleared, 7000);
  EXPECT_EQ(AccountClearedBalance(entries, startingBalance), 7500);
  EXPECT_EQ(UnclearedCount(entries), 1);
}

TEST(Balances, SumBeyondThirtyTwoBitsWithoutOverflow) {
  DLL<Entry> entries;
  for (int i = 0; i < 3; ++i) Append(entries, MakeEntry(1, kDeposit, "none", "1", "1", "2000", "", "2147483647"));
  std::vector<RunningBalance> balances = Walk(entries, INT32_MAX);
  // The start and three deposits, 2147483647 each, make 8589934588. The int64_t factor keeps the
  // expected value itself from overflowing.
  EXPECT_EQ(balances.back().balance, int64_t{4} * INT32_MAX);
  EXPECT_EQ(AccountClearedBalance(entries, INT32_MAX), int64_t{4} * INT32_MAX);
}
