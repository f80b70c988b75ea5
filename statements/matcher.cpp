/*
 * Pairs statement lines with register entries and says whether each line is new, clears an entry
 * or is already there. Entries and lines are reduced to small records sorted by amount key and
 * day, so one pass takes a run of equal amounts from each side. Each run is handed to the pairing
 * routines, all at once when it is small and in two steps when it is large. Both ways report
 * through one lambda, which keeps the shared paired and used flags and so the one-to-one rule. The
 * paired entries are copied into the results at the end, and the totals and texts are built from
 * those.
 */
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
  // Counted from 1 as in the entry list; it also indexes the used flags.
  int32_t position;
  bool cleared;
  bool numbered;
  uint32_t number;  // the check number as a small number, the same for the same number
  char checkKey[sizeof Entry::checkNumber];
  bool check;
};

// A statement line not yet paired.
struct Waiting {
  size_t line;
  uint64_t amountKey;
  int64_t day;
  bool numbered;
  uint32_t number;  // as its entries' number, or one no entry has
  bool check;
};

// Direction and amount in one key.
uint64_t AmountKey(const Entry& entry) {
  // The low bit tells debit from credit, so equal amounts in opposite directions never share a
  // key: amount 1234 gives 2469 as a debit and 2468 as a credit. The cast to 32 bits keeps the
  // sign from spreading into the upper half.
  return static_cast<uint64_t>(static_cast<uint32_t>(ReadNumber(entry.amount))) << 1 | (IsDebit(entry.type) ? 1 : 0);
}

// Entries and lines that are neither debit nor credit take no part in the pairing; such a line
// stays kNew.
bool Directed(const Entry& entry) { return IsDebit(entry.type) || IsCredit(entry.type); }

// Check numbers compare as numbers: "00001043" is 1043.
void CheckKey(const Entry& entry, char (&key)[sizeof Entry::checkNumber]) {
  // strnlen stops at the field's size, so a number that fills the field without a terminator is
  // not read past its end.
  std::string_view number(entry.checkNumber, strnlen(entry.checkNumber, sizeof entry.checkNumber));
  if (number.find_first_not_of("0123456789") == std::string_view::npos) {
    // "000" becomes "0" rather than an empty key. A number with other characters in it, such as
    // "A01", keeps its zeros.
    size_t zeros = number.find_first_not_of('0');
    number = zeros == std::string_view::npos ? std::string_view("0") : number.substr(zeros);
  }
  std::memset(key, 0, sizeof key);
  // The last byte stays zero because the keys are compared with strcmp.
  std::memcpy(key, number.data(), std::min(number.size(), sizeof key - 1));
}

DatedItem Dated(const Waiting& line) { return {line.day, line.numbered, false, line.number, line.check}; }
DatedItem Dated(const Candidate& entry) {
  return {entry.day, entry.numbered, entry.cleared, entry.number, entry.check};
}

// A large group in two steps: the same check number first, however far
// apart the dates, then by date where not both carry a number.
template <typename PairUp>
void PairInTwoSteps(const std::vector<Waiting>& group, const std::vector<const Candidate*>& candidates,
                    const std::vector<bool>& nearOne, const std::vector<bool>& paired, const std::vector<bool>& used,
                    PairUp pairUp) {
  // paired and used are the caller's own flags, which pairUp updates, so the second step sees what
  // the first one took.
  std::vector<const Waiting*> numberedLines;
  for (const Waiting& line : group)
    if (line.numbered) numberedLines.push_back(&line);
  // A stable sort keeps the lines of one number in the day order the group came in; the entries
  // below keep theirs in the same way.
  std::stable_sort(numberedLines.begin(), numberedLines.end(),
                   [](const Waiting* a, const Waiting* b) { return a->number < b->number; });
  std::vector<const Candidate*> numberedEntries;
  for (const Candidate* c : candidates)
    if (c->numbered) numberedEntries.push_back(c);
  std::stable_sort(numberedEntries.begin(), numberedEntries.end(),
                   [](const Candidate* a, const Candidate* b) { return a->number < b->number; });
  std::vector<DatedItem> lineItems, entryItems;
  for (size_t begin = 0, end, e = 0; begin < numberedLines.size(); begin = end) {
    uint32_t number = numberedLines[begin]->number;
    for (end = begin; end < numberedLines.size() && numberedLines[end]->number == number;) ++end;
    while (e < numberedEntries.size() && numberedEntries[e]->number < number) ++e;
    size_t first = e;
    while (e < numberedEntries.size() && numberedEntries[e]->number == number) ++e;
    lineItems.clear();
    entryItems.clear();
    for (size_t l = begin; l < end; ++l) lineItems.push_back(Dated(*numberedLines[l]));
    for (size_t i = first; i < e; ++i) entryItems.push_back(Dated(*numberedEntries[i]));
    for (const auto& found : PairAtAnyDistance(lineItems, entryItems))
      pairUp(numberedLines[begin + found.first]->line, *numberedEntries[first + found.second]);
  }
  std::vector<size_t> waiting;
  std::vector<const Candidate*> free;
  lineItems.clear();
  entryItems.clear();
  for (const Waiting& line : group)
    if (!paired[line.line]) {
      waiting.push_back(line.line);
      lineItems.push_back(Dated(line));
    }
  // Entries that came in by check number alone are out of every line's date window, so only near
  // ones go on to the pairing by date.
  for (size_t c = 0; c < candidates.size(); ++c)
    if (nearOne[c] && !used[static_cast<size_t>(candidates[c]->position)]) {
      free.push_back(candidates[c]);
      entryItems.push_back(Dated(*candidates[c]));
    }
  for (const auto& found : PairByDate(lineItems, entryItems, kMatchWindowDays))
    pairUp(waiting[found.first], *free[found.second]);
}

}  // namespace

