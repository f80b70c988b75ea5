// Pairs statement lines with the account's entries, one to one: a line and
// an entry pair when they go the same direction by the same amount and carry
// the same check number (as numbers: "0101" is 101), or, where not both have
// one, lie within a few days of each other; a line with a check number pairs
// with a check only. As many pairs as can be, then the most by check number,
// then the most of one kind (checks with checks), then the nearest, then
// cleared entries: exactly
// where an amount has few lines and entries, nearly in a large group. n
// identical lines need n distinct entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/account.h"
#include "statements/statement.h"

constexpr int kMatchWindowDays = 5;

enum class LineOutcome { kNew, kClears, kPresent };

struct LineMatch {
  LineOutcome outcome = LineOutcome::kNew;
  int32_t position = 0;  // the paired entry's position, 0 for a new line
  Entry entry{};          // a copy of the paired entry, as it was
};

std::vector<LineMatch> MatchStatement(const DLL<Entry>& entries, const std::vector<StatementLine>& lines);

// Days since 1 March of year 0, for dates as entries hold them.
int64_t DayNumber(const Entry& entry);

// "new", "clears the entry of ..." or "already in the register".
std::string OutcomeText(const LineMatch& match);
// The line as the register would show it: date, description, signed amount, payee.
std::string LineText(const Entry& entry);

// Whether `taken` takes line i: all lines when it is empty.
inline bool LineTaken(const std::vector<bool>& taken, size_t i) { return taken.empty() || (i < taken.size() && taken[i]); }

struct ImportTotals {
  int32_t newLines = 0;
  int32_t clearingLines = 0;
  int32_t presentLines = 0;
  Cents newAmount = 0;        // what the new entries do to the balance
  Cents statementAmount = 0;  // what all the lines taken add up to
};
// Over the lines `taken` names (all when it is empty).
ImportTotals TotalsOf(const std::vector<StatementLine>& lines, const std::vector<LineMatch>& matches,
                      const std::vector<bool>& taken);
std::string TotalsText(const ImportTotals& totals);  // "new N, clears M, present P"
