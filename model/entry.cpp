#include "model/entry.h"

#include <cstring>
#include <limits>

const TypeWords kTypeTable[9] = {
    {kCheck, "Check", "Check", "Chec&k", 80, '1', "Check: "},
    {kAtmWithdrawal, "ATMWithdrawal", "ATM Withdrawal", "ATM &Withdrawal", 82, '2', "ATM withdrawal "},
    {kAutomaticWithdrawal, "AutomaticWithdrawal", "Auto. Withdrawal", "&Automatic Withdrawal", 83, '3',
     "Automatic Withdrawal "},
    {kOtherDebit, "OtherDebit", "Other Debit", "Other De&bit", 84, '4', "Other Debit "},
    {kDeposit, "Deposit", "Deposit", "&Deposit", 85, '5', "Deposit "},
    {kInterest, "Interest", "Interest", "&Interest", 86, '6', "Interest "},
    {kOtherIncrease, "OtherIncrease", "OtherIncrease", "O&ther Increase", 87, '7', "Other Increase "},
    {kDebitCard, "DebitCard", "Debit Card", "Debit Ca&rd", 105, '8', "Debit Card "},
    {kUnknownType, "Unknown", "Unknown", nullptr, 0, '9', ""},
};

const TypeWords& WordsOfType(int32_t code) {
  if (code >= kCheck && code <= kDebitCard) return kTypeTable[code - kCheck];
  return kTypeTable[8];
}

int32_t TypeOfFileWord(std::string_view word) {
  for (int i = 0; i < 8; ++i)
    if (word == kTypeTable[i].fileWord) return kTypeTable[i].code;
  return kUnknownType;
}

int32_t TypeOfClipboardDigit(char digit) {
  if (digit >= '1' && digit <= '8') return kCheck + (digit - '1');
  return kUnknownType;
}

bool IsDebit(int32_t type) {
  return type == kCheck || type == kAtmWithdrawal || type == kAutomaticWithdrawal || type == kDebitCard ||
         type == kOtherDebit;
}

bool IsCredit(int32_t type) { return type == kDeposit || type == kInterest || type == kOtherIncrease; }

std::string RegisterDescription(const Entry& entry) {
  std::string text;
  AppendRegisterDescription(text, entry);
  return text;
}

std::string DisplayDate(const Entry& entry) {
  std::string text;
  AppendDisplayDate(text, entry);
  return text;
}

