// Reconciling an account to a statement: the uncleared entries up to the
// statement's end date, each with a tick, and the cleared balance with the
// ticked entries against the statement's ending balance.
#pragma once

#include <string>
#include <vector>

#include "model/account.h"
#include "statements/statement.h"

class Reconciliation {
 public:
  explicit Reconciliation(const AccountWindow& account);

  // The uncleared entries on or before `end`, none ticked.
  void SetEndDate(const StatementDate& end);
  int Count() const { return static_cast<int>(candidates_.size()); }
  const Entry& At(int line) const { return candidates_[static_cast<size_t>(line)].entry; }
  bool Ticked(int line) const { return candidates_[static_cast<size_t>(line)].ticked; }
  void Toggle(int line);
  void TickAll(bool ticked);

  Cents ClearedBalance() const;  // the account's, with the ticked entries
  Cents Difference(Cents statementBalance) const { return statementBalance - ClearedBalance(); }

  // Marks the ticked entries cleared; answers how many.
  int32_t Finish(AccountWindow& account) const;

 private:
  struct Candidate {
    int32_t position;
    Entry entry;
    bool ticked;
  };
  const AccountWindow& account_;
  Cents accountCleared_;
  std::vector<Candidate> candidates_;
};

// The dialog's texts read: "10/31/2020" and "-1,234.56"; each answers false
// when its text is not one.
bool ReadReconcileDate(const std::string& text, StatementDate& date);
bool ReadReconcileBalance(const std::string& text, Cents& balance);
std::string DateText(const StatementDate& date);  // "10/31/2020"
