// QIF bank files: what was read, written as QIF and read again, comes back as
// the same lines (unless the written text happens to read as UTF-8, as text
// in the code page may).
#include "statements/exporter.h"
#include "statements/qifreader.h"
#include "tests/fuzz/statementcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Statement statement;
  bool needsDateOrder = false;
  std::string message = ReadQif(bytes, DateOrder::kUnknown, statement, needsDateOrder);
  fuzz::RequireSoundStatement(message, statement);
  fuzz::Require(!needsDateOrder || (message.empty() && statement.lines.empty()), "lines before the order is known");
  if (needsDateOrder) {
    message = ReadQif(bytes, bytes.size() % 2 == 0 ? DateOrder::kMonthDayYear : DateOrder::kDayMonthYear, statement,
                      needsDateOrder);
    fuzz::Require(!needsDateOrder, "the order asked again");
    fuzz::RequireSoundStatement(message, statement);
  }
  if (!message.empty()) return 0;
  DLL<Entry> entries;
  for (const StatementLine& line : statement.lines) entries.InsertAfter(entries.count, line.entry);
  std::string exported = ExportEntries(ExportFormat::kQif, entries, nullptr);
  if (LooksLikeUtf8(exported)) return 0;
  Statement again;
  fuzz::Require(ReadQif(exported, DateOrder::kMonthDayYear, again, needsDateOrder).empty(), "exported QIF reads");
  fuzz::Require(again.lines.size() == statement.lines.size(), "line count");
  for (size_t i = 0; i < again.lines.size(); ++i)
    fuzz::Require(fuzz::SameEntry(again.lines[i].entry, statement.lines[i].entry), "line");
  return 0;
}