namespace {

// ReadNumber's reading, and whether the number lay beyond the 32-bit range.
// `inside` tells where the text ends: a fixed length, or a C string's zero,
// which stops the reading as any other character that is not a digit would.
template <typename Inside>
int32_t ReadNumberAtLimit(const char* p, Inside inside, bool& beyond) {
  while (inside(p) && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  bool negative = false;
  if (inside(p) && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Accumulate the magnitude with a ceiling so that no digit run can overflow.
  const int64_t ceiling = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; inside(p) && *p >= '0' && *p <= '9'; ++p) {
    magnitude = magnitude * 10 + (*p - '0');
    if (magnitude > ceiling) magnitude = ceiling + 1;
  }
  beyond = magnitude > (negative ? ceiling : ceiling - 1);
  if (negative) return static_cast<int32_t>(-(magnitude > ceiling ? ceiling : magnitude));  // -2^31 at the ceiling
  return magnitude >= ceiling ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(magnitude);
}

int32_t ReadNumberAtLimit(std::string_view text, bool& beyond) {
  const char* end = text.data() + text.size();
  return ReadNumberAtLimit(text.data(), [end](const char* p) { return p < end; }, beyond);
}

}  // namespace

int32_t ReadNumber(std::string_view text) {
  bool beyond = false;
  return ReadNumberAtLimit(text, beyond);
}

// The fields of an entry are read many thousand times for a graph or a
// search: without measuring each first.
int32_t ReadNumber(const char* text) {
  bool beyond = false;
  return ReadNumberAtLimit(text, [](const char*) { return true; }, beyond);
}

bool ReadsWithinLimits(std::string_view text) {
  bool beyond = false;
  ReadNumberAtLimit(text, beyond);
  return !beyond;
}

std::string FormatAmount(const std::string& cents) {
  std::string text;
  AppendFormattedAmount(text, cents);
  return text;
}

std::string FormatCents(int64_t cents) { return FormatAmount(std::to_string(cents)); }

namespace {

bool AllDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Whole cents of a normalised amount (digits and at most one point).
bool CentsFitInt32(const std::string& text) {
  int64_t value = 0;
  for (char c : text) {
    if (c == '.') continue;
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<int32_t>::max()) return false;
  }
  return true;
}

enum class AmountCheck { kGood, kMalformed, kTooLarge };

AmountCheck CheckAmount(std::string& text, char mode) {
  // Commas may stand anywhere, so the point's place is judged without them.
  std::string result;
  bool digits = false;
  for (char c : text) {
    if (c == ',') continue;
    if (c != '.' && (c < '0' || c > '9')) return AmountCheck::kMalformed;
    digits = digits || c != '.';
    result += c;
  }
  if (!digits) return AmountCheck::kMalformed;
  size_t point = result.find('.');
  if (point != result.rfind('.') || (point != std::string::npos && point + 3 != result.size()))
    return AmountCheck::kMalformed;
  if (point == std::string::npos) result += mode == 'r' ? ".00" : "00";
  else if (mode == 'a') result.erase(point, 1);
  // A balance is summed from amounts, so every amount must fit 32 bits, and
  // the text must fit the entry's amount field without being cut.
  if (!CentsFitInt32(result)) return AmountCheck::kTooLarge;
  if (mode == 'a' && result.size() >= sizeof(Entry{}.amount)) return AmountCheck::kTooLarge;
  text = result;
  return AmountCheck::kGood;
}

}  // namespace

bool AmountTooLarge(std::string text, char mode) { return CheckAmount(text, mode) == AmountCheck::kTooLarge; }

const char* AmountRefusal(const std::string& typed, char mode, const char* general) {
  return AmountTooLarge(typed, mode) ? "The amount is too large.  The largest amount Tallory can sum is 21474836.47"
                                     : general;
}

int ValidateField(std::string& text, char mode) {
  if (mode == 'a' || mode == 'r') return CheckAmount(text, mode) == AmountCheck::kGood ? 1 : 0;
  if (!AllDigits(text)) return 0;
  if (mode != 'm' && mode != 'd') return 1;
  // A month or day is stored in at most two characters.
  if (text.size() > 2) return 0;
  if (text.size() >= 2 && text[0] == '0' && text[1] >= '1' && text[1] <= '9') text = text.substr(1, 1);
  int32_t value = ReadNumber(text);
  int32_t highest = mode == 'm' ? 12 : 31;
  return value >= 1 && value <= highest ? 1 : 0;
}

namespace {

bool BreaksALine(char c, bool spacesAllowed) {
  unsigned char byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127 || (c == ' ' && !spacesAllowed);
}

void CleanInPlace(char* field, bool spacesAllowed) {
  char* kept = field;
  for (const char* c = field; *c; ++c)
    if (!BreaksALine(*c, spacesAllowed)) *kept++ = *c;
  *kept = '\0';
}

}  // namespace

std::string CleanedField(std::string_view text, bool spacesAllowed) {
  std::string cleaned(text.size(), '\0');
  cleaned.resize(CopyCleaned(text, spacesAllowed, &cleaned[0], cleaned.size()));
  return cleaned;
}

size_t CopyCleaned(std::string_view text, bool spacesAllowed, char* out, size_t room) {
  size_t copied = 0;
  for (size_t i = 0; i < text.size() && copied < room; ++i)
    if (!BreaksALine(text[i], spacesAllowed)) out[copied++] = text[i];
  return copied;
}

void CleanFields(Entry& entry) {
  for (char* field : {entry.checkNumber, entry.month, entry.day, entry.year, entry.amount}) CleanInPlace(field, false);
  CleanInPlace(entry.comment, true);
}

Entry EmptyEntry() { return Entry{}; }
