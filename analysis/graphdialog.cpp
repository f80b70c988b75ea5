/*
 * Runs the graph dialog: it keeps the date range, decides which graph is on screen and tells the
 * user why one cannot be drawn. PrepareGraph comes first, as it sorts the entries and gives the
 * range to start with. After that a graph button or a changed date box leads to CheckGraph, and
 * the graph surface is redrawn if the graph or its range has changed. GraphLogic points at the
 * caller's entries, so they must outlive it.
 */
#include "analysis/graphdialog.h"

#include <utility>

#include "entry/entrydialog.h"
#include "model/sortlib.h"

namespace {

struct GraphButton {
  int id;
  GraphKind kind;
};
// OnCommand looks ids up here; one that is not listed falls through to its tests for help and
// quit.
constexpr GraphButton kButtons[] = {
    {kGraphBalanceButton, kGraphBalance},         {kGraphChecksButton, kGraphChecks},
    {kGraphDepositsButton, kGraphDeposits},       {kGraphInterestButton, kGraphInterest},
    {kGraphAtmButton, kGraphAtmWithdrawals},      {kGraphWithdrawalsButton, kGraphWithdrawals},
    {kGraphDebitsButton, kPieDebits},             {kGraphCreditsButton, kPieCredits},
    {kGraphPayeesButton, kPiePayees},
};

}  // namespace

GraphRange PrepareGraph(void* window, DLL<Entry>& entries) {
  GraphRange range;
  // Sorting comes first because the range is read off the two ends of the list. It reorders the
  // caller's own list.
  SortTheEntries(window, &entries, kSortByDate);
  if (entries.count == 0) return range;
  Entry first = entries.Get(1), last = entries.Get(entries.count);
  range = {first.day, first.month, first.year, last.day, last.month, last.year};
  return range;
}

void GraphLogic::OnInit(DialogControls& dialog) {
  // One label stands before each date's three boxes.
  const std::pair<int, const char*> names[] = {
      {kGraphStartMonth, "Month of the start date"}, {kGraphStartDay, "Day of the start date"},
      {kGraphStartYear, "Year of the start date"},   {kGraphEndMonth, "Month of the end date"},
      {kGraphEndDay, "Day of the end date"},         {kGraphEndYear, "Year of the end date"}};
  for (const auto& [box, name] : names) dialog.NameControl(box, name);
  for (int box : {kGraphStartMonth, kGraphStartDay, kGraphEndMonth, kGraphEndDay}) dialog.LimitText(box, 2);
  // A year box takes what is typed, so that "1998" is refused, not cut.
  for (int box : {kGraphStartYear, kGraphEndYear}) dialog.LimitText(box, 4);
  // The range holds years in full while the boxes take two digits, so years pass through
  // YearBoxText on the way out and ExpandYear on the way in.
  const GraphRange& range = source_.range;
  dialog.SetText(kGraphStartMonth, range.startMonth);
  dialog.SetText(kGraphStartDay, range.startDay);
  dialog.SetText(kGraphStartYear, YearBoxText(range.startYear));
  dialog.SetText(kGraphEndMonth, range.endMonth);
  dialog.SetText(kGraphEndDay, range.endDay);
  dialog.SetText(kGraphEndYear, YearBoxText(range.endYear));
}

void GraphLogic::OnCommand(DialogControls& dialog, int id) {
  for (const GraphButton& button : kButtons)
    if (button.id == id) return Show(dialog, button.kind);
  if (id == kGraphHelp) dialog.Help(150);
  if (id == kGraphQuit || id == kIdCancel) dialog.End(0);
}

