/*
 * Turns the bytes of a CSV file into statement entries in separate steps. LooksLikeCsv decides
 * whether the bytes have a usable header row, InspectCsv guesses which column plays which role and
 * says whether the guess is certain, and ReadCsv converts the rows with a mapping that
 * MappingProblem accepts. InspectCsv and ReadCsv both convert the text first and then call
 * FindHeader, so the column numbers of a mapping mean the same in each. Both split rows with
 * CsvRecords, which also supplies the line numbers for messages. Problems come back as text, and
 * an empty string means success.
 */
#include "statements/csvreader.h"

#include <algorithm>

namespace {

std::string_view WithoutBom(std::string_view bytes) {
  // On fewer than three bytes substr gives what there is, so a short file simply does not match.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return bytes;
}

// The most frequent of comma, semicolon and tab outside quotes; 0 for none.
char DelimiterOf(std::string_view headerLine) {
  size_t counts[3] = {0, 0, 0};
  const char kDelimiters[3] = {',', ';', '\t'};
  bool quoted = false;
  for (char c : headerLine) {
    // A doubled quote flips the state twice and so leaves it unchanged.
    if (c == '"') quoted = !quoted;
    for (int k = 0; k < 3 && !quoted; ++k)
      if (c == kDelimiters[k]) ++counts[k];
  }
  int best = 0;
  // Only a higher count replaces the best, so the comma wins a tie. For a;b;"c,d" the counts are
  // 0, 2 and 0, and the semicolon is taken.
  for (int k = 1; k < 3; ++k)
    if (counts[k] > counts[best]) best = k;
  return counts[best] > 0 ? kDelimiters[best] : 0;
}

// Reads records, quoted fields across line ends included.
class CsvRecords {
 public:
  CsvRecords(std::string_view text, char delimiter, int32_t firstLine = 1)
      : text_(text), delimiter_(delimiter), line_(firstLine) {}

  // Answers false at the end or on `error`; `line` is where the record starts.
  bool Next(std::vector<std::string>& fields, int32_t& line, std::string& error) {
    fields.clear();
    // Empty lines yield no record but still count, so that later messages name the right line.
    while (position_ < text_.size() && (text_[position_] == '\n' || text_[position_] == '\r')) {
      if (text_[position_] == '\n') ++line_;
      ++position_;
    }
    if (position_ >= text_.size()) return false;
    line = line_;
    std::string field;
    bool quoted = false;
    for (;;) {
      // The end of the text closes the last record even without a line end; inside quotes it is an
      // error instead.
      if (position_ >= text_.size()) {
        if (quoted) {
          error = LineMessage(line, "a quoted field is not closed.");
          return false;
        }
        break;
      }
      char c = text_[position_++];
      if (quoted) {
        // Two quotes inside a quoted field stand for one: "a""b" reads as a"b.
        if (c == '"' && position_ < text_.size() && text_[position_] == '"') {
          field += '"';
          ++position_;
        } else if (c == '"') {
          quoted = false;
        } else {
          // A line end inside quotes belongs to the field, yet line_ must move on for the records
          // after it.
          if (c == '\n') ++line_;
          field += c;
        }
        continue;
      }
      // A quote opens a quoted field only where nothing but blanks came before it, and those
      // blanks are dropped. In 5" pipe the quote is an ordinary character.
      if (c == '"' && Trimmed(field).empty()) {
        field.clear();
        quoted = true;
      } else if (c == delimiter_) {
        fields.push_back(field);
        field.clear();
      } else if (c == '\n') {
        ++line_;
        break;
      } else if (c != '\r') {
        field += c;
      }
    }
    // The last field has no delimiter behind it and is added here; "a,b," therefore gives three
    // fields, the last one empty.
    fields.push_back(field);
    return true;
  }

