#include "register/registerpaint.h"

#include <algorithm>
#include <vector>

#include "model/sortlib.h"

namespace {

const char* const kHeadings[kColumnCount] = {"Description", "Debit",    "Credit",   "Date",
                                             "Balance",     "Cleared Balance", "Comments", "Totals"};

// Left to right as the table shows them.
const RegisterColumn kDisplayOrder[kColumnCount] = {kColumnDescription, kColumnDebit,   kColumnCredit,
                                                    kColumnDate,        kColumnTotals,  kColumnBalance,
                                                    kColumnClearedBalance, kColumnComments};

constexpr Colour kBandGrey{200, 200, 200};

Colour HeadingColour(int headingColour) {
  switch (headingColour) {
    case 1: return {0, 0, 150};
    case 2: return {0, 150, 0};
    case 3: return {150, 0, 0};
    default: return kBlack;
  }
}

bool SameCommentIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != 0; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return i == a.size() && b[i] == 0;
}

// The texts of one entry's cells, advancing the balances and the comment
// group as the entries are walked in list order.
class CellWalker {
 public:
  CellWalker(int sortMode, const PaintCarry& start) : sortMode_(sortMode), state_(start) {}

  void Next(const Entry& entry, std::string (&cells)[kColumnCount]) {
    for (std::string& cell : cells) cell.clear();
    cells[kColumnDescription] = RegisterDescription(entry);
    if (IsDebit(entry.type)) cells[kColumnDebit] = FormatAmount(entry.amount);
    if (IsCredit(entry.type)) cells[kColumnCredit] = FormatAmount(entry.amount);
    cells[kColumnDate] = DisplayDate(entry);

    RunningBalance running{state_.runningBalance, state_.runningCleared};
    AdvanceRunningBalance(running, entry);
    state_.runningBalance = running.balance;
    state_.runningCleared = running.cleared;
    cells[kColumnBalance] = FormatCents(running.balance);
    cells[kColumnClearedBalance] = FormatCents(running.cleared);

    if (sortMode_ == kSortByComment) {
      Cents amount = ReadNumber(entry.amount);
      bool sameGroup = state_.hasPrevious && state_.previousType == entry.type &&
                       SameCommentIgnoringCase(state_.previousComment, entry.comment);
      state_.groupTotal = sameGroup ? state_.groupTotal + amount : amount;
      state_.hasPrevious = true;
      state_.previousType = entry.type;
      state_.previousComment = entry.comment;
      cells[kColumnTotals] = FormatCents(state_.groupTotal);
    }
    cells[kColumnComments] = std::string(entry.cleared ? "Cleared " : "Uncleared ") + entry.comment;
  }

  const PaintCarry& State() const { return state_; }

 private:
  int sortMode_;
  PaintCarry state_;
};

PaintCarry StartOfWalk(int32_t startingBalance) {
  PaintCarry start;
  start.runningBalance = startingBalance;
  start.runningCleared = startingBalance;
  return start;
}

}  // namespace

bool ColumnShown(RegisterColumn column, int sortMode, int displayMode) {
  bool chronological = sortMode == kSortByDate;
  switch (column) {
    case kColumnTotals: return sortMode == kSortByComment;
    case kColumnBalance: return chronological && (displayMode == 2 || displayMode == 3);
    case kColumnClearedBalance: return chronological && (displayMode == 1 || displayMode == 3);
    case kColumnComments: return !chronological || displayMode == 1 || displayMode == 2;
    default: return true;
  }
}

int ColumnLeft(const ColumnLayout& layout, RegisterColumn column, int sortMode, int displayMode) {
  int left = 0;
  for (RegisterColumn shown : kDisplayOrder) {
    if (shown == column) return left;
    if (ColumnShown(shown, sortMode, displayMode)) left += layout.width[shown];
  }
  return left;
}

void LayoutColumns(DrawSurface& surface, ColumnLayout& layout, int sortMode, int charWidth, int32_t startingBalance,
                   const DLL<Entry>& entries) {
  int headingWidth[kColumnCount];
  for (int column = 0; column < kColumnCount; ++column)
    headingWidth[column] = TextWidth(surface, kHeadings[column]) + 2 * charWidth;
  if (entries.count == 0) {
    for (int column = 0; column < kColumnCount; ++column) layout.width[column] = headingWidth[column];
    return;
  }
  CellWalker walker(sortMode, StartOfWalk(startingBalance));
  std::string cells[kColumnCount];
  for (int32_t i = 1; i <= entries.count; ++i) {
    walker.Next(entries.Get(i), cells);
    for (int column = 0; column < kColumnCount; ++column) {
      int candidate = std::max(headingWidth[column], TextWidth(surface, cells[column]) + 2 * charWidth);
      if (candidate > layout.width[column]) layout.width[column] = candidate;
    }
  }
}

