/*
 * Turns the text of a QIF bank file into statement lines in two passes. ReadQif first gathers the
 * lines into Records without judging their values, since the reading of a date or an amount may
 * depend on the other records. It then settles the decimal mark and the date order for the whole
 * file and hands the records one by one to Finish, which checks the values and appends to the
 * statement. The first error ends the reading, and its message comes back with an empty statement.
 */
#include "statements/qifreader.h"

namespace {

// Values stay raw text until the whole file is read; the line numbers let a later message still
// point at the right line.
struct Record {
  int32_t line = 0;
  // Set by the first accepted field, so a "^" with nothing before it adds no record.
  bool any = false;
  std::string date, amount, number, payee, memo;
  int32_t dateLine = 0, amountLine = 0;
  bool hasCleared = false, cleared = false;
};

// SplitDate wants a digit right after each separator, so a padded date such as "1/ 5/2020" is read
// only once its blanks are gone.
std::string WithoutSpaces(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// Appends to `statement.lines` and `explicitlyUncleared` together, or to neither, so that an index
// means the same record in both.
std::string Finish(const Record& record, DecimalMark mark, DateOrder order, Statement& statement,
                   std::vector<bool>& explicitlyUncleared) {
  if (record.date.empty()) return LineMessage(record.line, "the transaction has no date (D line).");
  if (record.amount.empty()) return LineMessage(record.line, "the transaction has no amount (T line).");
  DateParts parts;
  StatementDate date;
  // Stands when SplitDate fails, as ReadDateParts is then not called.
  DateReading reading = DateReading::kNotADate;
  if (SplitDate(WithoutSpaces(record.date), parts)) reading = ReadDateParts(parts, order, date);
  if (reading != DateReading::kRead) return LineMessage(record.dateLine, DateMessage(reading, record.date));
  int64_t cents = 0;
  AmountReading amount = ReadStatementCents(record.amount, cents, mark);
  if (amount != AmountReading::kRead) return LineMessage(record.amountLine, AmountMessage(amount, record.amount));
  // A number with a digit in what the entry keeps of it is a check's ("1001",
  // "12A"); words name the kind.
  std::string_view number = Trimmed(record.number);
  std::string kept = CleanedField(number, false).substr(0, sizeof(Entry::checkNumber) - 1);
  // "1001" is a number; "ATM" has no digit and text with a space inside is no number either, so
  // both are passed on as the kind.
  bool numbered = kept.find_first_of("0123456789") != std::string::npos && number.find(' ') == number.npos;
  std::string_view payee = Trimmed(record.payee).empty() ? std::string_view(record.memo) : std::string_view(record.payee);
  if (OnlyAComment(numbered ? std::string_view() : number, cents, numbered)) {
    // Goes to `leftOut` with its line and payee, and is no error: the reading goes on with the
    // next record.
    statement.leftOut.push_back({record.line, std::string(Trimmed(payee)), kCommentOnly});
    return std::string();
  }
  int32_t type = TypeOfLine(numbered ? std::string_view() : number, cents, numbered);
  // A kind word such as "CHECK" is no check number.
  statement.lines.push_back(
      {CandidateEntry(date, cents, type, numbered ? number : std::string_view(), payee), record.line});
  explicitlyUncleared.push_back(record.hasCleared && !record.cleared);
  return std::string();
}

enum class Section { kNone, kBank, kSkipped, kAccount };

}  // namespace

bool LooksLikeQif(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  size_t start = bytes.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  // Eight characters are enough for the longest of these heads, "!ACCOUNT"; Upper makes the case
  // of the file's letters irrelevant.
  std::string head = Upper(bytes.substr(start, 8));
  return head.rfind("!TYPE:", 0) == 0 || head.rfind("!ACCOUNT", 0) == 0 || head.rfind("!OPTION", 0) == 0 ||
         head.rfind("!CLEAR", 0) == 0;
}

std::string ReadQif(std::string_view bytes, DateOrder chosen, Statement& statement, bool& needsDateOrder) {
  statement = Statement();
  needsDateOrder = false;
  // Asked before the byte order mark is removed, because the mark alone settles the answer.
  bool utf8 = LooksLikeUtf8(bytes);
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  Section section = Section::kNone;
  Record record;
  std::vector<Record> records;
  bool anyClearedLine = false;
  std::string error;
  int32_t lineNumber = 0;
  for (size_t position = 0; position < bytes.size() && error.empty();) {
    size_t end = bytes.find('\n', position);
    std::string_view raw = bytes.substr(position, end == std::string_view::npos ? std::string_view::npos : end - position);
    position = end == std::string_view::npos ? bytes.size() : end + 1;
    // Blank lines and headers count too, so the numbers in messages match the file.
    ++lineNumber;
    std::string line = ToCodePage(raw, utf8);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '!') {
      std::string header = Upper(Trimmed(line));
      if (header == "!TYPE:BANK") {
        section = Section::kBank;
      } else if (header == "!ACCOUNT") {
        section = Section::kAccount;
      } else if (header.rfind("!OPTION", 0) == 0 || header.rfind("!CLEAR", 0) == 0) {
        // Leaves the section as it was.
        continue;
      } else if (header == "!TYPE:CAT" || header == "!TYPE:CLASS" || header == "!TYPE:MEMORIZED") {
        section = Section::kSkipped;  // lists, not transactions
      } else {
        error = LineMessage(lineNumber, "only bank transactions (!Type:Bank) can be imported, not \"" +
                                            std::string(Trimmed(line)) + "\".");
      }
      continue;
    }
    if (section == Section::kNone) {
      error = LineMessage(lineNumber, "a QIF file starts with \"!Type:Bank\".");
      continue;
    }
    if (section == Section::kAccount) {
      // The account's block ends at its "^"; the next lines need a header of their own.
      if (line[0] == '^') section = Section::kNone;
      continue;
    }
    if (section == Section::kSkipped) continue;
    if (!record.any) record.line = lineNumber;
    std::string value = line.substr(1);
    switch (line[0]) {
      case 'D':
        record.date = value;
        record.dateLine = lineNumber;
        break;
      case 'T':
        record.amount = value;
        record.amountLine = lineNumber;
        break;
      case 'U':
        // T wins over U in either order: U fills only an empty amount, while T overwrites.
        if (record.amount.empty()) {
          record.amount = value;
          record.amountLine = lineNumber;
        }
        break;
      case 'N': record.number = value; break;
      case 'P': record.payee = value; break;
      case 'M': record.memo = value; break;
      case 'C': {
        std::string_view mark = Trimmed(value);
        record.hasCleared = anyClearedLine = true;
        record.cleared = mark == "*" || mark == "X" || mark == "x" || mark == "c" || mark == "R";
        break;
      }
      case '^':
        if (record.any) records.push_back(record);
        record = Record();
        // Skips the `record.any = true` below, which would make the fresh record count as begun.
        continue;
      case 'L': case 'A': case 'S': case 'E': case '$': case '%': case 'F': case '&': case 'B': case 'K': case 'I':
      case 'Q': case 'Y': case 'O':
        break;  // category, address, splits and investment fields: not kept
      default:
        error = LineMessage(lineNumber, "\"" + line.substr(0, 20) + "\" is not a line of a QIF bank file.");
        continue;
    }
    record.any = true;
  }
  // The last record may lack its "^".
  if (record.any) records.push_back(record);
  // A lone mark before three digits is read as the file's other amounts show.
  std::vector<std::string_view> amounts;
  for (const Record& each : records) amounts.push_back(each.amount);
  DecimalMark mark = DecimalMarkOf(amounts);
  // Day first or month first, as the file's dates show: a first part above
  // 12 is a day, a second part above 12 too. When they do not tell, the user does.
  bool dayFirst = false, monthFirst = false, ambiguous = false;
  for (const Record& each : records) {
    DateParts parts;
    // ReadDateParts settles these dates without an order: a year in front, or points, which mean
    // day first. They say nothing about the others.
    if (!SplitDate(WithoutSpaces(each.date), parts) || parts.firstDigits == 4 || parts.firstSeparator == '.') continue;
    // 5/5/2020 reads the same either way; 3/4/2020 does not.
    ambiguous = ambiguous || parts.first != parts.second;
    dayFirst = dayFirst || parts.first > 12;
    monthFirst = monthFirst || parts.second > 12;
  }
  DateOrder order = chosen;
  // One 25/12/2020 makes the whole file day first. When some dates show day first and others month
  // first, the order stays unknown, as it does when none tells.
  if (order == DateOrder::kUnknown && dayFirst != monthFirst)
    order = dayFirst ? DateOrder::kDayMonthYear : DateOrder::kMonthDayYear;
  if (error.empty() && ambiguous && order == DateOrder::kUnknown) {
    // No error, though the answer is "": the caller has to look at the flag and call again with a
    // chosen order.
    needsDateOrder = true;
    return std::string();
  }
  std::vector<bool> explicitlyUncleared;
  for (size_t i = 0; i < records.size() && error.empty(); ++i)
    error = Finish(records[i], mark, order, statement, explicitlyUncleared);
  if (!error.empty()) {
    // Drops the lines that were appended before the error.
    statement = Statement();
    return error;
  }
  // CandidateEntry makes every entry cleared, so this pass only has to take the mark away.
  if (anyClearedLine)
    for (size_t i = 0; i < statement.lines.size(); ++i)
      if (explicitlyUncleared[i]) statement.lines[i].entry.cleared = 0;
  return std::string();
}
