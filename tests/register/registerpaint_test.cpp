#include "register/registerpaint.h"

#include <gtest/gtest.h>

#include "model/sortlib.h"
#include "tests/draw/recordingsurface.h"
#include "tests/model/testsupport.h"

namespace {

constexpr int kLine = 16;
constexpr int kChar = 7;  // the recording surface's width of every character

// The default view is 400 / 16 = 25 lines tall: the heading and 24 entry lines. Nothing is
// scrolled; a test that needs scrolling sets scrollY on its own copy.
RegisterGeometry Screen(int width = 2000, int height = 400) { return {width, height, kLine, kChar, 0, 0, 0}; }

// Keeps the layout beside the surface, so that a test can read the widths after painting or lay
// out again on top of them.
struct Painted {
  RecordingSurface surface;
  ColumnLayout layout;
};

// Takes the screen path, with the printing flag false and an empty title. The background goes
// first so that the text lands on top of it, and the three calls get the same sortMode because it
// picks the columns. The carry is thrown away; a test that wants the balances calls PaintEntries
// itself.
void Paint(Painted& painted, const DLL<Entry>& entries, int sortMode, const Settings& settings,
           RegisterGeometry geometry = Screen(), int32_t startingBalance = 10000) {
  LayoutColumns(painted.surface, painted.layout, sortMode, kChar, startingBalance, entries);
  PaintCarry carry;
  PaintBackground(painted.surface, geometry, painted.layout, sortMode, false, settings);
  PaintEntries(painted.surface, geometry, painted.layout, sortMode, startingBalance, settings, false, entries, "",
               carry);
}

// With the default starting balance of 100.00 the balances run 100 - 30 = 70.00, then 120.00, then
// 120.07. The deposit is uncleared, so the cleared balance stays at 70.00 on its line and ends at
// 70.07. The caller owns the returned list.
DLL<Entry>* SmallAccount() {
  auto* entries = new DLL<Entry>();
  Append(*entries, MakeEntry(1, kCheck, "101", "3", "1", "1998", "Grocer", "3000"));
  Append(*entries, MakeEntry(0, kDeposit, "none", "3", "2", "1998", "Salary", "5000"));
  Append(*entries, MakeEntry(1, kInterest, "none", "3", "9", "1998", "Bank", "7"));
  return entries;
}

}  // namespace

TEST(RegisterPaint, ChronologicalColumnsByDisplayMode) {
  std::unique_ptr<DLL<Entry>> entries(SmallAccount());
  struct Case {
    int displayMode;
    std::vector<std::string> heading;
    std::vector<std::string> secondLine;
    // Counts the vertical separators: six columns have five borders between them.
    int rules;
  };
  // The mode picks the last two columns: cleared balance and comments, balance and comments, or
  // both balances. An empty debit cell records no text, so the deposit's line has five texts under
  // six headings.
  const Case cases[] = {
      {1, {"Description", "Debit", "Credit", "Date", "Cleared Balance", "Comments"},
       {"Deposit", "50.00", "3/2/98", "70.00", "Uncleared Salary"}, 5},
      {2, {"Description", "Debit", "Credit", "Date", "Balance", "Comments"},
       {"Deposit", "50.00", "3/2/98", "120.00", "Uncleared Salary"}, 5},
      {3, {"Description", "Debit", "Credit", "Date", "Balance", "Cleared Balance"},
       {"Deposit", "50.00", "3/2/98", "120.00", "70.00"}, 5},
  };
  for (const Case& c : cases) {
    Settings settings;
    settings.displayMode = c.displayMode;
    Painted painted;
    Paint(painted, *entries, kSortByDate, settings);
    EXPECT_EQ(painted.surface.TextsAt(0), c.heading) << c.displayMode;
    EXPECT_EQ(painted.surface.TextsAt(2 * kLine), c.secondLine) << c.displayMode;
    EXPECT_EQ(painted.surface.TextsAt(1 * kLine)[0], "Check (101) ");
    // Bands and rules are both recorded as "line" calls; a rule is told apart by having the same x
    // at both ends.
    int rules = 0;
    for (const auto* line : painted.surface.Of("line"))
      if (line->x0 == line->x1) ++rules;
    EXPECT_EQ(rules, c.rules) << c.displayMode;
  }
}

TEST(RegisterPaint, OtherOrdersShowCommentsAndNoBalance) {
  std::unique_ptr<DLL<Entry>> entries(SmallAccount());
  for (int mode : {kSortHighToLow, kSortLowToHigh, kSortByCheckNumber, kSortByType, kSortByDateReversed}) {
    Settings settings;
    settings.displayMode = 3;
    Painted painted;
    Paint(painted, *entries, mode, settings);
    EXPECT_EQ(painted.surface.TextsAt(0),
              (std::vector<std::string>{"Description", "Debit", "Credit", "Date", "Comments"}))
        << mode;
    EXPECT_EQ(painted.surface.TextsAt(3 * kLine).back(), "Cleared Bank") << mode;
  }
}

