/*
 * Runs the register window's commands directly on an AccountWindow: scrolling, selecting, sorting,
 * deleting, purging, the status texts and the keyboard focus. The helpers fill an account with
 * entries named by their comments and turn the result back into text or positions to compare. A
 * selection is held twice, as a flag on the entry and as a list of positions, and the tests check
 * both, since commands that move entries must keep the two in step. The focus has an order of
 * calls: MarkFocus before a change, FollowFocus after it.
 */
#include "register/registerlogic.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/sortlib.h"
#include "tests/model/testsupport.h"

namespace {

// Entries named by their comments; dates make "a" the oldest.
void Fill(AccountWindow& account, const std::vector<std::pair<std::string, std::string>>& commentAndDay) {
  // Entries are appended in the order given and not sorted, so a test can begin with a list out of
  // date order. All are uncleared checks of 100 in January 2000.
  for (const auto& [comment, day] : commentAndDay)
    Append(account.entries, MakeEntry(0, kCheck, "1", "1", day, "2000", comment, "100"));
}

// The star comes from the flag on the entry itself: with "b" selected the text is "a b* c ".
// Positions count from 1.
std::string Comments(const DLL<Entry>& list) {
  std::string text;
  for (int32_t i = 1; i <= list.count; ++i) text += std::string(list.Get(i).comment) + (list.Get(i).selected ? "*" : "") + " ";
  return text;
}

// Reads the list of positions instead, in its own order, which tells what was selected last or
// where a span began.
std::vector<int> Selection(const AccountWindow& account) {
  std::vector<int> positions;
  for (int32_t i = 1; i <= account.selection.count; ++i) positions.push_back(account.selection.Get(i));
  return positions;
}

}  // namespace

TEST(RegisterScrolling, StepsAreClampedToTheRegister) {
  // 10 entries, 5 visible lines: maxLine 7.
  int maxLine = MaxLine(10, VisibleLines(5 * 16 + 3, 16));
  EXPECT_EQ(maxLine, 7);
  EXPECT_EQ(VerticalScrollStep(kScrollLineDown, 0, 0, 5, maxLine), 1);
  EXPECT_EQ(VerticalScrollStep(kScrollLineUp, 0, 0, 5, maxLine), 0);
  EXPECT_EQ(VerticalScrollStep(kScrollPageDown, 0, 5, 5, maxLine), 2);
  EXPECT_EQ(VerticalScrollStep(kScrollPageDown, 0, 0, 0, maxLine), 1) << "no visible line still moves one";
  EXPECT_EQ(VerticalScrollStep(kScrollThumbTrack, 6, 2, 5, maxLine), 4);
  EXPECT_EQ(VerticalScrollStep(kScrollBottom, 0, 2, 5, maxLine), 5);
  EXPECT_EQ(VerticalScrollStep(kScrollTop, 0, 4, 5, maxLine), -4);
  // Letting go of the thumb moves nothing, as the tracking before it has already brought the
  // register there.
  EXPECT_EQ(VerticalScrollStep(kScrollThumbPosition, 6, 2, 5, maxLine), 0);
  // Fewer entries than lines: nothing moves.
  int shortMax = MaxLine(2, 10);
  for (int code : {kScrollLineDown, kScrollPageDown, kScrollBottom, kScrollLineUp})
    EXPECT_EQ(VerticalScrollStep(code, 0, 0, 10, shortMax), 0) << code;

  EXPECT_EQ(HorizontalScrollStep(kScrollBottom, 0, 0, 100), 25) << "SB_RIGHT stops at extent / 4";
  // From column 20 only 5 are left before the limit of 25, so the page is cut short. A negative
  // extent, as in the last check, leaves no room to move at all.
  EXPECT_EQ(HorizontalScrollStep(kScrollPageDown, 0, 20, 100), 5);
  EXPECT_EQ(HorizontalScrollStep(kScrollLineUp, 0, 0, 100), 0);
  EXPECT_EQ(HorizontalScrollStep(kScrollLineDown, 0, 0, -40), 0);
}

