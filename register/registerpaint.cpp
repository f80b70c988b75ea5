/*
 * Works out the register's column widths and draws its background and entry lines, on screen and
 * on paper. CellWalker goes through the entries in list order, carrying balances and comment
 * totals in a PaintCarry; LayoutColumns, LineCells and PaintEntries all step it, so measured and
 * painted values come from the same arithmetic. Widths must be laid out before painting, since
 * ColumnLeft adds them up for the painters. A PaintCarry taken from one walk can start another,
 * which is how balances run on between printed pages.
 */
#include "register/registerpaint.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "model/sortlib.h"

namespace {

// Indexed by RegisterColumn, so the order must follow the enum and not the table on screen: Totals
// stands last here although it is drawn after Date.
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

// Folds only the letters A to Z. Both texts must end together: "Rent" equals "RENT", but "Rent"
// and "Rents" differ, because the loop stops at the shorter one and the last test fails.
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

// The balances and the comment group, advanced as the entries are walked in
// list order, and the texts of one entry's cells.
class CellWalker {
 public:
  CellWalker(int sortMode, const PaintCarry& start) : sortMode_(sortMode), state_(start) {}

  // Past one entry without formatting it: all that an entry above the
  // window, or a measured one, needs.
  void Carry(const Entry& entry) {
    RunningBalance running{state_.runningBalance, state_.runningCleared};
    AdvanceRunningBalance(running, entry);
    state_.runningBalance = running.balance;
    state_.runningCleared = running.cleared;
    if (sortMode_ == kSortByComment) {
      Cents amount = ReadNumber(entry.amount);
      // An entry is compared with the one just before it, so equal entries must be neighbours in
      // the list. The total is a running one: amounts of 500 and 250 in one group give 500, then
      // 750, and a following 100 with another comment starts again at 100.
      bool sameGroup = state_.hasPrevious && state_.previousType == entry.type &&
                       SameCommentIgnoringCase(state_.previousComment, entry.comment);
      state_.groupTotal = sameGroup ? state_.groupTotal + amount : amount;
      state_.hasPrevious = true;
      state_.previousType = entry.type;
      state_.previousComment = entry.comment;
    }
  }

  // Carries first, so the balances on a line already include its own entry. CellMeasure sums the
  // widths of these same texts, so a changed format has to be changed there too.
  void Next(const Entry& entry, std::string (&cells)[kColumnCount]) {
    Carry(entry);
    // PaintEntries reuses one array for all its lines; without this, the debit of one entry would
    // stay beside the credit of the next.
    for (std::string& cell : cells) cell.clear();
    cells[kColumnDescription] = RegisterDescription(entry);
    if (IsDebit(entry.type)) cells[kColumnDebit] = FormatAmount(entry.amount);
    if (IsCredit(entry.type)) cells[kColumnCredit] = FormatAmount(entry.amount);
    cells[kColumnDate] = DisplayDate(entry);
    cells[kColumnBalance] = FormatCents(state_.runningBalance);
    cells[kColumnClearedBalance] = FormatCents(state_.runningCleared);
    if (sortMode_ == kSortByComment) cells[kColumnTotals] = FormatCents(state_.groupTotal);
    cells[kColumnComments] = std::string(entry.cleared ? "Cleared " : "Uncleared ") + entry.comment;
  }

  const PaintCarry& State() const { return state_; }

 private:
  int sortMode_;
  PaintCarry state_;
};

// The widths of the texts that CellWalker::Next formats, summed from a width
// table without building the texts: each text is its field's characters with
// a few fixed ones around them.
class CellMeasure {
 public:
  explicit CellMeasure(const CharWidthTable& widths) : widths_(widths) {
    for (int i = 0; i < 9; ++i) typeWord_[i] = widths.Of(kTypeTable[i].registerWord);
    checkAround_ = widths.Of("Check (") + widths.Of(") ");
    zeroAmount_ = widths.Of("0.00");
    cleared_ = widths.Of("Cleared ");
    uncleared_ = widths.Of("Uncleared ");
  }

  int Description(const Entry& entry) const {
    if (entry.type == kCheck) return checkAround_ + widths_.Of(entry.checkNumber);
    const TypeWords& words = WordsOfType(entry.type);
    // Relies on WordsOfType answering an element of kTypeTable itself, not a copy: its distance
    // from the table's start is the index into typeWord_.
    return typeWord_[&words - kTypeTable];
  }

  // As FormatAmount shows it: the digits with a point put in, and a 0 put
  // before a single digit; 0.00 for a zero amount.
  int Amount(const char* cents) const {
    size_t length = std::strlen(cents);
    if (ReadNumber(std::string_view(cents, length)) == 0) return zeroAmount_;
    size_t signLength = cents[0] == '-' ? 1 : 0;
    int width = widths_.Of(cents) + widths_.Of('.');
    // True for one digit after any sign: "-5" has length 2 and signLength 1, so a 0 is added,
    // while "-50" gets only the point.
    if (length == signLength + 1) width += widths_.Of('0');
    return width;
  }

