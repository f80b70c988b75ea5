/*
 * Works out scrolling, selection, deletion, purging and drag selection for an account held in
 * memory. The selection is kept twice, as a flag in the entries and as an ordered list of 1-based
 * positions, so code that moves or removes entries has to bring both along. Scroll requests first
 * become a clamped step, which an Apply function then adds to the account. Deleted and purged
 * entries go to undo lists; undoing puts them at the front of the account and sorts by date.
 */
#include "register/registerlogic.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "model/sortlib.h"
#include "ui/commandstate.h"

int VisibleLines(int clientHeight, int lineHeight) { return lineHeight > 0 ? clientHeight / lineHeight : 0; }
// The largest scroll line, which leaves one blank row below the last entry: with 100 entries and
// 10 visible lines it is 92, and the rows then show positions 92 to 101. It is negative when the
// entries fit with room to spare.
int MaxLine(int count, int visibleLines) { return count + 2 - visibleLines; }
int RowAt(int y, int lineHeight) { return y / lineHeight; }
// Row 0 of an unscrolled window gives 0, which is no entry, and a row past the end gives more than
// the count, so callers must check the range.
int EntryPositionAt(int y, int lineHeight, int scrollLine) { return y / lineHeight + scrollLine; }

int VerticalScrollStep(int code, int thumb, int scrollLine, int visibleLines, int maxLine) {
  // A window too low for two lines still pages by one.
  int page = visibleLines > 1 ? visibleLines : 1;
  int step = 0;
  switch (code) {
    case kScrollLineUp: step = -1; break;
    case kScrollLineDown: step = 1; break;
    case kScrollPageUp: step = -page; break;
    case kScrollPageDown: step = page; break;
    case kScrollThumbTrack: step = thumb - scrollLine; break;
    case kScrollTop: step = -scrollLine; break;
    case kScrollBottom: step = maxLine - scrollLine; break;
    default: break;
  }
  if (step > maxLine - scrollLine) step = maxLine - scrollLine;
  // This clamp has to come last. With 5 entries and 20 visible lines maxLine is -13, so the clamp
  // above turns a step of 0 into -13, and this one brings it back to 0 to keep scrollLine from
  // going negative.
  if (step < -scrollLine) step = -scrollLine;
  return step;
}

int StepToShow(int position, int scrollLine, int visibleLines, int maxLine) {
  // Row r of the window shows position r + scrollLine.
  if (position >= scrollLine && position < scrollLine + visibleLines) return 0;
  return VerticalScrollStep(kScrollThumbTrack, position - 1, scrollLine, visibleLines, maxLine);
}

void ApplyVerticalScroll(AccountWindow& account, int step, int lineHeight) {
  account.scrollLine += step;
  account.scrollY += step * lineHeight;
  account.stripePhase = account.scrollLine % 2 != 0 ? lineHeight : 0;
}

// Recomputes the pixel offset from the line number instead of adding to it, so the same line stays
// at the top when the line height differs from the one scrollY was built with.
void KeepScrollLine(AccountWindow& account, int lineHeight) {
  account.scrollY = account.scrollLine * lineHeight;
  account.stripePhase = account.scrollLine % 2 != 0 ? lineHeight : 0;
}

int HorizontalScrollStep(int code, int thumb, int scrollCol, int horizontalExtent) {
  int step = 0;
  switch (code) {
    case kScrollLineUp: step = -1; break;
    case kScrollLineDown: step = 1; break;
    case kScrollPageUp: step = -8; break;
    case kScrollPageDown: step = 8; break;
    case kScrollThumbTrack: step = thumb - scrollCol; break;
    case kScrollTop: step = -scrollCol; break;
    case kScrollBottom: step = horizontalExtent - scrollCol; break;
    default: break;
  }
  // A column is 4 units of scrollX, so the limit is a quarter of the extent. For an extent of 400
  // at column 10, kScrollBottom asks for 390 and is cut to 90, which ends at column 100.
  if (step > horizontalExtent / 4 - scrollCol) step = horizontalExtent / 4 - scrollCol;
  if (step < -scrollCol) step = -scrollCol;
  return step;
}

