/*
 * Turns the register entries in a date range into points for line graphs and slices for pies.
 * Building and measuring a line series share one walk over the entries, so they agree on which
 * entries count as points. The pies gather 64-bit sums in a work list and copy it at the end,
 * clamped, into the caller's list. Results are appended and nothing is cleared, so callers pass
 * empty lists.
 */
#include "analysis/graphdata.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

#include "analysis/auditsearch.h"

namespace {

// The range's dates, read once for a whole walk over the entries.
struct DateSpan {
  DateKey start, end;
  explicit DateSpan(const GraphRange& range)
      : start{ReadNumber(range.startYear), ReadNumber(range.startMonth), ReadNumber(range.startDay)},
        end{ReadNumber(range.endYear), ReadNumber(range.endMonth), ReadNumber(range.endDay)} {}
  bool Holds(const Entry& entry) const {
    DateKey date = DateOf(entry);
    // Both ends belong to the range; one whose start lies after its end holds no entry.
    return start <= date && date <= end;
  }
};

struct Slice {
  int32_t typeCode;
  std::string label;
  int64_t amount;
};

void Emit(const std::vector<Slice>& work, DLL<PieStruct>& slices, std::vector<int64_t>* sums) {
  for (const Slice& slice : work) {
    // Taken before clamping and in step with the list: sums[k - 1] belongs to slice k, as the list
    // counts from 1.
    if (sums != nullptr) sums->push_back(slice.amount);
    PieStruct element{};
    element.typeCode = slice.typeCode;
    SetField(element.label, slice.label);
    element.amount = ClampToInt32(slice.amount);
    slices.InsertAfter(slices.count, element);
  }
}

// One slice per type code, in the order the types first appear.
void BuildTypeSlices(const DLL<Entry>& entries, const GraphRange& range, bool (*ofKind)(int32_t),
                     DLL<PieStruct>& slices, std::vector<int64_t>* sums) {
  std::vector<Slice> work;
  DateSpan span(range);
  for (int32_t i = 1; i <= entries.count; ++i) {
    const Entry& entry = entries.Get(i);
    int32_t amount = ReadNumber(entry.amount);
    if (!ofKind(entry.type) || amount <= 0 || !span.Holds(entry)) continue;
    auto found = std::find_if(work.begin(), work.end(), [&](const Slice& s) { return s.typeCode == entry.type; });
    if (found == work.end()) {
      work.push_back({entry.type, entry.comment, amount});
    } else {
      found->amount += amount;
      // The label follows the type's latest entry in list order, while the sum covers them all:
      // 500 and 300 give one slice of 800.
      found->label = entry.comment;
    }
  }
  Emit(work, slices, sums);
}

// `amount` is the entry's amount, read once by the caller.
bool Qualifies(GraphKind kind, const Entry& entry, int64_t amount) {
  // Checks and withdrawals need an amount above zero; deposits, interest and ATM withdrawals of
  // zero still become points. Pie kinds match no entry.
  switch (kind) {
    case kGraphChecks: return entry.type == kCheck && amount > 0;
    case kGraphDeposits: return entry.type == kDeposit;
    case kGraphInterest: return entry.type == kInterest;
    case kGraphAtmWithdrawals: return entry.type == kAtmWithdrawal;
    case kGraphWithdrawals: return IsDebit(entry.type) && amount > 0;
    default: return false;
  }
}

// Each point of a line graph in list order: its entry, its value (the
// balance after it, or its amount) and its date.
template <typename Visit>
void ForEachLinePoint(GraphKind kind, const DLL<Entry>& entries, int32_t startingBalance, const GraphRange& range,
                      Visit visit) {
  int64_t balance = startingBalance;
  DateSpan span(range);
  for (int32_t i = 1; i <= entries.count; ++i) {
    const Entry& entry = entries.Get(i);
    int64_t value = ReadNumber(entry.amount);
    if (kind == kGraphBalance) {
      // Runs over entries before the range too, which is why the date is tested afterwards. From a
      // starting balance of 1000, a debit of 300 before the range and a credit of 200 inside it
      // give a first point of 900.
      if (IsDebit(entry.type)) balance -= value;
      if (IsCredit(entry.type)) balance += value;
      value = balance;
    } else if (!Qualifies(kind, entry, value)) {
      continue;
    }
    DateKey date = DateOf(entry);
    if (span.start <= date && date <= span.end) visit(entry, value, date);
  }
}

}  // namespace