 private:
  std::string_view text_;
  char delimiter_;
  size_t position_ = 0;
  int32_t line_;
};

std::string Lower(std::string_view text) {
  // The blanks around the text go too, so callers can compare whole cells. Only A to Z change;
  // other bytes stay as they are.
  std::string lower(Trimmed(text));
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Finds a word anywhere in the name, so it suits words that still tell something inside a longer
// one, such as "date" in "posting date".
bool Has(const std::string& name, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (name.find(word) != std::string::npos) return true;
  return false;
}

// Compares the whole name, for short words that also turn up inside others, such as "no" in
// "note".
bool Is(const std::string& name, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (name == word) return true;
  return false;
}

// kDetails: a column that names the payee only where no other does
// (Details, Verwendungszweck); otherwise it is the memo.
enum Role { kNoRole, kDate, kAmount, kDebit, kCredit, kPayee, kMemo, kCheck, kType, kCleared, kDetails };

// The first test that matches decides, so the order of the tests matters. "Debit/Credit" must be
// caught as a type before the debit test sees it, "Check Date" is a date and not a check number,
// and "Debit Amount" is a debit and not a plain amount.
Role RoleOfHeader(std::string_view cell) {
  std::string name = Lower(cell);
  // A running balance is never the amount.
  if (Has(name, {"balance", "saldo", "solde", "kontostand"})) return kNoRole;
  // A column that says which way the money went gives the amount its sign.
  if (Is(name, {"dr/cr", "cr/dr", "debit/credit", "credit/debit", "soll/haben", "s/h", "d/c", "c/d", "direction"}))
    return kType;
  if (Has(name, {"date", "datum"}) || Is(name, {"posted", "buchungstag"})) return kDate;
  if (Has(name, {"check", "cheque"}) || Is(name, {"num", "no", "no.", "number"})) return kCheck;
  if (Has(name, {"debit", "withdrawal", "paid out", "money out", "outflow"}) || Is(name, {"out", "spent"}))
    return kDebit;
  if (Has(name, {"credit", "deposit", "paid in", "money in", "inflow"}) || Is(name, {"in", "received"}))
    return kCredit;
  if (Has(name, {"amount", "betrag", "montant", "bedrag", "importe"}) || Is(name, {"value", "sum"})) return kAmount;
  if (Has(name, {"payee", "description", "merchant", "narrative", "empf\xE4nger", "auftraggeber", "beg\xFCnstigter",
                 "libell\xE9", "beneficiary", "counterparty", "omschrijving", "concepto", "descripci", "beschreibung"}) ||
      Is(name, {"name", "naam", "nom", "desc", "descr", "text"}))
    return kPayee;
  if (Has(name, {"details", "verwendungszweck", "buchungstext"})) return kDetails;
  if (Has(name, {"memo", "reference", "note"})) return kMemo;
  if (Has(name, {"type", "kind"})) return kType;
  if (Is(name, {"cleared", "status"})) return kCleared;
  return kNoRole;
}

int* ColumnOf(CsvMapping& mapping, Role role) {
  switch (role) {
    case kDate: return &mapping.date;
    case kAmount: return &mapping.amount;
    case kDebit: return &mapping.debit;
    case kCredit: return &mapping.credit;
    case kPayee: return &mapping.payee;
    case kMemo: return &mapping.memo;
    case kCheck: return &mapping.check;
    case kType: return &mapping.type;
    case kCleared: return &mapping.cleared;
    // kNoRole and kDetails have no column in the mapping; InspectCsv keeps track of the details
    // column itself.
    default: return nullptr;
  }
}

// Cell answers by reference, so its empty answer must be an object that outlives the call.
const std::string kEmpty;

// A column of -1 or one past the end of a short row reads as an empty cell.
const std::string& Cell(const std::vector<std::string>& fields, int column) {
  return column >= 0 && static_cast<size_t>(column) < fields.size() ? fields[static_cast<size_t>(column)] : kEmpty;
}

// Where the header row starts: banks put lines about the account above it,
// so it is the first of the leading lines that names a date and an amount
// column, else the first line. An Excel "sep=;" line names the delimiter.
struct HeaderStart {
  size_t offset = 0;
  // Counted from 1 at the top of the file and handed to CsvRecords, so messages count the lines
  // above the header too.
  int32_t line = 1;
  char delimiter = 0;
};

constexpr int kLeadingLines = 30;

bool NamesDateAndAmount(std::string_view line, char delimiter) {
  CsvRecords records(line, delimiter);
  std::vector<std::string> cells;
  int32_t at = 0;
  std::string error;
  // The answer is not needed: if a quote stays open, the cells before it are still judged.
  records.Next(cells, at, error);
  bool date = false, amount = false;
  for (const std::string& cell : cells) {
    Role role = RoleOfHeader(cell);
    date = date || role == kDate;
    // Either a debit or a credit column is enough to count as an amount here.
    amount = amount || role == kAmount || role == kDebit || role == kCredit;
  }
  return date && amount;
}

HeaderStart FindHeader(std::string_view text) {
  HeaderStart first;
  bool haveFirst = false;
  char named = 0;
  size_t position = 0;
  // Goes line by line rather than record by record, and gives up after kLeadingLines. An empty
  // text returns the default with delimiter 0, which callers take as no header.
  for (int32_t line = 1; line <= kLeadingLines && position < text.size(); ++line) {
    size_t end = text.find('\n', position);
    std::string_view raw = Trimmed(text.substr(position, end == std::string_view::npos ? end : end - position));
    if (line == 1 && raw.size() == 5 && Lower(raw.substr(0, 4)) == "sep=") {
      named = raw[4];
    } else if (!raw.empty()) {
      // A delimiter named by a "sep=" line holds for the lines after it; otherwise each line is
      // counted on its own.
      HeaderStart here{position, line, named != 0 ? named : DelimiterOf(raw)};
      // Remembers the first line with any text, the fallback when no line names both a date and an
      // amount.
      if (!haveFirst) first = here;
      haveFirst = true;
      if (here.delimiter != 0 && NamesDateAndAmount(raw, here.delimiter)) return here;
    }
    if (end == std::string_view::npos) break;
    position = end + 1;
  }
  return first;
}

std::string_view LineAt(std::string_view text, size_t offset) {
  // Without a line end the length becomes npos - offset, which substr cuts down to the rest of the
  // text.
  std::string_view line = text.substr(offset, text.find('\n', offset) - offset);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool IsDateCell(std::string_view text) {
  DateParts parts;
  StatementDate date;
  // A month-name date that was recognized but could not be read counts as well, so its row stays
  // among the transactions and ReadCsv reports it instead of leaving it out.
  return SplitDate(text, parts) || ReadMonthNameDate(text, date) != DateReading::kNotADate;
}

// A text cell that Tallory's export kept from running as a formula: "'=x" is "=x".
std::string_view Unguarded(std::string_view cell) {
  // The apostrophe goes only before one of these four signs, so "'tis" stays whole.
  if (cell.size() >= 2 && cell[0] == '\'' && std::string_view("=+-@").find(cell[1]) != std::string_view::npos)
    cell.remove_prefix(1);
  return cell;
}

// The number in a description such as "CHECK 1001" or "CHECK #1001 PAID",
// where the file has no number column.
std::string_view CheckNumberIn(std::string_view text) {
  // Eight characters are enough to hold the longest of the words.
  std::string upper = Upper(text.substr(0, 8));
  size_t word = 0;
  for (const char* name : {"CHECK", "CHEQUE", "CHK"})
    if (word == 0 && upper.rfind(name, 0) == 0) word = std::char_traits<char>::length(name);
  if (word == 0) return std::string_view();
  // For "CHECK #1001 PAID" word is 5, start is 7 and end is 11, which gives "1001".
  size_t start = text.find_first_not_of(" #.", word);
  if (start == word && text.size() > word) return std::string_view();  // "CHECKING"
  if (start == std::string_view::npos) return std::string_view();
  size_t end = text.find_first_not_of("0123456789", start);
  // No digits, as in "CHECK CARD", or digits that run on into something else, as in "CHECK 10/05",
  // give no number.
  if (end == start || (end != std::string_view::npos && text[end] != ' ')) return std::string_view();
  return text.substr(start, end == std::string_view::npos ? end : end - start);
}

bool ReadsCleared(std::string_view text) {
  // An unlisted text, the empty one included, reads as not cleared.
  std::string value = Lower(text);
  return Is(value, {"cleared", "yes", "y", "x", "*", "c", "r", "1", "true", "reconciled", "posted", "booked",
                    "completed", "settled", "gebucht"});
}

// -1 when the cell says the money went out, 1 when it came in, else 0.
int DirectionOf(std::string_view text) {
  // Only the whole cell counts: "Debit" gives -1, while "Debit card" gives 0 and leaves the sign
  // to the amount.
  std::string value = Lower(text);
  if (Is(value, {"debit", "dr", "d", "soll", "s", "withdrawal", "out"})) return -1;
  if (Is(value, {"credit", "cr", "c", "haben", "h", "deposit", "in"})) return 1;
  return 0;
}

}  // namespace

bool LooksLikeCsv(std::string_view bytes) {
  std::string_view text = WithoutBom(bytes);
  HeaderStart start = FindHeader(text);
  std::string_view line = LineAt(text, start.offset);
  char delimiter = start.delimiter;
  // A '<' or '!' is how the OFX and QIF formats begin, so such a line is not taken for a header.
  if (delimiter == 0 || line.empty() || line.front() == '<' || line.front() == '!') return false;
  // A header row: every cell with no digits at all or at least one letter,
  // none of them a date.
  CsvRecords records(line, delimiter);
  std::vector<std::string> cells;
  int32_t at = 0;
  std::string error;
  // A quote left open on the header line also rules the file out.
  if (!records.Next(cells, at, error)) return false;
  // One letter anywhere in the row is enough; "1,2,3" has none and is refused.
  bool anyLetter = false;
  for (const std::string& cell : cells) {
    DateParts parts;
    if (SplitDate(cell, parts)) return false;
    for (char c : cell)
      anyLetter = anyLetter || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }
  return anyLetter;
}

std::string InspectCsv(std::string_view bytes, CsvLayout& layout) {
  layout = CsvLayout();
  std::string text = ToCodePage(bytes, LooksLikeUtf8(bytes));
  HeaderStart start = FindHeader(text);
  layout.headerLine = std::string(LineAt(text, start.offset));
  layout.delimiter = start.delimiter;
  if (layout.delimiter == 0) return "This file has no header row with columns.";
  // The records hold a view into text, which must live as long as they do. They begin at the
  // header, and start.line keeps their numbers those of the file.
  CsvRecords records(std::string_view(text).substr(start.offset), layout.delimiter, start.line);
  std::vector<std::string> fields;
  int32_t line = 0;
  std::string error;
  records.Next(layout.header, line, error);
  for (std::string& cell : layout.header) cell = std::string(Trimmed(cell));
  // One counter for each Role, from kNoRole as 0 to kDetails as 10; a further role needs a larger
  // array.
  int counts[11] = {};
  int details = -1;
  for (size_t column = 0; column < layout.header.size(); ++column) {
    Role role = RoleOfHeader(layout.header[column]);
    if (role == kDetails && details < 0) details = static_cast<int>(column);
    int* slot = ColumnOf(layout.guess, role);
    ++counts[role];
    // The first column of a role keeps it. A second one only raises the count, which for a second
    // date column makes the guess uncertain.
    if (slot != nullptr && *slot < 0) *slot = static_cast<int>(column);
  }
  CsvMapping& guess = layout.guess;
  // With a single amount column the debit and credit columns are not used, since ReadCsv looks at
  // them only without one.
  if (guess.amount >= 0) guess.debit = guess.credit = -1;
  // Details name the payee where nothing better does; else they stand in for an empty payee.
  if (guess.payee < 0) guess.payee = details;
  else if (guess.memo < 0) guess.memo = details;
  // Settled before the rows are read, so a payee column found by its varying words further down
  // never makes the guess certain.
  bool columnsCertain = counts[kDate] == 1 && counts[kPayee] <= 1 && guess.payee >= 0 &&
                        (counts[kAmount] == 1 || (counts[kAmount] == 0 && counts[kDebit] == 1 && counts[kCredit] == 1));
  // The order of dates such as 10/05/2020: told by a first part above 12 or
  // a second part above 12.
  bool dayFirst = false, monthFirst = false;
  // Without a payee column, the first column of no role whose words vary
  // from row to row is offered for it.
  std::vector<std::string> firstText(layout.header.size());
  std::vector<bool> varies(layout.header.size());
  while (records.Next(fields, line, error)) {
    for (size_t column = 0; column < fields.size() && column < layout.header.size(); ++column) {
      std::string_view cell = Trimmed(fields[column]);
      // Cells without a letter are passed over, so a column of numbers is never offered as the
      // payee.
      if (cell.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") == std::string_view::npos) continue;
      if (firstText[column].empty()) firstText[column] = std::string(cell);
      else varies[column] = varies[column] || cell != firstText[column];
    }
    DateParts parts;
    if (guess.date < 0 || !SplitDate(Cell(fields, guess.date), parts)) continue;
    // A year in front, as in 2020-05-10, or a dot after the first part does not call for a date
    // order.
    if (parts.firstDigits == 4 || parts.firstSeparator == '.') continue;
    layout.needsDateOrder = true;
    // 25/12/2020 proves the day first and 12/25/2020 the month first; 10/05/2020 proves nothing.
    dayFirst = dayFirst || parts.first > 12;
    monthFirst = monthFirst || parts.second > 12;
  }
  // The only error Next sets is a quoted field that is not closed.
  if (!error.empty()) return error;
  for (size_t column = 0; column < layout.header.size() && guess.payee < 0; ++column)
    if (varies[column] && RoleOfHeader(layout.header[column]) == kNoRole) guess.payee = static_cast<int>(column);
  // If both orders were seen, or neither, the dates decide nothing and the order is left alone.
  if (dayFirst != monthFirst) guess.order = dayFirst ? DateOrder::kDayMonthYear : DateOrder::kMonthDayYear;
  // Must come before the next line, which fills in a default order that would otherwise pass for a
  // known one.
  layout.certain = columnsCertain && (!layout.needsDateOrder || guess.order != DateOrder::kUnknown);
  if (layout.needsDateOrder && guess.order == DateOrder::kUnknown) guess.order = DateOrder::kMonthDayYear;
  return std::string();
}

std::string MappingProblem(const CsvMapping& mapping, size_t columns, bool needsDateOrder) {
  auto valid = [columns](int column) { return column >= 0 && static_cast<size_t>(column) < columns; };
  // Only the first problem is returned. A payee is not required, and a valid amount column makes
  // the debit and credit columns unnecessary.
  if (!valid(mapping.date)) return "Choose the column that holds the date.";
  if (!valid(mapping.amount) && !(valid(mapping.debit) && valid(mapping.credit)))
    return "Choose the amount column, or both the debit and the credit column.";
  if (needsDateOrder && mapping.order == DateOrder::kUnknown) return "Choose the order of the dates.";
  return std::string();
}

// Fewer amounts tell nothing of a file's sign.
constexpr int64_t kFewestToTellTheSign = 3;

std::string ReadCsv(std::string_view bytes, const CsvMapping& mapping, Statement& statement, bool& signUncertain) {
  statement = Statement();
  signUncertain = false;
  int64_t positives = 0, negatives = 0;
  bool directed = false;
  std::string text = ToCodePage(bytes, LooksLikeUtf8(bytes));
  HeaderStart start = FindHeader(text);
  char delimiter = start.delimiter;
  if (delimiter == 0) return "This file has no header row with columns.";
  CsvRecords records(std::string_view(text).substr(start.offset), delimiter, start.line);
  std::vector<std::string> fields;
  int32_t line = 0;
  std::string error;
  records.Next(fields, line, error);
  size_t columns = fields.size();
  std::string problem = MappingProblem(mapping, columns, false);
  if (!problem.empty()) return problem;
  // The highest mapped column plus one: with date 0, payee 1 and amount 3 a row needs at least 4
  // fields.
  int needed = std::max({mapping.date, mapping.amount, mapping.debit, mapping.credit, mapping.payee, mapping.memo,
                         mapping.check, mapping.type, mapping.cleared}) + 1;
  struct Row {
    std::vector<std::string> fields;
    int32_t line;
  };
  // All rows are read before any is converted, because both the trailing rows and the decimal mark
  // can be judged only from the whole file.
  std::vector<Row> rows;
  while (records.Next(fields, line, error)) {
    // Rows such as ",,," carry nothing and are skipped without a message.
    if (std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return Trimmed(f).empty(); })) continue;
    // Moving the fields out is fine because Next clears the vector before it fills it again.
    rows.push_back({std::move(fields), line});
  }
  if (!error.empty()) return error;
  // Rows after the last transaction that hold no date (a "Total" row) are
  // left out, and the preview shows them so.
  size_t transactions = rows.size();
  while (transactions > 0 && !IsDateCell(Cell(rows[transactions - 1].fields, mapping.date))) --transactions;
  // If no row has a date in the mapped column, all rows end up here and the statement has no
  // lines, which is not an error.
  for (size_t i = transactions; i < rows.size(); ++i) {
    std::string cells;
    // No delimiter is added while the text is still empty, so the fields "", "Total" and "5" give
    // "Total,5".
    for (const std::string& field : rows[i].fields) cells += (cells.empty() ? "" : std::string(1, delimiter)) + field;
    statement.leftOut.push_back({rows[i].line, std::string(Trimmed(cells))});
  }
  rows.resize(transactions);
  // A lone mark before three digits is read as the file's other amounts show.
  std::vector<std::string_view> amounts;
  for (const Row& row : rows)
    for (int column : {mapping.amount, mapping.debit, mapping.credit}) amounts.push_back(Cell(row.fields, column));
  DecimalMark mark = DecimalMarkOf(amounts);
  for (const Row& row : rows) {
    const std::vector<std::string>& fields = row.fields;
    line = row.line;
    // More filled fields than the header names: an unquoted "1,234.56" would
    // otherwise be read as 1.
    size_t filled = fields.size();
    while (filled > columns && Trimmed(fields[filled - 1]).empty()) --filled;
    // A row may stop short as long as it reaches the last mapped column, and empty fields beyond
    // the header do no harm.
    if (fields.size() < static_cast<size_t>(needed) || filled > columns) {
      error = LineMessage(line, std::to_string(filled) + " fields where the header has " +
                                    std::to_string(columns) + ".");
      break;
    }
    const std::string& dateText = Cell(fields, mapping.date);
    DateParts parts;
    StatementDate date;
    DateReading reading = ReadMonthNameDate(dateText, date);
    // Where the date splits into numeric parts, this reading replaces the one by month name.
    if (SplitDate(dateText, parts)) reading = ReadDateParts(parts, mapping.order, date);
    if (reading != DateReading::kRead) {
      error = LineMessage(line, DateMessage(reading, dateText));
      break;
    }
    int64_t cents = 0;
    if (mapping.amount >= 0) {
      const std::string& amount = Cell(fields, mapping.amount);
      AmountReading read = ReadStatementCents(amount, cents, mark);
      if (read != AmountReading::kRead) error = LineMessage(line, AmountMessage(read, amount));
      // An amount without a sign of its own takes the direction column's.
      int direction = DirectionOf(Cell(fields, mapping.type));
      directed = directed || direction != 0;
      // Only a positive amount is turned: 12.50 with "DR" becomes -1250 cents, while -12.50 with
      // "DR" stays negative.
      if (cents > 0 && direction < 0) cents = -cents;
      (cents > 0 ? positives : negatives) += cents != 0 ? 1 : 0;
      // The turn comes after the counting above, so the counts show the signs before it. A row
      // with a direction of its own is not turned.
      if (mapping.positive == PositiveAmounts::kSpent && direction == 0) cents = -cents;
    } else {
      // Debit and credit columns: either may be empty; a debit is money out
      // whichever sign the bank gives it.
      bool any = false;
      for (int column : {mapping.debit, mapping.credit}) {
        const std::string& amount = Cell(fields, column);
        if (Trimmed(amount).empty()) continue;
        int64_t part = 0;
        AmountReading read = ReadStatementCents(amount, part, mark);
        if (read != AmountReading::kRead) {
          error = LineMessage(line, AmountMessage(read, amount));
          // Leaves only the loop over the two columns; the checks for an empty error below keep
          // this message, and the break after them ends the reading.
          break;
        }
        part = part < 0 ? -part : part;
        // A debit of 25.00 or -25.00 both give -2500. With both columns filled the two are netted:
        // debit 3.00 and credit 10.00 give 700.
        cents += column == mapping.debit ? -part : part;
        any = true;
      }
      if (error.empty() && !any) error = LineMessage(line, "the line has no amount.");
      // The sum of two amounts is checked for itself. The limits are symmetric, so the negative of
      // an accepted amount also fits in 32 bits.
      if (error.empty() && (cents > INT32_MAX || cents < -int64_t{INT32_MAX}))
        error = LineMessage(line, "the amount is more than an entry can hold.");
    }
    if (!error.empty()) break;
    std::string_view payee = Unguarded(Trimmed(Cell(fields, mapping.payee)));
    if (payee.empty()) payee = Unguarded(Trimmed(Cell(fields, mapping.memo)));
    // The payee text is searched only when no check column is mapped; an empty cell in a mapped
    // one means no number.
    std::string_view check =
        mapping.check >= 0 ? Unguarded(Trimmed(Cell(fields, mapping.check))) : CheckNumberIn(payee);
    bool numbered = !check.empty() && check.find_first_not_of("0123456789") == std::string_view::npos;
    if (OnlyAComment(Cell(fields, mapping.type), cents, numbered)) {
      statement.leftOut.push_back({line, std::string(payee), kCommentOnly});
      continue;
    }
    int32_t type = TypeOfLine(Cell(fields, mapping.type), cents, numbered);
    Entry entry = CandidateEntry(date, cents, type, check, payee);
    // Without a cleared column the entry keeps what CandidateEntry gave it.
    if (mapping.cleared >= 0) entry.cleared = ReadsCleared(Cell(fields, mapping.cleared)) ? 1 : 0;
    statement.lines.push_back({entry, line});
  }
  // One bad row discards everything read, so the caller never gets half a statement.
  if (!error.empty()) statement = Statement();
  // True when nothing in the file tells the sign and at most one amount in ten is negative: 1 of
  // 10 still counts as uncertain, 2 of 10 does not. Amounts of zero are not counted.
  signUncertain = error.empty() && mapping.amount >= 0 && !directed && mapping.positive == PositiveAmounts::kUnknown &&
                  positives + negatives >= kFewestToTellTheSign && negatives * 10 <= positives + negatives;
  // The trailing rows were added before the comment-only ones that stand above them in the file,
  // so the list is put back in line order.
  std::stable_sort(statement.leftOut.begin(), statement.leftOut.end(),
                   [](const LeftOutRow& a, const LeftOutRow& b) { return a.lineNumber < b.lineNumber; });
  return error;
}
