// The audit, graph and what-if dialogs driven through the fake dialog: an
// account of arbitrary entries, then arbitrary typed texts, focus losses and
// button presses. Every listed line must name an entry that passes its
// search, a graph button must either draw or say why (and the drawing agree
// with the check), and a pie show at most 16 payees and no share above 100%.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "analysis/auditdialog.h"
#include "analysis/graphdialog.h"
#include "analysis/whatif.h"
#include "entry/entrydialog.h"
#include "tests/draw/recordingsurface.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/model/fakedialog.h"
#include "tests/model/testsupport.h"

namespace {

// Each box here can be typed into or lose the focus, in any order, so a search may run on text
// that no focus loss has checked.
constexpr int kAuditBoxes[] = {kAuditChecksFrom, kAuditChecksTo, kAuditWithdrawalsFrom, kAuditWithdrawalsTo,
                               kAuditCheckDatesFromMonth, kAuditCheckDatesFromDay, kAuditCheckDatesFromYear,
                               kAuditCheckDatesToMonth, kAuditCheckDatesToDay, kAuditCheckDatesToYear,
                               kAuditWithdrawalDatesFromMonth, kAuditWithdrawalDatesFromDay,
                               kAuditWithdrawalDatesFromYear, kAuditWithdrawalDatesToMonth,
                               kAuditWithdrawalDatesToDay, kAuditWithdrawalDatesToYear, kAuditComment};
// Only these boxes set or clear `pressTaken` in DriveAudit; a message from any other box leaves it
// as it was.
constexpr int kYearBoxes[] = {kAuditCheckDatesFromYear, kAuditCheckDatesToYear, kAuditWithdrawalDatesFromYear,
                              kAuditWithdrawalDatesToYear};
constexpr int kAuditButtons[] = {kAuditUncleared, kAuditMissing, kAuditDuplicates, kAuditChecksBetween,
                                 kAuditWithdrawalsBetween, kAuditCheckDatesBetween, kAuditWithdrawalDatesBetween,
                                 kAuditByComment, kAuditModify};
constexpr int kGraphBoxes[] = {kGraphStartMonth, kGraphStartDay, kGraphStartYear,
                               kGraphEndMonth,   kGraphEndDay,   kGraphEndYear};
// Each button is paired with the kind it must draw, so that DriveGraph can compare the press with
// CheckGraph and DrawGraph for that kind.
constexpr std::pair<int, GraphKind> kGraphButtons[] = {
    {kGraphBalanceButton, kGraphBalance}, {kGraphChecksButton, kGraphChecks},
    {kGraphDepositsButton, kGraphDeposits}, {kGraphInterestButton, kGraphInterest},
    {kGraphAtmButton, kGraphAtmWithdrawals}, {kGraphWithdrawalsButton, kGraphWithdrawals},
    {kGraphDebitsButton, kPieDebits}, {kGraphCreditsButton, kPieCredits}, {kGraphPayeesButton, kPiePayees}};
// The drawing area on screen and half a printer page.
constexpr std::pair<int, int> kSurfaces[] = {{533, 279}, {2400, 1700}};

// The range includes both ends, hence N - 1. Once the input is used up the provider answers the
// lowest value, so the first choice is picked.
template <typename T, size_t N>
T Pick(FuzzedDataProvider& data, const T (&choices)[N]) {
  return choices[data.ConsumeIntegralInRange<size_t>(0, N - 1)];
}

// Up to 12 arbitrary bytes, often no valid number or date, and empty once the input is used up.
std::string Typed(FuzzedDataProvider& data) { return data.ConsumeRandomLengthString(12); }

// The fields are deliberately not validated. The fixed payee "Rent" comes up often, so that
// comment searches and payee totals meet several entries with the same text.
Entry MakeFuzzedEntry(FuzzedDataProvider& data) {
  int32_t type = data.ConsumeBool() ? kUnknownType : kCheck + data.ConsumeIntegralInRange<int32_t>(0, 7);
  int cleared = data.ConsumeBool() ? 1 : 0;
  // Declarators are evaluated from left to right, so the same input always gives the same fields.
  // As arguments of one call their order would be unspecified.
  std::string check = Typed(data), month = Typed(data), day = Typed(data), year = Typed(data);
  std::string comment = data.ConsumeBool() ? "Rent" : Typed(data);
  return MakeEntry(cleared, type, check, month, day, year, comment, Typed(data));
}

bool IsWithdrawal(int32_t type) { return IsDebit(type); }

// Reads a range as the dialog does; false when the dialog would refuse it.
bool TypedAmount(FakeDialog& dialog, int box, int32_t& cents) {
  // A copy, because ValidateField rewrites an accepted amount as plain cents: "12.34" becomes
  // "1234" and "12" becomes "1200", which ReadNumber then reads as 1234 and 1200. An empty box is
  // refused before that.
  std::string text = dialog.Text(box);
  if (text.empty() || !ValidateField(text, 'a')) return false;
  cents = ReadNumber(text);
  return true;
}

bool TypedDate(FakeDialog& dialog, int month, int day, int year, DateKey& date) {
  std::string m = dialog.Text(month), d = dialog.Text(day), y = dialog.Text(year);
  // The year must pass before ExpandYear sees it. Day and month are checked separately, so day 31
  // with month 2 gets through here.
  if (!ValidateField(d, 'd') || !ValidateField(m, 'm') || !IsTwoDigitYear(y)) return false;
  // Year, month, day is the order in which two keys have to compare for `<=` to mean earlier or
  // the same day.
  date = {ReadNumber(ExpandYear(y)), ReadNumber(m), ReadNumber(d)};
  return true;
}

// Whether the entry passes the search of `button` with the boxes as they are.
bool Passes(int button, FakeDialog& dialog, const DLL<Entry>& entries, const Entry& entry) {
  // ReadNumber gives 0 for text without a leading number and clamps to 32 bits, so any fuzzed
  // amount yields a comparable value.
  int32_t amount = ReadNumber(entry.amount), from = 0, to = 0;
  DateKey first{}, last{};
  switch (button) {
    case kAuditUncleared: return entry.type == kCheck && entry.cleared == 0;
    case kAuditChecksBetween:
      // The order matters: `from` and `to` are filled by the calls before the comparison reads
      // them. Both ends count as inside, and a range whose start exceeds its end lets no entry
      // pass.
      return TypedAmount(dialog, kAuditChecksFrom, from) && TypedAmount(dialog, kAuditChecksTo, to) &&
             entry.type == kCheck && from <= amount && amount <= to;
    case kAuditWithdrawalsBetween:
      return TypedAmount(dialog, kAuditWithdrawalsFrom, from) && TypedAmount(dialog, kAuditWithdrawalsTo, to) &&
             IsWithdrawal(entry.type) && from <= amount && amount <= to;
    case kAuditCheckDatesBetween:
      return TypedDate(dialog, kAuditCheckDatesFromMonth, kAuditCheckDatesFromDay, kAuditCheckDatesFromYear, first) &&
             TypedDate(dialog, kAuditCheckDatesToMonth, kAuditCheckDatesToDay, kAuditCheckDatesToYear, last) &&
             entry.type == kCheck && first <= DateOf(entry) && DateOf(entry) <= last;
    case kAuditWithdrawalDatesBetween:
      return TypedDate(dialog, kAuditWithdrawalDatesFromMonth, kAuditWithdrawalDatesFromDay,
                       kAuditWithdrawalDatesFromYear, first) &&
             TypedDate(dialog, kAuditWithdrawalDatesToMonth, kAuditWithdrawalDatesToDay, kAuditWithdrawalDatesToYear,
                       last) &&
             IsWithdrawal(entry.type) && first <= DateOf(entry) && DateOf(entry) <= last;
    case kAuditByComment:
      // The whole comment must match, ignoring ASCII case; a part of it is not enough. Only the
      // first 30 characters of the box take part.
      return AsciiUpper(entry.comment) == AsciiUpper(dialog.Text(kAuditComment).substr(0, 30));
    case kAuditDuplicates: {
      if (entry.type != kCheck) return false;
      // The count includes the entry itself, so 2 means one other check shares its number. Numbers
      // are compared as values: "7" and "007" are duplicates, and so are two texts that both read
      // as 0.
      int sharing = 0;
      for (int32_t i = 1; i <= entries.count; ++i)
        if (entries.Get(i).type == kCheck && ReadNumber(entries.Get(i).checkNumber) == ReadNumber(entry.checkNumber))
          ++sharing;
      return sharing >= 2;
    }
    // CheckAuditLines skips its call for kAuditMissing, whose lines have no entry to test, and
    // kAuditModify is not a search.
    default: return false;
  }
}

void CheckAuditLines(int button, FakeDialog& dialog, const DLL<Entry>& entries, const AuditLogic& logic) {
  const DLL<auditlistentries>& results = logic.Results();
  std::vector<std::string>& shown = dialog.lists[kAuditList];
  // A search without results still shows one line, hence the minimum of 1.
  fuzz::Require(shown.size() == static_cast<size_t>(std::max(results.count, 1)), "one line shown per result");
  for (int32_t i = 1; i <= results.count; ++i) {
    const auditlistentries& line = results.Get(i);
    // Results count from 1 and the shown lines from 0.
    fuzz::Require(shown[static_cast<size_t>(i - 1)] == line.line, "the line shown is the result's");
    if (button == kAuditMissing) {
      fuzz::Require(line.entryPosition == 0, "a missing check names no entry");
      continue;
    }
    // Checked before the position is used: Require aborts on failure, so Get below is reached only
    // with a position inside the list.
    fuzz::Require(line.entryPosition >= 1 && line.entryPosition <= entries.count, "a line names an entry");
    const Entry& entry = entries.Get(line.entryPosition);
    fuzz::Require(Passes(button, dialog, entries, entry), "the entry passes its search");
    std::string amount = "Amount: " + FormatAmount(entry.amount);
    fuzz::Require(std::string(line.line).find(amount) != std::string::npos, "the line shows its entry's amount");
  }
}

void DriveAudit(FuzzedDataProvider& data, DLL<Entry>& entries, const DLL<Comments>& comments) {
  AuditRanges ranges = PrepareAudit(nullptr, entries);
  int32_t modified = 0;
  // Both callbacks are empty, so whatever the logic hands to them has no effect on the entries.
  AuditLogic logic(entries, comments, ranges, modified, {[](DLL<Entry>&) {}, [](DLL<int>&, DLL<Entry>&) {}});
  FakeDialog dialog;
  logic.OnInit(dialog);
  // A year refused as its box lost the focus takes the press that follows
  // with it, without a second message.
  bool pressTaken = false;
  // At most 12 steps, fewer when the input runs out, keep a single run short.
  for (int step = 0; step < 12 && data.remaining_bytes() > 0; ++step) {
    switch (data.ConsumeIntegralInRange(0, 3)) {
      case 0: dialog.texts[Pick(data, kAuditBoxes)] = Typed(data); break;
      case 1: {
        int box = Pick(data, kAuditBoxes);
        size_t messages = dialog.messages.size();
        logic.OnFocusLost(dialog, box);
        // A new message is the sign that the year was refused. A later focus loss of a year box
        // without a message clears the flag again.
        if (std::find(std::begin(kYearBoxes), std::end(kYearBoxes), box) != std::end(kYearBoxes))
          pressTaken = dialog.messages.size() > messages;
        break;
      }
      case 2: {
        // The selection runs from -1, before the first line, to 3, which can lie beyond a short
        // list. No result is required; the double click only has to survive.
        dialog.selectedLines[kAuditList] = data.ConsumeIntegralInRange(-1, 3);
        logic.OnDoubleClick(dialog, kAuditList);
        break;
      }
      default: {
        int button = Pick(data, kAuditButtons);
        size_t messages = dialog.messages.size();
        // A copy, since the command may rewrite the list and the old lines are needed for the
        // comparison.
        std::vector<std::string> shown = dialog.lists[kAuditList];
        bool searches = button != kAuditModify;
        logic.OnCommand(dialog, button);
        // The refusal costs one search press only. Modify neither uses up the flag nor has its
        // result checked.
        if (searches && pressTaken) {
          fuzz::Require(dialog.messages.size() == messages && dialog.lists[kAuditList] == shown,
                        "the press after a refused year does nothing");
          pressTaken = false;
        } else if (searches && dialog.messages.size() == messages) {
          // Reached only when the search gave no message; otherwise the list need not belong to
          // this button.
          CheckAuditLines(button, dialog, entries, logic);
        }
      }
    }
  }
}

// The screen takes a line graph's marks as one picture, which must lie inside
// the graph's white area; paper takes calls.
class ScreenSurface : public RecordingSurface {
 public:
  ScreenSurface(int width, int height) : width_(width), height_(height) {}
  bool TakesPictures() override { return true; }
  void Picture(int x, int y, int width, int height, const uint32_t* pixels) override {
    // The outermost pixel on each side stays free. On a surface 533 wide, a picture at x = 1 may
    // be at most 531 wide, ending at 532.
    fuzz::Require(pixels != nullptr && width > 0 && height > 0 && x >= 1 && y >= 1 && x + width <= width_ - 1 &&
                      y + height <= height_ - 1,
                  "a picture inside the white area");
  }