  int Balance(Cents cents) const {
    char digits[24];
    // One byte is held back for the terminator, which std::to_chars does not write and Amount
    // needs for its strlen.
    auto end = std::to_chars(digits, digits + sizeof digits - 1, cents).ptr;
    *end = '\0';
    return Amount(digits);
  }

  int Date(const Entry& entry) const {
    size_t yearLength = std::strlen(entry.year);
    const char* shortYear = entry.year + (yearLength > 2 ? yearLength - 2 : 0);
    return widths_.Of(entry.month) + widths_.Of(entry.day) + widths_.Of(shortYear) + 2 * widths_.Of('/');
  }

  int Comments(const Entry& entry) const {
    return (entry.cleared ? cleared_ : uncleared_) + widths_.Of(entry.comment);
  }

 private:
  const CharWidthTable& widths_;
  int typeWord_[9];
  int checkAround_, zeroAmount_, cleared_, uncleared_;
};

PaintCarry StartOfWalk(int32_t startingBalance) {
  PaintCarry start;
  start.runningBalance = startingBalance;
  start.runningCleared = startingBalance;
  return start;
}

}  // namespace

// Any order but the chronological one hides both balances and shows the comments, whatever the
// display mode. In date order the mode picks two of three: 1 gives cleared balance and comments, 2
// balance and comments, 3 both balances.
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

// Returns before adding the column's own width. A hidden column gets the place where it would
// begin, which is the left edge of the next one shown.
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
  CharWidthTable widths(surface);
  int headingWidth[kColumnCount];
  for (int column = 0; column < kColumnCount; ++column)
    headingWidth[column] = widths.Of(kHeadings[column]) + 2 * charWidth;
  if (entries.count == 0) {
    // An empty list sets the widths back to those of the headings. With entries they can only
    // grow, because the loop at the end keeps any wider value already in `layout`.
    for (int column = 0; column < kColumnCount; ++column) layout.width[column] = headingWidth[column];
    return;
  }
  // The widest text of each column, then the margins once.
  int widest[kColumnCount] = {};
  auto widen = [&widest](int column, int width) {
    if (width > widest[column]) widest[column] = width;
  };
  CellMeasure measure(widths);
  CellWalker walker(sortMode, StartOfWalk(startingBalance));
  for (int32_t i = 1; i <= entries.count; ++i) {
    Entry entry = entries.Get(i);
    walker.Carry(entry);
    const PaintCarry& state = walker.State();
    widen(kColumnDescription, measure.Description(entry));
    if (IsDebit(entry.type)) widen(kColumnDebit, measure.Amount(entry.amount));
    if (IsCredit(entry.type)) widen(kColumnCredit, measure.Amount(entry.amount));
    widen(kColumnDate, measure.Date(entry));
    widen(kColumnBalance, measure.Balance(state.runningBalance));
    widen(kColumnClearedBalance, measure.Balance(state.runningCleared));
    if (sortMode == kSortByComment) widen(kColumnTotals, measure.Balance(state.groupTotal));
    widen(kColumnComments, measure.Comments(entry));
  }
  for (int column = 0; column < kColumnCount; ++column) {
    // One charWidth of margin on each side: a widest text of 70 with charWidth 8 asks for 86,
    // unless the heading needs more.
    int candidate = std::max(headingWidth[column], widest[column] + 2 * charWidth);
    if (candidate > layout.width[column]) layout.width[column] = candidate;
  }
}

int RegisterExtent(DrawSurface& surface, int charWidth, int areaWidth, ColumnLayout& layout, int sortMode,
                   int displayMode, int32_t startingBalance, const DLL<Entry>& entries) {
  LayoutColumns(surface, layout, sortMode, charWidth, startingBalance, entries);
  return ExtentBeyond(layout, displayMode, areaWidth);
}

int ExtentBeyond(const ColumnLayout& layout, int displayMode, int areaWidth) {
  const int32_t* w = layout.width;
  int content = w[kColumnDescription] + w[kColumnDebit] + w[kColumnCredit] + w[kColumnDate];
  if (displayMode == 1) content += w[kColumnClearedBalance] + w[kColumnComments];
  else if (displayMode == 2) content += w[kColumnBalance] + w[kColumnComments];
  else content += w[kColumnBalance] + w[kColumnClearedBalance];
  return content - areaWidth;
}

PaintCarry WalkStart(int32_t startingBalance) { return StartOfWalk(startingBalance); }

