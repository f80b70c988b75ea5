// The series of the graph dialog: the points of the six line graphs and the
// slices of the three pies, built from the entries in a date range.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/auditsearch.h"
#include "model/dll.h"
#include "model/entry.h"

struct Balances {
  char month[4];
  char day[4];
  char year[6];
  int32_t value;  // cents
};

struct PieStruct {
  int32_t typeCode;
  char label[31];
  int32_t amount;  // cents
};

enum GraphKind : int32_t {
  kNoGraph = 0,
  kGraphBalance = 1,
  kGraphChecks = 2,
  kGraphDeposits = 3,
  kGraphInterest = 4,
  kGraphAtmWithdrawals = 5,
  kGraphWithdrawals = 6,
  kPieDebits = 7,
  kPieCredits = 8,
  kPiePayees = 9,
};

inline bool IsPie(GraphKind kind) { return kind >= kPieDebits; }
const char* GraphTitle(GraphKind kind);

// Texts as typed or taken from an entry; day and month at most 2
// characters, the year with four digits.
struct GraphRange {
  std::string startDay, startMonth, startYear, endDay, endMonth, endYear;
};

struct LineSeriesSpan {
  int32_t points = 0;
  DateKey earliest{}, latest{};
};
// How many points BuildLineSeries would give, and their earliest and latest
// dates, without building them.
LineSeriesSpan MeasureLineSeries(GraphKind kind, const DLL<Entry>& entries, const GraphRange& range);

// Sums are kept in 64 bits; a value beyond the 32-bit fields is clamped.
int32_t ClampToInt32(int64_t value);

// The points of a line graph in list order; answers `overdraft`, the largest
// amount by which a plotted balance lies below zero (0 but for the balance).
int32_t BuildLineSeries(GraphKind kind, const DLL<Entry>& entries, int32_t startingBalance, const GraphRange& range,
                        DLL<Balances>& points);
// The slices' amounts are clamped to 32 bits; `sums`, when given, receives
// each slice's whole sum, from which the shares are drawn.
void BuildDebitSlices(const DLL<Entry>& entries, const GraphRange& range, DLL<PieStruct>& slices,
                      std::vector<int64_t>* sums = nullptr);
void BuildCreditSlices(const DLL<Entry>& entries, const GraphRange& range, DLL<PieStruct>& slices,
                       std::vector<int64_t>* sums = nullptr);
// Largest payee first (payees of equal sums in the order they first
// appear), "Other" last, at most 16 slices.
void BuildPayeeSlices(const DLL<Entry>& entries, const GraphRange& range, DLL<PieStruct>& slices,
                      std::vector<int64_t>* sums = nullptr);
