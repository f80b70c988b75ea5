#include "statements/matcher.h"

#include <algorithm>
#include <cstring>

namespace {

// An entry that a line may pair with. Kept in one array sorted by direction
// and amount, then date: a line's candidates are one run of it.
struct Candidate {
  uint64_t amountKey;
  int64_t day;
  int32_t position;
  bool cleared;
  bool numbered;
  char checkNumber[10];
};

// Direction and amount in one key.
uint64_t AmountKey(const Entry& entry) {
  return static_cast<uint64_t>(static_cast<uint32_t>(ReadNumber(entry.amount))) << 1 | (IsDebit(entry.type) ? 1 : 0);
}

bool Directed(const Entry& entry) { return IsDebit(entry.type) || IsCredit(entry.type); }

// A possible pair, ordered by how near it is; at the same distance a cleared
// entry comes first, so that a download seen before reads as already there.
struct Pair {
  int64_t distance;
  bool uncleared;
  size_t line;
  int32_t position;
  bool operator<(const Pair& other) const {
    if (distance != other.distance) return distance < other.distance;
    if (uncleared != other.uncleared) return !uncleared;
    if (line != other.line) return line < other.line;
    return position < other.position;
  }
};

}  // namespace

int64_t DayNumber(const Entry& entry) {
  int64_t year = ReadNumber(entry.year), month = ReadNumber(entry.month), day = ReadNumber(entry.day);
  if (month <= 2) --year;
  int64_t shifted = (month + 9) % 12;  // March is 0
  return year * 365 + year / 4 - year / 100 + year / 400 + (153 * shifted + 2) / 5 + day - 1;
}

