/*
 * Keeps a list of column mappings, each under the exact text of its header line, and lets the user
 * correct a mapping by column name. LoadCsvColumns gives the list, StartingColumns picks a mapping
 * from it or falls back on the reader's guess, and CsvColumnsLogic edits one. RememberColumns then
 * puts a mapping at the front, and SaveCsvColumns writes the list out. Parsing and formatting both
 * go through Roles, so the two agree on the order of the numbers.
 */
#include "statements/csvcolumns.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "model/safefile.h"

namespace {

const char kFileName[] = "CsvColumns.ini";
const char kNone[] = "(none)";
const char* const kOrders[2] = {"month/day/year", "day/month/year"};
constexpr size_t kMostRemembered = 50;
constexpr size_t kLongestLine = 4096;

int* Roles(CsvMapping& mapping, int k) {
  // This order is the order of the numbers in the file; changing it would make files already
  // written read into the wrong columns.
  int* roles[9] = {&mapping.date,  &mapping.amount, &mapping.debit, &mapping.credit, &mapping.payee,
                   &mapping.memo,  &mapping.check,  &mapping.type,  &mapping.cleared};
  return roles[k];
}

bool ReadNumbers(const std::string& line, CsvMapping& mapping) {
  std::istringstream in(line);
  std::vector<long> values;
  // A twelfth number is read only to notice that the line has too many; anything after it is left
  // unread.
  for (long value; values.size() < 12 && in >> value;) values.push_back(value);
  // Stopping before the end of the line means that something other than a number stood there.
  if (!in.eof() || (values.size() != 10 && values.size() != 11)) return false;
  for (long value : values)
    if (value < -1 || value > 4096) return false;
  if (values.size() == 10) values.push_back(0);
  // Both numbers are checked before they are cast to enums below; the columns themselves may be
  // -1, for none.
  if (values[9] < 0 || values[9] > 2 || values[10] < 0 || values[10] > 2) return false;
  for (int k = 0; k < 9; ++k) *Roles(mapping, k) = static_cast<int>(values[static_cast<size_t>(k)]);
  mapping.order = static_cast<DateOrder>(values[9]);
  mapping.positive = static_cast<PositiveAmounts>(values[10]);
  return true;
}

// Each box's text names a column of the header, or none.
int ColumnNamed(const std::vector<std::string>& header, const std::string& text) {
  for (size_t column = 0; column < header.size(); ++column)
    if (header[column] == text) return static_cast<int>(column);
  return -1;
}

}  // namespace

std::vector<RememberedColumns> ParseCsvColumns(std::string_view text) {
  std::vector<RememberedColumns> remembered;
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  // Steps by whole pairs even when an entry is skipped, so one bad pair does not shift the header
  // lines and numbers after it. A last line without a partner is ignored.
  for (size_t i = 0; i + 1 < lines.size() && remembered.size() < kMostRemembered; i += 2) {
    RememberedColumns entry;
    entry.headerLine = lines[i];
    if (entry.headerLine.empty() || entry.headerLine.size() > kLongestLine || !ReadNumbers(lines[i + 1], entry.mapping))
      continue;
    remembered.push_back(entry);
  }
  return remembered;
}

std::string FormatCsvColumns(const std::vector<RememberedColumns>& remembered) {
  std::string text;
  // Each entry is copied because Roles needs a mapping it may change.
  for (RememberedColumns entry : remembered) {
    text += entry.headerLine + "\r\n";
    for (int k = 0; k < 9; ++k) text += std::to_string(*Roles(entry.mapping, k)) + " ";
    text += std::to_string(static_cast<int>(entry.mapping.order)) + " " +
            std::to_string(static_cast<int>(entry.mapping.positive)) + "\r\n";
  }
  return text;
}

bool FindColumns(const std::vector<RememberedColumns>& remembered, const std::string& headerLine,
                 CsvMapping& mapping) {
  for (const RememberedColumns& entry : remembered) {
    if (entry.headerLine != headerLine) continue;
    mapping = entry.mapping;
    return true;
  }
  return false;
}

