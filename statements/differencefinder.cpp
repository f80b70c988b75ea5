/*
 * Looks for changes that would move the cleared balance by exactly the difference.
 * FindDifferenceCauses runs the searches one after another into a single list, cut at kMostCauses,
 * so the order of the calls is the order shown. Amounts are signed effects on the balance: ticking
 * a line adds its effect, unticking takes it away, and a set of ticks fits when its steps add up
 * to the difference.
 */
#include "statements/differencefinder.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "statements/matcher.h"

namespace {

// The entry dialog's button word in lower case, "ATM" kept.
std::string KindWord(const Entry& entry) {
  const char* button = WordsOfType(entry.type).dialogButton;
  if (button == nullptr) return "entry";
  std::string word;
  for (const char* c = button; *c != '\0'; ++c)
    if (*c != '&') word += *c;
  // A capital is lowered only where a small letter follows, so in "ATM Card" the C changes while
  // A, T and M stay.
  for (size_t i = 0; i + 1 < word.size(); ++i)
    if (word[i] >= 'A' && word[i] <= 'Z' && word[i + 1] >= 'a' && word[i + 1] <= 'z') word[i] = static_cast<char>(word[i] - 'A' + 'a');
  return word;
}

struct Candidate {
  int line;
  Cents step;  // what ticking or unticking it does to the cleared balance
};

std::string ToggleText(const Reconciliation& reconciliation, int line, bool first) {
  std::string verb = reconciliation.Ticked(line) ? "untick " : "tick ";
  if (first) verb[0] = static_cast<char>(verb[0] - 'a' + 'A');
  return verb + NamedEntry(reconciliation.At(line));
}

DifferenceCause Toggles(const Reconciliation& reconciliation, std::vector<int> lines) {
  DifferenceCause cause;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) cause.text += "; ";
    cause.text += ToggleText(reconciliation, lines[i], i == 0);
  }
  // Moved only after the loop, which still reads the lines. `correct` stays 0, as there is no
  // entry to open.
  cause.toggles = std::move(lines);
  return cause;
}

// The entries the cleared balance counts that may be mis-entered: the ticked
// lines and the entries cleared within the statement's period.
struct Counted {
  int32_t position;
  Entry entry;
};

std::vector<Counted> CountedEntries(const Reconciliation& reconciliation) {
  std::vector<Counted> counted;
  const DLL<Entry>& entries = reconciliation.Account().entries;
  // Both ends count: with an end day of 100 the first day is 70.
  const int64_t first = reconciliation.EndDay() - kStatementPeriodDays + 1;
  for (int32_t position = 1; position <= entries.count; ++position) {
    Entry entry = entries.Get(position);
    int64_t day = DayNumber(entry);
    if (entry.cleared == 1 && day >= first && day <= reconciliation.EndDay()) counted.push_back({position, entry});
  }
  for (int line = 0; line < reconciliation.Count(); ++line)
    if (reconciliation.Ticked(line)) counted.push_back({reconciliation.Position(line), reconciliation.At(line)});
  return counted;
}

// Wrong signs go straight into `causes` while mistyped amounts wait in `swapped`, so that the
// former are all listed ahead of the latter. Nothing is capped here; the caller cuts the list.
void AddMisEntered(const Reconciliation& reconciliation, Cents difference, std::vector<DifferenceCause>& causes) {
  std::vector<DifferenceCause> swapped;
  for (const Counted& item : CountedEntries(reconciliation)) {
    Cents effect = ClearedEffect(item.entry);
    if (effect == 0) continue;
    bool debit = effect < 0;
    // Turning an entry's sign round moves the balance by twice its amount: a withdrawal of 25.00
    // has the effect -2500, and as a deposit it would raise the balance by 5000.
    if (difference == -2 * effect) {
      causes.push_back({"Correct " + NamedEntry(item.entry) + ": entered as a " + (debit ? "withdrawal" : "deposit") +
                            ", the statement probably shows a " + (debit ? "deposit" : "withdrawal"),
                        {}, item.position});
      continue;
    }
    // The effect the entry would need for the balance to agree: -5400 with a difference of 900
    // gives -4500, and 54.00 for 45.00 is a swap of digits. A result of zero or of the other sign
    // is not taken for a mistyping.
    Cents corrected = effect + difference;
    if ((corrected < 0) != debit || corrected == 0) continue;
    if (MisTypedAmount(std::llabs(effect), std::llabs(corrected)))
      swapped.push_back({"Correct " + NamedEntry(item.entry) + ": the statement probably shows " +
                             FormatCents(std::llabs(corrected)),
                         {}, item.position});
  }
  causes.insert(causes.end(), swapped.begin(), swapped.end());
}

// The last import's new entries are statement lines that cleared nothing. The
// ticked entry nearest in date whose unticking makes the difference, of their
// direction and their amount or a mistyping of it, may be one of them entered
// by hand too.
void AddImportedTwice(const Reconciliation& reconciliation, Cents difference, std::vector<DifferenceCause>& causes) {
  // Unticking takes the effect away, so only a ticked line whose effect is the difference negated
  // will do.
  std::vector<int> untickable;
  for (int line = 0; line < reconciliation.Count(); ++line)
    if (reconciliation.Ticked(line) && ClearedEffect(reconciliation.At(line)) == -difference) untickable.push_back(line);
  if (untickable.empty()) return;
  const Cents effect = -difference;  // every untickable line's
  for (const Entry& imported : reconciliation.Account().importAdded) {
    if (causes.size() >= kMostCauses) return;
    Cents importedEffect = ClearedEffect(imported);
    if ((importedEffect < 0) != (effect < 0)) continue;
    if (importedEffect != effect && !MisTypedAmount(std::llabs(effect), std::llabs(importedEffect))) continue;
    int nearest = -1;
    int64_t nearestDays = 0;
    for (int line : untickable) {
      int64_t days = std::llabs(DayNumber(reconciliation.At(line)) - DayNumber(imported));
      // On equal distance the earlier line stays. One line may be named for several imported
      // entries.
      if (nearest < 0 || days < nearestDays) {
        nearest = line;
        nearestDays = days;
      }
    }
    causes.push_back({"Untick " + NamedEntry(reconciliation.At(nearest)) + ": the imported statement line " +
                          NamedEntry(imported) + " cleared nothing, so this may be the same entry twice",
                      {nearest}, 0});
  }
}

