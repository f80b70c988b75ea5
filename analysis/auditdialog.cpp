/*
 * Runs the audit dialog: it fills the range boxes from the account, checks what the user typed,
 * runs one search per button and passes chosen entries to the entry dialog. PrepareAudit has to
 * come first, since it supplies the initial ranges and leaves the entries sorted by date. A button
 * press goes through OnCommand to Search, which fills `results_`, and Show lets the list box read
 * its lines from there. Modify later turns the selected line back into an entry position. Those
 * positions index the shared entry list as it was ordered at the time of the search.
 */
#include "analysis/auditdialog.h"

#include <utility>

#include "entry/entrydialog.h"
#include "model/sortlib.h"

namespace {

// Holds control ids, not amounts: it tells ReadAmounts which two boxes form a range.
struct AmountRange {
  int fromBox, toBox;
};
struct DateRange {
  int fromMonth, fromDay, fromYear, toMonth, toDay, toYear;
};

constexpr DateRange kCheckDates{kAuditCheckDatesFromMonth, kAuditCheckDatesFromDay, kAuditCheckDatesFromYear,
                                kAuditCheckDatesToMonth,   kAuditCheckDatesToDay,   kAuditCheckDatesToYear};
constexpr DateRange kWithdrawalDates{kAuditWithdrawalDatesFromMonth, kAuditWithdrawalDatesFromDay,
                                     kAuditWithdrawalDatesFromYear,  kAuditWithdrawalDatesToMonth,
                                     kAuditWithdrawalDatesToDay,     kAuditWithdrawalDatesToYear};
constexpr int kYearBoxes[] = {kAuditCheckDatesFromYear, kAuditCheckDatesToYear, kAuditWithdrawalDatesFromYear,
                              kAuditWithdrawalDatesToYear};
constexpr int kDayMonthBoxes[] = {kAuditCheckDatesFromMonth,      kAuditCheckDatesFromDay,
                                  kAuditCheckDatesToMonth,        kAuditCheckDatesToDay,
                                  kAuditWithdrawalDatesFromMonth, kAuditWithdrawalDatesFromDay,
                                  kAuditWithdrawalDatesToMonth,   kAuditWithdrawalDatesToDay};
constexpr int kAmountBoxes[] = {kAuditChecksFrom, kAuditChecksTo, kAuditWithdrawalsFrom, kAuditWithdrawalsTo};

const char kYearMessage[] = "Please enter the Year as a two digit number";

// Reads one amount box; answers false after telling the user.
bool ReadAmount(DialogControls& dialog, int box, int32_t& cents) {
  std::string text = dialog.Text(box);
  if (text.empty()) {
    dialog.Ask("An amount from must be entered ", "Error", kMessageOk);
    return false;
  }
  if (!ValidateField(text, 'a')) {
    dialog.Ask("Please enter the amount as a number with a decimal point, for example: 123.45", "Error", kMessageOk);
    dialog.Focus(box);
    return false;
  }
  cents = ReadNumber(text);
  return true;
}

bool ReadAmounts(DialogControls& dialog, AmountRange range, int32_t& from, int32_t& to) {
  // The upper box is read first, and && stops at the first refusal, so the user gets one message
  // at a time even when both boxes are bad.
  return ReadAmount(dialog, range.toBox, to) && ReadAmount(dialog, range.fromBox, from);
}

bool ReadDate(DialogControls& dialog, int monthBox, int dayBox, int yearBox, DateKey& date) {
  std::string day = dialog.Text(dayBox), month = dialog.Text(monthBox), year = dialog.Text(yearBox);
  struct Part {
    int box;
    std::string& text;
    char mode;
    // The parts are checked in the order day, month, year, and the first bad one ends the reading.
    // `text` refers to the local strings above, so nothing is copied.
    const char* message;
  } parts[] = {{dayBox, day, 'd', "Please enter the day as a number between 1 and 31"},
               {monthBox, month, 'm', "Please enter the Month as a number between 1 and 12"},
               {yearBox, year, 'y', kYearMessage}};
  for (Part& part : parts) {
    if (part.text.empty()) {
      dialog.Ask("Please enter a date", "Audit Error", kMessageOk);
      return false;
    }
    // The year has a stricter test than the other parts: "98" passes, while "1998" and "8" are
    // refused.
    bool good = part.mode == 'y' ? IsTwoDigitYear(part.text) : ValidateField(part.text, part.mode) == 1;
    if (!good) {
      dialog.Ask(part.message, "Audit Error", kMessageOk);
      dialog.Focus(part.box);
      return false;
    }
  }
  // Written only once all three parts have passed, so a refused date leaves the caller's value
  // alone. The year goes through ExpandYear because DateOf reads the stored year as it stands, and
  // the two are compared as numbers.
  date = {ReadNumber(ExpandYear(year)), ReadNumber(month), ReadNumber(day)};
  return true;
}

bool ReadDates(DialogControls& dialog, DateRange range, DateKey& from, DateKey& to) {
  // The order of the two dates is not checked. With a first date after the last one, no entry can
  // lie within the range and the list shows "none".
  return ReadDate(dialog, range.fromMonth, range.fromDay, range.fromYear, from) &&
         ReadDate(dialog, range.toMonth, range.toDay, range.toYear, to);
}

}  // namespace

