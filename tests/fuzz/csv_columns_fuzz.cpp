// The remembered CSV columns ("CsvColumns.ini"): what was read, written and
// read again, is the same.
#include "statements/csvcolumns.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

// Compares the mappings field by field; a column left out here could change on the way through the
// file unnoticed.
bool Same(const CsvMapping& a, const CsvMapping& b) {
  return a.date == b.date && a.amount == b.amount && a.debit == b.debit && a.credit == b.credit &&
         a.payee == b.payee && a.memo == b.memo && a.check == b.check && a.type == b.type && a.cleared == b.cleared &&
         a.order == b.order;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<RememberedColumns> read = ParseCsvColumns(std::string_view(reinterpret_cast<const char*>(data), size));
  // The raw input may differ from its formatted form, so the comparison is between the two parsed
  // results, not between texts.
  std::vector<RememberedColumns> again = ParseCsvColumns(FormatCsvColumns(read));
  // Must come first: the loop indexes `again` by the size of `read`.
  fuzz::Require(again.size() == read.size(), "count");
  for (size_t i = 0; i < read.size(); ++i) {
    fuzz::Require(again[i].headerLine == read[i].headerLine, "header line");
    fuzz::Require(Same(again[i].mapping, read[i].mapping), "columns");
  }
  return 0;
}
