// Reconciling an account to a statement: the uncleared entries up to the
// statement's end date, each with a tick, and the cleared balance on that
// date with the ticked entries against the statement's ending balance.
#pragma once

#include <string>
#include <vector>

#include "model/account.h"
#include "statements/statement.h"

class Reconciliation {
 public:
  explicit Reconciliation(const AccountWindow& account);

  // The uncleared entries on or before `end`; those listed before keep their
  // ticks.
  void SetEndDate(const StatementDate& end);
  int Count() const { return static_cast<int>(candidates_.size()); }
  const Entry& At(int line) const { return candidates_[static_cast<size_t>(line)].entry; }
  int32_t Position(int line) const { return candidates_[static_cast<size_t>(line)].position; }
  const AccountWindow& Account() const { return account_; }
  int64_t EndDay() const { return endDay_; }  // DayNumber of the end date
  bool Ticked(int line) const { return candidates_[static_cast<size_t>(line)].ticked; }
  void Toggle(int line);
  // Ticks every line, or unticks them all when every line is ticked.
  void TickAll();
  const char* TickAllText() const;  // "&Tick All", or "&Untick All" then

  // The account's on the end date (entries cleared after it do not count),
  // with the ticked entries.
  Cents ClearedBalance() const;
  Cents Difference(Cents statementBalance) const { return statementBalance - ClearedBalance(); }

  // Marks the ticked entries cleared, for Undo to take back; answers how many.
  int32_t Finish(AccountWindow& account) const;

 private:
  struct Candidate {
    int32_t position;
    Entry entry;
    bool ticked;
  };
  bool AllTicked() const;

  const AccountWindow& account_;
  Cents accountCleared_ = 0;
  int64_t endDay_ = 0;
  std::vector<Candidate> candidates_;
};

// The dialog's texts read: "10/31/2020" and "-1,234.56"; each answers false
// when its text is not one.
bool ReadReconcileDate(const std::string& text, StatementDate& date);
bool ReadReconcileBalance(const std::string& text, Cents& balance);
std::string DateText(const StatementDate& date);  // "10/31/2020"