AuditRanges PrepareAudit(void* window, DLL<Entry>& entries) {
  AuditRanges ranges;
  // An empty account has no first or last entry to read; the ranges stay empty strings and the
  // boxes start blank.
  if (entries.count == 0) return ranges;
  // Sorted by amount, the ends of the list are the lowest and highest amounts. They must be read
  // before the date sort below reorders the same list.
  SortTheEntries(window, &entries, kSortLowToHigh);
  ranges.lowAmount = FormatAmount(entries.Get(1).amount);
  ranges.highAmount = FormatAmount(entries.Get(entries.count).amount);
  SortTheEntries(window, &entries, kSortByDate);
  Entry first = entries.Get(1), last = entries.Get(entries.count);
  ranges.firstMonth = first.month;
  ranges.firstDay = first.day;
  // Reduced to two digits, such as "1998" to "98", because the year boxes accept nothing longer.
  ranges.firstYear = YearBoxText(first.year);
  ranges.lastMonth = last.month;
  ranges.lastDay = last.day;
  ranges.lastYear = YearBoxText(last.year);
  return ranges;
}

void AuditLogic::OnInit(DialogControls& dialog) {
  // The boxes have no labels: each range's button stands between its ends.
  const std::pair<int, const char*> names[] = {
      {kAuditChecksFrom, "Lowest amount of checks"},
      {kAuditChecksTo, "Highest amount of checks"},
      {kAuditWithdrawalsFrom, "Lowest amount of withdrawals"},
      {kAuditWithdrawalsTo, "Highest amount of withdrawals"},
      {kAuditCheckDatesFromMonth, "Month of the first check date"},
      {kAuditCheckDatesFromDay, "Day of the first check date"},
      {kAuditCheckDatesFromYear, "Year of the first check date"},
      {kAuditCheckDatesToMonth, "Month of the last check date"},
      {kAuditCheckDatesToDay, "Day of the last check date"},
      {kAuditCheckDatesToYear, "Year of the last check date"},
      {kAuditWithdrawalDatesFromMonth, "Month of the first withdrawal date"},
      {kAuditWithdrawalDatesFromDay, "Day of the first withdrawal date"},
      {kAuditWithdrawalDatesFromYear, "Year of the first withdrawal date"},
      {kAuditWithdrawalDatesToMonth, "Month of the last withdrawal date"},
      {kAuditWithdrawalDatesToDay, "Day of the last withdrawal date"},
      {kAuditWithdrawalDatesToYear, "Year of the last withdrawal date"},
      {kAuditComment, "Comment to find"},
      {kAuditList, "Entries found"},
      // The buttons' arrows only point at the boxes either side.
      {kAuditChecksBetween, "Checks Between"},
      {kAuditWithdrawalsBetween, "Withdrawals Between"},
      {kAuditCheckDatesBetween, "Checks Dated Between"},
      {kAuditWithdrawalDatesBetween, "Withdrawals Dated Between"}};
  for (const auto& [box, name] : names) dialog.NameControl(box, name);
  for (int box : kAmountBoxes) dialog.LimitText(box, 10);
  for (int box : kDayMonthBoxes) dialog.LimitText(box, 2);
  // A year box takes what is typed, so that "1998" is refused, not cut.
  for (int box : kYearBoxes) dialog.LimitText(box, 4);
  // The same 30 characters at which Search cuts the target.
  dialog.LimitText(kAuditComment, 30);
  // Checks and withdrawals start with the same limits, taken from the entries of the whole account
  // whatever their type.
  dialog.SetText(kAuditChecksFrom, ranges_.lowAmount);
  dialog.SetText(kAuditWithdrawalsFrom, ranges_.lowAmount);
  dialog.SetText(kAuditChecksTo, ranges_.highAmount);
  dialog.SetText(kAuditWithdrawalsTo, ranges_.highAmount);
  for (DateRange range : {kCheckDates, kWithdrawalDates}) {
    dialog.SetText(range.fromMonth, ranges_.firstMonth);
    dialog.SetText(range.fromDay, ranges_.firstDay);
    dialog.SetText(range.fromYear, ranges_.firstYear);
    dialog.SetText(range.toMonth, ranges_.lastMonth);
    dialog.SetText(range.toDay, ranges_.lastDay);
    dialog.SetText(range.toYear, ranges_.lastYear);
  }
  dialog.ClearList(kAuditComment);
  // The list counts from 1, so the loop includes `count` itself.
  for (int32_t i = 1; i <= comments_.count; ++i) dialog.AddToList(kAuditComment, comments_.Get(i).text);
}

