// One transaction of an account, its type codes and the text helpers through
// which every amount, month, day and year passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct Entry {
  int32_t selected;
  int32_t cleared;
  int32_t type;
  char checkNumber[10];
  char month[4];
  char day[4];
  char year[6];
  char comment[31];
  char amount[20];
  // Set only while a register command runs, on the entry with the keyboard
  // focus, so that the focus follows it wherever the command moves it.
  char focusMark = 0;
};

enum TransactionType : int32_t {
  kCheck = 100,
  kAtmWithdrawal = 101,
  kAutomaticWithdrawal = 102,
  kOtherDebit = 103,
  kDeposit = 104,
  kInterest = 105,
  kOtherIncrease = 106,
  kDebitCard = 107,
  kUnknownType = 900,
};

// Everything that names one type code.
struct TypeWords {
  int32_t code;
  const char* fileWord;
  const char* registerWord;
  const char* dialogButton;  // nullptr for 900
  int dialogButtonId;        // 0 for 900
  char clipboardDigit;
  const char* lastEntryWord;
};

// The eight known types in code order, then 900.
extern const TypeWords kTypeTable[9];

const TypeWords& WordsOfType(int32_t code);  // 900's words for any unknown code
int32_t TypeOfFileWord(std::string_view word);
int32_t TypeOfClipboardDigit(char digit);

bool IsDebit(int32_t type);
bool IsCredit(int32_t type);

// "Check (" + number + ") " for checks, the register word otherwise.
std::string RegisterDescription(const Entry& entry);
// month/day/last two characters of the year, as the register shows a date.
std::string DisplayDate(const Entry& entry);

// Signed decimal reading of a text: white space, optional sign, digits.
// Values beyond the 32-bit range read as INT32_MAX or INT32_MIN.
int32_t ReadNumber(std::string_view text);
int32_t ReadNumber(const char* text);
inline int32_t ReadNumber(const std::string& text) { return ReadNumber(std::string_view(text)); }
// Whether ReadNumber gives the text's own number, not a 32-bit limit.
bool ReadsWithinLimits(std::string_view text);

std::string FormatAmount(const std::string& cents);
std::string FormatCents(int64_t cents);

// Checks and normalises a typed field in place; mode 'a', 'r', 'm', 'd' or
// 'y' (anything else acts as 'y'). Answers 1 when accepted.
int ValidateField(std::string& text, char mode);
// Whether ValidateField(text, mode) refuses an amount ('a' or 'r') only for
// holding more cents than a balance can sum.
bool AmountTooLarge(std::string text, char mode);
// What a dialog says of a refused amount: that it is too large when only its
// size is wrong, otherwise its own `general` message.
const char* AmountRefusal(const std::string& typed, char mode, const char* general);

// Copies text into a fixed field, cut to its width.
template <size_t N>
void SetField(char (&field)[N], std::string_view text) {
  size_t n = text.size() < N - 1 ? text.size() : N - 1;
  text.copy(field, n);
  field[n] = '\0';
}

// A field's text without the characters that would break an account file's
// line: control characters, and spaces unless `spacesAllowed` (the comment).
std::string CleanedField(std::string_view text, bool spacesAllowed);
// Copies the cleaned text into `out`, at most `room` characters of it, and
// answers how many it copied.
size_t CopyCleaned(std::string_view text, bool spacesAllowed, char* out, size_t room);
// Sets a fixed field to at most `most` characters of the cleaned text.
template <size_t N>
void SetCleanedField(char (&field)[N], std::string_view text, bool spacesAllowed, size_t most = N - 1) {
  field[CopyCleaned(text, spacesAllowed, field, most < N - 1 ? most : N - 1)] = '\0';
}
// Cleans every text field of an entry read from outside the program.
void CleanFields(Entry& entry);

Entry EmptyEntry();

// The same texts appended to `out` (a std::string, or anything else taking
// += of a character and of a std::string_view), for long runs of entries.
template <typename Out>
void AppendRegisterDescription(Out& out, const Entry& entry) {
  if (entry.type != kCheck) {
    out += std::string_view(WordsOfType(entry.type).registerWord);
    return;
  }
  out += std::string_view("Check (");
  out += std::string_view(entry.checkNumber);
  out += std::string_view(") ");
}

template <typename Out>
void AppendDisplayDate(Out& out, const Entry& entry) {
  std::string_view year(entry.year);
  out += std::string_view(entry.month);
  out += '/';
  out += std::string_view(entry.day);
  out += '/';
  out += year.substr(year.size() > 2 ? year.size() - 2 : 0);
}

template <typename Out>
void AppendFormattedAmount(Out& out, std::string_view cents) {
  if (ReadNumber(cents) == 0) {
    out += std::string_view("0.00");
    return;
  }
  size_t signLength = cents[0] == '-' ? 1 : 0;
  if (cents.size() == signLength + 1) {  // one digit: a zero before it
    out += cents.substr(0, signLength);
    out += std::string_view(".0");
    out += cents[signLength];
    return;
  }
  out += cents.substr(0, cents.size() - 2);
  out += '.';
  out += cents.substr(cents.size() - 2);
}