const char* GraphTitle(GraphKind kind) {
  switch (kind) {
    case kGraphBalance: return "Graph of Your Balance";
    case kGraphChecks: return "Graph of Checks";
    case kGraphDeposits: return "Graph of Deposits";
    case kGraphInterest: return "Graph of Interest Credits";
    case kGraphAtmWithdrawals: return "Graph of ATM Withdrawals";
    case kGraphWithdrawals: return "Graph of Withdrawals";
    case kPieDebits: return "Pie Graph of Your Debits";
    case kPieCredits: return "Pie Graph of Your Credits";
    case kPiePayees: return "Pie Graph of The People or Companies You Made Checks Out To";
    default: return "";
  }
}

int32_t ClampToInt32(int64_t value) {
  // The comparison is made in 64 bits and the cast comes last, so 3,000,000,000 becomes
  // 2,147,483,647 instead of wrapping.
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t BuildLineSeries(GraphKind kind, const DLL<Entry>& entries, int32_t startingBalance, const GraphRange& range,
                        DLL<Balances>& points) {
  int64_t overdraft = 0;
  ForEachLinePoint(kind, entries, startingBalance, range, [&](const Entry& entry, int64_t value, DateKey) {
    Balances point{};
    SetField(point.month, entry.month);
    SetField(point.day, entry.day);
    SetField(point.year, entry.year);
    point.value = ClampToInt32(value);
    points.InsertAfter(points.count, point);
    // Measured on the unclamped value. Balances of 500, -200 and -700 give an overdraft of 700.
    if (kind == kGraphBalance && value < 0) overdraft = std::max(overdraft, -value);
  });
  return ClampToInt32(overdraft);
}

LineSeriesSpan MeasureLineSeries(GraphKind kind, const DLL<Entry>& entries, const GraphRange& range) {
  LineSeriesSpan span;
  // A starting balance of 0 will do, because the values are ignored and the balance has no say in
  // which entries become points.
  ForEachLinePoint(kind, entries, 0, range, [&](const Entry&, int64_t, DateKey date) {
    if (span.points == 0 || date < span.earliest) span.earliest = date;
    if (span.points == 0 || span.latest < date) span.latest = date;
    ++span.points;
  });
  return span;
}

void BuildDebitSlices(const DLL<Entry>& entries, const GraphRange& range, DLL<PieStruct>& slices,
                      std::vector<int64_t>* sums) {
  BuildTypeSlices(entries, range, IsDebit, slices, sums);
}

void BuildCreditSlices(const DLL<Entry>& entries, const GraphRange& range, DLL<PieStruct>& slices,
                       std::vector<int64_t>* sums) {
  BuildTypeSlices(entries, range, IsCredit, slices, sums);
}

void BuildPayeeSlices(const DLL<Entry>& entries, const GraphRange& range, DLL<PieStruct>& slices,
                      std::vector<int64_t>* sums) {
  std::vector<Slice> work;
  // Label to index in `work`. The sort below breaks these indices, so the map serves the loop
  // alone.
  std::unordered_map<std::string, size_t> byLabel;
  DateSpan span(range);
  for (int32_t i = 1; i <= entries.count; ++i) {
    const Entry& entry = entries.Get(i);
    int32_t amount = ReadNumber(entry.amount);
    if (entry.type != kCheck || amount <= 0 || !span.Holds(entry)) continue;
    std::string label = std::string(entry.comment) == "none" ? "Other" : entry.comment;
    auto found = byLabel.find(label);
    if (found == byLabel.end()) {
      byLabel.emplace(label, work.size());
      work.push_back({kCheck, label, amount});
    } else {
      work[found->second].amount += amount;
    }
  }
  std::stable_sort(work.begin(), work.end(), [](const Slice& a, const Slice& b) { return a.amount > b.amount; });
  auto other = std::find_if(work.begin(), work.end(), [](const Slice& s) { return s.label == "Other"; });
  // The rotation moves "Other" to the end and keeps the rest in order: Rent 900, Other 500, Food
  // 300 becomes Rent, Food, Other.
  if (other != work.end()) std::rotate(other, other + 1, work.end());
  // Cut only after the grouping, so two payees that share their first 20 characters keep separate
  // slices. At most 23 characters remain, which fits the label field.
  for (Slice& slice : work)
    if (slice.label.size() > 20) slice.label = slice.label.substr(0, 20) + "...";
  // With 20 slices the first 15 stay and numbers 16 to 20 become one; exactly 16 are left as they
  // are. An earlier "Other" stands last by now, so it is part of the merged rest.
  if (work.size() > 16) {
    // Merging the last two again and again leaves one "Other" of the rest.
    int64_t rest = 0;
    for (size_t i = 15; i < work.size(); ++i) rest += work[i].amount;
    int32_t typeCode = work.back().typeCode;
    work.resize(15);
    work.push_back({typeCode, "Other", rest});
  }
  Emit(work, slices, sums);
}
