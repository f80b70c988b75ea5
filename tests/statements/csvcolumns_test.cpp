// The CSV Columns dialog and the columns it remembers per header line.
#include <gtest/gtest.h>

#include "model/account.h"
#include "statements/csvcolumns.h"
#include "statements/statementreader.h"
#include "tests/model/fakedialog.h"

namespace {

// In both dates the day and the month are 12 or less, so the rows can't settle their order, and
// the word When isn't recognised as a date heading. Out and In are recognised.
const char kAmbiguous[] = "When;Who;Out;In\n01/02/2020;A;1,00;\n03/04/2020;B;;2,00\n";

TEST(CsvColumns, TheDialogNamesTheColumnsAndTheDateOrder) {
  Statement statement;
  StatementReading reading = ReadStatement(kAmbiguous, {}, statement);
  ASSERT_TRUE(reading.needsMapping);
  CsvColumnsLogic logic(reading.layout);
  FakeDialog dialog;
  logic.OnInit(dialog);
  EXPECT_EQ(dialog.lists[IDC_CSV_DATE], (std::vector<std::string>{"(none)", "When", "Who", "Out", "In"}));
  EXPECT_EQ(dialog.texts[IDC_CSV_DATE], "(none)");
  EXPECT_EQ(dialog.texts[IDC_CSV_DEBIT], "Out");
  EXPECT_EQ(dialog.texts[IDC_CSV_ORDER], "month/day/year");
  // The guesses are the boxes' selected lines, so the arrow keys start from them.
  EXPECT_EQ(dialog.selectedLines[IDC_CSV_DEBIT], 3);
  EXPECT_EQ(dialog.selectedLines[IDC_CSV_DATE], 0);
  EXPECT_EQ(dialog.selectedLines[IDC_CSV_ORDER], 0);
  logic.OnCommand(dialog, kIdOk);
  EXPECT_FALSE(dialog.ended);
  EXPECT_EQ(dialog.messages, (std::vector<std::string>{"CSV Columns: Choose the column that holds the date."}));
  dialog.texts[IDC_CSV_DATE] = "When";
  dialog.texts[IDC_CSV_PAYEE] = "Who";
  dialog.texts[IDC_CSV_ORDER] = "day/month/year";
  logic.OnCommand(dialog, kIdOk);
  ASSERT_TRUE(dialog.ended);
  EXPECT_EQ(dialog.answer, 1);
  // The mapping is passed by address, so logic must still exist when the statement is read again.
  reading = ReadStatement(kAmbiguous, {&logic.mapping, ""}, statement);
  ASSERT_EQ(reading.message, "");
  ASSERT_EQ(statement.lines.size(), 2u);
  // 01/02/2020 is 1 February once the day comes first.
  EXPECT_STREQ(statement.lines[0].entry.month, "2");
  EXPECT_STREQ(statement.lines[0].entry.comment, "A");
  // 2,00 under In counts as plus 200.
  EXPECT_EQ(BalanceEffect(statement.lines[1].entry), 200);
}

TEST(CsvColumns, RememberedPerHeaderLineAndReadBack) {
  std::vector<RememberedColumns> remembered;
  CsvMapping first, second;
  first.date = 0;
  first.amount = 2;
  first.order = DateOrder::kDayMonthYear;
  first.positive = PositiveAmounts::kSpent;
  second.date = 1;
  RememberColumns(remembered, "a;b;c", first);
  RememberColumns(remembered, "x,y", second);
  // The same header a second time replaces its record, so two remain.
  RememberColumns(remembered, "a;b;c", first);
  ASSERT_EQ(remembered.size(), 2u);
  // Lines written before the sign was remembered have ten numbers.
  std::vector<RememberedColumns> again =
      ParseCsvColumns(FormatCsvColumns(remembered) + "broken\r\n1 2\r\nold\r\n0 1 -1 -1 2 -1 -1 -1 -1 1\r\n" +
                      "twelve\r\n0 1 -1 -1 2 -1 -1 -1 -1 1 0 0\r\nsign 3\r\n0 1 -1 -1 2 -1 -1 -1 -1 1 3\r\n");
  // The two formatted records and "old" survive. A record has ten or eleven numbers, so the ones
  // with two and twelve are dropped, and so is the one whose eleventh number, the sign, is 3.
  ASSERT_EQ(again.size(), 3u);
  CsvMapping found;
  ASSERT_TRUE(FindColumns(again, "a;b;c", found));
  EXPECT_EQ(found.amount, 2);
  EXPECT_EQ(found.order, DateOrder::kDayMonthYear);
  EXPECT_EQ(found.positive, PositiveAmounts::kSpent);
  ASSERT_TRUE(FindColumns(again, "old", found));
  EXPECT_EQ(found.payee, 2);
  // The variable still held kSpent from the lookup before, so a record without a sign must set it
  // back to kUnknown.
  EXPECT_EQ(found.positive, PositiveAmounts::kUnknown);
  EXPECT_EQ(again[0].headerLine, "a;b;c");
  EXPECT_FALSE(FindColumns(again, "a;b", found));
}

TEST(CsvColumns, AFileStartsFromTheColumnsRememberedForItsHeaderElseFromACertainGuess) {
  Statement statement;
  CsvLayout uncertain = ReadStatement(kAmbiguous, {}, statement).layout;
  CsvLayout certain = ReadStatement("Date,Payee,Amount\n2020-10-05,A,1\n", {}, statement).layout;
  ASSERT_TRUE(certain.certain);
  CsvMapping named = certain.guess;
  // Swapping two columns makes the remembered mapping differ from the guess, so the checks below
  // can tell which of them was used.
  std::swap(named.payee, named.amount);
  std::vector<RememberedColumns> remembered;
  RememberColumns(remembered, certain.headerLine, named);
  CsvMapping mapping;
  EXPECT_TRUE(StartingColumns(remembered, certain, mapping));
  EXPECT_EQ(mapping.amount, named.amount);
  EXPECT_TRUE(StartingColumns({}, certain, mapping));
  EXPECT_EQ(mapping.amount, certain.guess.amount);
  // The mapping is filled even when the answer is false: here with the uncertain guess.
  EXPECT_FALSE(StartingColumns(remembered, uncertain, mapping));
  EXPECT_EQ(mapping.debit, uncertain.guess.debit);
}

}  // namespace