void ApplyHorizontalScroll(AccountWindow& account, int step) {
  account.scrollCol += step;
  account.scrollX += 4 * step;
}

// Returns 1 when the entry is now selected and 0 when it no longer is. The position must be valid,
// as it is not checked here. A newly selected entry goes to the front of the list, where
// SelectionAnchor finds it.
int ToggleSelection(AccountWindow& account, int position) {
  Entry entry = account.entries.Get(position);
  if (entry.selected == 0) {
    entry.selected = 1;
    account.entries.Replace(position, entry);
    account.selection.InsertAfter(0, position);
    return 1;
  }
  entry.selected = 0;
  account.entries.Replace(position, entry);
  // Runs backwards so that a removal doesn't shift the places still to be looked at.
  for (int32_t i = account.selection.count; i >= 1; --i)
    if (account.selection.Get(i) == position) account.selection.Remove(i);
  return 0;
}

bool HasSelection(const AccountWindow& account) { return account.selection.count > 0; }

void SelectAll(AccountWindow& account) {
  account.selection.Clear();
  // Going from the last entry to the first while inserting at the front leaves the list in
  // ascending order.
  for (int32_t position = account.entries.count; position >= 1; --position) {
    Entry entry = account.entries.Get(position);
    entry.selected = 1;
    account.entries.Replace(position, entry);
    account.selection.InsertAfter(0, position);
  }
}

// Walks the whole account, so it also clears flags on entries that the list doesn't name.
void UnselectAll(AccountWindow& account) {
  account.selection.Clear();
  for (int32_t position = 1; position <= account.entries.count; ++position) {
    Entry entry = account.entries.Get(position);
    if (entry.selected == 0) continue;
    entry.selected = 0;
    account.entries.Replace(position, entry);
  }
}

namespace {

// Only the entries the selection names carry the flag: clearing them is
// enough, without walking the account.
void ClearSelection(AccountWindow& account) {
  for (int32_t i = 1; i <= account.selection.count; ++i) {
    int position = account.selection.Get(i);
    // A position outside the account has no flag to clear; it just goes with the list.
    if (position < 1 || position > account.entries.count) continue;
    Entry entry = account.entries.Get(position);
    entry.selected = 0;
    account.entries.Replace(position, entry);
  }
  account.selection.Clear();
}

// Doesn't look whether the entry is already selected, so callers clear the selection first;
// otherwise the position would be listed twice.
void Select(AccountWindow& account, int32_t position) {
  Entry entry = account.entries.Get(position);
  entry.selected = 1;
  account.entries.Replace(position, entry);
  account.selection.InsertAfter(0, position);
}

}  // namespace

void SelectOnly(AccountWindow& account, int32_t position) {
  if (position < 1 || position > account.entries.count) return;
  ClearSelection(account);
  Select(account, position);
}

// Selects both ends and all between, and leaves the anchor first in the list so that the next
// SelectionAnchor returns it. Anchor 3 and focus 6 insert 6, 5, 4 and then 3, giving 3, 4, 5, 6;
// anchor 6 and focus 3 give 6, 5, 4, 3. An end outside the account leaves the old selection alone.
void SelectSpan(AccountWindow& account, int32_t anchor, int32_t focus) {
  int32_t count = account.entries.count;
  if (anchor < 1 || anchor > count || focus < 1 || focus > count) return;
  ClearSelection(account);
  // Each line goes to the front: from the focus back to the anchor.
  int32_t step = anchor < focus ? -1 : 1;
  for (int32_t position = focus; position != anchor; position += step) Select(account, position);
  Select(account, anchor);
}

int32_t SelectionAnchor(const AccountWindow& account, int32_t focusBefore) {
  return account.selection.count > 0 ? account.selection.Get(1) : focusBefore;
}

