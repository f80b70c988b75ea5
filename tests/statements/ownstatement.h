// A statement made of an account's own entries, each posted 0 to 3 days
// later, and what importing it must do: pair every line with an entry of its
// own, and add nothing when it is imported again; and with new lines among
// them, leave those new that can only be new.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "statements/importapply.h"
#include "statements/matcher.h"

namespace ownstatement {

inline Entry Posted(Entry entry, int delay) {
  int year = ReadNumber(entry.year), month = ReadNumber(entry.month), day = ReadNumber(entry.day) + delay;
  while (!DateExists(year, month, day)) {
    day -= month == 2 ? (DateExists(year, 2, 29) ? 29 : 28) : (DateExists(year, month, 31) ? 31 : 30);
    if (++month > 12) month = 1, ++year;
  }
  SetField(entry.year, std::to_string(year));
  SetField(entry.month, std::to_string(month));
  SetField(entry.day, std::to_string(day));
  entry.cleared = 1;
  entry.selected = 0;
  return entry;
}

inline std::string Problem(const std::vector<LineMatch>& matches, LineOutcome banned) {
  std::set<int32_t> positions;
  for (const LineMatch& match : matches) {
    if (match.outcome == banned) return banned == LineOutcome::kNew ? "a line of its own is new" : "a line clears";
    if (!positions.insert(match.position).second) return "an entry pairs with two lines";
  }
  return std::string();
}

// What went wrong, or nothing. `againClearsNothing` where every amount is
// few enough to be paired exactly; a larger group pairs as many lines, but
// its second import may choose other entries of the same amount.
inline std::string ImportProblem(AccountWindow& account, const std::vector<StatementLine>& lines,
                                 bool againClearsNothing = true) {
  int32_t count = account.entries.count;
  std::vector<LineMatch> matches = MatchStatement(account.entries, lines);
  std::string problem = Problem(matches, LineOutcome::kNew);
  if (!problem.empty()) return problem;
  ApplyImport(account, lines, matches, {}, nullptr);
  if (account.entries.count != count) return "the import added entries";
  // Again: everything is there already.
  matches = MatchStatement(account.entries, lines);
  problem = Problem(matches, LineOutcome::kNew);
  if (problem.empty() && againClearsNothing) problem = Problem(matches, LineOutcome::kClears);
  return problem.empty() ? problem : "imported again: " + problem;
}

// A statement from a known truth: the lines that `fresh` marks are new to
// the account. What went wrong: an own line that comes out new, a new check
// with a number that clears an entry, a line that pairs with an entry of
// another kind (checks are one kind), or an entry taken twice.
inline std::string TruthProblem(const DLL<Entry>& entries, const std::vector<StatementLine>& lines,
                                const std::vector<bool>& fresh) {
  std::vector<LineMatch> matches = MatchStatement(entries, lines);
  std::set<int32_t> positions;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Entry& line = lines[i].entry;
    const LineMatch& match = matches[i];
    if (match.outcome == LineOutcome::kNew) {
      if (!fresh[i]) return "a line of its own is new";
      continue;
    }
    if (fresh[i] && CarriesCheckNumber(line)) return "a new numbered check pairs";
    if ((line.type == kCheck) != (entries.Get(match.position).type == kCheck)) return "a line pairs with another kind";
    if (!positions.insert(match.position).second) return "an entry pairs with two lines";
  }
  return std::string();
}

}  // namespace ownstatement