// The three spellings of salary form one group, so its total runs 10.00, 10 + 20 = 30.00, 30 + 5 =
// 35.00. The check has the same comment but another type and starts afresh at 7.00. The starting
// balance of 100.00 does not enter into these totals.
TEST(RegisterPaint, CommentTotalsGroupByTypeAndCommentIgnoringCase) {
  DLL<Entry> entries;
  Append(entries, MakeEntry(0, kDeposit, "none", "1", "1", "1999", "Salary", "1000"));
  Append(entries, MakeEntry(0, kDeposit, "none", "1", "2", "1999", "salary", "2000"));
  Append(entries, MakeEntry(0, kDeposit, "none", "1", "3", "1999", "SALARY", "500"));
  Append(entries, MakeEntry(0, kCheck, "5", "1", "4", "1999", "Salary", "700"));
  Painted painted;
  Paint(painted, entries, kSortByComment, Settings());
  EXPECT_EQ(painted.surface.TextsAt(0),
            (std::vector<std::string>{"Description", "Debit", "Credit", "Date", "Totals", "Comments"}));
  std::vector<std::string> totals;
  // Index 3 is the total because a line shows just one of debit and credit: description, amount,
  // date, total, comments.
  for (int line = 1; line <= 4; ++line) totals.push_back(painted.surface.TextsAt(line * kLine)[3]);
  EXPECT_EQ(totals, (std::vector<std::string>{"10.00", "30.00", "35.00", "7.00"}));
}

TEST(RegisterPaint, EmptyRegisterHasHeadingWideColumns) {
  DLL<Entry> entries;
  Painted painted;
  Paint(painted, entries, kSortByDate, Settings());
  // With no entries the heading text sets the width: "Description" has 11 characters and "Cleared
  // Balance" 15, and both columns get two characters of padding.
  EXPECT_EQ(painted.layout.width[kColumnDescription], 11 * kChar + 2 * kChar);
  EXPECT_EQ(painted.layout.width[kColumnClearedBalance], 15 * kChar + 2 * kChar);
  EXPECT_EQ(painted.surface.TextsAt(kLine), std::vector<std::string>{});
  // Bands at the first, third, ... line, heading bar at the top.
  auto lines = painted.surface.Of("line");
  // A band is a stroke as thick as a line, so its y is the middle of the line it fills: 2 * 16 - 8
  // = 24 for the line from 16 to 32. As lines[0] it is also the first stroke recorded.
  EXPECT_EQ(lines[0]->y0, 2 * kLine - kLine / 2);
  EXPECT_TRUE(lines[0]->colour == (Colour{200, 200, 200}));
  EXPECT_EQ(lines[0]->width, kLine);
}

TEST(RegisterPaint, ColumnsOnlyGrowWhileTheAccountHasEntries) {
  std::unique_ptr<DLL<Entry>> entries(SmallAccount());
  Append(*entries, MakeEntry(0, kDeposit, "none", "3", "20", "1998", std::string(30, 'W'), "1"));
  Painted painted;
  Paint(painted, *entries, kSortByDate, Settings());
  int wide = painted.layout.width[kColumnComments];
  // Positions in the list start at 1, so count is the last entry. The wide comment is gone after
  // this, yet laying out again with entries left keeps the old width; the empty list further down
  // lets it shrink.
  entries->Remove(entries->count);
  LayoutColumns(painted.surface, painted.layout, kSortByDate, kChar, 10000, *entries);
  EXPECT_EQ(painted.layout.width[kColumnComments], wide);
  DLL<Entry> empty;
  LayoutColumns(painted.surface, painted.layout, kSortByDate, kChar, 10000, empty);
  EXPECT_LT(painted.layout.width[kColumnComments], wide);
}

TEST(RegisterPaint, ScrolledLinesCarryBalancesAndSelectionIsInverted) {
  std::unique_ptr<DLL<Entry>> entries(SmallAccount());
  // This is a separate copy of the entry, so Replace has to put the changed one back into the
  // list.
  Entry last = entries->Get(3);
  last.selected = 1;
  entries->Replace(3, last);
  Settings settings;
  settings.displayMode = 2;
  RegisterGeometry geometry = Screen();
  geometry.scrollY = 2 * kLine;  // two entries scrolled off the top
  Painted painted;
  Paint(painted, *entries, kSortByDate, settings, geometry);
  // The entry is the first under the heading, but its balance includes the two above the view: 100
  // - 30 + 50 + .07 = 120.07.
  EXPECT_EQ(painted.surface.TextsAt(kLine),
            (std::vector<std::string>{"Interest", ".07", "3/9/98", "120.07", "Cleared Bank"}));
  // The walk's state before the first line drawn, for reading lines later.
  PaintCarry top;
  RecordingSurface again;
  // On screen the carry is left at the first visible line, not at the end: 10000 - 3000 + 5000 =
  // 12000, and 7000 cleared, with Bank's 7 cents not yet in.
  PaintEntries(again, geometry, painted.layout, kSortByDate, 10000, settings, false, *entries, "", top);
  EXPECT_EQ(top.runningBalance, 12000);
  EXPECT_EQ(top.runningCleared, 7000);
  auto inverted = painted.surface.Of("invert");
  ASSERT_EQ(inverted.size(), 1u);
  EXPECT_EQ(inverted[0]->y0, kLine);
  EXPECT_EQ(inverted[0]->y1, 2 * kLine);
}