// Marks the focused entry itself, so that FollowFocus can find it again after entries have been
// sorted, added or removed. Call it before the change and FollowFocus after.
void MarkFocus(AccountWindow& account) {
  int32_t position = account.focusPosition;
  if (position < 1 || position > account.entries.count) return;
  Entry entry = account.entries.Get(position);
  entry.focusMark = 1;
  account.entries.Replace(position, entry);
}

void FollowFocus(AccountWindow& account) {
  if (account.focusPosition < 1) return;
  // Copies of the entry (an Add that began from it) may carry the mark too:
  // the first one found is taken, and every mark is cleared.
  int32_t found = 0;
  for (int32_t position = 1; position <= account.entries.count; ++position) {
    Entry entry = account.entries.Get(position);
    if (entry.focusMark == 0) continue;
    if (found == 0) found = position;
    entry.focusMark = 0;
    account.entries.Replace(position, entry);
  }
  // A removed entry takes its mark along, so the focus stays at the same number or drops to the
  // last entry: deleting the focused entry 10 of 10 gives 9, and an emptied account gives 0.
  account.focusPosition = found != 0 ? found : std::min(account.focusPosition, account.entries.count);
}

namespace {

// Takes the selected entries out of the account in one walk and hands them
// to `take` in the order of the selection, no longer marked selected.
void TakeSelected(AccountWindow& account, const std::function<void(const Entry&)>& take) {
  // In position order, the walk meets them in the selection's order.
  bool direct = SelectionInPositionOrder(account.entries.count, account.selection);
  std::vector<int32_t> rank = SelectionRanks(account.entries.count, account.selection);
  std::vector<Entry> taken(direct ? 0 : static_cast<size_t>(account.selection.count));
  std::vector<bool> filled(taken.size(), false);
  // `position` counts in the shrinking list and `original` in the list as it was. After a removal
  // the next entry slides into the same position, so only a kept entry advances it. With entries A
  // B C D and selection 4, 2, B is removed at position 2 and D at position 3; they land in slots 1
  // and 0, and `take` gets D, then B.
  int32_t position = 1;
  for (size_t original = 1; original < rank.size(); ++original) {
    if (rank[original] == 0) {
      ++position;
      continue;
    }
    Entry entry = account.entries.Get(position);
    entry.selected = 0;
    entry.focusMark = 0;
    account.entries.Remove(position);
    if (direct) {
      // Called in the middle of the walk, so `take` must not change account.entries.
      take(entry);
      continue;
    }
    size_t slot = static_cast<size_t>(rank[original] - 1);
    taken[slot] = entry;
    filled[slot] = true;
  }
  account.selection.Clear();
  for (size_t slot = 0; slot < taken.size(); ++slot)
    if (filled[slot]) take(taken[slot]);
}

// After `count` entries were put at the front, every selected position moves
// down by as many.
void ShiftSelection(AccountWindow& account, int32_t count) {
  if (count == 0) return;
  for (int32_t i = 1; i <= account.selection.count; ++i)
    account.selection.Replace(i, account.selection.Get(i) + count);
}

// The undo list's entries back at the front of the account, the last one
// first, as they were taken one by one from the front of the undo list.
void RestoreAtFront(AccountWindow& account, DLL<Entry>& undo) {
  // Counted before the loop empties the list, because the selection has to shift by this many.
  int32_t restored = undo.count;
  while (undo.count > 0) {
    account.entries.InsertAfter(0, undo.Get(1));
    undo.Remove(1);
  }
  ShiftSelection(account, restored);
}

// Tested before a balance is narrowed to the 32 bits of startingBalance.
bool FitsInt32(Cents value) { return value >= INT32_MIN && value <= INT32_MAX; }

}  // namespace

