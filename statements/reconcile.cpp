#include "statements/reconcile.h"

#include "statements/matcher.h"

Reconciliation::Reconciliation(const AccountWindow& account)
    : account_(account), accountCleared_(AccountClearedBalance(account.entries, account.startingBalance)) {}

void Reconciliation::SetEndDate(const StatementDate& end) {
  candidates_.clear();
  Entry endEntry = EmptyEntry();
  SetField(endEntry.year, std::to_string(end.year));
  SetField(endEntry.month, std::to_string(end.month));
  SetField(endEntry.day, std::to_string(end.day));
  int64_t last = DayNumber(endEntry);
  for (int32_t position = 1; position <= account_.entries.count; ++position) {
    Entry entry = account_.entries.Get(position);
    if (entry.cleared != 1 && DayNumber(entry) <= last) candidates_.push_back({position, entry, false});
  }
}

void Reconciliation::Toggle(int line) {
  if (line >= 0 && line < Count()) candidates_[static_cast<size_t>(line)].ticked = !Ticked(line);
}

void Reconciliation::TickAll(bool ticked) {
  for (Candidate& candidate : candidates_) candidate.ticked = ticked;
}

Cents Reconciliation::ClearedBalance() const {
  Cents balance = accountCleared_;
  for (const Candidate& candidate : candidates_)
    if (candidate.ticked) balance += BalanceEffect(candidate.entry);
  return balance;
}

int32_t Reconciliation::Finish(AccountWindow& account) const {
  int32_t cleared = 0;
  for (const Candidate& candidate : candidates_) {  // in position order: one walk
    if (!candidate.ticked) continue;
    Entry entry = account.entries.Get(candidate.position);
    entry.cleared = 1;
    account.entries.Replace(candidate.position, entry);
    ++cleared;
  }
  if (cleared > 0) account.modified = 1;
  return cleared;
}

bool ReadReconcileDate(const std::string& text, StatementDate& date) {
  DateParts parts;
  return SplitDate(text, parts) && ReadDateParts(parts, DateOrder::kMonthDayYear, date) == DateReading::kRead;
}

bool ReadReconcileBalance(const std::string& text, Cents& balance) {
  int64_t cents = 0;
  if (ReadStatementCents(text, cents) != AmountReading::kRead) return false;
  balance = cents;
  return true;
}

std::string DateText(const StatementDate& date) {
  return std::to_string(date.month) + "/" + std::to_string(date.day) + "/" + std::to_string(date.year);
}
