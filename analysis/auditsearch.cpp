/*
 * Finds the entries or check numbers that the audit dialog lists. The plain searches go through
 * Scan, which tests each entry in list order and appends a line carrying that entry's position, so
 * a caller can get back from a line to its entry. The searches for missing and duplicate checks
 * sort (number, position) pairs instead and limit how much they list. Results are appended, so the
 * caller clears the list beforehand. The date and year helpers also serve the dialog's input
 * boxes.
 */
#include "analysis/auditsearch.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>
#include <vector>

bool DateKey::operator<(const DateKey& other) const {
  // The first part that differs decides: 1998-12-31 comes before 1999-01-01, although its month
  // and day are larger.
  if (year != other.year) return year < other.year;
  if (month != other.month) return month < other.month;
  return day < other.day;
}

DateKey DateOf(const Entry& entry) { return {ReadNumber(entry.year), ReadNumber(entry.month), ReadNumber(entry.day)}; }

bool IsTwoDigitYear(const std::string& text) {
  return text.size() == 2 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9';
}

std::string YearBoxText(const std::string& year) {
  // "1998" becomes "98" and "98" stays as it is; "5" is too short for the test below and gives an
  // empty text.
  std::string lastTwo = year.size() > 2 ? year.substr(year.size() - 2) : year;
  return IsTwoDigitYear(lastTwo) ? lastTwo : std::string();
}

