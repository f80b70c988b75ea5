/*
 * Supplies what reading a statement needs: text brought to Windows-1252, dates read and checked,
 * and a line turned into a register entry. ToCodePage leaves one byte for each character, so the
 * functions for dates and fields can work byte by byte. Dates are split into numbers or matched by
 * month name, and both ways end in CheckDate, which holds them to the years the register can show.
 * TypeOfLine settles a line's type from its kind, sign and check number, and CandidateEntry stores
 * that type with the amount's size.
 */
#include "statements/statement.h"

#include <cctype>

namespace {

// Unicode code points of Windows-1252's bytes 0x80 to 0x9F; 0 where the code
// page has no character.
const uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decodes one UTF-8 sequence at `i`; answers false for a malformed one
// (then `length` is 1).
bool DecodeUtf8(std::string_view text, size_t i, uint32_t& codePoint, size_t& length) {
  unsigned char lead = static_cast<unsigned char>(text[i]);
  length = 1;
  if (lead < 0x80) {
    codePoint = lead;
    return true;
  }
  size_t extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
  // The last byte of the sequence would be at i + extra, so one cut off by the end of the text is
  // malformed.
  if (extra == 0 || i + extra >= text.size()) return false;
  // Keeps the lead's payload bits, five for one following byte. C3 A9 gives 3, then 3 << 6 | 0x29,
  // which is 0xE9.
  uint32_t value = lead & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return false;
    value = value << 6 | (next & 0x3F);
  }
  static const uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
  // Refuses values written with more bytes than they need, values beyond Unicode's range and
  // surrogates.
  if (value < kLeast[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  codePoint = value;
  length = extra + 1;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool DateExists(int year, int month, int day) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  // 2000 is a leap year, 1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Checks only the form, not whether the day exists. On false, `parts` may be partly filled.
bool SplitDate(std::string_view text, DateParts& parts) {
  text = Trimmed(text);
  int* values[3] = {&parts.first, &parts.second, &parts.third};
  size_t digits[3] = {0, 0, 0};
  char separators[2] = {0, 0};
  size_t i = 0;
  for (int part = 0; part < 3; ++part) {
    if (part > 0) {
      if (i >= text.size() || std::string_view("/-.'").find(text[i]) == std::string_view::npos) return false;
      separators[part - 1] = text[i++];
    }
    int value = 0;
    // Stops after four digits, so the value cannot overflow; a fifth digit then fails as a
    // separator or as the end.
    for (; i < text.size() && IsDigit(text[i]) && digits[part] < 4; ++i, ++digits[part]) value = value * 10 + (text[i] - '0');
    if (digits[part] == 0) return false;
    *values[part] = value;
  }
  // A time may follow, as in "2020-10-31T12:00"; it is ignored.
  if (i < text.size() && text[i] != ' ' && text[i] != 'T') return false;
  parts.firstDigits = digits[0];
  parts.thirdDigits = digits[2];
  parts.firstSeparator = separators[0];
  parts.lastSeparator = separators[1];
  // A single digit is a year only after an apostrophe: "1/5'9" is 2009, "1/5/9" is refused.
  bool yearFits = digits[2] == 4 || digits[2] == 2 || (digits[2] == 1 && separators[1] == '\'');
  return digits[1] <= 2 && (digits[0] == 4 ? digits[2] <= 2 : digits[0] <= 2 && yearFits);
}

DateReading CheckDate(const StatementDate& date) {
  if (!DateExists(date.year, date.month, date.day)) return DateReading::kNoSuchDay;
  // The register shows two digits of the year and reads them back so.
  return date.year >= 1951 && date.year <= 2050 ? DateReading::kRead : DateReading::kBeyondRegister;
}

// A year in front or points override `order`; with kUnknown the month is taken first. `date` is
// set even when the answer is not kRead.
DateReading ReadDateParts(const DateParts& parts, DateOrder order, StatementDate& date) {
  if (parts.firstDigits == 4) {
    date = {parts.first, parts.second, parts.third};
  } else {
    int year = parts.thirdDigits == 1 ? 2000 + parts.third : parts.thirdDigits == 2 ? FullYear(parts.third) : parts.third;
    bool dayFirst = parts.firstSeparator == '.' || order == DateOrder::kDayMonthYear;
    date = dayFirst ? StatementDate{year, parts.second, parts.first} : StatementDate{year, parts.first, parts.second};
  }
  return CheckDate(date);
}

// 50 gives 2050 and 51 gives 1951, the two ends of the range CheckDate accepts.
int FullYear(int twoDigits) { return twoDigits <= 50 ? 2000 + twoDigits : 1900 + twoDigits; }

DateReading ReadMonthNameDate(std::string_view text, StatementDate& date) {
  // Lower-case beginnings of month names, accents as Windows-1252 bytes. The last c is written
  // \x63 because "\xE9c" would be taken as one longer hex escape.
  static const char* const kMonths[12][3] = {
      {"jan", "", ""},    {"feb", "", ""},    {"mar", "m\xE4r", "mrz"}, {"apr", "avr", ""},
      {"may", "mai", ""}, {"jun", "juin", ""}, {"jul", "juil", ""},    {"aug", "ao\xFB", ""},
      {"sep", "", ""},    {"oct", "okt", ""}, {"nov", "", ""},       {"dec", "dez", "d\xE9\x63"}};
  // Three words between spaces, hyphens, points, commas or slashes.
  std::string words[3];
  int count = 0;
  for (char c : Trimmed(text)) {
    if (std::string_view(" -.,/").find(c) != std::string_view::npos) {
      // Moves on only after a filled word, so the comma and space in "Oct 31, 2020" count as one
      // break.
      if (count < 3 && !words[count].empty()) ++count;
      continue;
    }
    if (count == 3) return DateReading::kNotADate;
    words[count] += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // The last word has no separator after it to count it.
  if (count < 3 && !words[count].empty()) ++count;
  if (count != 3) return DateReading::kNotADate;
  auto monthOf = [](const std::string& word) {
    // Empty names must be skipped: every word begins with "", so any would be January.
    for (int m = 0; m < 12; ++m)
      for (const char* name : kMonths[m])
        if (*name != '\0' && word.size() >= 3 && word.rfind(name, 0) == 0) return m + 1;
    return 0;
  };
  auto number = [](const std::string& word, size_t most) {
    // The length limit also keeps std::stoi from overflowing.
    if (word.empty() || word.size() > most || word.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(word);
  };
  // Tries "31 Oct 2020" first, then "Oct 31 2020". Day 0 passes here and is refused by CheckDate.
  int month = monthOf(words[1]);
  int day = number(words[0], 2);
  if (month == 0) {
    month = monthOf(words[0]);
    day = number(words[1], 2);
  }
  int year = number(words[2], 4);
  if (month == 0 || day < 0 || year < 0 || (words[2].size() != 2 && words[2].size() != 4)) return DateReading::kNotADate;
  date = {words[2].size() == 2 ? FullYear(year) : year, month, day};
  return CheckDate(date);
}

std::string DateMessage(DateReading reading, std::string_view text) {
  std::string quoted = "\"" + std::string(Trimmed(text)) + "\"";
  if (reading == DateReading::kNoSuchDay) return "the date " + quoted + " does not exist.";
  if (reading == DateReading::kBeyondRegister)
    return "the date " + quoted + " is outside the years 1951 to 2050 that the register can show.";
  return quoted + " is not a date.";
}

// Plain ASCII answers false, which does no harm as ToCodePage gives the same text either way. A
// few malformed bytes are tolerated as long as the valid longer sequences are at least as many.
bool LooksLikeUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return true;
  size_t beyondAscii = 0, invalid = 0;
  for (size_t i = 0; i < bytes.size();) {
    uint32_t codePoint;
    size_t length;
    if (!DecodeUtf8(bytes, i, codePoint, length)) ++invalid;
    else if (length > 1) ++beyondAscii;
    i += length;
  }
  return beyondAscii > 0 && beyondAscii >= invalid;
}

// 0xA0 to 0xFF have the same numbers in Windows-1252; others are looked up, so 0x2019, at index
// 18, becomes byte 0x92. What the code page lacks becomes one "?".
void AppendCodePoint(std::string& out, uint32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    out += static_cast<char>(codePoint);
    return;
  }
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] != 0 && kHighControls[i] == codePoint) {
      out += static_cast<char>(0x80 + i);
      return;
    }
  }
  out += '?';
}

