#include "analysis/auditsearch.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

bool DateKey::operator<(const DateKey& other) const {
  if (year != other.year) return year < other.year;
  if (month != other.month) return month < other.month;
  return day < other.day;
}

DateKey DateOf(const Entry& entry) { return {ReadNumber(entry.year), ReadNumber(entry.month), ReadNumber(entry.day)}; }

std::string AsciiUpper(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

namespace {

bool IsWithdrawal(int32_t type) {
  return type == kCheck || type == kAtmWithdrawal || type == kAutomaticWithdrawal || type == kOtherDebit ||
         type == kDebitCard;
}

void Append(DLL<auditlistentries>& result, int32_t position, const std::string& line) {
  auditlistentries element{};
  element.entryPosition = position;
  SetField(element.line, line);
  result.InsertAfter(result.count, element);
}

std::string CheckLine(const Entry& entry) {
  return std::string("Check: ") + entry.checkNumber + "\tAmount: " + FormatAmount(entry.amount) +
         "\tDescription: " + entry.comment;
}

const char* ShortWithdrawalLabel(int32_t type) {
  switch (type) {
    case kAtmWithdrawal: return "ATM Withdrawal";
    case kAutomaticWithdrawal: return "Auto. Withdrawal";
    case kOtherDebit: return "Other Debit";
    case kDebitCard: return "Debit Card";
    default: return "";
  }
}

std::string CommentLabel(const Entry& entry) {
  switch (entry.type) {
    case kCheck: return std::string("Check: ") + entry.checkNumber;
    case kDeposit: return "Deposit";
    case kInterest: return "Interest";
    case kOtherIncrease: return "OtherIncrease";
    default: return ShortWithdrawalLabel(entry.type);
  }
}

template <typename Test, typename MakeLine>
void Scan(const DLL<Entry>& entries, DLL<auditlistentries>& result, Test qualifies, MakeLine line) {
  for (int32_t i = 1; i <= entries.count; ++i) {
    const Entry& entry = entries.Get(i);
    if (qualifies(entry)) Append(result, i, line(entry));
  }
}

void AppendLeftOut(DLL<auditlistentries>& result, int64_t leftOut) {
  if (leftOut > 0) Append(result, 0, std::to_string(leftOut) + " more lines not listed");
}

}  // namespace

void ListUnclearedChecks(const DLL<Entry>& entries, DLL<auditlistentries>& result) {
  Scan(entries, result, [](const Entry& e) { return e.type == kCheck && e.cleared == 0; }, CheckLine);
}

void ListChecksBetweenAmounts(const DLL<Entry>& entries, int32_t from, int32_t to, DLL<auditlistentries>& result) {
  Scan(
      entries, result,
      [&](const Entry& e) {
        int32_t amount = ReadNumber(e.amount);
        return e.type == kCheck && from <= amount && amount <= to;
      },
      CheckLine);
}

void ListWithdrawalsBetweenAmounts(const DLL<Entry>& entries, int32_t from, int32_t to,
                                   DLL<auditlistentries>& result) {
  Scan(
      entries, result,
      [&](const Entry& e) {
        int32_t amount = ReadNumber(e.amount);
        return IsWithdrawal(e.type) && from <= amount && amount <= to;
      },
      [](const Entry& e) {
        std::string label = e.type == kCheck ? std::string("Check: ") + e.checkNumber : ShortWithdrawalLabel(e.type);
        return label + "\tAmount: " + FormatAmount(e.amount) + "\tComments: " + e.comment;
      });
}

void ListChecksDatedBetween(const DLL<Entry>& entries, DateKey from, DateKey to, DLL<auditlistentries>& result) {
  Scan(
      entries, result,
      [&](const Entry& e) { return e.type == kCheck && from <= DateOf(e) && DateOf(e) <= to; }, CheckLine);
}

void ListWithdrawalsDatedBetween(const DLL<Entry>& entries, DateKey from, DateKey to,
                                 DLL<auditlistentries>& result) {
  Scan(
      entries, result,
      [&](const Entry& e) { return IsWithdrawal(e.type) && from <= DateOf(e) && DateOf(e) <= to; },
      [](const Entry& e) {
        const char* word = e.type == kCheck                ? "Check"
                           : e.type == kAutomaticWithdrawal ? "Automatic Withdrawal"
                                                            : ShortWithdrawalLabel(e.type);
        return std::string("Check: ") + (e.type == kCheck ? e.checkNumber : "n/a") +
               "\tAmount: " + FormatAmount(e.amount) + "\tTransaction: " + word;
      });
}

void ListEntriesByComment(const DLL<Entry>& entries, const std::string& target,
                          std::string (*upper)(const std::string&), DLL<auditlistentries>& result) {
  std::string wanted = upper(target);
  Scan(
      entries, result, [&](const Entry& e) { return upper(e.comment) == wanted; },
      [](const Entry& e) {
        std::string label = CommentLabel(e);
        if (e.type == kDeposit || e.type == kInterest) label += "\t";
        return label + "\tAmount: " + FormatAmount(e.amount) + "\t" + e.month + "/" + e.day + "/" + e.year +
               "\t\tComments: " + e.comment;
      });
}

void ListMissingChecks(DLL<Entry>& entries, DLL<auditlistentries>& result) {
  std::vector<Entry> sorted;
  sorted.reserve(static_cast<size_t>(entries.count));
  for (int32_t i = 1; i <= entries.count; ++i) sorted.push_back(entries.Get(i));
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
    return ReadNumber(a.checkNumber) < ReadNumber(b.checkNumber);
  });
  for (int32_t i = 1; i <= entries.count; ++i) entries.Replace(i, sorted[static_cast<size_t>(i - 1)]);

  int64_t leftOut = 0;
  for (size_t i = 0; i + 1 < sorted.size(); ++i) {
    if (sorted[i].type != kCheck || sorted[i + 1].type != kCheck) continue;
    int64_t a = ReadNumber(sorted[i].checkNumber), b = ReadNumber(sorted[i + 1].checkNumber);
    for (int64_t number = a + 1; number < b; ++number) {
      if (result.count >= kMaxAuditLines) {
        leftOut += b - number;
        break;
      }
      Append(result, 0, "No Record for Check Number " + std::to_string(number));
    }
  }
  AppendLeftOut(result, leftOut);
}