std::string AsciiUpper(const std::string& text) {
  std::string upper = text;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values
  // other than EOF, which a plain char above 127 can be.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

namespace {

bool IsWithdrawal(int32_t type) {
  // Checks count as withdrawals, so the withdrawal searches list them too.
  return type == kCheck || type == kAtmWithdrawal || type == kAutomaticWithdrawal || type == kOtherDebit ||
         type == kDebitCard;
}

void Append(DLL<auditlistentries>& result, int32_t position, const std::string& line) {
  auditlistentries element{};
  element.entryPosition = position;
  SetField(element.line, line);
  // Inserting after the last element keeps the lines in the order in which they were found.
  result.InsertAfter(result.count, element);
}

// The lines are written into one buffer, used again for each: a search may
// list most of the account.
void WriteCheckLine(std::string& line, const Entry& entry) {
  line += "Check: ";
  line += entry.checkNumber;
  line += "\tAmount: ";
  AppendFormattedAmount(line, entry.amount);
  line += "\tDescription: ";
  line += entry.comment;
}

const char* ShortWithdrawalLabel(int32_t type) {
  switch (type) {
    case kAtmWithdrawal: return "ATM Withdrawal";
    case kAutomaticWithdrawal: return "Auto. Withdrawal";
    case kOtherDebit: return "Other Debit";
    case kDebitCard: return "Debit Card";
    // Checks end up here as well; the callers deal with kCheck before they ask for a label.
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

// Both ends belong to the range, so equal `from` and `to` dates select a single day.
bool Within(DateKey date, DateKey from, DateKey to) { return from <= date && date <= to; }

template <typename Test, typename WriteLine>
void Scan(const DLL<Entry>& entries, DLL<auditlistentries>& result, Test qualifies, WriteLine write) {
  std::string line;
  for (int32_t i = 1; i <= entries.count; ++i) {
    const Entry& entry = entries.Get(i);
    if (!qualifies(entry)) continue;
    // Clearing empties the text that the previous entry left in the shared buffer; without it the
    // lines would run together.
    line.clear();
    write(line, entry);
    // `i` is the 1-based position that Modify later hands to the entry dialog.
    Append(result, i, line);
  }
}

void AppendLeftOut(DLL<auditlistentries>& result, int64_t leftOut) {
  // Position 0 marks a line without an entry, which Modify ignores.
  if (leftOut > 0) Append(result, 0, std::to_string(leftOut) + " more lines not listed");
}

}  // namespace

void ListUnclearedChecks(const DLL<Entry>& entries, DLL<auditlistentries>& result) {
  Scan(entries, result, [](const Entry& e) { return e.type == kCheck && e.cleared == 0; }, WriteCheckLine);
}

void ListChecksBetweenAmounts(const DLL<Entry>& entries, int32_t from, int32_t to, DLL<auditlistentries>& result) {
  Scan(
      entries, result,
      [&](const Entry& e) {
        int32_t amount = ReadNumber(e.amount);
        return e.type == kCheck && from <= amount && amount <= to;
      },
      WriteCheckLine);
}

void ListWithdrawalsBetweenAmounts(const DLL<Entry>& entries, int32_t from, int32_t to,
                                   DLL<auditlistentries>& result) {
  Scan(
      entries, result,
      [&](const Entry& e) {
        int32_t amount = ReadNumber(e.amount);
        return IsWithdrawal(e.type) && from <= amount && amount <= to;
      },
      [](std::string& line, const Entry& e) {
        if (e.type == kCheck) {
          line += "Check: ";
          line += e.checkNumber;
        } else {
          line += ShortWithdrawalLabel(e.type);
        }
        line += "\tAmount: ";
        AppendFormattedAmount(line, e.amount);
        line += "\tComments: ";
        line += e.comment;
      });
}

void ListChecksDatedBetween(const DLL<Entry>& entries, DateKey from, DateKey to, DLL<auditlistentries>& result) {
  Scan(
      entries, result,
      [&](const Entry& e) { return e.type == kCheck && Within(DateOf(e), from, to); }, WriteCheckLine);
}

void ListWithdrawalsDatedBetween(const DLL<Entry>& entries, DateKey from, DateKey to,
                                 DLL<auditlistentries>& result) {
  Scan(
      entries, result,
      [&](const Entry& e) { return IsWithdrawal(e.type) && Within(DateOf(e), from, to); },
      [](std::string& line, const Entry& e) {
        // Checks need their own word because ShortWithdrawalLabel has none for them, and automatic
        // withdrawals are spelled out here instead of abbreviated.
        const char* word = e.type == kCheck                ? "Check"
                           : e.type == kAutomaticWithdrawal ? "Automatic Withdrawal"
                                                            : ShortWithdrawalLabel(e.type);
        line += "Check: ";
        line += e.type == kCheck ? e.checkNumber : "n/a";
        line += "\tAmount: ";
        AppendFormattedAmount(line, e.amount);
        line += "\tTransaction: ";
        line += word;
      });
}

void ListEntriesByComment(const DLL<Entry>& entries, const std::string& target,
                          std::string (*upper)(const std::string&), DLL<auditlistentries>& result) {
  // Upper-cased once, outside the scan, as the target is the same for each entry.
  std::string wanted = upper(target);
  // Upper-casing keeps a text's length: a comment of another length cannot match.
  Scan(
      entries, result,
      [&](const Entry& e) { return std::strlen(e.comment) == wanted.size() && upper(e.comment) == wanted; },
      [](std::string& line, const Entry& e) {
        line += CommentLabel(e);
        // These two labels get an extra tab before the amount.
        if (e.type == kDeposit || e.type == kInterest) line += "\t";
        line += "\tAmount: ";
        AppendFormattedAmount(line, e.amount);
        line += "\t";
        line += e.month;
        line += "/";
        line += e.day;
        line += "/";
        line += e.year;
        line += "\t\tComments: ";
        line += e.comment;
      });
}

void ListMissingChecks(DLL<Entry>& entries, DLL<auditlistentries>& result) {
  // Each number is read once; (number, position) pairs sort as a stable sort
  // of the entries by number would.
  std::vector<Entry> original;
  // The second number is a 0-based index into `original`, one less than the entry's position in
  // the list.
  std::vector<std::pair<int32_t, int32_t>> order;
  original.reserve(static_cast<size_t>(entries.count));
  order.reserve(static_cast<size_t>(entries.count));
  for (int32_t i = 1; i <= entries.count; ++i) {
    original.push_back(entries.Get(i));
    order.emplace_back(ReadNumber(original.back().checkNumber), i - 1);
  }
  std::sort(order.begin(), order.end());
  // Written back from the copies, because replacing elements in place would overwrite entries that
  // are still to be moved.
  for (int32_t i = 1; i <= entries.count; ++i)
    entries.Replace(i, original[static_cast<size_t>(order[static_cast<size_t>(i - 1)].second)]);

  int64_t leftOut = 0;
  // `i + 1 < size` also holds up for an empty account, where `size() - 1` would wrap round to a
  // huge number.
  for (size_t i = 0; i + 1 < order.size(); ++i) {
    if (original[static_cast<size_t>(order[i].second)].type != kCheck ||
        original[static_cast<size_t>(order[i + 1].second)].type != kCheck)
      continue;
    // Widened to 64 bits before subtracting, as the difference of two 32-bit numbers may not fit
    // in 32 bits. Checks 101 and 105 give 105 - 101 - 1 = 3 missing numbers: 102, 103 and 104.
    int64_t a = order[i].first, b = order[i + 1].first;
    int64_t missing = b - a - 1;
    // Consecutive numbers give 0 and a repeated number gives -1; neither is a gap.
    if (missing <= 0) continue;
    // Tested once per gap, so the last gap listed may run past the limit: with 99,999 lines
    // present, a gap of 5,000 still adds 1,000 numbers and one closing line.
    if (result.count >= kMaxAuditLines) {
      leftOut += missing;
      continue;
    }
    // For a gap of 2,500 this lists the first 1,000 numbers, and the line after them reports the
    // other 1,500.
    int64_t listed = std::min<int64_t>(missing, kMaxGapLines);
    for (int64_t number = a + 1; number <= a + listed; ++number)
      Append(result, 0, "No Record for Check Number " + std::to_string(number));
    if (missing > listed)
      Append(result, 0,
             std::to_string(missing - listed) + " more missing numbers before Check Number " + std::to_string(b) +
                 " not listed");
  }
  if (leftOut > 0) Append(result, 0, std::to_string(leftOut) + " more missing numbers not listed");
}

void ListDuplicateChecks(const DLL<Entry>& entries, DLL<auditlistentries>& result) {
  // One element more than there are entries, so that positions counted from 1 index it directly;
  // element 0 is unused.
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
  // `groupOf` maps an entry's position to the index in `checks` where its number begins, and
  // `groupEnd` holds, at that index, the end of the group. With the pairs (7,2), (7,5), (9,3),
  // positions 2 and 5 get start 0 and end 2, while position 3 gets start 2 and end 3.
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
  // Walks the entries by position, not by number, so the lines follow the account's order. Checks
  // of one number at positions 2, 5 and 8 give 5, 8, then 2, 8, then 2, 5: six lines.
  for (int32_t i = 1; i <= entries.count; ++i) {
    if (copies[static_cast<size_t>(i)].type != kCheck) continue;
    size_t start = groupOf[static_cast<size_t>(i)];
    if (result.count >= kMaxAuditLines) {
      // Once the list is full, the lines this check would have added are counted without visiting
      // them: its group's size less itself, which is 0 for an unshared number.
      leftOut += static_cast<int64_t>(groupEnd[start] - start) - 1;
      continue;
    }
    for (size_t k = start; k < groupEnd[start]; ++k) {
      int32_t j = checks[k].second;
      if (j == i) continue;
      // The limit can also be reached in the middle of a group, so the rest of that group is
      // counted one by one.
      if (result.count >= kMaxAuditLines) {
        ++leftOut;
        continue;
      }
      std::string line;
      WriteCheckLine(line, copies[static_cast<size_t>(j)]);
      Append(result, j, line);
    }
  }
  AppendLeftOut(result, leftOut);
}