std::vector<LineMatch> MatchStatement(const DLL<Entry>& entries, const std::vector<StatementLine>& lines) {
  std::vector<LineMatch> matches(lines.size());
  std::vector<Candidate> byAmount;
  byAmount.reserve(static_cast<size_t>(entries.count));
  for (int32_t position = 1; position <= entries.count; ++position) {
    Entry entry = entries.Get(position);
    if (!Directed(entry)) continue;
    Candidate candidate{AmountKey(entry), DayNumber(entry), position, entry.cleared == 1, CarriesCheckNumber(entry), {}};
    std::memcpy(candidate.checkNumber, entry.checkNumber, sizeof candidate.checkNumber);
    byAmount.push_back(candidate);
  }
  auto amountDay = [](const Candidate& a, const Candidate& b) {
    if (a.amountKey != b.amountKey) return a.amountKey < b.amountKey;
    return a.day < b.day || (a.day == b.day && a.position < b.position);
  };
  std::sort(byAmount.begin(), byAmount.end(), amountDay);
  // The numbered checks by number and amount.
  std::vector<const Candidate*> byCheck;
  for (const Candidate& c : byAmount)
    if (c.numbered) byCheck.push_back(&c);
  auto checkLess = [](const char* number, uint64_t key, const Candidate& c) {
    int order = std::strcmp(number, c.checkNumber);
    return order < 0 || (order == 0 && key < c.amountKey);
  };
  std::stable_sort(byCheck.begin(), byCheck.end(), [&checkLess](const Candidate* a, const Candidate* b) {
    return checkLess(a->checkNumber, a->amountKey, *b);
  });

  std::vector<bool> used(static_cast<size_t>(entries.count) + 1, false);
  std::vector<bool> paired(lines.size(), false);
  auto pair = [&](const Pair& p) {
    if (paired[p.line] || used[static_cast<size_t>(p.position)]) return;
    paired[p.line] = used[static_cast<size_t>(p.position)] = true;
    const Entry& line = lines[p.line].entry;
    matches[p.line].position = p.position;
    matches[p.line].outcome = !p.uncleared || line.cleared != 1 ? LineOutcome::kPresent : LineOutcome::kClears;
  };
  // The same check number first, however far apart the dates.
  std::vector<Pair> pairs;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Entry& line = lines[i].entry;
    if (!CarriesCheckNumber(line)) continue;
    uint64_t key = AmountKey(line);
    int64_t day = DayNumber(line);
    auto first = std::lower_bound(byCheck.begin(), byCheck.end(), key, [&line](const Candidate* c, uint64_t k) {
      int order = std::strcmp(c->checkNumber, line.checkNumber);
      return order < 0 || (order == 0 && c->amountKey < k);
    });
    for (auto c = first; c != byCheck.end() && std::strcmp((*c)->checkNumber, line.checkNumber) == 0 &&
                         (*c)->amountKey == key;
         ++c) {
      int64_t distance = (*c)->day - day;
      pairs.push_back({distance < 0 ? -distance : distance, !(*c)->cleared, i, (*c)->position});
    }
  }
  std::sort(pairs.begin(), pairs.end());
  for (const Pair& p : pairs) pair(p);
  // Then the nearest date within the window, where not both carry a number.
  pairs.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    const Entry& line = lines[i].entry;
    if (paired[i] || !Directed(line)) continue;
    uint64_t key = AmountKey(line);
    int64_t day = DayNumber(line);
    Candidate from{key, day - kMatchWindowDays, 0, false, false, {}};
    auto first = std::lower_bound(byAmount.begin(), byAmount.end(), from, amountDay);
    for (auto c = first; c != byAmount.end() && c->amountKey == key && c->day <= day + kMatchWindowDays; ++c) {
      if (used[static_cast<size_t>(c->position)]) continue;
      if (c->numbered && CarriesCheckNumber(line)) continue;
      int64_t distance = c->day - day;
      pairs.push_back({distance < 0 ? -distance : distance, !c->cleared, i, c->position});
    }
  }
  std::sort(pairs.begin(), pairs.end());
  for (const Pair& p : pairs) pair(p);
  // The paired entries copied in one walk along the list.
  std::vector<size_t> order;
  for (size_t i = 0; i < matches.size(); ++i)
    if (matches[i].position != 0) order.push_back(i);
  std::sort(order.begin(), order.end(),
            [&matches](size_t a, size_t b) { return matches[a].position < matches[b].position; });
  for (size_t i : order) matches[i].entry = entries.Get(matches[i].position);
  return matches;
}

std::string LineText(const Entry& entry) {
  std::string text = DisplayDate(entry) + "  " + RegisterDescription(entry) + "  ";
  if (IsDebit(entry.type)) text += '-';
  text += FormatAmount(entry.amount);
  if (entry.comment[0] != '\0') text += "  " + std::string(entry.comment);
  return text;
}

std::string OutcomeText(const LineMatch& match) {
  switch (match.outcome) {
    case LineOutcome::kNew: return "new";
    case LineOutcome::kClears: return "clears the entry of " + LineText(match.entry);
    case LineOutcome::kPresent: return "already in the register";
  }
  return std::string();
}

ImportTotals TotalsOf(const std::vector<StatementLine>& lines, const std::vector<LineMatch>& matches,
                      const std::vector<bool>& taken) {
  ImportTotals totals;
  for (size_t i = 0; i < lines.size() && i < matches.size(); ++i) {
    if (!LineTaken(taken, i)) continue;
    Cents effect = BalanceEffect(lines[i].entry);
    totals.statementAmount += effect;
    switch (matches[i].outcome) {
      case LineOutcome::kNew:
        ++totals.newLines;
        totals.newAmount += effect;
        break;
      case LineOutcome::kClears: ++totals.clearingLines; break;
      case LineOutcome::kPresent: ++totals.presentLines; break;
    }
  }
  return totals;
}

std::string TotalsText(const ImportTotals& totals) {
  return "new " + std::to_string(totals.newLines) + ", clears " + std::to_string(totals.clearingLines) +
         ", present " + std::to_string(totals.presentLines);
}
