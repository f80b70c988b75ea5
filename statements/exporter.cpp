#include "statements/exporter.h"

#include "statements/statement.h"

namespace {

std::string Padded(const char* field, size_t width) {
  std::string text = std::to_string(ReadNumber(field));
  return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

// Whole units, a point and two digits, as other programs read amounts.
std::string SignedAmount(const Entry& entry) {
  int64_t cents = ReadNumber(entry.amount);
  if (IsDebit(entry.type)) cents = -cents;
  std::string digits = std::to_string(cents < 0 ? -cents : cents);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return (cents < 0 ? "-" : "") + digits.substr(0, digits.size() - 2) + '.' + digits.substr(digits.size() - 2);
}

// Quoted when it holds what would end the field or the line. A text that
// a spreadsheet would run as a formula starts with "'" (the reader drops it).
std::string CsvField(std::string text) {
  if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos) text.insert(0, 1, '\'');
  if (text.find_first_of(",\"\r\n") == std::string::npos && (text.empty() || text.front() != ' ')) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

void AppendCsv(std::string& out, const Entry& entry) {
  out += Padded(entry.year, 4) + '-' + Padded(entry.month, 2) + '-' + Padded(entry.day, 2) + ',';
  out += SignedAmount(entry) + ',';
  out += CsvField(entry.checkNumber) + ',';
  out += CsvField(entry.comment) + ',';
  out += entry.cleared == 1 ? "yes," : "no,";
  out += CsvField(WordsOfType(entry.type).fileWord);
  out += "\r\n";
}

// The N line's word for each type, as the QIF reader takes it back; a check
// carries its number.
const char* QifKind(int32_t type) {
  switch (type) {
    case kCheck: return "CHECK";
    case kAtmWithdrawal: return "ATM";
    case kAutomaticWithdrawal: return "EFT";
    case kDebitCard: return "POS";
    case kDeposit: return "DEP";
    case kInterest: return "INT";
    case kOtherDebit:
    case kOtherIncrease: return "";
    default: return WordsOfType(kUnknownType).fileWord;
  }
}

void AppendQif(std::string& out, const Entry& entry) {
  out += 'D' + Padded(entry.month, 2) + '/' + Padded(entry.day, 2) + '/' + Padded(entry.year, 4) + "\r\n";
  out += 'T' + SignedAmount(entry) + "\r\n";
  // A C line on every record, so that uncleared entries read back uncleared.
  out += entry.cleared == 1 ? "C*\r\n" : "C\r\n";
  std::string number = CarriesCheckNumber(entry) ? entry.checkNumber : QifKind(entry.type);
  if (!number.empty()) out += 'N' + number + "\r\n";
  if (entry.comment[0] != '\0') out += 'P' + std::string(entry.comment) + "\r\n";
  out += "^\r\n";
}

}  // namespace

std::string ExportEntries(ExportFormat format, const DLL<Entry>& entries, const DLL<int>* selection) {
  std::string out = format == ExportFormat::kCsv ? "Date,Amount,Check,Payee,Cleared,Type\r\n" : "!Type:Bank\r\n";
  auto append = [&out, format](const Entry& entry) {
    if (format == ExportFormat::kCsv) AppendCsv(out, entry);
    else AppendQif(out, entry);
  };
  // A selection is written in the register's order, whatever order it was made in.
  std::vector<int32_t> rank = selection != nullptr ? SelectionRanks(entries.count, *selection) : std::vector<int32_t>();
  for (int32_t position = 1; position <= entries.count; ++position)
    if (selection == nullptr || rank[static_cast<size_t>(position)] != 0) append(entries.Get(position));
  return out;
}