void LineCells(int sortMode, const PaintCarry& start, int32_t from, const DLL<Entry>& entries, int32_t position,
               std::string (&cells)[kColumnCount]) {
  CellWalker walker(sortMode, start);
  // Other orders show neither balances nor totals, so the walk starts at the entry itself and
  // reads none above it. Where it does carry, `position` must not lie before `from`, as `start`
  // already includes the entries up to there.
  bool carries = sortMode == kSortByDate || sortMode == kSortByComment;
  for (int32_t i = carries ? from : position; i < position; ++i) walker.Carry(entries.Get(i));
  walker.Next(entries.Get(position), cells);
}

void PaintBackground(DrawSurface& surface, const RegisterGeometry& g, const ColumnLayout& layout, int sortMode,
                     bool printing, const Settings& settings) {
  const int lineHeight = g.lineHeight;
  const bool headingLine = printing && settings.printHeadingInformation == 1;
  const int top = headingLine ? lineHeight : 0;

  const std::optional<ContrastColours>& contrast = surface.Contrast();
  // In high contrast the lines lie on the window's own colour, without bands.
  if (!contrast && (!printing || settings.printGrayBackground == 1)) {
    double limit = 2.0 * g.areaHeight / lineHeight;
    // A band is a line one lineHeight thick through the middle of every second text line. With
    // lineHeight 20 and no phase, k = 2 gives y = 30, covering 20 to 40, the first entry line; a
    // printed heading line moves the start to k = 3. The limit is twice the area's lines, which
    // leaves room for the shift up by stripePhase.
    for (int k = headingLine ? 3 : 2; k < limit; k += 2) {
      int y = k * lineHeight - lineHeight / 2 - g.stripePhase;
      surface.Line(0, y, g.areaWidth, y, lineHeight, kBandGrey);
    }
  }

  Colour headingText = kBlack;
  if (!printing || settings.printBlueHeadings == 1) {
    Colour bar = contrast ? contrast->highlight : HeadingColour(settings.headingColour);
    surface.Line(0, top + lineHeight / 2, g.areaWidth, top + lineHeight / 2, lineHeight, bar);
    headingText = contrast ? contrast->highlightText : kWhite;
  }

  for (RegisterColumn column : kDisplayOrder) {
    if (!ColumnShown(column, sortMode, settings.displayMode)) continue;
    int left = ColumnLeft(layout, column, sortMode, settings.displayMode) - g.scrollX;
    surface.Text(left + g.charWidth, top, kHeadings[column], headingText);
  }

  // A rule stands at the right edge of a column to part it from the next, so the last one gets
  // none: in date order with display mode 3, Balance is ruled and Cleared Balance is not.
  std::vector<RegisterColumn> ruled = {kColumnDescription, kColumnDebit, kColumnCredit, kColumnDate};
  if (sortMode == kSortByDate)
    ruled.push_back(settings.displayMode == 2 || settings.displayMode == 3 ? kColumnBalance : kColumnClearedBalance);
  if (sortMode == kSortByComment) ruled.push_back(kColumnTotals);
  for (RegisterColumn column : ruled) {
    int right = ColumnLeft(layout, column, sortMode, settings.displayMode) + layout.width[column] - g.scrollX;
    surface.Line(right, top, right, g.areaHeight, 1, contrast ? contrast->greyText : kBlack);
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
  bool topKept = false;
  for (int32_t i = 1; i <= entries.count; ++i, ++line) {
    Entry entry = entries.Get(i);
    if (line < 1) {
      walker.Carry(entry);
      continue;
    }
    if (!printing && !topKept) {
      // Taken before Next adds the entry, so it is the state above the first drawn line. When no
      // line is drawn, `carry` keeps what it had.
      carry = walker.State();
      topKept = true;
    }
    walker.Next(entry, cells);
    int y = line * lineHeight;
    for (int column = 0; column < kColumnCount; ++column)
      if (shown[column] && !cells[column].empty()) surface.Text(left[column], y, cells[column], surface.Ink());
    if (!printing && entry.selected == 1) surface.Invert(0, y, g.areaWidth, y + lineHeight);
    // Tested after drawing, so a line partly visible at the bottom is still painted. Printing has
    // no such stop, because the state handed on must include each entry of the page.
    if (!printing && y > g.areaHeight) break;
  }
  if (printing) carry = walker.State();
}

void PaintFocusLine(DrawSurface& surface, const RegisterGeometry& g, int32_t position) {
  if (position < 1 || g.lineHeight <= 0) return;
  // In 64 bits, because a large position times the line height can exceed 32. Position 3 with
  // lineHeight 20 and scrollY 40 gives 20, the first line below the heading; a smaller y would lie
  // under it.
  int64_t y = int64_t{position} * g.lineHeight - g.scrollY;
  if (y < g.lineHeight || y >= g.areaHeight) return;
  int top = static_cast<int>(y);
  surface.FocusFrame(0, top, g.areaWidth, top + g.lineHeight);
}