// Sorts the entries and keeps the same ones selected, in the same selection order. It doesn't set
// account.sortMode; that is left to the caller. Flags and list must agree beforehand, since a
// flagged entry missing from the list would still carry 1 and claim the first place.
void SortAccount(AccountWindow& account, int mode, void* window) {
  int32_t selected = account.selection.count;
  if (selected == 0) {
    SortTheEntries(window, &account.entries, mode);
    return;
  }
  // Each selected entry carries its place in the selection through the sort.
  std::vector<int32_t> rank = SelectionRanks(account.entries.count, account.selection);
  for (int32_t position = 1; position <= account.entries.count; ++position) {
    int32_t place = rank[static_cast<size_t>(position)];
    if (place == 0) continue;
    Entry entry = account.entries.Get(position);
    // The flag holds the place, from 1 up, only during the sort. With selection 5, 2 the entry at
    // 5 carries 1 and the one at 2 carries 2; if they end up at 1 and 3, the new selection is 1,
    // 3.
    entry.selected = place;
    account.entries.Replace(position, entry);
  }
  rank.clear();
  rank.shrink_to_fit();
  SortTheEntries(window, &account.entries, mode);
  std::vector<int> positions(static_cast<size_t>(selected), 0);
  for (int32_t position = 1; position <= account.entries.count; ++position) {
    Entry entry = account.entries.Get(position);
    if (entry.selected == 0) continue;
    positions[static_cast<size_t>(entry.selected - 1)] = position;
    // Back to a plain flag, which RebuildSelection compares with 1.
    entry.selected = 1;
    account.entries.Replace(position, entry);
  }
  account.selection.Clear();
  for (int position : positions)
    if (position != 0) account.selection.InsertAfter(account.selection.count, position);
}

// Trusts the flags alone, so the result is in position order and any earlier selection order is
// lost.
void RebuildSelection(AccountWindow& account) {
  account.selection.Clear();
  for (int32_t position = 1; position <= account.entries.count; ++position)
    if (account.entries.Get(position).selected == 1) account.selection.InsertAfter(account.selection.count, position);
}

// Puts each entry at the front of the undo list, which ends up in reverse selection order. The
// earlier undo list is dropped first, even when nothing is selected, so only the latest deletion
// can be undone.
void DeleteSelected(AccountWindow& account) {
  account.undoList.Clear();
  TakeSelected(account, [&account](const Entry& entry) { account.undoList.InsertAfter(0, entry); });
}

// Unlike DeleteSelected, appends, so the undo list reads in selection order.
void CutSelected(AccountWindow& account) {
  account.undoList.Clear();
  TakeSelected(account,
               [&account](const Entry& entry) { account.undoList.InsertAfter(account.undoList.count, entry); });
}

void UndoDelete(AccountWindow& account, void* window) {
  RestoreAtFront(account, account.undoList);
  SortAccount(account, kSortByDate, window);
  account.sortMode = kSortByDate;
}

// Removes up to `count` entries from the front of the date order and folds their effects into the
// starting balance: 1000 with effects of -300 and 50 becomes 750. Returns 0 if that sum doesn't
// fit, with nothing removed but the account already sorted by date. A count above the number of
// entries takes them all.
int PurgeOldest(AccountWindow& account, int count, void* window) {
  if (count <= 0) return 1;
  SortAccount(account, kSortByDate, window);
  account.sortMode = kSortByDate;
  Cents balance = account.startingBalance;
  for (int32_t i = 1; i <= count && i <= account.entries.count; ++i) balance += BalanceEffect(account.entries.Get(i));
  if (!FitsInt32(balance)) return 0;
  account.purgeUndoList.Clear();
  int32_t purged = 0;
  for (; purged < count && account.entries.count > 0; ++purged) {
    Entry entry = account.entries.Get(1);
    entry.selected = 0;
    entry.focusMark = 0;
    account.purgeUndoList.InsertAfter(0, entry);
    account.entries.Remove(1);
  }
  // Selected entries among the purged leave the selection; the others move up.
  for (int32_t i = account.selection.count; i >= 1; --i) {
    int position = account.selection.Get(i);
    if (position <= purged) account.selection.Remove(i);
    else account.selection.Replace(i, position - purged);
  }
  SortTheEntries(window, &account.purgeUndoList, kSortByDate);
  account.startingBalance = static_cast<int32_t>(balance);
  return 1;
}