bool GraphLogic::Report(DialogControls& dialog, GraphOutcome outcome) {
  switch (outcome) {
    case kGraphDrawn: return false;
    // Here and for a single point currentGraph is left alone, so a later change of range tests the
    // same kind again.
    case kGraphNoData: dialog.Ask("No data to graph in that date range", "No Data", kMessageOk); break;
    case kGraphOnePoint: dialog.Ask("Only one data point, can't graph", "Insufficient Data", kMessageOk); break;
    case kGraphSameDates:
      dialog.Ask("The first and last dates for all of the transactions of this type are the same.  Can't graph.",
                 "Error", kMessageOk);
      // Drops the graph on show, even one of another kind than the refused one.
      currentGraph = kNoGraph;
      dialog.Redraw(kGraphSurface);
      break;
  }
  return true;
}

void GraphLogic::Show(DialogControls& dialog, GraphKind kind) {
  // Tested before anything is set, so a refusal for lack of data leaves caption and graph as they
  // were.
  if (Report(dialog, CheckGraph(kind, source_))) return;
  currentGraph = kind;
  dialog.SetCaption(GraphTitle(kind));
  dialog.Redraw(kGraphSurface);
}

void GraphLogic::OnFocusLost(DialogControls& dialog, int id) {
  // A copy, since the Take methods write into the range in place and leave it alone on empty or
  // refused text.
  GraphRange before = source_.range;
  GraphRange& range = source_.range;
  switch (id) {
    case kGraphStartDay: TakeDay(dialog, id, range.startDay); break;
    case kGraphEndDay: TakeDay(dialog, id, range.endDay); break;
    case kGraphStartMonth: TakeMonth(dialog, id, range.startMonth); break;
    case kGraphEndMonth: TakeMonth(dialog, id, range.endMonth); break;
    case kGraphStartYear:
      TakeYear(dialog, id, range.startYear, "Please enter the Start Year as a two digit number");
      break;
    case kGraphEndYear: TakeYear(dialog, id, range.endYear, "Please enter the End Year as a two digit number"); break;
    default: return;
  }
  // Compared as text, so a day "3" retyped as "03" counts as a change and leads to a new check.
  bool changed = before.startDay != range.startDay || before.startMonth != range.startMonth ||
                 before.startYear != range.startYear || before.endDay != range.endDay ||
                 before.endMonth != range.endMonth || before.endYear != range.endYear;
  if (!changed || currentGraph == kNoGraph) return;
  // The graph shown follows the new range; why it cannot is said once, here,
  // and not on every repaint.
  Report(dialog, CheckGraph(currentGraph, source_));
  dialog.Redraw(kGraphSurface);
}

void GraphLogic::TakeDay(DialogControls& dialog, int box, std::string& field) {
  std::string text = dialog.Text(box);
  // An empty box is passed over without a message, and the range keeps its last good value.
  if (text.empty()) return;
  int32_t day = ReadNumber(text);
  // Tested against 31 whatever the month, so 2/30 passes here; CheckGraph counts such a day on
  // past the month's end.
  if (day >= 1 && day <= 31) {
    field = text;
    return;
  }
  dialog.Ask("The entered start day was less than 1 or greater than 31.  Please try another day.", "Check Date",
             kMessageOk);
  dialog.SetText(box, field);
}

void GraphLogic::TakeMonth(DialogControls& dialog, int box, std::string& field) {
  std::string text = dialog.Text(box);
  if (text.empty()) return;
  int32_t month = ReadNumber(text);
  if (month >= 1 && month <= 12) {
    field = text;
    return;
  }
  dialog.Ask("The entered month was less than 1 or greater than 12.  Please fix the month.", "Check Date",
             kMessageOk);
  dialog.SetText(box, field);
}

void GraphLogic::TakeYear(DialogControls& dialog, int box, std::string& field, const char* message) {
  std::string text = dialog.Text(box);
  if (text.empty()) return;
  if (IsTwoDigitYear(text)) {
    field = ExpandYear(text);
    return;
  }
  dialog.Ask(message, "Error", kMessageOk);
  // The field still holds the last good year, which goes back into the box, and the focus returns
  // there for another try.
  dialog.SetText(box, YearBoxText(field));
  dialog.Focus(box);
}
