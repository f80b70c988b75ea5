/*
 * Derives an account's balances from its entries and resolves a selection of list positions into
 * entries. Each sum starts from the starting balance and adds signed effects, debits negative, so
 * no total is stored here. Positions count from 1, as the lists do, and 0 stands for "not
 * selected".
 */
#include "model/account.h"

Cents BalanceEffect(const Entry& entry) {
  // Widened to 64 bits before the sign is flipped, so that negating an extreme amount cannot
  // overflow.
  Cents amount = ReadNumber(entry.amount);
  if (IsDebit(entry.type)) return -amount;
  if (IsCredit(entry.type)) return amount;
  return 0;
}

RunningBalance StartRunningBalance(int32_t startingBalance) { return {startingBalance, startingBalance}; }

void AdvanceRunningBalance(RunningBalance& running, const Entry& entry) {
  Cents effect = BalanceEffect(entry);
  running.balance += effect;
  // Exactly 1 counts as cleared. UnclearedCount looks for exactly 0, so an entry with another
  // value is in neither figure.
  if (entry.cleared == 1) running.cleared += effect;
}

Cents ClearedEffect(const Entry& entry) {
  Cents amount = ReadNumber(entry.amount);
  return IsDebit(entry.type) ? -amount : amount;
}

Cents AccountClearedBalance(const DLL<Entry>& entries, int32_t startingBalance) {
  Cents balance = startingBalance;
  for (int32_t i = 1; i <= entries.count; ++i) {
    Entry entry = entries.Get(i);
    if (entry.cleared == 1) balance += ClearedEffect(entry);
  }
  return balance;
}

Cents AccountBalance(const DLL<Entry>& entries, int32_t startingBalance) {
  Cents balance = startingBalance;
  for (int32_t i = 1; i <= entries.count; ++i) balance += BalanceEffect(entries.Get(i));
  return balance;
}

int32_t UnclearedCount(const DLL<Entry>& entries) {
  int32_t uncleared = 0;
  for (int32_t i = 1; i <= entries.count; ++i)
    if (entries.Get(i).cleared == 0) ++uncleared;
  return uncleared;
}

std::vector<int32_t> SelectionRanks(int32_t count, const DLL<int>& selection) {
  // One slot more than there are entries, so a position serves directly as the index.
  std::vector<int32_t> rank(static_cast<size_t>(count) + 1, 0);
  for (int32_t i = 1; i <= selection.count; ++i) {
    int position = selection.Get(i);
    // With a count of 4, the selection 3, 1, 3 gives ranks 0, 2, 0, 1, 0: the second 3 finds its
    // slot taken. Positions outside the list are skipped before they can index the vector.
    if (position >= 1 && position <= count && rank[static_cast<size_t>(position)] == 0)
      rank[static_cast<size_t>(position)] = i;
  }
  return rank;
}

bool SelectionInPositionOrder(int32_t count, const DLL<int>& selection) {
  // Starting at 0 rejects zero and negative positions with the same test that rejects duplicates
  // and backward steps. An empty selection passes.
  int previous = 0;
  for (int32_t i = 1; i <= selection.count; ++i) {
    int position = selection.Get(i);
    if (position <= previous || position > count) return false;
    previous = position;
  }
  return true;
}

void ForEachSelected(const DLL<Entry>& entries, const DLL<int>& selection,
                     const std::function<void(const Entry&)>& visit) {
  if (SelectionInPositionOrder(entries.count, selection)) {
    for (int32_t i = 1; i <= selection.count; ++i) visit(entries.Get(selection.Get(i)));
    return;
  }
  std::vector<int32_t> rank = SelectionRanks(entries.count, selection);
  std::vector<Entry> chosen(static_cast<size_t>(selection.count));
  // A repeated or invalid position leaves its slot unfilled, and the last loop passes over it. For
  // 3, 1, 3 the first two slots are visited, entry 3 and then entry 1, and the third is not.
  std::vector<bool> filled(chosen.size(), false);
  for (int32_t position = 1; position <= entries.count; ++position) {
    int32_t place = rank[static_cast<size_t>(position)];
    if (place == 0) continue;
    chosen[static_cast<size_t>(place - 1)] = entries.Get(position);
    filled[static_cast<size_t>(place - 1)] = true;
  }
  for (size_t slot = 0; slot < chosen.size(); ++slot)
    if (filled[slot]) visit(chosen[slot]);
}