int UndoPurge(AccountWindow& account, void* window) {
  Cents balance = account.startingBalance;
  // The sum has to be taken before RestoreAtFront empties the list. It reverses the purge, from
  // 750 back to 1000 in the case above, and a result that doesn't fit returns 0 with nothing
  // changed.
  for (int32_t i = 1; i <= account.purgeUndoList.count; ++i) balance -= BalanceEffect(account.purgeUndoList.Get(i));
  if (!FitsInt32(balance)) return 0;
  RestoreAtFront(account, account.purgeUndoList);
  account.startingBalance = static_cast<int32_t>(balance);
  SortAccount(account, kSortByDate, window);
  account.sortMode = kSortByDate;
  return 1;
}

void ToggleCleared(AccountWindow& account, int position) {
  if (position < 1 || position > account.entries.count) return;
  Entry entry = account.entries.Get(position);
  entry.cleared = entry.cleared == 0 ? 1 : 0;
  account.entries.Replace(position, entry);
}

StatusTexts RefreshStatusTexts(const AccountWindow& account) {
  StatusTexts texts;
  texts.sortOrder = SortStatusText(account.sortMode);
  texts.counts = std::to_string(account.entries.count) + " Transactions/" +
                 std::to_string(UnclearedCount(account.entries)) + " Uncleared";
  // The cleared balance is filled in only under the date sort; in other modes the text stays as
  // StatusTexts starts it.
  if (account.sortMode == kSortByDate)
    texts.clearedBalance = "Cleared: " + FormatCents(AccountClearedBalance(account.entries, account.startingBalance));
  texts.balance = "Balance: " + FormatCents(AccountBalance(account.entries, account.startingBalance));
  return texts;
}

void StartDrag(DragState& drag, int position) {
  drag.dragging = true;
  drag.lastDragPosition = position;
  // With no direction set, the first DragTo leaves the starting position itself untouched.
  drag.movingUp = drag.movingDown = false;
}

// Toggles each entry the drag passes, including those skipped between two mouse moves. From 3 to 5
// it toggles 4 and 5.
void DragTo(DragState& drag, int c, int count, const std::function<void(int)>& toggle) {
  if (c > drag.lastDragPosition && drag.movingUp) {
    drag.lastDragPosition -= 1;
    drag.movingUp = false;
  }
  // On a turn, the last position is moved one further out so that the loop below toggles the
  // turning entry again. After dragging down to 5, a move to 4 sets it to 6, and 5 and 4 are
  // toggled back.
  if (c < drag.lastDragPosition && drag.movingDown) {
    drag.lastDragPosition += 1;
    drag.movingDown = false;
  }
  if (drag.lastDragPosition > c) {
    drag.movingUp = true;
    drag.movingDown = false;
  }
  if (drag.lastDragPosition < c) {
    drag.movingDown = true;
    drag.movingUp = false;
  }
  // Outside the entries nothing is toggled, but the direction and last position are kept, so the
  // next valid position also picks up the entries passed meanwhile.
  if (c < 1 || c > count) return;
  while (drag.movingUp && drag.lastDragPosition > c) {
    drag.lastDragPosition -= 1;
    if (drag.lastDragPosition < 1 || drag.lastDragPosition > count) break;
    toggle(drag.lastDragPosition);
  }
  while (drag.movingDown && drag.lastDragPosition < c) {
    drag.lastDragPosition += 1;
    if (drag.lastDragPosition < 1 || drag.lastDragPosition > count) break;
    toggle(drag.lastDragPosition);
  }
  drag.lastDragPosition = c;
}