void AuditLogic::OnCommand(DialogControls& dialog, int id) {
  switch (id) {
    case kAuditQuit:
      results_.Clear();
      missingChecksListed = false;
      dialog.End(0);
      return;
    case kAuditHelp: dialog.Help(100); return;
    case kAuditModify: Modify(dialog); return;
    case kAuditUncleared:
    case kAuditMissing:
    case kAuditDuplicates:
    case kAuditChecksBetween:
    case kAuditWithdrawalsBetween:
    case kAuditCheckDatesBetween:
    case kAuditWithdrawalDatesBetween:
    case kAuditByComment: Search(dialog, id); return;
    default: return;
  }
}

void AuditLogic::Search(DialogControls& dialog, int id) {
  // Alt on a button moves the focus before the press: a year refused as its
  // box lost the focus was told once, and the press goes no further, as a
  // click that the message took away.
  // Only that one press: a later one searches.
  if (yearRefusedOnLeaving_) {
    yearRefusedOnLeaving_ = false;
    return;
  }
  std::string target;
  // The comment is checked before anything is changed: with an empty box the previous results and
  // their list remain.
  if (id == kAuditByComment) {
    target = dialog.Text(kAuditComment).substr(0, 30);
    if (target.empty()) {
      dialog.Ask(
          "Please select a comment to search for by clicking the arrow to the right of the combo-box beneath the "
          "\"Audit by Comments\" button",
          "Select a target", kMessageOk);
      return;
    }
  }
  missingChecksListed = id == kAuditMissing;
  int32_t fromAmount = 0, toAmount = 0;
  DateKey fromDate{}, toDate{};
  bool ready = true;
  if (id == kAuditChecksBetween) ready = ReadAmounts(dialog, {kAuditChecksFrom, kAuditChecksTo}, fromAmount, toAmount);
  if (id == kAuditWithdrawalsBetween)
    ready = ReadAmounts(dialog, {kAuditWithdrawalsFrom, kAuditWithdrawalsTo}, fromAmount, toAmount);
  if (id == kAuditCheckDatesBetween) ready = ReadDates(dialog, kCheckDates, fromDate, toDate);
  if (id == kAuditWithdrawalDatesBetween) ready = ReadDates(dialog, kWithdrawalDates, fromDate, toDate);
  // A refused box ends the search here, before `results_` is cleared, so the earlier results stay
  // listed.
  if (!ready) return;

  // The search functions append to the list they are given, so the old lines have to go first.
  results_.Clear();
  switch (id) {
    case kAuditUncleared: ListUnclearedChecks(entries_, results_); break;
    // This search reorders `entries_` itself by check number. A search run afterwards records
    // positions in that new order.
    case kAuditMissing: ListMissingChecks(entries_, results_); break;
    case kAuditDuplicates: ListDuplicateChecks(entries_, results_); break;
    case kAuditChecksBetween: ListChecksBetweenAmounts(entries_, fromAmount, toAmount, results_); break;
    case kAuditWithdrawalsBetween: ListWithdrawalsBetweenAmounts(entries_, fromAmount, toAmount, results_); break;
    case kAuditCheckDatesBetween: ListChecksDatedBetween(entries_, fromDate, toDate, results_); break;
    case kAuditWithdrawalDatesBetween: ListWithdrawalsDatedBetween(entries_, fromDate, toDate, results_); break;
    // Only the comment search is left here, since OnCommand passes on no other id.
    default: ListEntriesByComment(entries_, target, upper_, results_); break;
  }
  Show(dialog);
}

