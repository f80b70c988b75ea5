#include "register/registerlogic.h"

#include <climits>
#include <vector>

#include "model/sortlib.h"
#include "shell/commandstate.h"

int VisibleLines(int clientHeight, int lineHeight) { return lineHeight > 0 ? clientHeight / lineHeight : 0; }
int MaxLine(int count, int visibleLines) { return count + 2 - visibleLines; }
int RowAt(int y, int lineHeight) { return y / lineHeight; }
int EntryPositionAt(int y, int lineHeight, int scrollLine) { return y / lineHeight + scrollLine; }

int VerticalScrollStep(int code, int thumb, int scrollLine, int visibleLines, int maxLine) {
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
  if (step < -scrollLine) step = -scrollLine;
  return step;
}

void ApplyVerticalScroll(AccountWindow& account, int step, int lineHeight) {
  account.scrollLine += step;
  account.scrollY += step * lineHeight;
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
  if (step > horizontalExtent / 4 - scrollCol) step = horizontalExtent / 4 - scrollCol;
  if (step < -scrollCol) step = -scrollCol;
  return step;
}

void ApplyHorizontalScroll(AccountWindow& account, int step) {
  account.scrollCol += step;
  account.scrollX += 4 * step;
}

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
  for (int32_t i = account.selection.count; i >= 1; --i)
    if (account.selection.Get(i) == position) account.selection.Remove(i);
  return 0;
}

bool HasSelection(const AccountWindow& account) { return account.selection.count > 0; }

void SelectAll(AccountWindow& account) {
  account.selection.Clear();
  for (int32_t position = account.entries.count; position >= 1; --position) {
    Entry entry = account.entries.Get(position);
    entry.selected = 1;
    account.entries.Replace(position, entry);
    account.selection.InsertAfter(0, position);
  }
}

void UnselectAll(AccountWindow& account) {
  account.selection.Clear();
  for (int32_t position = 1; position <= account.entries.count; ++position) {
    Entry entry = account.entries.Get(position);
    if (entry.selected == 0) continue;
    entry.selected = 0;
    account.entries.Replace(position, entry);
  }
}

void SortAccount(AccountWindow& account, int mode, void* window) {
  // Each selected entry carries its place in the selection through the sort.
  int32_t selected = account.selection.count;
  for (int32_t rank = 1; rank <= selected; ++rank) {
    int position = account.selection.Get(rank);
    Entry entry = account.entries.Get(position);
    entry.selected = rank;
    account.entries.Replace(position, entry);
  }
  SortTheEntries(window, &account.entries, mode);
  if (selected == 0) return;
  std::vector<int> positions(static_cast<size_t>(selected), 0);
  for (int32_t position = 1; position <= account.entries.count; ++position) {
    Entry entry = account.entries.Get(position);
    if (entry.selected == 0) continue;
    positions[static_cast<size_t>(entry.selected - 1)] = position;
    entry.selected = 1;
    account.entries.Replace(position, entry);
  }
  account.selection.Clear();
  for (int position : positions) account.selection.InsertAfter(account.selection.count, position);
}

void RebuildSelection(AccountWindow& account) {
  account.selection.Clear();
  for (int32_t position = 1; position <= account.entries.count; ++position)
    if (account.entries.Get(position).selected == 1) account.selection.InsertAfter(account.selection.count, position);
}

Entry RemoveEntry(AccountWindow& account, int position) {
  Entry entry = account.entries.Get(position);
  account.entries.Remove(position);
  for (int32_t i = account.selection.count; i >= 1; --i) {
    int selected = account.selection.Get(i);
    if (selected == position) account.selection.Remove(i);
    else if (selected > position) account.selection.Replace(i, selected - 1);
  }
  entry.selected = 0;
  return entry;
}

namespace {

// Entries put at the front push every selected position down.
void InsertAtFront(AccountWindow& account, const Entry& entry) {
  account.entries.InsertAfter(0, entry);
  for (int32_t i = 1; i <= account.selection.count; ++i)
    account.selection.Replace(i, account.selection.Get(i) + 1);
}

bool FitsInt32(Cents value) { return value >= INT32_MIN && value <= INT32_MAX; }

}  // namespace

void DeleteSelected(AccountWindow& account) {
  account.undoList.Clear();
  while (account.selection.count > 0) account.undoList.InsertAfter(0, RemoveEntry(account, account.selection.Get(1)));
}

void CutSelected(AccountWindow& account) {
  account.undoList.Clear();
  while (account.selection.count > 0)
    account.undoList.InsertAfter(account.undoList.count, RemoveEntry(account, account.selection.Get(1)));
}

void UndoDelete(AccountWindow& account, void* window) {
  while (account.undoList.count > 0) {
    InsertAtFront(account, account.undoList.Get(1));
    account.undoList.Remove(1);
  }
  SortAccount(account, kSortByDate, window);
  account.sortMode = kSortByDate;
}

int PurgeOldest(AccountWindow& account, int count, void* window) {
  if (count <= 0) return 1;
  SortAccount(account, kSortByDate, window);
  account.sortMode = kSortByDate;
  Cents balance = account.startingBalance;
  for (int32_t i = 1; i <= count && i <= account.entries.count; ++i) balance += BalanceEffect(account.entries.Get(i));
  if (!FitsInt32(balance)) return 0;
  account.purgeUndoList.Clear();
  for (int i = 0; i < count && account.entries.count > 0; ++i)
    account.purgeUndoList.InsertAfter(0, RemoveEntry(account, 1));
  SortTheEntries(window, &account.purgeUndoList, kSortByDate);
  account.startingBalance = static_cast<int32_t>(balance);
  return 1;
}

int UndoPurge(AccountWindow& account, void* window) {
  Cents balance = account.startingBalance;
  for (int32_t i = 1; i <= account.purgeUndoList.count; ++i) balance -= BalanceEffect(account.purgeUndoList.Get(i));
  if (!FitsInt32(balance)) return 0;
  while (account.purgeUndoList.count > 0) {
    InsertAtFront(account, account.purgeUndoList.Get(1));
    account.purgeUndoList.Remove(1);
  }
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
  if (account.sortMode == kSortByDate)
    texts.clearedBalance = "Cleared: " + FormatCents(AccountClearedBalance(account.entries, account.startingBalance));
  return texts;
}

void StartDrag(DragState& drag, int position) {
  drag.dragging = true;
  drag.lastDragPosition = position;
  drag.movingUp = drag.movingDown = false;
}

void DragTo(DragState& drag, int c, int count, const std::function<void(int)>& toggle) {
  if (c > drag.lastDragPosition && drag.movingUp) {
    drag.lastDragPosition -= 1;
    drag.movingUp = false;
  }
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
