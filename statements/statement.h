// A bank statement read from the bank's file: its lines as candidate entries,
// the ledger balance when the file gives one, and what the readers share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/entry.h"
#include "statements/statementamount.h"

struct StatementDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct StatementLine {
  Entry entry;             // date, amount, type, check number, payee; cleared
  int32_t lineNumber = 0;  // where the line starts in the file
};

// A row of the file that is not a transaction, shown in the preview as left out.
struct LeftOutRow {
  int32_t lineNumber = 0;
  std::string text;
  std::string reason = "not a transaction";
};

struct Statement {
  std::vector<StatementLine> lines;
  std::vector<LeftOutRow> leftOut;
  bool hasLedgerBalance = false;
  int64_t ledgerBalance = 0;  // cents
  StatementDate ledgerDate;
  bool encodingUnknown = false;  // its letters beyond ASCII shown as "?"
};

bool DateExists(int year, int month, int day);

// The order of a date's parts where the file does not say it; four digits
// first always mean year-month-day, points day.month.year.
enum class DateOrder { kUnknown, kMonthDayYear, kDayMonthYear };
// Three runs of digits with one separator ("/", "-", ".", "'") between each;
// anything after a space or a "T" that follows them is a time of day. The
// year has four digits, two, or one after "'".
struct DateParts {
  int first = 0, second = 0, third = 0;
  size_t firstDigits = 0, thirdDigits = 0;
  char firstSeparator = 0, lastSeparator = 0;
};
bool SplitDate(std::string_view text, DateParts& parts);
enum class DateReading { kRead, kNotADate, kNoSuchDay, kBeyondRegister };
// Two-digit years as FullYear reads them; one digit after "'" in 2000-2009
// (" 1/ 3' 0"). Dates outside the years the register shows are refused.
DateReading ReadDateParts(const DateParts& parts, DateOrder order, StatementDate& date);
// kRead, kNoSuchDay or kBeyondRegister.
DateReading CheckDate(const StatementDate& date);
// "05 Oct 2020", "5-Oct-20", "Oct 5, 2020": the month by its name.
DateReading ReadMonthNameDate(std::string_view text, StatementDate& date);
// A two-digit year as the program reads one: 00-50 in 2000-2050, 51-99 in 1951-1999.
int FullYear(int twoDigits);
std::string DateMessage(DateReading reading, std::string_view text);

// The file's bytes hold characters of UTF-8 beyond ASCII, at least as many as
// bytes that are no UTF-8, or start with its byte order mark.
bool LooksLikeUtf8(std::string_view bytes);
// Text in the program's code page (Windows-1252): what it cannot show
// becomes "?". In UTF-8 text a byte that is no UTF-8 is read as Windows-1252,
// so that one stray byte spoils no other payee.
std::string ToCodePage(std::string_view text, bool utf8);
void AppendCodePoint(std::string& out, uint32_t codePoint);

// The entry type for the bank's kind of transaction (OFX TRNTYPE words, the
// words Tallory writes in QIF and CSV files); the direction of the amount
// wins over a kind that says the other. An amount of zero (a voided check)
// keeps the kind it names, and "Unknown", the word Tallory writes for 900,
// gives 900.
int32_t TypeOfLine(std::string_view kind, int64_t cents, bool hasCheckNumber);
// An amount of zero without a check number whose kind names no type: a
// comment some banks send after a transaction, never an entry. Left out for
// the reason kCommentOnly.
bool OnlyAComment(std::string_view kind, int64_t cents, bool hasCheckNumber);
constexpr char kCommentOnly[] = "an amount of 0.00 with only a comment";

// A cleared candidate entry; the payee cleaned as pasted fields are and cut
// to 30 characters, the check number kept for checks only, without leading
// zeros ("none" otherwise, and where it does not fit).
Entry CandidateEntry(const StatementDate& date, int64_t cents, int32_t type, std::string_view checkNumber,
                     std::string_view payee);

// A check with a number of its own: "none" is what the entry dialog stores
// for no number.
bool CarriesCheckNumber(const Entry& entry);

std::string LineMessage(int32_t line, const std::string& text);
std::string_view Trimmed(std::string_view text);
std::string Upper(std::string_view text);
