/*
 * Times the audit searches, then the building of the line and pie series, over one list of
 * entries. The helpers `audit` and `pie` wrap a search or a builder into a step that makes its own
 * result list and answers its count; Time runs the step and prints both figures. The searches work
 * on the caller's list itself, so the order one leaves is the order the next one starts from.
 */
#include "bench/analysisbench.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "analysis/auditsearch.h"
#include "analysis/graphdata.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs one step and prints its name, its time and how many lines or points
// it gave.
void Time(const char* name, const std::function<int32_t()>& step) {
  // This is elapsed time, not CPU time. It includes freeing the result, since the step's lists are
  // destroyed before it returns.
  auto start = Clock::now();
  int32_t produced = step();
  std::printf(" | %s %.4f s (%d)", name, std::chrono::duration<double>(Clock::now() - start).count(), produced);
}

}  // namespace

void MeasureAnalysis(DLL<Entry>& entries, int32_t startingBalance) {
  // The widest range, so that dates leave out as little as possible. The texts go day, month,
  // year, while the DateKeys below go year, month, day.
  GraphRange all{"1", "1", "0", "31", "12", "9999"};
  DateKey first{0, 1, 1}, last{9999, 12, 31};
  auto audit = [&](const std::function<void(DLL<auditlistentries>&)>& search) {
    return [&, search] {
      DLL<auditlistentries> result;
      search(result);
      return result.count;
    };
  };
  std::printf("  audit");
  Time("uncleared", audit([&](DLL<auditlistentries>& r) { ListUnclearedChecks(entries, r); }));
  Time("checks between", audit([&](DLL<auditlistentries>& r) { ListChecksBetweenAmounts(entries, 1000, 5000, r); }));
  Time("withdrawals between",
       audit([&](DLL<auditlistentries>& r) { ListWithdrawalsBetweenAmounts(entries, 1000, 5000, r); }));
  Time("checks dated", audit([&](DLL<auditlistentries>& r) { ListChecksDatedBetween(entries, first, last, r); }));
  Time("withdrawals dated",
       audit([&](DLL<auditlistentries>& r) { ListWithdrawalsDatedBetween(entries, first, last, r); }));
  Time("by comment", audit([&](DLL<auditlistentries>& r) { ListEntriesByComment(entries, "rent", AsciiUpper, r); }));
  Time("duplicates", audit([&](DLL<auditlistentries>& r) { ListDuplicateChecks(entries, r); }));
  Time("missing", audit([&](DLL<auditlistentries>& r) { ListMissingChecks(entries, r); }));
  std::printf("\n  graph");
  // Indexed by the enum's value, so the order here must follow GraphKind, and a kind added within
  // the loop's range needs its name added too.
  const char* names[] = {"", "balance", "checks", "deposits", "interest", "atm", "withdrawals"};
  for (int kind = kGraphBalance; kind <= kGraphWithdrawals; ++kind) {
    Time(names[kind], [&] {
      DLL<Balances> points;
      BuildLineSeries(static_cast<GraphKind>(kind), entries, startingBalance, all, points);
      return points.count;
    });
  }
  auto pie = [&](void (*build)(const DLL<Entry>&, const GraphRange&, DLL<PieStruct>&, std::vector<int64_t>*)) {
    // `build` is a parameter that is gone once `pie` returns, so the step must hold a copy of it.
    return [&, build] {
      DLL<PieStruct> slices;
      std::vector<int64_t> sums;
      build(entries, all, slices, &sums);
      return slices.count;
    };
  };
  Time("debit pie", pie(BuildDebitSlices));
  Time("credit pie", pie(BuildCreditSlices));
  Time("payee pie", pie(BuildPayeeSlices));
  std::printf("\n");
}
