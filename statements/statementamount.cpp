/*
 * Turns the text of one amount into signed cents. ReadStatementCents and DecimalMarkOf both strip
 * signs and currency with TakeSign and then ask MarkShown which mark is the decimal one, so a
 * file-wide verdict and a single reading judge an amount alike. An amount that can be taken two
 * ways gives kEitherWay until the caller passes a mark, which DecimalMarkOf derives from a list of
 * amounts.
 */
#include "statements/statementamount.h"

#include <cctype>
#include <climits>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// `upperSuffix` must be in capitals, since only `text` is folded.
bool EndsWithNoCase(std::string_view text, std::string_view upperSuffix) {
  if (text.size() < upperSuffix.size()) return false;
  std::string_view end = text.substr(text.size() - upperSuffix.size());
  for (size_t i = 0; i < end.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(end[i])) != upperSuffix[i]) return false;
  return true;
}

// Takes the sign, the parentheses, DR/CR and a currency sign off `text`.
void TakeSign(std::string_view& text, bool& negative) {
  text = Trim(text);
  negative = false;
  if (EndsWithNoCase(text, "DR") || EndsWithNoCase(text, "CR")) {
    negative = EndsWithNoCase(text, "DR");
    text = Trim(text.substr(0, text.size() - 2));
  }
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    // Each sign turns the one before it round instead of replacing it: "(5.00) DR" is negative
    // after DR and positive again after the parentheses.
    negative = !negative;
    text = Trim(text.substr(1, text.size() - 2));
  }
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = negative != (text.front() == '-');
    text = Trim(text.substr(1));
  } else if (!text.empty() && text.back() == '-') {
    negative = !negative;
    text = Trim(text.substr(0, text.size() - 1));
  }
  auto isCurrency = [](char c) { return c == '$' || c == '\x80' || c == '\xA3' || c == '\xA5'; };
  if (!text.empty() && isCurrency(text.front())) text = Trim(text.substr(1));
  if (!text.empty() && isCurrency(text.back())) text = Trim(text.substr(0, text.size() - 1));
  // Finds the minus in "$-5.00", which shows only once the currency sign is gone. After an earlier
  // minus it stays in the text, so "-$-5.00" ends as kMalformed.
  if (!negative && !text.empty() && text.front() == '-') {
    negative = true;
    text = Trim(text.substr(1));
  }
}

bool IsThousandsSeparator(char c) {
  return c == ',' || c == '.' || c == ' ' || c == '\xA0' || c == '\'' || c == '\x92';
}

DecimalMark MarkOf(char c) { return c == '.' ? DecimalMark::kPoint : DecimalMark::kComma; }

// What the amount alone tells of the decimal mark: where the last point or
// comma is the decimal one, or kUndecided.
DecimalMark MarkShown(std::string_view text, size_t& last) {
  last = text.find_last_of(".,");
  if (last == std::string_view::npos) return DecimalMark::kUndecided;
  char mark = text[last];
  char other = mark == '.' ? ',' : '.';
  size_t after = text.size() - last - 1;
  // "1.234,56" holds both marks and "12.5" has one digit after its mark, so the last mark is the
  // decimal one. "1,234" passes on to the tests below.
  if (text.find(other) != std::string_view::npos || after != 3) return MarkOf(mark);
  // "1,234,567": a repeated mark separates thousands.
  if (text.find(mark) != last) return MarkOf(other);
  return DecimalMark::kUndecided;
}

}  // namespace