TEST(RegisterScrolling, AnEntryOutOfViewIsBroughtInWithTheLineBeforeIt) {
  // position, first line shown, lines in view, last first line: the step.
  const int cases[][5] = {
      {5, 0, 10, 100, 0},   {9, 0, 10, 100, 0},     {10, 0, 10, 100, 9}, {500, 0, 10, 100, 100},
      {3, 40, 10, 100, -38}, {1, 40, 10, 100, -40}, {45, 40, 10, 100, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(StepToShow(c[0], c[1], c[2], c[3]), c[4]) << c[0] << " from " << c[1];
}

TEST(RegisterScrolling, BandsStayWithTheirEntries) {
  AccountWindow account;
  ApplyVerticalScroll(account, 2, 16);
  EXPECT_EQ(account.scrollY, 32);
  EXPECT_EQ(account.stripePhase, 0);
  ApplyVerticalScroll(account, 1, 16);
  // The bands repeat every two lines, so three lines down the pattern is shifted by 16 pixels,
  // while after two lines it was back at 0.
  EXPECT_EQ(account.stripePhase, 16);
  ApplyHorizontalScroll(account, 3);
  EXPECT_EQ(account.scrollX, 12);
  // Pixel 40 lies in row 2 with lines of 16, and 3 lines are scrolled away, which gives position
  // 5. A point above the register counts as row 0.
  EXPECT_EQ(EntryPositionAt(40, 16, 3), 5);
  EXPECT_EQ(RowAt(-5, 16), 0);
}

TEST(RegisterSelection, ToggleDragAndSelectAll) {
  AccountWindow account;
  Fill(account, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", "6"}, {"g", "7"}});
  EXPECT_EQ(ToggleSelection(account, 2), 1);
  EXPECT_EQ(ToggleSelection(account, 2), 0);
  EXPECT_FALSE(HasSelection(account));

  DragState drag;
  std::vector<int> toggled;
  auto toggle = [&](int position) {
    toggled.push_back(position);
    ToggleSelection(account, position);
  };
  // The entry under the button is selected by the click, not by the drag. StartDrag only notes
  // where the drag begins, so 5 is not among the toggled positions.
  ToggleSelection(account, 5);
  StartDrag(drag, 5);
  DragTo(drag, 6, 7, toggle);
  DragTo(drag, 7, 7, toggle);
  EXPECT_EQ(Comments(account.entries), "a b c d e* f* g* ");
  DragTo(drag, 6, 7, toggle);
  EXPECT_EQ(Comments(account.entries), "a b c d e* f g ");
  // Going back from 7 to 6 toggles both, so the entry under the mouse is given up too and only the
  // starting one stays selected.
  EXPECT_EQ(toggled, (std::vector<int>{6, 7, 7, 6}));
  DragTo(drag, 12, 7, toggle);  // below the last entry: nothing to toggle
  EXPECT_EQ(Comments(account.entries), "a b c d e* f g ");

  // Entry 5 is still selected at this point and must not be listed twice.
  SelectAll(account);
  EXPECT_EQ(Selection(account), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  UnselectAll(account);
  EXPECT_EQ(Comments(account.entries), "a b c d e f g ");
  EXPECT_TRUE(Selection(account).empty());
}

TEST(RegisterCommands, SelectionFollowsSortAndDeleteRemovesExactlyIt) {
  AccountWindow account;
  Fill(account, {{"c", "3"}, {"a", "1"}, {"e", "5"}, {"b", "2"}, {"d", "4"}, {"f", "6"}, {"h", "8"}, {"g", "7"}});
  ToggleSelection(account, 3);  // e
  ToggleSelection(account, 8);  // g
  SortAccount(account, kSortByDate, nullptr);
  EXPECT_EQ(Comments(account.entries), "a b c d e* f g* h ");
  EXPECT_EQ(Selection(account), (std::vector<int>{7, 5})) << "most recently selected first";
  // The deleted entries go to the undo list in the order of the register, "e g", although g was
  // selected last.
  DeleteSelected(account);
  EXPECT_EQ(Comments(account.entries), "a b c d f h ");
  EXPECT_EQ(Comments(account.undoList), "e g ");
  EXPECT_FALSE(HasSelection(account));

  // Another order is set so that the return to the chronological one by UndoDelete can be seen.
  // The undo brings back only "a", the last deletion.
  account.sortMode = kSortHighToLow;
  ToggleSelection(account, 1);
  DeleteSelected(account);  // a second delete replaces the undo list
  EXPECT_EQ(Comments(account.undoList), "a ");
  UndoDelete(account, nullptr);
  EXPECT_EQ(Comments(account.entries), "a b c d f h ");
  EXPECT_EQ(account.undoList.count, 0);
  EXPECT_EQ(account.sortMode, kSortByDate);
}

TEST(RegisterCommands, PurgeFoldsIntoTheStartingBalanceAndUndoes) {
  AccountWindow account;
  account.startingBalance = 10000;
  Append(account.entries, MakeEntry(0, kDeposit, "none", "1", "2", "2000", "pay", "2500"));
  Append(account.entries, MakeEntry(0, kCheck, "1", "1", "3", "2000", "rent", "9000"));
  Append(account.entries, MakeEntry(1, kCheck, "2", "1", "1", "2000", "food", "1000"));
  account.sortMode = kSortLowToHigh;
  // The two oldest by date are food and pay, though pay and rent come first in the list. 10000 -
  // 1000 + 2500 gives 11500, with no regard to whether an entry was cleared.
  EXPECT_EQ(PurgeOldest(account, 2, nullptr), 1);
  EXPECT_EQ(account.startingBalance, 11500);
  EXPECT_EQ(Comments(account.entries), "rent ");
  EXPECT_EQ(Comments(account.purgeUndoList), "food pay ");
  EXPECT_EQ(account.sortMode, kSortByDate);
  EXPECT_EQ(RefreshStatusTexts(account).clearedBalance, "Cleared: 115.00");

  EXPECT_EQ(UndoPurge(account, nullptr), 1);
  EXPECT_EQ(account.startingBalance, 10000);
  EXPECT_EQ(Comments(account.entries), "food pay rent ");
  EXPECT_EQ(account.purgeUndoList.count, 0);
}

TEST(RegisterCommands, PurgeRefusesAStartingBalanceBeyond32Bits) {
  AccountWindow account;
  account.startingBalance = INT32_MAX - 100;
  Append(account.entries, MakeEntry(0, kCheck, "1", "1", "2", "2000", "rent", "9000"));
  Append(account.entries, MakeEntry(0, kDeposit, "none", "1", "1", "2000", "pay", "2500"));
  EXPECT_EQ(PurgeOldest(account, 1, nullptr), 0) << "the deposit alone goes beyond";
  EXPECT_EQ(account.startingBalance, INT32_MAX - 100);
  // A refused purge leaves balance and entries alone, but the list has been put in date order by
  // then.
  EXPECT_EQ(Comments(account.entries), "pay rent ");
  EXPECT_EQ(account.purgeUndoList.count, 0);
  // The sum is judged as a whole: after the deposit it is beyond 32 bits, but with the check it
  // ends at 2500 - 9000 = 6500 below the start.
  EXPECT_EQ(PurgeOldest(account, 2, nullptr), 1);
  EXPECT_EQ(account.startingBalance, INT32_MAX - 6600);

  // Undoing would add 9000 and take away 2500, which goes beyond the largest balance. The purged
  // entries must then stay in their list, so that they are not lost.
  account.startingBalance = INT32_MAX - 10;  // changed by hand since the purge
  EXPECT_EQ(UndoPurge(account, nullptr), 0);
  EXPECT_EQ(account.startingBalance, INT32_MAX - 10);
  EXPECT_EQ(account.entries.count, 0);
  EXPECT_EQ(account.purgeUndoList.count, 2);
}

TEST(RegisterCommands, StatusTexts) {
  AccountWindow account;
  account.startingBalance = 10000;
  Append(account.entries, MakeEntry(1, kCheck, "1", "1", "1", "2000", "", "3000"));
  Append(account.entries, MakeEntry(0, kDeposit, "none", "1", "2", "2000", "", "5000"));
  StatusTexts texts = RefreshStatusTexts(account);
  EXPECT_EQ(texts.sortOrder, "Sorted Chronologically");
  EXPECT_EQ(texts.counts, "2 Transactions/1 Uncleared");
  EXPECT_EQ(texts.clearedBalance, "Cleared: 70.00");
  // Three toggles in a row leave the entry cleared, and the count of uncleared entries must follow
  // each of them: 1, 0, 1, 0.
  ToggleCleared(account, 2);
  ToggleCleared(account, 2);
  ToggleCleared(account, 2);
  account.sortMode = kSortByType;
  texts = RefreshStatusTexts(account);
  EXPECT_EQ(texts.sortOrder, "Sorted by Type");
  EXPECT_EQ(texts.counts, "2 Transactions/0 Uncleared");
  EXPECT_EQ(texts.clearedBalance, "");
}

TEST(RegisterKeyboard, SpaceAloneAndShiftFromTheAnchor) {
  AccountWindow account;
  Fill(account, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", "6"}, {"g", "7"}});
  ToggleSelection(account, 1);
  ToggleSelection(account, 7);
  SelectOnly(account, 3);
  EXPECT_EQ(Comments(account.entries), "a b c* d e f g ");
  EXPECT_EQ(Selection(account), (std::vector<int>{3}));
  EXPECT_EQ(SelectionAnchor(account, 5), 3) << "the last line selected";

  SelectSpan(account, 3, 6);
  EXPECT_EQ(Comments(account.entries), "a b c* d* e* f* g ");
  EXPECT_EQ(Selection(account), (std::vector<int>{3, 4, 5, 6})) << "the anchor first, then towards the focus";
  // The anchor is the first position in the list, so it is still 3 after the span to 6. A new span
  // replaces the old one, and the entries 4 to 6 are unselected.
  SelectSpan(account, SelectionAnchor(account, 6), 1);  // back past the anchor
  EXPECT_EQ(Comments(account.entries), "a* b* c* d e f g ");
  EXPECT_EQ(Selection(account), (std::vector<int>{3, 2, 1}));

  UnselectAll(account);
  EXPECT_EQ(SelectionAnchor(account, 5), 5) << "without a selection, where the focus was";
  SelectSpan(account, 5, 5);
  EXPECT_EQ(Selection(account), (std::vector<int>{5}));
  // A span with one end outside the 7 entries is refused as a whole and not cut off at the last
  // entry; position 0 is refused likewise.
  SelectSpan(account, 5, 9);  // beyond the entries: nothing changes
  SelectOnly(account, 0);
  EXPECT_EQ(Comments(account.entries), "a b c d e* f g ");
  // The first and the last line are lines like the others.
  SelectSpan(account, 7, 6);
  EXPECT_EQ(Selection(account), (std::vector<int>{7, 6}));
  SelectOnly(account, 1);
  EXPECT_EQ(Comments(account.entries), "a* b c d e f g ");
}

// Each change that moves entries: the focus stays on its entry, or, when
// that entry went, at its place within the entries.
TEST(RegisterKeyboard, FocusFollowsItsEntryThroughEveryChange) {
  struct Case {
    const char* change;
    const char* focusedBefore;
    std::function<void(AccountWindow&)> apply;
    const char* focusedAfter;
  };
  // Finds the entry by its comment, because positions shift as soon as a case sorts or deletes.
  auto selectComment = [](AccountWindow& account, const char* comment) {
    for (int32_t i = 1; i <= account.entries.count; ++i)
      if (std::string(account.entries.Get(i).comment) == comment) ToggleSelection(account, i);
  };
  const Case cases[] = {
      {"sort", "e", [](AccountWindow& a) { SortAccount(a, kSortByDate, nullptr); }, "e"},
      {"sort from the last line", "g", [](AccountWindow& a) { SortAccount(a, kSortByDate, nullptr); }, "g"},
      {"sort reversed", "b",
       [](AccountWindow& a) {
         SortAccount(a, kSortByDate, nullptr);
         SortAccount(a, kSortByDateReversed, nullptr);
       },
       "b"},
      {"delete above", "e",
       [&](AccountWindow& a) {
         selectComment(a, "c");
         selectComment(a, "a");
         DeleteSelected(a);
       },
       "e"},
      {"delete the focused", "e",
       [&](AccountWindow& a) {
         selectComment(a, "e");
         selectComment(a, "c");
         DeleteSelected(a);
       },
       "d"},  // "e" was third: "d" is third now
      {"undo a delete", "b",
       [&](AccountWindow& a) {
         selectComment(a, "c");
         DeleteSelected(a);
         UndoDelete(a, nullptr);
       },
       "b"},
      {"purge", "d", [](AccountWindow& a) { PurgeOldest(a, 2, nullptr); }, "d"},
      {"purge and undo", "h",
       [](AccountWindow& a) {
         PurgeOldest(a, 3, nullptr);
         UndoPurge(a, nullptr);
       },
       "h"},
      {"insert and sort", "c",
       [](AccountWindow& a) {
         Append(a.entries, MakeEntry(0, kCheck, "1", "1", "0", "2000", "new", "100"));
         a.entries.InsertAfter(0, MakeEntry(0, kCheck, "1", "1", "9", "2000", "newer", "100"));
         SortAccount(a, kSortByDate, nullptr);
       },
       "c"},
  };
  for (const Case& c : cases) {
    AccountWindow account;
    Fill(account, {{"c", "3"}, {"a", "1"}, {"e", "5"}, {"b", "2"}, {"d", "4"}, {"f", "6"}, {"h", "8"}, {"g", "7"}});
    for (int32_t i = 1; i <= account.entries.count; ++i)
      if (std::string(account.entries.Get(i).comment) == c.focusedBefore) account.focusPosition = i;
    // The mark travels with the entry through the change, and FollowFocus finds it again
    // afterwards. Set after the change, it would mark whatever entry had moved to the old
    // position.
    MarkFocus(account);
    c.apply(account);
    FollowFocus(account);
    // Checked before the entry is fetched, since position 0 stands for no focus and is not an
    // entry.
    ASSERT_GE(account.focusPosition, 1) << c.change;
    ASSERT_LE(account.focusPosition, account.entries.count) << c.change;
    EXPECT_STREQ(account.entries.Get(account.focusPosition).comment, c.focusedAfter) << c.change;
    // The undo lists are searched too: a deleted entry that kept its mark would bring it back into
    // the register when the deletion is undone.
    for (const DLL<Entry>* list : {&account.entries, &account.undoList, &account.purgeUndoList})
      for (int32_t i = 1; i <= list->count; ++i) EXPECT_EQ(list->Get(i).focusMark, 0) << c.change << " leaves a mark";
  }
}

TEST(RegisterKeyboard, FocusOfAnEmptiedAccount) {
  AccountWindow account;
  Fill(account, {{"a", "1"}, {"b", "2"}});
  account.focusPosition = 2;
  MarkFocus(account);
  SelectAll(account);
  DeleteSelected(account);
  FollowFocus(account);
  // No entry is left to take the focus, so the position becomes 0. Marking with position 0 must do
  // nothing, and the undo that follows must not choose an entry by itself.
  EXPECT_EQ(account.focusPosition, 0);
  MarkFocus(account);
  UndoDelete(account, nullptr);
  FollowFocus(account);
  EXPECT_EQ(account.focusPosition, 0) << "no focus until a key or a click gives one";
}

// The Balance column's rules: a debit takes away, a credit adds, an entry of
// unknown type counts nothing (the cleared figure counts it as an increase).
TEST(RegisterCommands, StatusBalanceInEveryOrder) {
  AccountWindow account;
  account.startingBalance = 10000;
  Append(account.entries, MakeEntry(1, kCheck, "1", "1", "1", "2000", "", "3000"));
  Append(account.entries, MakeEntry(0, kDeposit, "none", "1", "2", "2000", "", "5000"));
  Append(account.entries, MakeEntry(1, kUnknownType, "none", "1", "3", "2000", "", "700"));
  Append(account.entries, MakeEntry(0, kAtmWithdrawal, "none", "1", "4", "2000", "", "1"));
  // Relies on the orders being consecutive numbers from kSortByCheckNumber to kSortByComment.
  // 10000 - 3000 + 5000 - 1 gives 119.99 in each, and the 700 of unknown type is left out.
  for (int mode = kSortByCheckNumber; mode <= kSortByComment; ++mode) {
    SortAccount(account, mode, nullptr);
    account.sortMode = mode;
    EXPECT_EQ(RefreshStatusTexts(account).balance, "Balance: 119.99") << mode;
  }
  account.sortMode = kSortByDate;
  // Only cleared entries count here, and the unknown one is added: 10000 - 3000 + 700 gives 77.00.
  EXPECT_EQ(RefreshStatusTexts(account).clearedBalance, "Cleared: 77.00");
  account.startingBalance = -20000;
  // A negative result keeps its sign in front of the whole figure: -20000 + 1999 gives -180.01.
  EXPECT_EQ(RefreshStatusTexts(account).balance, "Balance: -180.01");
}