std::string ToCodePage(std::string_view text, bool utf8) {
  std::string out;
  out.reserve(text.size());
  if (utf8 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  for (size_t i = 0; i < text.size();) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    uint32_t codePoint;
    size_t length = 1;
    if (utf8 && DecodeUtf8(text, i, codePoint, length)) {
      AppendCodePoint(out, codePoint);
    } else {
      // A malformed byte in UTF-8 text is kept as a code page byte, so text of mixed encoding
      // loses little.
      bool undefined = byte >= 0x80 && byte < 0xA0 && kHighControls[byte - 0x80] == 0;
      out += undefined ? '?' : static_cast<char>(byte);
    }
    i += length;
  }
  return out;
}

namespace {

// The type a kind names, 900 for none.
int32_t NamedType(std::string_view kind) {
  struct KindType {
    const char* word;
    int32_t type;
  };
  static const KindType kKinds[] = {
      {"CHECK", kCheck},          {"ATM", kAtmWithdrawal},        {"CASH", kAtmWithdrawal},
      {"DIRECTDEBIT", kAutomaticWithdrawal}, {"REPEATPMT", kAutomaticWithdrawal}, {"EFT", kAutomaticWithdrawal},
      {"POS", kDebitCard},        {"DEP", kDeposit},              {"DIRECTDEP", kDeposit},
      {"INT", kInterest},         {"DIV", kInterest},
  };
  std::string word = Upper(Trimmed(kind));
  int32_t type = TypeOfFileWord(Trimmed(kind));
  // These words take precedence over what TypeOfFileWord answered.
  for (const KindType& known : kKinds)
    if (word == known.word) type = known.type;
  return type;
}

// Tells the unknown type's own word from a word that is not recognized: the first is a stated
// kind, so its line is kept even with a zero amount.
bool NamesUnknown(std::string_view kind) { return Upper(Trimmed(kind)) == Upper(WordsOfType(kUnknownType).fileWord); }

}  // namespace