// Two or three lines of the statement's period whose steps make the
// difference, within `steps` tries.
void AddCombinations(const Reconciliation& reconciliation, Cents difference, int64_t steps, DifferenceCauses& found) {
  std::vector<Candidate> period;
  const int64_t first = reconciliation.EndDay() - kStatementPeriodDays + 1;
  for (int line = 0; line < reconciliation.Count(); ++line) {
    Cents effect = ClearedEffect(reconciliation.At(line));
    // A line without effect is left out, as it could join any combination without changing its
    // sum.
    if (effect != 0 && DayNumber(reconciliation.At(line)) >= first)
      period.push_back({line, reconciliation.Ticked(line) ? -effect : effect});
  }
  std::unordered_map<Cents, std::vector<size_t>> byStep;  // indices into period, ascending
  for (size_t i = 0; i < period.size(); ++i) byStep[period[i].step].push_back(i);
  auto full = [&found] { return found.causes.size() >= kMostCauses; };
  // Each k after `after` whose step is `wanted`, while there is room: each
  // is a cause listed.
  auto each = [&](Cents wanted, size_t after, auto&& take) {
    // The indices ascend, so upper_bound skips those up to `after`. With i < j < k each set of
    // lines comes up once and no line is used twice.
    auto it = byStep.find(wanted);
    if (it == byStep.end()) return;
    for (auto k = std::upper_bound(it->second.begin(), it->second.end(), after); k != it->second.end() && !full(); ++k)
      take(*k);
  };
  // One step for each first line, the second being looked up: for a difference of 3000 and a first
  // step of 1000, the lookup asks for 2000.
  for (size_t i = 0; i < period.size() && !full() && steps > 0; ++i, --steps)
    each(difference - period[i].step, i, [&](size_t k) {
      found.causes.push_back(Toggles(reconciliation, {period[i].line, period[k].line}));
    });
  // Threes get the steps that the pairs left over, one for each i and j; the third line is looked
  // up as above.
  for (size_t i = 0; i < period.size() && !full() && steps > 0; ++i)
    for (size_t j = i + 1; j < period.size() && !full() && steps > 0; ++j, --steps)
      each(difference - period[i].step - period[j].step, j, [&](size_t k) {
        found.causes.push_back(Toggles(reconciliation, {period[i].line, period[j].line, period[k].line}));
      });
  if (full() || steps <= 0) found.more = true;
}

}  // namespace

std::string NamedEntry(const Entry& entry) {
  std::string text = KindWord(entry);
  if (entry.type == kCheck && ReadNumber(entry.checkNumber) > 0) text += std::string(" ") + entry.checkNumber;
  text += " of " + FormatAmount(entry.amount) + ", " + DisplayDate(entry);
  if (entry.comment[0] != '\0') text += std::string(", ") + entry.comment;
  return text;
}

bool MisTypedAmount(Cents amount, Cents probable) {
  if (amount <= 0 || probable <= 0 || amount == probable) return false;
  // A misplaced point counts in either direction: 2500 matches 250 and 25, and each of them
  // matches 2500.
  if (probable == amount * 10 || probable == amount * 100 || amount == probable * 10 || amount == probable * 100)
    return true;
  std::string a = std::to_string(amount), b = std::to_string(probable);
  if (a.size() != b.size()) return false;
  std::vector<size_t> differ;
  // Stops at the third difference, which already rules out a swap.
  for (size_t i = 0; i < a.size() && differ.size() <= 2; ++i)
    if (a[i] != b[i]) differ.push_back(i);
  // The two digits need not be neighbours: 1234 and 4231 match.
  return differ.size() == 2 && a[differ[0]] == b[differ[1]] && a[differ[1]] == b[differ[0]];
}

DifferenceCauses FindDifferenceCauses(const Reconciliation& reconciliation, Cents difference, int64_t steps) {
  DifferenceCauses found;
  if (difference == 0) return found;
  AddImportedTwice(reconciliation, difference, found.causes);
  // Marks the lines already listed as imported twice, so that the same untick is not offered again
  // below. Each of those causes has exactly one toggle, which is why toggles[0] can be read.
  std::vector<bool> named(static_cast<size_t>(reconciliation.Count()), false);
  for (const DifferenceCause& cause : found.causes) named[static_cast<size_t>(cause.toggles[0])] = true;
  for (int line = 0; line < reconciliation.Count() && found.causes.size() < kMostCauses; ++line) {
    Cents effect = ClearedEffect(reconciliation.At(line));
    if (!named[static_cast<size_t>(line)] && (reconciliation.Ticked(line) ? -effect : effect) == difference)
      found.causes.push_back(Toggles(reconciliation, {line}));
  }
  AddMisEntered(reconciliation, difference, found.causes);
  if (found.causes.size() >= kMostCauses) {
    // AddMisEntered may have gone past the limit; the least likely causes, at the end, are
    // dropped.
    found.causes.resize(kMostCauses);
    found.more = true;
    return found;
  }
  AddCombinations(reconciliation, difference, steps, found);
  return found;
}
