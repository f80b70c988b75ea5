// The audit's searches over an account's entries: each appends one listed
// line per qualifying entry, in the order the lines are shown.
#pragma once

#include <cstdint>
#include <string>

#include "model/dll.h"
#include "model/entry.h"

struct auditlistentries {
  int32_t entryPosition;  // 1-based, 0 for a line that shows no entry
  char line[220];
};

// A date as (year, month, day) numbers, compared year first.
struct DateKey {
  int32_t year, month, day;
  bool operator<(const DateKey& other) const;
  bool operator<=(const DateKey& other) const { return !(other < *this); }
};
DateKey DateOf(const Entry& entry);

// Missing Checks lists at most this many numbers of one gap, then one line
// telling how many more of that gap are not listed: a wide gap hides none of
// the gaps after it.
constexpr int32_t kMaxGapLines = 1000;
// Past this many lines Missing Checks and Duplicate Checks (k checks of one
// number give k(k-1) lines) list no more; one line then tells how many were
// left out, so that no account can exhaust the program's memory.
constexpr int32_t kMaxAuditLines = 100000;

void ListUnclearedChecks(const DLL<Entry>& entries, DLL<auditlistentries>& result);
void ListChecksBetweenAmounts(const DLL<Entry>& entries, int32_t from, int32_t to, DLL<auditlistentries>& result);
void ListWithdrawalsBetweenAmounts(const DLL<Entry>& entries, int32_t from, int32_t to,
                                   DLL<auditlistentries>& result);
void ListChecksDatedBetween(const DLL<Entry>& entries, DateKey from, DateKey to, DLL<auditlistentries>& result);
void ListWithdrawalsDatedBetween(const DLL<Entry>& entries, DateKey from, DateKey to,
                                 DLL<auditlistentries>& result);
// `target` is compared after both texts are upper-cased by `upper`, which
// keeps a text's length.
void ListEntriesByComment(const DLL<Entry>& entries, const std::string& target,
                          std::string (*upper)(const std::string&), DLL<auditlistentries>& result);
// Puts the entries into ascending check-number order (entries of one number
// keep their order) and lists the numbers missing between neighbouring checks.
void ListMissingChecks(DLL<Entry>& entries, DLL<auditlistentries>& result);
// Each check that shares its number, listed once under each of the others.
void ListDuplicateChecks(const DLL<Entry>& entries, DLL<auditlistentries>& result);

// Exactly two digits: the only year the audit and graph year boxes accept.
bool IsTwoDigitYear(const std::string& text);
// What a year box shows of a stored year: its last two characters when they
// are two digits, otherwise nothing, so that a box is never filled with a
// year it would refuse.
std::string YearBoxText(const std::string& year);

// Upper case by the C locale's rules.
std::string AsciiUpper(const std::string& text);
