// Exporting entries as CSV and QIF, and reading them back.
#include <gtest/gtest.h>

#include "statements/exporter.h"
#include "statements/statementreader.h"
#include "tests/model/testsupport.h"

namespace {

// Eight types with cleared and uncleared in turn, each entry with something awkward: a comma and
// quotes in the comment, a leap day, an empty comment, one cent, the largest 32-bit amount, and a
// comment of exactly 30 characters.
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
  // The selection holds positions counted from 1: here the rent check and the entry of one cent
  // with no comment.
  DLL<int> selection;
  selection.InsertAfter(0, 1);
  selection.InsertAfter(0, 4);
  // The sign comes from the type, since the entry stores 123456 without one. A payee holding a
  // comma or quotes is wrapped in quotes with the inner ones doubled, and an empty payee leaves
  // two commas side by side.
  EXPECT_EQ(ExportEntries(ExportFormat::kCsv, entries, &selection),
            "Date,Amount,Check,Payee,Cleared,Type\r\n"
            "2020-01-02,-1234.56,1001,\"Rent, \"\"March\"\"\",yes,Check\r\n"
            "2020-04-04,-0.01,none,,no,OtherDebit\r\n");
}

TEST(StatementExport, QifAndCsvExportedThenImportedGiveTheSameEntries) {
  DLL<Entry> entries;
  FillEveryType(entries);
  for (ExportFormat format : {ExportFormat::kQif, ExportFormat::kCsv}) {
    // Without a selection the whole list is exported, as the comparison with all of entries below
    // requires.
    std::string text = ExportEntries(format, entries, nullptr);
    Statement statement;
    StatementReading reading = ReadStatement(text, {}, statement);
    ASSERT_EQ(reading.message, "") << text;
    // The reader has to recognise the columns of our own export without being told which is which.
    ASSERT_FALSE(reading.needsMapping);
    DLL<Entry> again;
    for (const StatementLine& line : statement.lines) Append(again, line.entry);
    EXPECT_EQ(Lines(again), Lines(entries)) << text;
  }
}

// What a spreadsheet would run as a formula, a voided check, a check number
// with letters and an entry of unknown type all come back as they were.
TEST(StatementExport, UnusualEntriesComeBackAsTheyWereAndTextNeverRunsAsAFormula) {
  DLL<Entry> entries;
  Append(entries, MakeEntry(1, kCheck, "1005", "3", "14", "2020", "VOID", "0"));
  Append(entries, MakeEntry(0, kCheck, "12A", "3", "15", "2020", "=HYPERLINK(\"x\")", "2500"));
  Append(entries, MakeEntry(1, kUnknownType, "none", "3", "16", "2020", "@SUM(A1)", "700"));
  Append(entries, MakeEntry(1, kCheck, "-1", "3", "17", "2020", "+1", "100"));
  Append(entries, MakeEntry(1, kDeposit, "none", "3", "18", "2020", "-payroll", "100"));
  std::string csv = ExportEntries(ExportFormat::kCsv, entries, nullptr);
  // The apostrophe goes before the text, and the quoting for CSV is then put around both. The
  // amount -25.00 also begins with a minus but stays bare, so that it remains a number.
  EXPECT_NE(csv.find("2020-03-15,-25.00,12A,\"'=HYPERLINK(\"\"x\"\")\",no,Check\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("2020-03-16,7.00,none,'@SUM(A1),yes,Unknown\r\n"), std::string::npos) << csv;
  // The check number is text as well, so "-1" gets the apostrophe just like the payee "+1".
  EXPECT_NE(csv.find("2020-03-17,-1.00,'-1,'+1,yes,Check\r\n"), std::string::npos) << csv;
  for (ExportFormat format : {ExportFormat::kQif, ExportFormat::kCsv}) {
    std::string text = ExportEntries(format, entries, nullptr);
    Statement statement;
    ASSERT_EQ(ReadStatement(text, {}, statement).message, "") << text;
    DLL<Entry> again;
    for (const StatementLine& line : statement.lines) Append(again, line.entry);
    // Equality here also shows that the reader takes the added apostrophes off again, since none
    // may remain in the comments or check numbers.
    EXPECT_EQ(Lines(again), Lines(entries)) << text;
  }
}

}  // namespace