AmountReading ReadStatementCents(std::string_view text, int64_t& cents, DecimalMark mark) {
  bool negative = false;
  TakeSign(text, negative);
  size_t last = 0;
  DecimalMark shown = MarkShown(text, last);
  size_t decimal = std::string_view::npos;
  // What the amount itself shows wins over `mark`, except with kLastMark. "1,234" shows nothing:
  // kPoint makes it 1234.00, while kComma takes "234" as the fraction and gives kBelowCent.
  if (last != std::string_view::npos) {
    if (mark == DecimalMark::kLastMark) decimal = last;
    else if (shown != DecimalMark::kUndecided) decimal = shown == MarkOf(text[last]) ? last : std::string_view::npos;
    else if (mark == DecimalMark::kUndecided) return AmountReading::kEitherWay;
    else decimal = mark == MarkOf(text[last]) ? last : std::string_view::npos;
  }
  std::string_view whole = decimal == std::string_view::npos ? text : text.substr(0, decimal);
  std::string_view fraction = decimal == std::string_view::npos ? std::string_view() : text.substr(decimal + 1);
  // Whole units in groups of three after the first thousands separator, all
  // of one kind.
  int64_t units = 0;
  size_t groupDigits = 0;
  char separator = 0;
  bool anyDigit = false;
  for (char c : whole) {
    if (IsDigit(c)) {
      anyDigit = true;
      ++groupDigits;
      // Stopping here keeps `units` from overflowing however many digits follow, while the digits
      // are still counted for the grouping.
      if (units <= INT32_MAX) units = units * 10 + (c - '0');  // beyond it the amount is refused anyway
      continue;
    }
    // The first group may have one to three digits, later ones exactly three, and the decimal mark
    // cannot also separate thousands: "1,234,56" is refused.
    bool fits = IsThousandsSeparator(c) && groupDigits > 0 && (separator == 0 ? groupDigits <= 3 : groupDigits == 3) &&
                (separator == 0 || c == separator) && (decimal == std::string_view::npos || c != text[decimal]);
    if (!fits) return AmountReading::kMalformed;
    separator = c;
    groupDigits = 0;
  }
  // No separator follows the last group, so the loop has not checked it: "1 23" fails here.
  if (separator != 0 && groupDigits != 3) return AmountReading::kMalformed;
  int64_t hundredths = 0;
  for (size_t i = 0; i < fraction.size(); ++i) {
    char c = fraction[i];
    if (!IsDigit(c)) return AmountReading::kMalformed;
    anyDigit = true;
    // The first digit counts tens of cents, so "1.5" gives 50 hundredths.
    if (i < 2) hundredths += (c - '0') * (i == 0 ? 10 : 1);
    else if (c != '0') return AmountReading::kBelowCent;
  }
  // Catches empty text and a lone mark; ".50" and "5." both pass.
  if (!anyDigit) return AmountReading::kMalformed;
  if (units > INT32_MAX) return AmountReading::kTooLarge;
  int64_t magnitude = units * 100 + hundredths;
  // The limit is on cents, so 21,474,836.47 is the largest magnitude read, with either sign.
  if (magnitude > INT32_MAX) return AmountReading::kTooLarge;
  // `cents` is written on success only; every other answer leaves it as it was.
  cents = negative ? -magnitude : magnitude;
  return AmountReading::kRead;
}

DecimalMark DecimalMarkOf(const std::vector<std::string_view>& amounts) {
  bool point = false, comma = false;
  for (std::string_view amount : amounts) {
    bool negative = false;
    TakeSign(amount, negative);
    size_t last = 0;
    DecimalMark shown = MarkShown(amount, last);
    point = point || shown == DecimalMark::kPoint;
    comma = comma || shown == DecimalMark::kComma;
  }
  // Equal flags mean that no amount told the mark or that two amounts contradict each other.
  if (point == comma) return DecimalMark::kUndecided;
  return point ? DecimalMark::kPoint : DecimalMark::kComma;
}

// With kEitherWay the text must hold a point or comma, because the message quotes that character;
// ReadStatementCents gives this answer only for such text.
std::string AmountMessage(AmountReading reading, std::string_view text) {
  text = Trim(text);
  std::string quoted = "\"" + std::string(text) + "\"";
  switch (reading) {
    case AmountReading::kTooLarge: return "the amount " + quoted + " is more than an entry can hold.";
    case AmountReading::kBelowCent: return "the amount " + quoted + " is not in whole cents.";
    case AmountReading::kEitherWay: {
      std::string mark(1, text[text.find_last_of(".,")]);
      return "the \"" + mark + "\" in " + quoted +
             " may separate thousands or cents, and no other amount in the file shows which.";
    }
    default: return quoted + " is not an amount.";
  }
}
