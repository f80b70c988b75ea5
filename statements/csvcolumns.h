// The CSV columns the user named for a header line, remembered in
// "CsvColumns.ini" beside the other preference files, and the dialog in
// which they are named.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/dialogcontrols.h"
#include "resources/resource.h"
#include "statements/csvreader.h"

struct RememberedColumns {
  std::string headerLine;
  CsvMapping mapping;
};

// Two lines for each: the header line, then the columns as eleven numbers
// (date amount debit credit payee memo check type cleared order positive;
// files written before the last one have ten). Lines that do not read so are
// skipped.
std::vector<RememberedColumns> ParseCsvColumns(std::string_view text);
std::string FormatCsvColumns(const std::vector<RememberedColumns>& remembered);
// The mapping remembered for `headerLine`; answers false when there is none.
bool FindColumns(const std::vector<RememberedColumns>& remembered, const std::string& headerLine,
                 CsvMapping& mapping);
// Puts the mapping first, in place of one for the same header; keeps the 50
// most recent.
void RememberColumns(std::vector<RememberedColumns>& remembered, const std::string& headerLine,
                     const CsvMapping& mapping);

// The columns to read a CSV file with: those remembered for its header line,
// else the reader's guess. Answers false when the guess is not certain and the
// user must name the columns.
bool StartingColumns(const std::vector<RememberedColumns>& remembered, const CsvLayout& layout, CsvMapping& mapping);

// `folder` ends with the path separator; a missing or damaged file reads as
// what could be read. Saving answers 1 when written.
std::vector<RememberedColumns> LoadCsvColumns(const std::string& folder);
int SaveCsvColumns(const std::string& folder, const std::vector<RememberedColumns>& remembered);

// The CSV Columns dialog: a box for each column's role, offering the header's
// names, and one for the order of the dates.
constexpr int kColumnBoxes[6] = {IDC_CSV_DATE, IDC_CSV_AMOUNT, IDC_CSV_DEBIT, IDC_CSV_CREDIT, IDC_CSV_PAYEE, IDC_CSV_CHECK};

class CsvColumnsLogic : public DialogLogic {
 public:
  explicit CsvColumnsLogic(const CsvLayout& layout) : mapping(layout.guess), layout_(layout) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;

  CsvMapping mapping;  // the columns named, once the dialog answers 1

 private:
  const CsvLayout& layout_;
};
