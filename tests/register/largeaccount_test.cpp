// Large accounts: the fast paths give what the plain ones gave, and their
// work grows linearly with the entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>

#include "model/clipboard.h"
#include "model/sortlib.h"
#include "register/registerlogic.h"
#include "register/registerpaint.h"
#include "tests/draw/recordingsurface.h"
#include "tests/model/testsupport.h"

namespace {

// Every character a width of its own, and a count of the questions asked.
class VaryingWidths : public RecordingSurface {
 public:
  int asked = 0;
  int CharWidth(unsigned char c) override {
    ++asked;
    // Widths run from 3 to 13, and the ten digits all differ: '0' is code 48, 48 % 11 = 4, width
    // 7, while '7' is code 55, width 3. A layout that took all digits as equally wide would show
    // up.
    return 3 + c % 11;
  }
};

// A made-up account with the odd entries a hand-edited file may hold.
// Without the odd amounts the purged balance always fits its 32 bits.
void FillAccount(DLL<Entry>& entries, int count, unsigned seed, bool oddAmounts = true) {
  std::mt19937 random(seed);
  const char* const amounts[] = {"7", "-5", "abc", "", "0", "123456789", "-2147483648", " 42", "99999999999"};
  const char* const comments[] = {"Rent", "rent", "Grocery Store", "", "a comment of thirty characters"};
  for (int i = 0; i < count; ++i) {
    int type = random() % 10 == 0 ? kUnknownType : kCheck + static_cast<int>(random() % 8);
    bool odd = random() % 4 == 0;
    // One number is drawn for the amount on either branch, so a seed gives the same entries with
    // oddAmounts on or off, apart from the amounts.
    std::string amount = odd && oddAmounts ? amounts[random() % 9] : std::to_string(random() % 500000);
    Append(entries, MakeEntry(static_cast<int>(random() % 2), type, std::to_string(random() % 100000),
                              std::to_string(1 + random() % 12), std::to_string(1 + random() % 28),
                              std::to_string(1990 + random() % 30), comments[random() % 5], amount));
  }
}

// The layout as it was measured before the width table: each cell's text
// formatted and measured character by character.
ColumnLayout ReferenceLayout(DrawSurface& surface, int sortMode, int charWidth, int32_t startingBalance,
                             const DLL<Entry>& entries) {
  const char* const headings[kColumnCount] = {"Description", "Debit",    "Credit",   "Date",
                                              "Balance",     "Cleared Balance", "Comments", "Totals"};
  auto width = [&surface](const std::string& text) {
    int sum = 0;
    for (char c : text) sum += surface.CharWidth(static_cast<unsigned char>(c));
    return sum;
  };
  ColumnLayout layout;
  for (int column = 0; column < kColumnCount; ++column) layout.width[column] = width(headings[column]) + 2 * charWidth;
  RunningBalance running = StartRunningBalance(startingBalance);
  Cents group = 0;
  const Entry* previous = nullptr;
  // Keeps a copy of the row before, since entry itself ends with each pass of the loop. previous
  // stays null until the first row is done, so that row starts a group.
  Entry last{};
  for (int32_t i = 1; i <= entries.count; ++i) {
    Entry entry = entries.Get(i);
    // Comes before the cells are formatted, so that each row's balances include its own entry.
    AdvanceRunningBalance(running, entry);
    std::string cells[kColumnCount];
    cells[kColumnDescription] = RegisterDescription(entry);
    if (IsDebit(entry.type)) cells[kColumnDebit] = FormatAmount(entry.amount);
    if (IsCredit(entry.type)) cells[kColumnCredit] = FormatAmount(entry.amount);
    cells[kColumnDate] = DisplayDate(entry);
    cells[kColumnBalance] = FormatCents(running.balance);
    cells[kColumnClearedBalance] = FormatCents(running.cleared);
    if (sortMode == kSortByComment) {
      // A group is a run of rows with equal type and comment, ignoring case: Rent 100 and then
      // rent 250 of one type give totals of 100 and 350, while a new type or comment starts again
      // from its own amount. Passing both ends to std::equal makes comments of different lengths
      // differ.
      bool same = previous != nullptr && previous->type == entry.type &&
                  std::equal(previous->comment, previous->comment + std::strlen(previous->comment), entry.comment,
                             entry.comment + std::strlen(entry.comment),
                             [](char a, char b) { return std::tolower(a) == std::tolower(b); });
      group = same ? group + ReadNumber(entry.amount) : ReadNumber(entry.amount);
      cells[kColumnTotals] = FormatCents(group);
      last = entry;
      previous = &last;
    }
    cells[kColumnComments] = std::string(entry.cleared ? "Cleared " : "Uncleared ") + entry.comment;
    for (int column = 0; column < kColumnCount; ++column)
      layout.width[column] = std::max(layout.width[column], width(cells[column]) + 2 * charWidth);
  }
  return layout;
}

std::vector<Entry> Copies(const DLL<Entry>& list) {
  std::vector<Entry> copies;
  for (int32_t i = 1; i <= list.count; ++i) copies.push_back(list.Get(i));
  return copies;
}

// The counts are compared first so that no index runs past the vector. The selected mark is
// compared beside the formatted line, so a leftover mark fails the comparison.
bool SameEntries(const std::vector<Entry>& a, const DLL<Entry>& b) {
  if (static_cast<int32_t>(a.size()) != b.count) return false;
  for (int32_t i = 1; i <= b.count; ++i)
    if (FormatEntryLine(a[static_cast<size_t>(i - 1)]) != FormatEntryLine(b.Get(i)) ||
        a[static_cast<size_t>(i - 1)].selected != b.Get(i).selected)
      return false;
  return true;
}

}  // namespace