TEST(RegisterPaint, ExtentCountsTheDisplayModeColumns) {
  std::unique_ptr<DLL<Entry>> entries(SmallAccount());
  RecordingSurface surface;
  ColumnLayout layout;
  // The extent is the part of the columns' total width that does not fit a view 300 wide. In
  // comment order it still follows displayMode 3 and counts both balance columns.
  int extent = RegisterExtent(surface, kChar, 300, layout, kSortByComment, 3, 10000, *entries);
  const int32_t* w = layout.width;
  EXPECT_EQ(extent, w[kColumnDescription] + w[kColumnDebit] + w[kColumnCredit] + w[kColumnDate] +
                        w[kColumnBalance] + w[kColumnClearedBalance] - 300);
}

TEST(RegisterPaint, PrintedPagesCarryBalancesAndShowTheTitle) {
  std::unique_ptr<DLL<Entry>> entries(SmallAccount());
  Settings settings;
  settings.printHeadingInformation = 1;
  settings.displayMode = 2;
  RecordingSurface surface;
  ColumnLayout layout;
  LayoutColumns(surface, layout, kSortByDate, kChar, 10000, *entries);
  // For printing, the caller seeds the carry with the starting balance. Afterwards it holds the
  // state past the last entry, 12007 and 7007, ready for a next page, whereas the screen path
  // leaves the state before its first line.
  PaintCarry carry;
  carry.runningBalance = 10000;
  carry.runningCleared = 10000;
  PaintEntries(surface, Screen(), layout, kSortByDate, 10000, settings, true, *entries, "home.tly", carry);
  EXPECT_EQ(surface.Of("centred")[0]->text, "home.tly");
  EXPECT_EQ(surface.TextsAt(2 * kLine)[3], "70.00");  // the heading line pushes entries down
  EXPECT_EQ(carry.runningBalance, 12007);
  EXPECT_EQ(carry.runningCleared, 7007);
}

TEST(RegisterPaint, HighContrastPaintsInTheSystemColoursWithoutBands) {
  std::unique_ptr<DLL<Entry>> entries(SmallAccount());
  const ContrastColours system{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}};
  Painted painted;
  // Has to come before Paint, since a colour is recorded at the moment of each call.
  painted.surface.SetContrast(system);
  Paint(painted, *entries, kSortByDate, Settings());
  std::vector<const RecordingSurface::Call*> bars, rules;
  for (const auto* line : painted.surface.Of("line")) (line->x0 == line->x1 ? rules : bars).push_back(line);
  ASSERT_EQ(bars.size(), 1u);  // the heading's, and no band
  EXPECT_TRUE(bars[0]->colour == system.highlight);
  ASSERT_FALSE(rules.empty());
  for (const auto* rule : rules) EXPECT_TRUE(rule->colour == system.greyText);
  // A y of 0 means the heading line, whose text has to go with the highlight bar behind it.
  for (const auto* text : painted.surface.Of("text"))
    EXPECT_TRUE(text->colour == (text->y0 == 0 ? system.highlightText : system.windowText)) << text->text;
}

TEST(RegisterPaint, FocusFrameSitsOnTheFocusLineOnlyWhenInView) {
  // position, lines scrolled: the frame's top, or -1 for none.
  const int cases[][3] = {{1, 0, kLine}, {3, 0, 3 * kLine}, {3, 2, kLine}, {2, 2, -1},
                          {24, 0, 24 * kLine}, {25, 0, -1}, {0, 0, -1}};
  for (const auto& c : cases) {
    RecordingSurface surface;
    RegisterGeometry geometry = Screen(300, 25 * kLine);
    geometry.scrollY = c[1] * kLine;
    PaintFocusLine(surface, geometry, c[0]);
    if (c[2] < 0) {
      EXPECT_TRUE(surface.calls.empty()) << c[0] << " scrolled " << c[1];
      continue;
    }
    ASSERT_EQ(surface.calls.size(), 1u) << c[0] << " scrolled " << c[1];
    const RecordingSurface::Call& frame = surface.calls[0];
    EXPECT_EQ(frame.kind, "focus");
    EXPECT_EQ(frame.y0, c[2]) << c[0] << " scrolled " << c[1];
    EXPECT_EQ(frame.y1, c[2] + kLine);
    EXPECT_EQ(frame.x0, 0);
    EXPECT_EQ(frame.x1, 300);
  }
}