int RegisterExtent(DrawSurface& surface, int charWidth, int areaWidth, ColumnLayout& layout, int sortMode,
                   int displayMode, int32_t startingBalance, const DLL<Entry>& entries) {
  LayoutColumns(surface, layout, sortMode, charWidth, startingBalance, entries);
  const int32_t* w = layout.width;
  int content = w[kColumnDescription] + w[kColumnDebit] + w[kColumnCredit] + w[kColumnDate];
  if (displayMode == 1) content += w[kColumnClearedBalance] + w[kColumnComments];
  else if (displayMode == 2) content += w[kColumnBalance] + w[kColumnComments];
  else content += w[kColumnBalance] + w[kColumnClearedBalance];
  return content - areaWidth;
}

void PaintBackground(DrawSurface& surface, const RegisterGeometry& g, const ColumnLayout& layout, int sortMode,
                     bool printing, const Settings& settings) {
  const int lineHeight = g.lineHeight;
  const bool headingLine = printing && settings.printHeadingInformation == 1;
  const int top = headingLine ? lineHeight : 0;

  if (!printing || settings.printGrayBackground == 1) {
    double limit = 2.0 * g.areaHeight / lineHeight;
    for (int k = headingLine ? 3 : 2; k < limit; k += 2) {
      int y = k * lineHeight - lineHeight / 2 - g.stripePhase;
      surface.Line(0, y, g.areaWidth, y, lineHeight, kBandGrey);
    }
  }

  Colour headingText = kBlack;
  if (!printing || settings.printBlueHeadings == 1) {
    Colour bar = HeadingColour(settings.headingColour);
    surface.Line(0, top + lineHeight / 2, g.areaWidth, top + lineHeight / 2, lineHeight, bar);
    headingText = kWhite;
  }

  for (RegisterColumn column : kDisplayOrder) {
    if (!ColumnShown(column, sortMode, settings.displayMode)) continue;
    int left = ColumnLeft(layout, column, sortMode, settings.displayMode) - g.scrollX;
    surface.Text(left + g.charWidth, top, kHeadings[column], headingText);
  }

  std::vector<RegisterColumn> ruled = {kColumnDescription, kColumnDebit, kColumnCredit, kColumnDate};
  if (sortMode == kSortByDate)
    ruled.push_back(settings.displayMode == 2 || settings.displayMode == 3 ? kColumnBalance : kColumnClearedBalance);
  if (sortMode == kSortByComment) ruled.push_back(kColumnTotals);
  for (RegisterColumn column : ruled) {
    int right = ColumnLeft(layout, column, sortMode, settings.displayMode) + layout.width[column] - g.scrollX;
    surface.Line(right, top, right, g.areaHeight, 1, kBlack);
  }
}

void PaintEntries(DrawSurface& surface, const RegisterGeometry& g, const ColumnLayout& layout, int sortMode,
                  int32_t startingBalance, const Settings& settings, bool printing, const DLL<Entry>& entries,
                  const std::string& headingText, PaintCarry& carry) {
  const int lineHeight = g.lineHeight;
  const bool headingLine = printing && settings.printHeadingInformation == 1;
  if (headingLine) surface.CentredText(0, 0, g.areaWidth, lineHeight, headingText);

  CellWalker walker(sortMode, printing ? carry : StartOfWalk(startingBalance));
  int left[kColumnCount];
  for (int column = 0; column < kColumnCount; ++column)
    left[column] = ColumnLeft(layout, static_cast<RegisterColumn>(column), sortMode, settings.displayMode) -
                   g.scrollX + g.charWidth;
  bool shown[kColumnCount];
  for (int column = 0; column < kColumnCount; ++column)
    shown[column] = ColumnShown(static_cast<RegisterColumn>(column), sortMode, settings.displayMode);

  int line = 1 - g.scrollY / lineHeight + (headingLine ? 1 : 0);
  std::string cells[kColumnCount];
  for (int32_t i = 1; i <= entries.count; ++i, ++line) {
    Entry entry = entries.Get(i);
    walker.Next(entry, cells);
    if (line < 1) continue;
    int y = line * lineHeight;
    for (int column = 0; column < kColumnCount; ++column)
      if (shown[column] && !cells[column].empty()) surface.Text(left[column], y, cells[column], kBlack);
    if (!printing && entry.selected == 1) surface.Invert(0, y, g.areaWidth, y + lineHeight);
    if (!printing && y > g.areaHeight) break;
  }
  if (printing) carry = walker.State();
}
