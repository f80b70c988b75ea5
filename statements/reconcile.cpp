/*
 * Keeps a tick list of an account's uncleared entries and works out the balance they lead to.
 * SetEndDate fills the list and sums the entries already cleared; ticking changes neither, and
 * ClearedBalance adds the ticked entries on each call. Finish writes to the account by the stored
 * positions, so entries must not move between the last SetEndDate and Finish.
 */
#include "statements/reconcile.h"

#include <algorithm>

#include "statements/importapply.h"
#include "statements/matcher.h"

Reconciliation::Reconciliation(const AccountWindow& account) : account_(account) {}

void Reconciliation::SetEndDate(const StatementDate& end) {
  // Saved before the list is emptied. A tick on an entry that the new date drops is lost, even if
  // a later date brings the entry back.
  std::vector<int32_t> ticked;  // in position order, as the lines are
  for (const Candidate& candidate : candidates_)
    if (candidate.ticked) ticked.push_back(candidate.position);
  candidates_.clear();
  accountCleared_ = account_.startingBalance;
  Entry endEntry = EmptyEntry();
  SetField(endEntry.year, std::to_string(end.year));
  SetField(endEntry.month, std::to_string(end.month));
  SetField(endEntry.day, std::to_string(end.day));
  endDay_ = DayNumber(endEntry);
  const int64_t last = endDay_;
  for (int32_t position = 1; position <= account_.entries.count; ++position) {
    Entry entry = account_.entries.Get(position);
    if (DayNumber(entry) > last) continue;
    if (entry.cleared == 1) accountCleared_ += ClearedEffect(entry);
    else candidates_.push_back({position, entry, std::binary_search(ticked.begin(), ticked.end(), position)});
  }
}

void Reconciliation::Toggle(int line) {
  if (line >= 0 && line < Count()) candidates_[static_cast<size_t>(line)].ticked = !Ticked(line);
}

bool Reconciliation::AllTicked() const {
  // all_of answers true for an empty list, which would offer "&Untick All" with nothing to untick.
  return !candidates_.empty() &&
         std::all_of(candidates_.begin(), candidates_.end(), [](const Candidate& c) { return c.ticked; });
}

void Reconciliation::TickAll() {
  bool ticked = !AllTicked();
  for (Candidate& candidate : candidates_) candidate.ticked = ticked;
}

const char* Reconciliation::TickAllText() const { return AllTicked() ? "&Untick All" : "&Tick All"; }

Cents Reconciliation::ClearedBalance() const {
  // With 10000 cents here and ticked effects of 5000 and -2000, the answer is 13000.
  Cents balance = accountCleared_;
  for (const Candidate& candidate : candidates_)
    if (candidate.ticked) balance += ClearedEffect(candidate.entry);
  return balance;
}

int32_t Reconciliation::Finish(AccountWindow& account) const {
  int32_t cleared = 0;
  for (const Candidate& candidate : candidates_) {  // in position order: one walk
    if (!candidate.ticked) continue;
    // Runs once, ahead of the first push to importCleared, and not at all when nothing is ticked.
    if (cleared == 0) ForgetImport(account);  // Undo takes back this instead
    Entry entry = account.entries.Get(candidate.position);
    entry.cleared = 1;
    account.entries.Replace(candidate.position, entry);
    account.importCleared.push_back(entry);
    ++cleared;
  }
  if (cleared > 0) account.modified = 1;
  return cleared;
}

bool ReadReconcileDate(const std::string& text, StatementDate& date) {
  DateParts parts;
  // On false, `date` may already hold the rejected day.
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
