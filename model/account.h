// One open account and the rules by which its balances are derived.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/accountlock.h"
#include "model/commentindex.h"
#include "model/dll.h"
#include "model/entry.h"
#include "model/filestamp.h"
#include "model/journal.h"

constexpr int32_t kSortChronological = 72;

struct AccountWindow {
  int32_t startingBalance = 0;
  int32_t passwordProtected = 0;
  int32_t modified = 0;
  DLL<Entry> undoList;
  // Delete, Cut, Purge and their undoing pass entries among the three lists,
  // which therefore share their nodes.
  DLL<Entry> purgeUndoList{undoList.Pool()};
  DLL<Entry> entries{undoList.Pool()};
  DLL<int> selection;
  // The entries' distinct comments, brought up to date when asked for.
  CommentIndex commentIndex;
  int32_t sortMode = kSortChronological;
  int32_t stripePhase = 0;
  int32_t scrollY = 0;
  int32_t scrollX = 0;
  int32_t scrollLine = 0;
  int32_t scrollCol = 0;
  // The entry with the keyboard focus, which a screen reader follows (kept
  // within the entries when read; 0 before the first key or click).
  int32_t focusPosition = 0;
  // How far the register reached beyond the window at its last layout; the
  // horizontal scroll steps are clamped by it without laying out again.
  int32_t horizontalExtent = 0;
  // What the last statement import added and cleared, or the last reconcile
  // cleared, for its Undo; empty once undone or after any later change.
  std::vector<Entry> importAdded;
  std::vector<Entry> importCleared;
  // The ledger balance of the last imported statement that gave one, and its
  // date, which Reconcile offers.
  bool hasStatementBalance = false;
  int64_t statementBalance = 0;
  int32_t statementYear = 0;
  int32_t statementMonth = 0;
  int32_t statementDay = 0;
  char password[15] = {};
  char filePath[260] = {};
  char title[512] = {};
  AccountJournal journal;
  // No to the save question while the session may end: the journal ends
  // only when it does, so a log-off cancelled after all keeps the record.
  bool changesGivenUp = false;
  // Open for changing while the lock is held; read-only (Save off, Save As
  // on) while another program holds it.
  AccountLock lock;
  bool readOnly = false;
  // The file as it was read or last saved, and its password then (empty
  // when it was plain).
  FileStamp diskStamp;
  char savedPassword[15] = {};
  // A backup that could not be kept was said; said again only after one
  // was kept.
  bool backupFailureTold = false;
};

// Balances are summed in 64 bits: amounts are 32-bit each, but a long or
// hand-edited account may add up beyond that.
using Cents = int64_t;

// What one entry does to the running balance: minus a debit, plus a credit,
// nothing for an unknown type.
Cents BalanceEffect(const Entry& entry);
// What a cleared entry does to the account's cleared balance: minus a debit,
// plus any other entry, type 900 included.
Cents ClearedEffect(const Entry& entry);

// Running and cleared running balance, advanced entry by entry in list order.
struct RunningBalance {
  Cents balance;
  Cents cleared;
};
RunningBalance StartRunningBalance(int32_t startingBalance);
void AdvanceRunningBalance(RunningBalance& running, const Entry& entry);

// The status bar's cleared figure: cleared entries of unknown type count as
// increases here.
Cents AccountClearedBalance(const DLL<Entry>& entries, int32_t startingBalance);
// The balance after every entry, as the register's Balance column ends: the
// same in any order.
Cents AccountBalance(const DLL<Entry>& entries, int32_t startingBalance);
int32_t UnclearedCount(const DLL<Entry>& entries);

// Each position's place in `selection` (1 = first), 0 for a position it does
// not name; a position named twice keeps its first place. Index 0 is unused.
std::vector<int32_t> SelectionRanks(int32_t count, const DLL<int>& selection);
// Whether `selection` names valid positions in increasing order, as after
// Select All or a drag downwards.
bool SelectionInPositionOrder(int32_t count, const DLL<int>& selection);
// Calls `visit` with each entry that `selection` names, in its order, in one
// walk: straight along the list when the selection is in position order,
// through copies of the entries otherwise.
void ForEachSelected(const DLL<Entry>& entries, const DLL<int>& selection,
                     const std::function<void(const Entry&)>& visit);
