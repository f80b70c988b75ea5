// CSV files in the layouts real banks use: which column is the amount, which
// way the money went, which column names the payee, and the rows around the
// transactions.
#include <gtest/gtest.h>

#include <cstdio>

#include "statements/importpreview.h"
#include "statements/statementreader.h"

namespace {

// "2020-10-05 Payee -1250", with " uncleared" for a line that arrives so.
std::vector<std::string> Summary(const Statement& statement) {
  std::vector<std::string> lines;
  for (const StatementLine& line : statement.lines) {
    const Entry& e = line.entry;
    // Longer text would be cut at 95 characters, which the short payees here don't reach.
    char text[96];
    // The amount is stored as text in hundredths without a sign, so the minus comes from the
    // entry's type: 12.50 spent has the amount 1250 and a debit type. Month and day are text too,
    // and go through ReadNumber so that they can be padded to two digits.
    std::snprintf(text, sizeof text, "%s-%02d-%02d %s %s%s%s", e.year, ReadNumber(e.month), ReadNumber(e.day),
                  e.comment, IsDebit(e.type) ? "-" : "", e.amount, e.cleared == 1 ? "" : " uncleared");
    lines.push_back(text);
  }
  return lines;
}

// One file and its expected outcome. The lines are what Summary must return, in file order; the
// name only labels a failure.
struct Case {
  const char* name;
  const char* bytes;
  std::vector<std::string> lines;
};

// Reads the file with no choices made by the user. It counts as certain when no message comes
// back, no column mapping is asked for and the lines match exactly. The trace adds the case's name
// to a failure, since all cases of a table fail at the same source lines.
void ExpectReadAsCertain(const Case& c) {
  SCOPED_TRACE(c.name);
  Statement statement;
  StatementReading reading = ReadStatement(c.bytes, {}, statement);
  EXPECT_EQ(reading.message, "");
  EXPECT_FALSE(reading.needsMapping);
  EXPECT_EQ(Summary(statement), c.lines);
}

TEST(CsvStatements, TheAmountIsNeverTheBalanceAndTakesItsSignFromADirectionColumn) {
  // In the Soll/Haben file the letter S makes 1.234,56 into -123456. Its dotted date is read day
  // first without further evidence, while in the Solde file 05/10/2020 could go either way until
  // 15/10/2020 shows that the first number is the day.
  const Case cases[] = {
      {"debit, credit and balance amounts",
       "Date,Description,Debit Amount,Credit Amount,Balance Amount\n2020-10-05,Shop,12.50,,987.50\n"
       "2020-10-06,Pay,,100.00,1087.50\n",
       {"2020-10-05 Shop -1250", "2020-10-06 Pay 10000"}},
      {"running balance before the amount",
       "Date,Running Balance,Description,Amount\n2020-10-05,1000.00,Shop,-12.50\n",
       {"2020-10-05 Shop -1250"}},
      {"transaction type DEBIT/CREDIT",
       "Date,Description,Amount,Transaction Type,Balance\n2020-10-05,Shop,12.50,DEBIT,100.00\n"
       "2020-10-06,Pay,100.00,CREDIT,200.00\n",
       {"2020-10-05 Shop -1250", "2020-10-06 Pay 10000"}},
      {"Dr/Cr", "Date,Narrative,Amount,Dr/Cr\n2020-10-05,Shop,45.60,Dr\n2020-10-06,Refund,5.00,Cr\n",
       {"2020-10-05 Shop -4560", "2020-10-06 Refund 500"}},
      {"Soll/Haben and Saldo", "Buchungstag;Verwendungszweck;Betrag;Soll/Haben;Saldo\n05.10.2020;Miete;1.234,56;S;9,00\n",
       {"2020-10-05 Miete -123456"}},
      {"Solde", "Date;Description;Montant;Solde\n05/10/2020;Loyer;-12,00;100,00\n15/10/2020;Salaire;1 000,00;1 088,00\n",
       {"2020-10-05 Loyer -1200", "2020-10-15 Salaire 100000"}},
  };
  for (const Case& c : cases) ExpectReadAsCertain(c);
}

TEST(CsvStatements, ThousandsSeparatorsAndStatusWordsAreRead) {
  // The literal is split after \xA0 because the hex escape would otherwise run on into the digits
  // 234. Of the four status words only Pending leaves the entry uncleared.
  const Case cases[] = {
      {"space, no-break space and apostrophe",
       "Date;Payee;Amount\n2020-10-05;A;1 234,56\n2020-10-06;B;-1\xC2\xA0" "234,50\n2020-10-07;C;1'234,00\n",
       {"2020-10-05 A 123456", "2020-10-06 B -123450", "2020-10-07 C 123400"}},
      {"status", "Date,Payee,Amount,Status\n2020-10-05,A,-1.00,Posted\n2020-10-06,B,-2.00,Pending\n"
                 "2020-10-07,C,-3.00,Booked\n2020-10-08,D,-4.00,Cleared\n",
       {"2020-10-05 A -100", "2020-10-06 B -200 uncleared", "2020-10-07 C -300", "2020-10-08 D -400"}},
  };
  for (const Case& c : cases) ExpectReadAsCertain(c);
}

TEST(CsvStatements, TheHeaderIsFoundBelowAccountLinesAndTheDelimiterAnExcelSepLineNames) {
  // The sep line matters because both the payee heading and the payee contain commas. The third
  // file mixes three date forms, and the quotes keep the comma of Oct 7, 2020 inside its field. In
  // the last file a fourth field is accepted because it is empty.
  const Case cases[] = {
      {"account lines above the header",
       "Period;01.10.2020 - 31.10.2020\nAccount;12345678\n\nDate;Description;Amount\n05.10.2020;Shop;-12,50\n",
       {"2020-10-05 Shop -1250"}},
      {"sep line", "sep=;\nDate;Payee, the one, or other;Amount\n2020-10-05;A, B, C;-1,50\n", {"2020-10-05 A, B, C -150"}},
      {"month names", "Date,Description,Amount\n05 Oct 2020,A,-1.00\n6-Oct-20,B,-2.00\n\"Oct 7, 2020\",C,-3.00\n",
       {"2020-10-05 A -100", "2020-10-06 B -200", "2020-10-07 C -300"}},
      {"an empty field after the last", "Date,Payee,Amount\n2020-10-05,A,1.00,\n", {"2020-10-05 A 100"}},
  };
  for (const Case& c : cases) ExpectReadAsCertain(c);
  Statement statement;
  StatementReading reading = ReadStatement(cases[0].bytes, {}, statement);
  EXPECT_EQ(reading.layout.headerLine, "Date;Description;Amount");
  ASSERT_EQ(statement.lines.size(), 1u);
  // Counted from 1 in the whole file: two account lines, a blank line and the header come before
  // it.
  EXPECT_EQ(statement.lines[0].lineNumber, 5);
}

TEST(CsvStatements, RowsAfterTheLastTransactionAreLeftOutAndShownSoInThePreview) {
  Statement statement;
  StatementReading reading = ReadStatement(
      "Date,Description,Amount\n2020-10-05,A,-1.00\n\n2020-10-06,B,-2.00\nTotal,,-3.00\n,Closing balance,7.00\n", {},
      statement);
  ASSERT_EQ(reading.message, "");
  EXPECT_EQ(Summary(statement), (std::vector<std::string>{"2020-10-05 A -100", "2020-10-06 B -200"}));
  ImportPreview preview(statement, {});
  ASSERT_EQ(preview.LineCount(), 4);
  EXPECT_EQ(preview.LineText(2), "Total,,-3.00");
  EXPECT_EQ(preview.OutcomeText(3), "left out: not a transaction (line 6)");
  // Toggling a left-out row does nothing, and the totals count just the two transactions.
  preview.Toggle(2);
  EXPECT_FALSE(preview.Taken(2));
  EXPECT_EQ(preview.TotalsText().substr(0, 20), "Import 2 of 2 lines:");
}

TEST(CsvStatements, ARowWithMoreFilledFieldsThanTheHeaderIsRefused) {
  Statement statement;
  // The unquoted comma in 1,234.56 splits the amount, which gives 4 fields. One such row refuses
  // the whole file, including the good row before it.
  StatementReading reading = ReadStatement("Date,Payee,Amount\n2020-10-05,A,1.00\n2020-10-06,B,1,234.56\n", {}, statement);
  EXPECT_EQ(reading.message, "Line 3: 4 fields where the header has 3.");
  EXPECT_TRUE(statement.lines.empty());
}

TEST(CsvStatements, ThePayeeComesFromTheColumnThatNamesItBeforeDetailsOrType) {
  // In the first file Description names the payee, but its field is empty in the second row, which
  // falls back to Details and gives CREDIT. Headings with umlauts come once as UTF-8 and once with
  // the single byte E4, and both must be recognised. Verwendungszweck gives way to a heading that
  // names the other party, and is the payee when it stands alone.
  const Case cases[] = {
      {"details first", "Details,Posting Date,Description,Amount,Type,Balance,Check or Slip #\n"
                        "DEBIT,10/15/2020,CORNER CAFE,-3.50,DEBIT_CARD,100.00,\nCREDIT,10/16/2020,,5.00,ACH_CREDIT,105.00,\n",
       {"2020-10-15 CORNER CAFE -350", "2020-10-16 CREDIT 500"}},
      {"German, UTF-8", "Buchungstag;Valuta;Buchungstext;Auftraggeber / Beg\xC3\xBCnstigter;Verwendungszweck;Betrag\n"
                        "05.10.2020;05.10.2020;Lastschrift;Stadtwerke;Abschlag Oktober;-45,00\n",
       {"2020-10-05 Stadtwerke -4500"}},
      {"Empf\xE4nger", "Datum;Empf\xE4nger;Verwendungszweck;Betrag\n05.10.2020;Miete GmbH;Oktober;-500,00\n",
       {"2020-10-05 Miete GmbH -50000"}},
      {"Verwendungszweck alone", "Buchungstag;Verwendungszweck;Betrag\n05.10.2020;Miete;-1,00\n", {"2020-10-05 Miete -100"}},
      {"desc", "Date,Desc,Amount\n2020-10-05,Shop,-1.00\n", {"2020-10-05 Shop -100"}},
      {"Concepto", "Date;Concepto;Importe\n05/10/2020;Mercado;-1,00\n15/10/2020;Farmacia;-2,00\n",
       {"2020-10-05 Mercado -100", "2020-10-15 Farmacia -200"}},
  };
  for (const Case& c : cases) ExpectReadAsCertain(c);
  // Two columns that could each be the payee: the user says which.
  Statement statement;
  StatementReading reading =
      ReadStatement("Date,Payee,Description,Amount\n2020-10-05,Shop,Card 1234,-1.00\n", {}, statement);
  EXPECT_TRUE(reading.needsMapping);
  EXPECT_TRUE(statement.lines.empty());
  // No column named as the payee: CSV Columns offers the one whose words vary,
  // or none, and never reads a statement without payees unasked.
  struct Unnamed {
    const char* bytes;
    // The index of the column, from 0, or -1 for none. Currency says EUR in both rows, so Wording,
    // column 2, is offered.
    int offered;
  } unnamed[] = {{"Date,Currency,Wording,Amount\n2020-10-05,EUR,Shop,-1.00\n2020-10-06,EUR,Cafe,-2.00\n", 2},
                 {"Date,Amount\n2020-10-05,-1.00\n2020-10-06,-2.00\n", -1}};
  for (const Unnamed& u : unnamed) {
    reading = ReadStatement(u.bytes, {}, statement);
    EXPECT_TRUE(reading.needsMapping) << u.bytes;
    EXPECT_EQ(reading.layout.guess.payee, u.offered) << u.bytes;
  }
}

TEST(CsvStatements, ADescriptionNamingACheckGivesItsNumberWhereNoColumnDoes) {
  Statement statement;
  // The number has to be a whole word after the word check, with or without #: CHECKING is another
  // word, and 12A isn't a number. CHECK 1003 brings money in, so it is entered as an increase and
  // gets no check number.
  ASSERT_EQ(ReadStatement("Date,Description,Amount\n2020-10-05,CHECK 1001,-50.00\n2020-10-06,Check #1002 paid,-5.00\n"
                          "2020-10-07,CHECKING TRANSFER 2,-1.00\n2020-10-08,CHECK 12A,-1.00\n"
                          "2020-10-09,CHECK 1003,7.00\n",
                          {}, statement)
                .message,
            "");
  const char* const expected[][2] = {{"Check", "1001"}, {"Check", "1002"}, {"OtherDebit", "none"},
                                     {"OtherDebit", "none"}, {"OtherIncrease", "none"}};
  ASSERT_EQ(statement.lines.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_STREQ(WordsOfType(statement.lines[i].entry.type).fileWord, expected[i][0]) << i;
    EXPECT_STREQ(statement.lines[i].entry.checkNumber, expected[i][1]) << i;
  }
  EXPECT_STREQ(statement.lines[0].entry.comment, "CHECK 1001");
}

// A card's file: positive charges, a few negative payments, nothing that says
// which way. Asked once, read as answered; a file of both signs, or one that
// says the direction, is not asked.
TEST(CsvStatements, WhenNearlyAllAmountsHaveOneSignTheirMeaningIsAsked) {
  const char card[] =
      "Date,Description,Amount\n2020-10-05,Grocer,54.10\n2020-10-06,Fuel,40.00\n2020-10-07,Books,12.00\n"
      "2020-10-08,Cafe,3.50\n2020-10-09,Cinema,9.00\n2020-10-10,Chemist,7.25\n2020-10-11,Taxi,15.00\n"
      "2020-10-12,Bakery,2.40\n2020-10-13,Shoes,60.00\n2020-10-14,Payment,-150.00\n";
  Statement statement;
  StatementReading reading = ReadStatement(card, {}, statement);
  EXPECT_EQ(reading.message, "");
  // Asking is no error: the message stays empty, but no lines are handed over until the meaning is
  // known.
  EXPECT_TRUE(reading.needsSign);
  EXPECT_TRUE(statement.lines.empty());
  struct Answer {
    PositiveAmounts positive;
    const char* first;
    const char* last;
  } answers[] = {{PositiveAmounts::kSpent, "2020-10-05 Grocer -5410", "2020-10-14 Payment 15000"},
                 {PositiveAmounts::kReceived, "2020-10-05 Grocer 5410", "2020-10-14 Payment -15000"}};
  // The same statement is read into again, and ten lines each time show that the earlier ones are
  // replaced. kSpent turns the signs round, so the payment of -150.00 becomes 15000.
  for (const Answer& answer : answers) {
    StatementChoices choices;
    choices.positive = answer.positive;
    reading = ReadStatement(card, choices, statement);
    EXPECT_FALSE(reading.needsSign);
    ASSERT_EQ(statement.lines.size(), 10u);
    EXPECT_EQ(Summary(statement).front(), answer.first);
    EXPECT_EQ(Summary(statement).back(), answer.last);
  }
  // One file with three amounts spent and one received, one with DEBIT in a Type column, and one
  // with just two amounts, both positive.
  const char* const notAsked[] = {
      "Date,Description,Amount\n2020-10-05,Rent,-500.00\n2020-10-06,Pay,1200.00\n2020-10-07,Shop,-12.00\n"
      "2020-10-08,Cafe,-3.50\n",
      "Date,Description,Amount,Type\n2020-10-05,Rent,500.00,DEBIT\n2020-10-06,Shop,12.00,DEBIT\n"
      "2020-10-07,Cafe,3.50,DEBIT\n",
      "Date,Description,Amount\n2020-10-05,Refund,5.00\n2020-10-06,Refund,7.00\n",
  };
  for (const char* bytes : notAsked) {
    reading = ReadStatement(bytes, {}, statement);
    EXPECT_FALSE(reading.needsSign) << bytes;
    EXPECT_FALSE(statement.lines.empty()) << bytes;
  }
}

}  // namespace