 private:
  int width_, height_;
};

// Draws `kind` at each real size and answers what the drawing gave; a pie
// must show at most 16 slices, and no share above 100%.
GraphOutcome DrawEverywhere(GraphKind kind, const GraphLogic& logic) {
  GraphOutcome outcome = kGraphDrawn;
  for (auto [width, height] : kSurfaces) {
    // Tells the two entries of kSurfaces apart: 533 is the screen, 2400 the printer page.
    bool printing = width > 1000;
    ScreenSurface screen(width, height);
    RecordingSurface paper;
    // The conditional yields a reference to the base class, so neither surface is copied and the
    // overrides of ScreenSurface still apply.
    RecordingSurface& surface = printing ? paper : screen;
    outcome = DrawGraph(surface, width, height, kind, logic.Source(), printing);
    if (!IsPie(kind) || outcome != kGraphDrawn) continue;
    // The legend's right-hand column holds one share per slice.
    int column = 0;
    // The largest starting x among the texts marks the share column; counting the texts that start
    // there gives the number of slices.
    for (const auto* text : surface.Of("text")) column = std::max(column, text->x0);
    size_t slices = 0;
    for (const auto* text : surface.Of("text")) {
      if (text->x0 != column) continue;
      ++slices;
      // stod reads the leading number and ignores what follows it.
      fuzz::Require(std::stod(text->text) <= 100.0, "no share above 100%");
    }
    fuzz::Require(slices >= 1 && slices <= 16, "one to 16 slices");
  }
  return outcome;
}

void DriveGraph(FuzzedDataProvider& data, DLL<Entry>& entries, int32_t startingBalance) {
  GraphLogic logic(entries, startingBalance, PrepareGraph(nullptr, entries));
  FakeDialog dialog;
  logic.OnInit(dialog);
  for (int step = 0; step < 10 && data.remaining_bytes() > 0; ++step) {
    if (data.ConsumeBool()) {
      int box = Pick(data, kGraphBoxes);
      dialog.texts[box] = Typed(data);
      logic.OnFocusLost(dialog, box);
      continue;
    }
    auto [button, kind] = Pick(data, kGraphButtons);
    size_t messages = dialog.messages.size();
    logic.OnCommand(dialog, button);
    bool told = dialog.messages.size() > messages;
    // Asked after the press, from the same source that DrawEverywhere uses, so all three answers
    // concern the same dates.
    GraphOutcome checked = CheckGraph(kind, logic.Source());
    fuzz::Require(DrawEverywhere(kind, logic) == checked, "the drawing agrees with the check");
    fuzz::Require(told == (checked != kGraphDrawn), "a graph button draws or says why");
    // Only a press without a message must have changed the current graph and the caption.
    if (!told) fuzz::Require(logic.currentGraph == kind && dialog.caption == GraphTitle(kind), "the graph shown");
  }
}

// Nothing is required of the figures; this run looks for crashes. The texts are set after OnInit,
// so its initial values cannot replace them.
void DriveWhatIf(FuzzedDataProvider& data, const DLL<Entry>& entries, int32_t startingBalance,
                 const DLL<Comments>& comments) {
  WhatIfLogic logic(startingBalance, entries, comments);
  FakeDialog dialog;
  logic.OnInit(dialog);
  dialog.texts[kWhatIfPayee] = data.ConsumeBool() ? "Rent" : Typed(data);
  dialog.texts[kWhatIfDebitAmount] = Typed(data);
  dialog.texts[kWhatIfDepositAmount] = Typed(data);
  logic.OnCommand(dialog, kWhatIfDebitFigure);
  logic.OnCommand(dialog, kWhatIfDepositFigure);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  int32_t startingBalance = data.ConsumeIntegral<int32_t>();
  DLL<Entry> entries;
  // Up to 40 entries, possibly none, so the dialogs also meet an empty account.
  for (int count = data.ConsumeIntegralInRange(0, 40); count > 0; --count) Append(entries, MakeFuzzedEntry(data));
  DLL<Comments> comments;
  comments.InsertAfter(0, MakeComment("Rent"));
  // The three drives share one provider: each gets what the earlier ones left, and the last still
  // runs on empty texts when nothing remains.
  DriveAudit(data, entries, comments);
  DriveGraph(data, entries, startingBalance);
  DriveWhatIf(data, entries, startingBalance, comments);
  return 0;
}