void AuditLogic::Show(DialogControls& dialog) {
  if (results_.count == 0) {
    // "none" is only drawn; `results_` stays empty, which is how Modify knows that there is
    // nothing to work on.
    dialog.ShowListLines(kAuditList, 1, [](int32_t) { return std::string("none"); });
    return;
  }
  // Quit empties the results while the list may still be drawn.
  dialog.ShowListLines(kAuditList, results_.count, [this](int32_t line) {
    return line < results_.count ? std::string(results_.Get(line + 1).line) : std::string();
  });
}

void AuditLogic::Modify(DialogControls& dialog) {
  if (results_.count == 0) {
    dialog.Ask("There are no items to modify.", "No Items", kMessageOk);
    return;
  }
  // Missing checks have no entry to select, so this case comes before the selection is looked at
  // and leads to adding entries instead.
  if (missingChecksListed) {
    dialog.Ask(
        "Note how many missing checks there are, you can add these checks to your list of entries in the dialog "
        "boxes which will appear next ",
        "Fix Missing Checks", kMessageOk);
    // Set before the flow runs, so the account counts as modified whatever the user then does in
    // the entry dialog. The same holds for the modify flow below.
    modified_ = 1;
    flows_.addEntries(entries_);
    return;
  }
  int line = dialog.SelectedLine(kAuditList);
  if (line < 0) {
    dialog.Ask("Please select an item to modify", "Nothing Selected", kMessageOk);
    return;
  }
  // A missing-check line, or the line that counts what was left out, shows
  // no entry: there is nothing to modify.
  if (line >= results_.count || results_.Get(line + 1).entryPosition == 0) return;
  DLL<int> positions;
  // The flow takes a list of positions; inserting after 0 makes this the first and only one.
  positions.InsertAfter(0, results_.Get(line + 1).entryPosition);
  modified_ = 1;
  flows_.modifyEntries(positions, entries_);
}

void AuditLogic::OnFocusLost(DialogControls& dialog, int id) {
  for (int box : kYearBoxes) {
    if (box != id) continue;
    std::string text = dialog.Text(id);
    // Recomputed each time a year box loses the focus: "1998" sets the flag, and correcting it to
    // "98" clears it. An empty box is let through here, because ReadDate asks for the date when a
    // search needs it. Leaving any other box does not touch the flag.
    yearRefusedOnLeaving_ = !text.empty() && !IsTwoDigitYear(text);
    if (yearRefusedOnLeaving_) {
      dialog.Ask(kYearMessage, "Audit Error", kMessageOk);
      dialog.Focus(id);
    }
  }
}

void AuditLogic::OnDoubleClick(DialogControls& dialog, int id) {
  if (id == kAuditList) Modify(dialog);
}
