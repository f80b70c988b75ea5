// The likely causes of a difference between the cleared balance with the
// ticked entries and the statement's ending balance, most likely first: a
// ticked entry that the last import added again from the statement, an entry
// to tick or untick, an entry entered with the wrong sign or with its digits
// or decimal point misplaced, and two or three entries of the statement's
// period that together make the difference.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "statements/reconcile.h"

// What choosing a cause does: ticks or unticks the Reconcile lines in
// `toggles`, or opens the entry at `correct` (a position) for correcting.
struct DifferenceCause {
  std::string text;
  std::vector<int> toggles;
  int32_t correct = 0;
};

struct DifferenceCauses {
  std::vector<DifferenceCause> causes;
  bool more = false;  // the search stopped before it had tried everything
};

// Days before the end date, the end date included, that the statement covers.
constexpr int64_t kStatementPeriodDays = 31;
// Combinations the search of two and three entries may try, so that it stays
// instant on any account.
constexpr int64_t kCombinationSteps = 2000000;
// Causes listed at most.
constexpr size_t kMostCauses = 40;

DifferenceCauses FindDifferenceCauses(const Reconciliation& reconciliation, Cents difference,
                                      int64_t steps = kCombinationSteps);

// The line that ends a list cut short.
constexpr const char* kMoreCombinations = "more combinations may exist";

// "check 1043 of 25.00, 3/7/98, Groceries"
std::string NamedEntry(const Entry& entry);
// Whether `probable` is `amount` (both cents) with two digits swapped or its
// decimal point one or two places off.
bool MisTypedAmount(Cents amount, Cents probable);
