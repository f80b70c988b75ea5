// What the register window does to its account, apart from the window
// itself: selection, scrolling arithmetic, the editing commands and the
// status texts.
#pragma once

#include <functional>
#include <string>

#include "model/account.h"

// Scroll-bar request codes, with the platform's values.
enum ScrollCode {
  kScrollLineUp = 0,
  kScrollLineDown = 1,
  kScrollPageUp = 2,
  kScrollPageDown = 3,
  kScrollThumbPosition = 4,
  kScrollThumbTrack = 5,
  kScrollTop = 6,
  kScrollBottom = 7,
};

int VisibleLines(int clientHeight, int lineHeight);
// The register counts as two lines more than its entries.
int MaxLine(int count, int visibleLines);
int RowAt(int y, int lineHeight);
int EntryPositionAt(int y, int lineHeight, int scrollLine);

// Clamped steps; applying one keeps the pixel offsets and the grey bands in step.
int VerticalScrollStep(int code, int thumb, int scrollLine, int visibleLines, int maxLine);
void ApplyVerticalScroll(AccountWindow& account, int step, int lineHeight);
// The step that brings the entry at `position` into view, with the line
// before it above when it was out of view; 0 when it is in view.
int StepToShow(int position, int scrollLine, int visibleLines, int maxLine);
// The pixel offsets again for the same first line, after the line height changed.
void KeepScrollLine(AccountWindow& account, int lineHeight);
int HorizontalScrollStep(int code, int thumb, int scrollCol, int horizontalExtent);
void ApplyHorizontalScroll(AccountWindow& account, int step);

// Answers 1 when the entry is now selected.
int ToggleSelection(AccountWindow& account, int position);
bool HasSelection(const AccountWindow& account);
void SelectAll(AccountWindow& account);
void UnselectAll(AccountWindow& account);

// The keyboard's selection. Space selects the focus line alone; Shift with a
// moving key selects the lines from the anchor to the focus, the anchor
// first in the selection, so that it stays the anchor for the next key.
void SelectOnly(AccountWindow& account, int32_t position);
void SelectSpan(AccountWindow& account, int32_t anchor, int32_t focus);
// The last line selected, or `focusBefore` when none is.
int32_t SelectionAnchor(const AccountWindow& account, int32_t focusBefore);

// The focus line names an entry: marked before a command that may move or
// remove entries, found again after it. When its entry went, the focus
// stays at its place, within the entries.
void MarkFocus(AccountWindow& account);
void FollowFocus(AccountWindow& account);

// Sorts through the sort library; the selection follows its entries.
void SortAccount(AccountWindow& account, int mode, void* window);
// The selection again from the entries' flags, after a change that moved
// entries without it.
void RebuildSelection(AccountWindow& account);

// The selected entries, in the order of the selection, to the front of the
// undo list (emptied first).
void DeleteSelected(AccountWindow& account);
// Cut: the selected entries, in the order of the selection, to the end of the
// emptied undo list.
void CutSelected(AccountWindow& account);
// Back from the undo list, then in chronological order.
void UndoDelete(AccountWindow& account, void* window);
// The n oldest entries into the purge-undo list, folded into the starting
// balance so that no running balance changes. Both answer 0, changing nothing
// but the order, when the starting balance would leave 32 bits.
int PurgeOldest(AccountWindow& account, int count, void* window);
int UndoPurge(AccountWindow& account, void* window);
void ToggleCleared(AccountWindow& account, int position);

struct StatusTexts {
  std::string sortOrder;
  std::string counts;
  std::string clearedBalance;
  std::string balance;  // in every order
};
StatusTexts RefreshStatusTexts(const AccountWindow& account);

// A drag across the entry lines: every line the pointer enters is toggled,
// and turning back toggles the lines again.
struct DragState {
  bool dragging = false;
  int lastDragPosition = 0;
  bool movingUp = false;
  bool movingDown = false;
};
void StartDrag(DragState& drag, int position);
void DragTo(DragState& drag, int position, int count, const std::function<void(int)>& toggle);