void ListDuplicateChecks(const DLL<Entry>& entries, DLL<auditlistentries>& result) {
  std::vector<Entry> copies(static_cast<size_t>(entries.count) + 1);
  // (number, position) of every check: sorted, the checks of one number lie
  // together in position order.
  std::vector<std::pair<int32_t, int32_t>> checks;
  for (int32_t i = 1; i <= entries.count; ++i) {
    copies[static_cast<size_t>(i)] = entries.Get(i);
    if (copies[static_cast<size_t>(i)].type == kCheck)
      checks.emplace_back(ReadNumber(copies[static_cast<size_t>(i)].checkNumber), i);
  }
  std::sort(checks.begin(), checks.end());
  std::vector<size_t> groupOf(copies.size()), groupEnd(checks.size());
  for (size_t start = 0; start < checks.size();) {
    size_t end = start;
    while (end < checks.size() && checks[end].first == checks[start].first) ++end;
    for (size_t k = start; k < end; ++k) {
      groupOf[static_cast<size_t>(checks[k].second)] = start;
      groupEnd[start] = end;
    }
    start = end;
  }
  int64_t leftOut = 0;
  for (int32_t i = 1; i <= entries.count; ++i) {
    if (copies[static_cast<size_t>(i)].type != kCheck) continue;
    size_t start = groupOf[static_cast<size_t>(i)];
    if (result.count >= kMaxAuditLines) {
      leftOut += static_cast<int64_t>(groupEnd[start] - start) - 1;
      continue;
    }
    for (size_t k = start; k < groupEnd[start]; ++k) {
      int32_t j = checks[k].second;
      if (j == i) continue;
      if (result.count >= kMaxAuditLines) {
        ++leftOut;
        continue;
      }
      Append(result, j, CheckLine(copies[static_cast<size_t>(j)]));
    }
  }
  AppendLeftOut(result, leftOut);
}