int64_t DayNumber(const Entry& entry) {
  int64_t year = ReadNumber(entry.year), month = ReadNumber(entry.month), day = ReadNumber(entry.day);
  // January and February count with the year before, which puts a leap day at the end of its year.
  // 29 February 2000 gives 730484 and 1 March 2000 gives 730485.
  if (month <= 2) --year;
  int64_t shifted = (month + 9) % 12;  // March is 0
  // (153 * shifted + 2) / 5 is the number of days before the month, counted from March: 0 for
  // March, 31 for April, 61 for May.
  return year * 365 + year / 4 - year / 100 + year / 400 + (153 * shifted + 2) / 5 + day - 1;
}

// The result runs parallel to lines. A line that finds no partner keeps the default match, kNew
// with position 0.
std::vector<LineMatch> MatchStatement(const DLL<Entry>& entries, const std::vector<StatementLine>& lines) {
  std::vector<LineMatch> matches(lines.size());
  std::vector<Candidate> byAmount;
  byAmount.reserve(static_cast<size_t>(entries.count));
  for (int32_t position = 1; position <= entries.count; ++position) {
    Entry entry = entries.Get(position);
    if (!Directed(entry)) continue;
    bool numbered = CarriesCheckNumber(entry);
    byAmount.push_back(
        {AmountKey(entry), DayNumber(entry), position, entry.cleared == 1, numbered, 0, {}, entry.type == kCheck});
    if (numbered) CheckKey(entry, byAmount.back().checkKey);
  }
  // On a day, cleared entries first: a download seen before reads as there.
  std::sort(byAmount.begin(), byAmount.end(), [](const Candidate& a, const Candidate& b) {
    if (a.amountKey != b.amountKey) return a.amountKey < b.amountKey;
    if (a.day != b.day) return a.day < b.day;
    if (a.cleared != b.cleared) return a.cleared;
    return a.position < b.position;
  });
  // Each check number as a small number.
  std::vector<Candidate*> byCheck;
  // These pointers lead into byAmount, which must not grow or be sorted again from here on.
  for (Candidate& c : byAmount)
    if (c.numbered) byCheck.push_back(&c);
  std::sort(byCheck.begin(), byCheck.end(),
            [](const Candidate* a, const Candidate* b) { return std::strcmp(a->checkKey, b->checkKey) < 0; });
  // Equal keys share the place of the first of them, so 101, 101, 205 become 1, 1, 3. An entry
  // without a check number keeps 0.
  for (size_t i = 0; i < byCheck.size(); ++i)
    byCheck[i]->number = static_cast<uint32_t>(
        i > 0 && std::strcmp(byCheck[i - 1]->checkKey, byCheck[i]->checkKey) == 0 ? byCheck[i - 1]->number : i + 1);
  // Numbers given above never exceed the count of entries, an int32_t, so this value cannot meet
  // one.
  constexpr uint32_t kNoEntrysNumber = UINT32_MAX;

  std::vector<Waiting> waiting;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Entry& line = lines[i].entry;
    if (!Directed(line)) continue;
    Waiting item{i, AmountKey(line), DayNumber(line), CarriesCheckNumber(line), kNoEntrysNumber, line.type == kCheck};
    if (item.numbered) {
      char key[sizeof Entry::checkNumber];
      CheckKey(line, key);
      auto found = std::lower_bound(byCheck.begin(), byCheck.end(), key,
                                    [](const Candidate* c, const char* k) { return std::strcmp(c->checkKey, k) < 0; });
      if (found != byCheck.end() && std::strcmp((*found)->checkKey, key) == 0) item.number = (*found)->number;
    }
    waiting.push_back(item);
  }
  // The same amount order as byAmount makes each group one run; rising days within it are what the
  // window walk below relies on.
  std::sort(waiting.begin(), waiting.end(), [](const Waiting& a, const Waiting& b) {
    if (a.amountKey != b.amountKey) return a.amountKey < b.amountKey;
    return a.day < b.day || (a.day == b.day && a.line < b.line);
  });

  // Positions start at 1, hence the extra element.
  std::vector<bool> used(static_cast<size_t>(entries.count) + 1, false);
  std::vector<bool> paired(lines.size(), false);
  auto pair = [&](size_t line, const Candidate& entry) {
    if (paired[line] || used[static_cast<size_t>(entry.position)]) return;
    paired[line] = used[static_cast<size_t>(entry.position)] = true;
    matches[line].position = entry.position;
    // kClears needs a cleared line and an uncleared entry. A line that is itself uncleared has
    // nothing to clear, so its entry counts as present.
    matches[line].outcome =
        entry.cleared || lines[line].entry.cleared != 1 ? LineOutcome::kPresent : LineOutcome::kClears;
  };
  // One amount at a time, with the entries one of its lines may take: within
  // the window of one, or of one's check number.
  std::vector<Waiting> group;
  std::vector<uint32_t> numbers;
  std::vector<const Candidate*> candidates;
  std::vector<bool> nearOne;
  std::vector<DatedItem> lineItems, entryItems;
  for (size_t begin = 0, end; begin < waiting.size(); begin = end) {
    uint64_t key = waiting[begin].amountKey;
    for (end = begin; end < waiting.size() && waiting[end].amountKey == key;) ++end;
    group.assign(waiting.begin() + static_cast<std::ptrdiff_t>(begin), waiting.begin() + static_cast<std::ptrdiff_t>(end));
    numbers.clear();
    for (const Waiting& line : group)
      if (line.numbered) numbers.push_back(line.number);
    // Sorted for the binary search that admits entries outside the date window.
    std::sort(numbers.begin(), numbers.end());
    candidates.clear();
    nearOne.clear();
    auto run = std::lower_bound(byAmount.begin(), byAmount.end(), key,
                                [](const Candidate& c, uint64_t k) { return c.amountKey < k; });
    // Entry days rise within the run, so nearest never has to go back. With a window of 5, lines
    // on days 10 and 20 and an entry on day 16, the line of day 10 is passed over and the line of
    // day 20 makes the entry near.
    size_t nearest = 0;
    for (auto c = run; c != byAmount.end() && c->amountKey == key; ++c) {
      while (nearest < group.size() && group[nearest].day < c->day - kMatchWindowDays) ++nearest;
      bool near = nearest < group.size() && group[nearest].day <= c->day + kMatchWindowDays;
      if (!near && !(c->numbered && std::binary_search(numbers.begin(), numbers.end(), c->number))) continue;
      candidates.push_back(&*c);
      nearOne.push_back(near);
    }
    // Either way, the indexes that come back refer to group and candidates, or to parts of them,
    // and are turned into a line and an entry before pair is called.
    if (!FewEnoughToPairTogether(group.size(), candidates.size())) {
      PairInTwoSteps(group, candidates, nearOne, paired, used, pair);
      continue;
    }
    lineItems.clear();
    entryItems.clear();
    for (const Waiting& line : group) lineItems.push_back(Dated(line));
    for (const Candidate* c : candidates) entryItems.push_back(Dated(*c));
    for (const auto& found : PairTogether(lineItems, entryItems, kMatchWindowDays))
      pair(group[found.first].line, *candidates[found.second]);
  }
  // The paired entries copied in one walk along the list.
  std::vector<size_t> order;
  for (size_t i = 0; i < matches.size(); ++i)
    if (matches[i].position != 0) order.push_back(i);
  std::sort(order.begin(), order.end(),
            [&matches](size_t a, size_t b) { return matches[a].position < matches[b].position; });
  // Only the indexes were sorted; matches itself stays in the order of the lines.
  for (size_t i : order) matches[i].entry = entries.Get(matches[i].position);
  return matches;
}

std::string LineText(const Entry& entry) {
  std::string text = DisplayDate(entry) + "  " + RegisterDescription(entry) + "  ";
  // The sign comes from the entry's type, not from the amount.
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
    // Counts every line taken, while newAmount counts new ones only: a new line of -20.00 and a
    // present one of -5.00 give -25.00 and -20.00.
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
