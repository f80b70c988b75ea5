#include "statements/matcher.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "statements/datepairing.h"

namespace {

// An entry that a line may pair with. Kept in one array sorted by direction
// and amount, then date: a line's candidates are one run of it.
struct Candidate {
  uint64_t amountKey;
  int64_t day;
  int32_t position;
  bool cleared;
  bool numbered;
  char checkKey[sizeof Entry::checkNumber];
};

// Direction and amount in one key.
uint64_t AmountKey(const Entry& entry) {
  return static_cast<uint64_t>(static_cast<uint32_t>(ReadNumber(entry.amount))) << 1 | (IsDebit(entry.type) ? 1 : 0);
}

bool Directed(const Entry& entry) { return IsDebit(entry.type) || IsCredit(entry.type); }

// Check numbers compare as numbers: "00001043" is 1043.
void CheckKey(const Entry& entry, char (&key)[sizeof Entry::checkNumber]) {
  std::string_view number(entry.checkNumber, strnlen(entry.checkNumber, sizeof entry.checkNumber));
  if (number.find_first_not_of("0123456789") == std::string_view::npos) {
    size_t zeros = number.find_first_not_of('0');
    number = zeros == std::string_view::npos ? std::string_view("0") : number.substr(zeros);
  }
  std::memset(key, 0, sizeof key);
  std::memcpy(key, number.data(), std::min(number.size(), sizeof key - 1));
}

// A check pair, ordered by how near it is; at the same distance a cleared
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
    bool numbered = CarriesCheckNumber(entry);
    byAmount.push_back({AmountKey(entry), DayNumber(entry), position, entry.cleared == 1, numbered, {}});
    if (numbered) CheckKey(entry, byAmount.back().checkKey);
  }
  // On a day, cleared entries first: a download seen before reads as there.
  auto amountDay = [](const Candidate& a, const Candidate& b) {
    if (a.amountKey != b.amountKey) return a.amountKey < b.amountKey;
    if (a.day != b.day) return a.day < b.day;
    if (a.cleared != b.cleared) return a.cleared;
    return a.position < b.position;
  };
  std::sort(byAmount.begin(), byAmount.end(), amountDay);
  // The numbered checks by number and amount.
  std::vector<const Candidate*> byCheck;
  for (const Candidate& c : byAmount)
    if (c.numbered) byCheck.push_back(&c);
  std::stable_sort(byCheck.begin(), byCheck.end(), [](const Candidate* a, const Candidate* b) {
    int order = std::strcmp(a->checkKey, b->checkKey);
    return order < 0 || (order == 0 && a->amountKey < b->amountKey);
  });

  std::vector<bool> used(static_cast<size_t>(entries.count) + 1, false);
  std::vector<bool> paired(lines.size(), false);
  auto pair = [&](size_t line, const Candidate& entry) {
    if (paired[line] || used[static_cast<size_t>(entry.position)]) return;
    paired[line] = used[static_cast<size_t>(entry.position)] = true;
    matches[line].position = entry.position;
    matches[line].outcome =
        entry.cleared || lines[line].entry.cleared != 1 ? LineOutcome::kPresent : LineOutcome::kClears;
  };
  // The same check number first, however far apart the dates.
  std::vector<Pair> pairs;
  std::vector<const Candidate*> pairedWith;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Entry& line = lines[i].entry;
    if (!CarriesCheckNumber(line)) continue;
    uint64_t key = AmountKey(line);
    int64_t day = DayNumber(line);
    char number[sizeof Entry::checkNumber];
    CheckKey(line, number);
    auto first = std::lower_bound(byCheck.begin(), byCheck.end(), key, [&number](const Candidate* c, uint64_t k) {
      int order = std::strcmp(c->checkKey, number);
      return order < 0 || (order == 0 && c->amountKey < k);
    });
    for (auto c = first; c != byCheck.end() && std::strcmp((*c)->checkKey, number) == 0 && (*c)->amountKey == key;
         ++c) {
      int64_t distance = (*c)->day - day;
      pairs.push_back({distance < 0 ? -distance : distance, !(*c)->cleared, i, (*c)->position});
      pairedWith.push_back(*c);
    }
  }
  std::vector<size_t> byNearness(pairs.size());
  for (size_t p = 0; p < pairs.size(); ++p) byNearness[p] = p;
  std::sort(byNearness.begin(), byNearness.end(), [&pairs](size_t a, size_t b) { return pairs[a] < pairs[b]; });
  for (size_t p : byNearness) pair(pairs[p].line, *pairedWith[p]);
  // Then by date, one amount at a time, where not both carry a number.
  std::vector<size_t> waiting;
  for (size_t i = 0; i < lines.size(); ++i)
    if (!paired[i] && Directed(lines[i].entry)) waiting.push_back(i);
  std::vector<uint64_t> lineKeys(lines.size());
  std::vector<int64_t> lineDays(lines.size());
  for (size_t i : waiting) {
    lineKeys[i] = AmountKey(lines[i].entry);
    lineDays[i] = DayNumber(lines[i].entry);
  }
  std::sort(waiting.begin(), waiting.end(), [&](size_t a, size_t b) {
    if (lineKeys[a] != lineKeys[b]) return lineKeys[a] < lineKeys[b];
    return lineDays[a] < lineDays[b] || (lineDays[a] == lineDays[b] && a < b);
  });
  std::vector<DatedItem> groupLines, groupEntries;
  std::vector<const Candidate*> candidates;
  for (size_t begin = 0, end; begin < waiting.size(); begin = end) {
    uint64_t key = lineKeys[waiting[begin]];
    for (end = begin; end < waiting.size() && lineKeys[waiting[end]] == key;) ++end;
    groupLines.clear();
    groupEntries.clear();
    candidates.clear();
    for (size_t w = begin; w < end; ++w)
      groupLines.push_back({lineDays[waiting[w]], CarriesCheckNumber(lines[waiting[w]].entry), false});
    // The free entries within the window of one of these lines.
    Candidate from{key, lineDays[waiting[begin]] - kMatchWindowDays, 0, true, false, {}};
    size_t nearest = begin;
    for (auto c = std::lower_bound(byAmount.begin(), byAmount.end(), from, amountDay);
         c != byAmount.end() && c->amountKey == key; ++c) {
      while (nearest < end && lineDays[waiting[nearest]] < c->day - kMatchWindowDays) ++nearest;
      if (nearest == end) break;
      if (used[static_cast<size_t>(c->position)] || lineDays[waiting[nearest]] > c->day + kMatchWindowDays) continue;
      candidates.push_back(&*c);
      groupEntries.push_back({c->day, c->numbered, c->cleared});
    }
    for (const auto& found : PairByDate(groupLines, groupEntries, kMatchWindowDays))
      pair(waiting[begin + found.first], *candidates[found.second]);
  }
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
