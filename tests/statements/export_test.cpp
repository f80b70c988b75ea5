// Exporting entries as CSV and QIF, and reading them back.
#include <gtest/gtest.h>

#include "statements/exporter.h"
#include "statements/statementreader.h"
#include "tests/model/testsupport.h"

namespace {

void FillEveryType(DLL<Entry>& entries) {
  Append(entries, MakeEntry(1, kCheck, "1001", "1", "2", "2020", "Rent, \"March\"", "123456"));
  Append(entries, MakeEntry(0, kAtmWithdrawal, "none", "2", "29", "2020", "Cash", "4000"));
  Append(entries, MakeEntry(1, kAutomaticWithdrawal, "none", "3", "3", "2020", "Gym", "999"));
  Append(entries, MakeEntry(0, kOtherDebit, "none", "4", "4", "2020", "", "1"));
  Append(entries, MakeEntry(1, kDeposit, "none", "5", "5", "2020", "Salary", "2147483647"));
  Append(entries, MakeEntry(0, kInterest, "none", "6", "6", "2020", "Interest", "7"));
  Append(entries, MakeEntry(1, kOtherIncrease, "none", "7", "7", "2020", "Refund", "250"));
  Append(entries, MakeEntry(0, kDebitCard, "none", "12", "31", "1999", "A comment of thirty characters", "350"));
}

TEST(StatementExport, CsvHasAHeaderIsoDatesSignedAmountsAndTypeWords) {
  DLL<Entry> entries;
  FillEveryType(entries);
  DLL<int> selection;
  selection.InsertAfter(0, 1);
  selection.InsertAfter(0, 4);
  EXPECT_EQ(ExportEntries(ExportFormat::kCsv, entries, &selection),
            "Date,Amount,Check,Payee,Cleared,Type\r\n"
            "2020-04-04,-0.01,none,,no,OtherDebit\r\n"
            "2020-01-02,-1234.56,1001,\"Rent, \"\"March\"\"\",yes,Check\r\n");
}

TEST(StatementExport, QifAndCsvExportedThenImportedGiveTheSameEntries) {
  DLL<Entry> entries;
  FillEveryType(entries);
  for (ExportFormat format : {ExportFormat::kQif, ExportFormat::kCsv}) {
    std::string text = ExportEntries(format, entries, nullptr);
    Statement statement;
    StatementReading reading = ReadStatement(text, {}, statement);
    ASSERT_EQ(reading.message, "") << text;
    ASSERT_FALSE(reading.needsMapping);
    DLL<Entry> again;
    for (const StatementLine& line : statement.lines) Append(again, line.entry);
    EXPECT_EQ(Lines(again), Lines(entries)) << text;
  }
}

}  // namespace