bool OnlyAComment(std::string_view kind, int64_t cents, bool hasCheckNumber) {
  return cents == 0 && !hasCheckNumber && NamedType(kind) == kUnknownType && !NamesUnknown(kind);
}

// The sign outranks the kind: a type that does not fit it becomes kOtherDebit or kOtherIncrease.
// Zero counts as a credit where no type is known.
int32_t TypeOfLine(std::string_view kind, int64_t cents, bool hasCheckNumber) {
  if (NamesUnknown(kind)) return kUnknownType;
  int32_t type = NamedType(kind);
  bool debit = cents < 0;
  if (type == kUnknownType && (debit || cents == 0) && hasCheckNumber) type = kCheck;
  // Comes before the sign checks, so a zero "ATM" line stays a withdrawal and does not become a
  // deposit.
  if (cents == 0 && type != kUnknownType) return type;
  if (type == kAtmWithdrawal && !debit) type = kDeposit;  // a deposit at the machine
  if (debit && !IsDebit(type)) return kOtherDebit;
  if (!debit && !IsCredit(type)) return kOtherIncrease;
  return type;
}

Entry CandidateEntry(const StatementDate& date, int64_t cents, int32_t type, std::string_view checkNumber,
                     std::string_view payee) {
  Entry entry = EmptyEntry();
  entry.cleared = 1;
  entry.type = type;
  SetField(entry.month, std::to_string(date.month));
  SetField(entry.day, std::to_string(date.day));
  SetField(entry.year, std::to_string(date.year));
  // Stored without its sign; the type tells the direction.
  SetField(entry.amount, std::to_string(cents < 0 ? -cents : cents));
  // As the entry dialog does, "none" where there is no check number, and
  // where it does not fit: cut, it would be another number.
  std::string number = type == kCheck ? CleanedField(Trimmed(checkNumber), false) : std::string();
  // "001001" becomes "1001" and "000" becomes "0", while "012A" keeps its zero because it is not
  // all digits.
  if (!number.empty() && number.find_first_not_of('0') == std::string::npos) number = "0";
  else if (number.find_first_not_of("0123456789") == std::string::npos) number.erase(0, number.find_first_not_of('0'));
  SetField(entry.checkNumber, number.empty() || number.size() >= sizeof entry.checkNumber ? "none" : number);
  // Cleaned before it is trimmed: a control character may hide a space.
  std::string cleaned = CleanedField(payee, true);
  SetField(entry.comment, Trimmed(cleaned).substr(0, 30));
  // The cut may end in a space, which no file keeps.
  for (size_t n = std::char_traits<char>::length(entry.comment); n > 0 && entry.comment[n - 1] == ' ';)
    entry.comment[--n] = '\0';
  return entry;
}

bool CarriesCheckNumber(const Entry& entry) {
  return entry.type == kCheck && entry.checkNumber[0] != '\0' && std::string_view(entry.checkNumber) != "none";
}

std::string LineMessage(int32_t line, const std::string& text) { return "Line " + std::to_string(line) + ": " + text; }

// Answers a view into `text`, which must outlive it. The casts matter here and in Upper: isspace
// and toupper are undefined for the negative values that accented bytes can have as char.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}
