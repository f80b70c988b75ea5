/*
 * Carries out an import on an account and takes it back. ApplyImport leaves copies of the entries
 * it cleared and added in importCleared and importAdded; UndoImport finds those entries again by
 * their formatted line, not by position, since sorting may move them. Only the latest import can
 * be undone, as each new one first forgets the last.
 */
#include "statements/importapply.h"

#include <algorithm>
#include <unordered_map>

#include "model/accountfile.h"
#include "register/registerlogic.h"

int32_t ApplyImport(AccountWindow& account, const std::vector<StatementLine>& lines,
                    const std::vector<LineMatch>& matches, const std::vector<bool>& taken, void* window) {
  ForgetImport(account);
  UnselectAll(account);
  // Clearing by position first, while the positions still hold, in position
  // order: one walk along the list.
  std::vector<int32_t> clearing;
  for (size_t i = 0; i < lines.size() && i < matches.size(); ++i)
    if (LineTaken(taken, i) && matches[i].outcome == LineOutcome::kClears)
      clearing.push_back(matches[i].position);
  std::sort(clearing.begin(), clearing.end());
  for (int32_t position : clearing) {
    Entry entry = account.entries.Get(position);
    entry.cleared = 1;
    account.entries.Replace(position, entry);
    account.importCleared.push_back(entry);
  }
  for (size_t i = 0; i < lines.size() && i < matches.size(); ++i) {
    if (!LineTaken(taken, i) || matches[i].outcome != LineOutcome::kNew) continue;
    Entry entry = lines[i].entry;
    // The copy kept for undo is unselected, as UndoImport unselects everything before it compares;
    // the entry put in the list is selected.
    entry.selected = 0;
    account.importAdded.push_back(entry);
    entry.selected = 1;
    account.entries.InsertAfter(account.entries.count, entry);
  }
  int32_t changed = static_cast<int32_t>(account.importAdded.size() + account.importCleared.size());
  if (changed == 0) return 0;
  RebuildSelection(account);
  SortAccount(account, account.sortMode, window);
  account.modified = 1;
  return changed;
}

bool CanUndoImport(const AccountWindow& account) {
  return !account.importAdded.empty() || !account.importCleared.empty();
}

void UndoImport(AccountWindow& account) {
  UnselectAll(account);
  // Entries are told apart by their whole line: identical ones are
  // interchangeable.
  std::unordered_map<std::string, int32_t> added, cleared;
  for (const Entry& entry : account.importAdded) ++added[FormatEntryLine(entry)];
  for (const Entry& entry : account.importCleared) ++cleared[FormatEntryLine(entry)];
  // From the end backwards, so that a removal shifts only positions already visited.
  for (int32_t position = account.entries.count; position >= 1; --position) {
    Entry entry = account.entries.Get(position);
    std::string line = FormatEntryLine(entry);
    auto wasAdded = added.find(line);
    // Each match uses up one of the count: with two identical entries added, two are removed and a
    // third is left alone. An entry whose formatted line has changed since the import matches
    // nothing and stays.
    if (wasAdded != added.end() && wasAdded->second > 0) {
      --wasAdded->second;
      account.entries.Remove(position);
      continue;
    }
    auto wasCleared = cleared.find(line);
    if (wasCleared != cleared.end() && wasCleared->second > 0) {
      --wasCleared->second;
      entry.cleared = 0;
      account.entries.Replace(position, entry);
    }
  }
  // Keeps the same import from being undone twice.
  ForgetImport(account);
  account.modified = 1;
}

void ForgetImport(AccountWindow& account) {
  account.importAdded.clear();
  account.importCleared.clear();
}