void RememberColumns(std::vector<RememberedColumns>& remembered, const std::string& headerLine,
                     const CsvMapping& mapping) {
  for (size_t i = 0; i < remembered.size(); ++i)
    if (remembered[i].headerLine == headerLine) remembered.erase(remembered.begin() + static_cast<long>(i));
  // The newest entry stands first, so the cut below drops the one longest unused: with 50 held, a
  // new header makes 51 and the last goes.
  remembered.insert(remembered.begin(), {headerLine, mapping});
  if (remembered.size() > kMostRemembered) remembered.resize(kMostRemembered);
}

std::vector<RememberedColumns> LoadCsvColumns(const std::string& folder) {
  // A file that cannot be opened gives an empty text and so an empty list.
  std::ifstream in(folder + kFileName, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseCsvColumns(text);
}

int SaveCsvColumns(const std::string& folder, const std::vector<RememberedColumns>& remembered) {
  SafeFileWriter writer(folder + kFileName);
  writer.Write(FormatCsvColumns(remembered));
  return writer.Commit() ? 1 : 0;
}

bool StartingColumns(const std::vector<RememberedColumns>& remembered, const CsvLayout& layout, CsvMapping& mapping) {
  // A remembered mapping must still fit this file: one without a date order is refused when the
  // dates need it. The guess then overwrites what FindColumns put into mapping.
  if (FindColumns(remembered, layout.headerLine, mapping) &&
      MappingProblem(mapping, layout.header.size(), layout.needsDateOrder).empty())
    return true;
  mapping = layout.guess;
  return layout.certain;
}

void CsvColumnsLogic::OnInit(DialogControls& dialog) {
  int* chosen[6] = {&mapping.date, &mapping.amount, &mapping.debit, &mapping.credit, &mapping.payee, &mapping.check};
  for (int k = 0; k < 6; ++k) {
    dialog.ClearList(kColumnBoxes[k]);
    dialog.AddToList(kColumnBoxes[k], kNone);
    for (const std::string& name : layout_.header) dialog.AddToList(kColumnBoxes[k], name);
    // The guess is the selected line, so the arrow keys move on from it.
    int column = *chosen[k];
    bool valid = column >= 0 && static_cast<size_t>(column) < layout_.header.size();
    dialog.SelectLine(kColumnBoxes[k], valid ? column + 1 : 0);
  }
  dialog.ClearList(IDC_CSV_ORDER);
  for (const char* order : kOrders) dialog.AddToList(IDC_CSV_ORDER, order);
  dialog.SelectLine(IDC_CSV_ORDER, mapping.order == DateOrder::kDayMonthYear ? 1 : 0);
}

void CsvColumnsLogic::OnCommand(DialogControls& dialog, int id) {
  if (id == kIdCancel) {
    dialog.End(0);
    return;
  }
  if (id == IDC_CSV_HELP) {
    dialog.Help(700);
    return;
  }
  if (id != kIdOk) return;
  // Works on a copy, so a refused choice leaves mapping alone. The copy also carries over the
  // roles that have no box here, such as memo and type.
  CsvMapping named = mapping;
  int* chosen[6] = {&named.date, &named.amount, &named.debit, &named.credit, &named.payee, &named.check};
  for (int k = 0; k < 6; ++k) *chosen[k] = ColumnNamed(layout_.header, dialog.Text(kColumnBoxes[k]));
  // An amount column wins over debit and credit columns named beside it.
  if (named.amount >= 0) named.debit = named.credit = -1;
  named.order = dialog.Text(IDC_CSV_ORDER) == kOrders[1] ? DateOrder::kDayMonthYear : DateOrder::kMonthDayYear;
  // The date order needs no check, since the line above sets one of the two orders.
  std::string problem = MappingProblem(named, layout_.header.size(), false);
  if (!problem.empty()) {
    dialog.Ask(problem, "CSV Columns", kMessageOk | kMessageExclamationIcon);
    // The dialog stays open after the message, so the user can correct the boxes.
    return;
  }
  mapping = named;
  dialog.End(1);
}