TEST(LargeAccount, WidthTableGivesTheWidthsOfTheCharacterByCharacterMeasure) {
  DLL<Entry> entries;
  FillAccount(entries, 3000, 7);
  for (int mode : {kSortByDate, kSortByComment, kSortHighToLow}) {
    // Running balances and group totals depend on the order of the rows, so both layouts must see
    // the same sorted list.
    SortTheEntries(nullptr, &entries, mode);
    VaryingWidths surface;
    ColumnLayout layout;
    LayoutColumns(surface, layout, mode, 9, -250000, entries);
    // This has to be checked before ReferenceLayout, which asks the same surface again for each
    // character it measures.
    EXPECT_LE(surface.asked, 256) << "one question per character code, not per character measured";
    ColumnLayout reference = ReferenceLayout(surface, mode, 9, -250000, entries);
    for (int column = 0; column < kColumnCount; ++column)
      EXPECT_EQ(layout.width[column], reference.width[column]) << "mode " << mode << " column " << column;
  }
}

TEST(LargeAccount, ScrolledPaintShowsTheLinesOfTheWholePaint) {
  DLL<Entry> entries;
  FillAccount(entries, 400, 11);
  for (int mode : {kSortByDate, kSortByComment}) {
    SortTheEntries(nullptr, &entries, mode);
    Settings settings;
    settings.displayMode = 3;
    ColumnLayout layout;
    RecordingSurface whole, scrolled;
    LayoutColumns(whole, layout, mode, 7, 5000, entries);
    PaintCarry unused;
    // At 16 pixels a row, 400 entries need 6400 pixels, so the 8000 pixel window has room for them
    // all. The second window is 160 pixels high and scrolled down by 300 rows, so its balances and
    // totals must account for entries above it.
    PaintEntries(whole, {2000, 500 * 16, 16, 7, 0, 0, 0}, layout, mode, 5000, settings, false, entries, "", unused);
    PaintEntries(scrolled, {2000, 10 * 16, 16, 7, 0, 300 * 16, 0}, layout, mode, 5000, settings, false, entries, "",
                 unused);
    // Scrolling by 4800 pixels moves row 301 of the whole paint, at y 4816, to y 16.
    for (int row = 1; row <= 10; ++row)
      EXPECT_EQ(scrolled.TextsAt(row * 16), whole.TextsAt((row + 300) * 16)) << "mode " << mode << " row " << row;
  }
}

