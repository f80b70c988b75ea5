#include "model/account.h"

Cents BalanceEffect(const Entry& entry) {
  Cents amount = ReadNumber(entry.amount);
  if (IsDebit(entry.type)) return -amount;
  if (IsCredit(entry.type)) return amount;
  return 0;
}

RunningBalance StartRunningBalance(int32_t startingBalance) { return {startingBalance, startingBalance}; }

void AdvanceRunningBalance(RunningBalance& running, const Entry& entry) {
  Cents effect = BalanceEffect(entry);
  running.balance += effect;
  if (entry.cleared == 1) running.cleared += effect;
}

Cents AccountClearedBalance(const DLL<Entry>& entries, int32_t startingBalance) {
  Cents balance = startingBalance;
  for (int32_t i = 1; i <= entries.count; ++i) {
    Entry entry = entries.Get(i);
    if (entry.cleared != 1) continue;
    Cents amount = ReadNumber(entry.amount);
    balance += IsDebit(entry.type) ? -amount : amount;
  }
  return balance;
}

int32_t UnclearedCount(const DLL<Entry>& entries) {
  int32_t uncleared = 0;
  for (int32_t i = 1; i <= entries.count; ++i)
    if (entries.Get(i).cleared == 0) ++uncleared;
  return uncleared;
}
