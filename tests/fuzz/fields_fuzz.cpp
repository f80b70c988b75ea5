// The field checks and number reading, against the rules written out plainly.
// The first byte is the mode (any byte: others act as 'y'); the rest is the
// typed text.
#include <charconv>
#include <limits>

#include "tests/fuzz/fuzzsupport.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(const std::string& text) {
  for (char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

// What an amount check must answer: the text without commas is digits with at
// most one point, followed by exactly two characters, and some digit; the
// cents fit 32 bits and, for 'a', the amount field.
bool ExpectedAmount(const std::string& typed, char mode, std::string& result) {
  std::string whole, cents;
  bool point = false;
  for (char c : typed) {
    if (c == ',') continue;
    if (c == '.' && !point) point = true;
    else if (!IsDigit(c)) return false;
    else (point ? cents : whole) += c;
  }
  if (whole.empty() && cents.empty()) return false;
  if (point && cents.size() != 2) return false;
  if (!point) cents = "00";
  std::string digits = whole + cents;
  size_t first = digits.find_first_not_of('0');
  if (first != std::string::npos && digits.size() - first > 10) return false;
  if (first != std::string::npos && std::stoll(digits.substr(first)) > std::numeric_limits<int32_t>::max())
    return false;
  result = mode == 'a' ? digits : whole + "." + cents;
  return mode != 'a' || result.size() < sizeof(Entry{}.amount);
}

void CheckReadNumber(std::string_view text) {
  size_t p = 0;
  while (p < text.size() && (text[p] == ' ' || (text[p] >= '\t' && text[p] <= '\r'))) ++p;
  bool negative = p < text.size() && text[p] == '-';
  if (p < text.size() && (text[p] == '-' || text[p] == '+')) ++p;
  while (p < text.size() && text[p] == '0') ++p;
  size_t end = p;
  while (end < text.size() && IsDigit(text[end])) ++end;
  int64_t magnitude = 0;
  if (end - p > 12) magnitude = int64_t{1} << 40;
  else std::from_chars(text.data() + p, text.data() + end, magnitude);
  int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) value = std::numeric_limits<int32_t>::min();
  fuzz::Require(ReadNumber(text) == value, "number reading");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string typed(reinterpret_cast<const char*>(data) + 1, size - 1);
  CheckReadNumber(typed);
  char mode = static_cast<char>(data[0]);
  std::string text = typed;
  int accepted = ValidateField(text, mode);
  if (mode == 'a' || mode == 'r') {
    std::string expected;
    bool ok = ExpectedAmount(typed, mode, expected);
    fuzz::Require(accepted == (ok ? 1 : 0), "amount accepted");
    fuzz::Require(text == (ok ? expected : typed), "amount text");
  } else if (mode == 'm' || mode == 'd') {
    int32_t highest = mode == 'm' ? 12 : 31;
    // At most two characters are stored, so a longer text is refused.
    bool ok = typed.size() <= 2 && AllDigits(typed) && ReadNumber(typed) >= 1 && ReadNumber(typed) <= highest;
    fuzz::Require(accepted == (ok ? 1 : 0), "month or day accepted");
    fuzz::Require(!accepted || text.size() <= typed.size(), "month or day text");
  } else {
    fuzz::Require(accepted == (AllDigits(typed) ? 1 : 0) && text == typed, "year");
  }
  return 0;
}