TEST(LargeAccount, SelectionCommandsMatchOneByOneRemovalAndWalkLinearly) {
  const int kCount = 20000;
  AccountWindow account;
  FillAccount(account.entries, kCount, 3, false);
  SortAccount(account, kSortByDate, nullptr);
  // Every third entry, selected in a shuffled order.
  std::vector<int> picked;
  for (int position = 1; position <= kCount; position += 3) picked.push_back(position);
  // The shuffled order may differ between standard libraries without harm, since the expected
  // results below are taken from account.selection.
  std::shuffle(picked.begin(), picked.end(), std::mt19937(5));
  for (int position : picked) ToggleSelection(account, position);

  // What removing the selection one entry at a time gives.
  std::vector<Entry> kept;
  std::vector<Entry> removed;
  {
    std::vector<Entry> all = Copies(account.entries);
    // One element more than the list, so that positions counted from 1 index it directly.
    std::vector<bool> gone(all.size() + 1, false);
    // Positions refer to the list before any removal, so they index the untouched copy. Each entry
    // goes to the front with its mark cleared: selecting 4, 1, 7 gives a removed list of 7, 1, 4.
    for (int32_t i = 1; i <= account.selection.count; ++i) {
      int position = account.selection.Get(i);
      Entry entry = all[static_cast<size_t>(position - 1)];
      entry.selected = 0;
      removed.insert(removed.begin(), entry);
      gone[static_cast<size_t>(position)] = true;
    }
    for (size_t position = 1; position <= all.size(); ++position)
      if (!gone[position]) kept.push_back(all[position - 1]);
  }
  // Has to be built while the selection stands, because DeleteSelected leaves none.
  std::string clipboard = BuildPrivateClipboard(account.entries, account.selection);

  int64_t stepsBefore = account.entries.StepsWalked();
  DeleteSelected(account);
  // The limit is 80000 steps. Walking from the front for each of the 6667 selected entries, at
  // about 10000 steps apiece, would take some 67 million.
  EXPECT_LT(account.entries.StepsWalked() - stepsBefore, 4 * kCount) << "one walk, not one per selected entry";
  EXPECT_TRUE(SameEntries(kept, account.entries));
  EXPECT_TRUE(SameEntries(removed, account.undoList));
  EXPECT_FALSE(HasSelection(account));

  // The clipboard held the same entries, in the order they were selected.
  DLL<Entry> inSelectionOrder;
  DLL<int> firstToLast;
  // removed has the last selected entry first, so reading it backwards restores the order of
  // selection.
  for (auto entry = removed.rbegin(); entry != removed.rend(); ++entry) {
    Append(inSelectionOrder, *entry);
    firstToLast.InsertAfter(firstToLast.count, firstToLast.count + 1);
  }
  EXPECT_EQ(clipboard, BuildPrivateClipboard(inSelectionOrder, firstToLast));

  // Undo with a selection standing: the selected entries keep their marks.
  ToggleSelection(account, 1);
  // These are the first and last of the 13333 entries left. Undo brings 6667 back among them, so
  // the stored positions must be adjusted to go on pointing at marked entries.
  ToggleSelection(account, account.entries.count);
  UndoDelete(account, nullptr);
  EXPECT_EQ(account.entries.count, kCount);
  ASSERT_EQ(account.selection.count, 2);
  for (int32_t i = 1; i <= 2; ++i) EXPECT_EQ(account.entries.Get(account.selection.Get(i)).selected, 1);

  // Purge half with everything selected: the rest stays selected, in place.
  SelectAll(account);
  // Purging 10000 entries shifts the rest, so the selection must be renumbered to run from 1 to
  // 10000.
  EXPECT_EQ(PurgeOldest(account, kCount / 2, nullptr), 1);
  EXPECT_EQ(account.entries.count, kCount - kCount / 2);
  EXPECT_EQ(account.selection.count, account.entries.count);
  EXPECT_EQ(account.selection.Get(1), 1);
  EXPECT_EQ(account.selection.Get(account.selection.count), account.entries.count);
  EXPECT_EQ(UndoPurge(account, nullptr), 1);
  EXPECT_EQ(account.entries.count, kCount);
  for (int32_t i = 1; i <= account.selection.count; i += 997)
    EXPECT_EQ(account.entries.Get(account.selection.Get(i)).selected, 1);
}

TEST(LargeAccount, SelectAllTakesTheEntriesStraightAlongTheList) {
  for (bool cut : {false, true}) {
    AccountWindow account;
    FillAccount(account.entries, 500, 13);
    // Copied before SelectAll marks the entries, so the undo list must hold them with the marks
    // they had before.
    std::vector<Entry> all = Copies(account.entries);
    SelectAll(account);
    std::string clipboard = BuildPrivateClipboard(account.entries, account.selection);
    if (cut) CutSelected(account);
    else DeleteSelected(account);
    EXPECT_EQ(account.entries.count, 0);
    EXPECT_FALSE(HasSelection(account));
    if (!cut) std::reverse(all.begin(), all.end());
    EXPECT_TRUE(SameEntries(all, account.undoList)) << (cut ? "Cut keeps the order" : "Delete reverses it");

    // The block holds each entry's own block, in list order.
    std::string expected = " ";
    // For Delete, all was reversed above, so it is read backwards here to get the list order
    // again.
    for (const Entry& entry : cut ? all : std::vector<Entry>(all.rbegin(), all.rend())) {
      DLL<Entry> one;
      Append(one, entry);
      DLL<int> first;
      first.InsertAfter(0, 1);
      std::string block = BuildPrivateClipboard(one, first);
      // Drops the first and last characters of the single block, since expected has them once for
      // the whole: the leading space and the closing 9.
      expected += block.substr(1, block.size() - 2);
    }
    EXPECT_EQ(clipboard, expected + "9");
  }
}
