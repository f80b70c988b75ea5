// QIF dates as finance programs and banks write them: the apostrophe years of
// 2000-2009, day-first files, two-digit years and dates the register cannot show.
#include <gtest/gtest.h>

#include "statements/statementreader.h"

namespace {

std::string QifOf(std::initializer_list<const char*> dates) {
  std::string qif = "!Type:Bank\n";
  for (const char* date : dates) qif += std::string("D") + date + "\nT-1.00\n^\n";
  return qif;
}

// "2000-01-03" for each line.
std::vector<std::string> Dates(const Statement& statement) {
  std::vector<std::string> dates;
  for (const StatementLine& line : statement.lines) {
    char text[16];
    // The year is printed as the entry holds it; month and day go through ReadNumber to be padded
    // to two digits.
    std::snprintf(text, sizeof text, "%s-%02d-%02d", line.entry.year, ReadNumber(line.entry.month),
                  ReadNumber(line.entry.day));
    dates.push_back(text);
  }
  return dates;
}

TEST(QifStatements, DatesInEachFormAndTheOrderTheFileShows) {
  // One number above 12 settles the order for the whole file: 16/03 makes 05/03 the 5th of March.
  // Two-digit years turn at 50, so 50 is 2050 and 51 is 1951. In the last case the ISO date has
  // its own order and 4/4 reads the same both ways.
  struct Case {
    std::string qif;
    std::vector<std::string> dates;
  } cases[] = {
      {QifOf({"1/ 3' 0", " 1/15' 4", "12/31'10"}), {"2000-01-03", "2004-01-15", "2010-12-31"}},
      {QifOf({"05/03/2020", "16/03/2020"}), {"2020-03-05", "2020-03-16"}},
      {QifOf({"03/05/2020", "03/16/2020"}), {"2020-03-05", "2020-03-16"}},
      {QifOf({"1/13/50", "1/13/51", "1/13'51", "1/13'99", "1/13/00"}),
       {"2050-01-13", "1951-01-13", "1951-01-13", "1999-01-13", "2000-01-13"}},
      {QifOf({"2020-03-05", "4/4/20"}), {"2020-03-05", "2020-04-04"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qif);
    Statement statement;
    StatementReading reading = ReadStatement(c.qif, {}, statement);
    EXPECT_EQ(reading.message, "");
    EXPECT_FALSE(reading.needsDateOrder);
    EXPECT_EQ(Dates(statement), c.dates);
  }
}

TEST(QifStatements, WhenNoDateTellsTheOrderTheUserChoosesIt) {
  // No number here exceeds 12, so 05/03 may be March or May. Day first makes it 2020-03-05, and
  // 01/02 becomes 2020-02-01.
  const std::string qif = QifOf({"05/03/2020", "01/02/2020"});
  Statement statement;
  StatementReading reading = ReadStatement(qif, {}, statement);
  EXPECT_EQ(reading.message, "");
  EXPECT_TRUE(reading.needsDateOrder);
  EXPECT_TRUE(statement.lines.empty());
  StatementChoices choices;
  choices.dateOrder = DateOrder::kDayMonthYear;
  reading = ReadStatement(qif, choices, statement);
  EXPECT_FALSE(reading.needsDateOrder);
  EXPECT_EQ(Dates(statement), (std::vector<std::string>{"2020-03-05", "2020-02-01"}));
  // A file that shows both orders reads in neither without the user.
  EXPECT_TRUE(ReadStatement(QifOf({"16/03/2020", "03/16/2020"}), {}, statement).needsDateOrder);
}

TEST(QifStatements, DatesTheRegisterCannotShowAreRefusedWithTheirLine) {
  const char* const messages[][2] = {
      {"1/13/1950", "Line 5: the date \"1/13/1950\" is outside the years 1951 to 2050 that the register can show."},
      {"1/13/2051", "Line 5: the date \"1/13/2051\" is outside the years 1951 to 2050 that the register can show."},
      {"1/13/0001", "Line 5: the date \"1/13/0001\" is outside the years 1951 to 2050 that the register can show."},
  };
  for (const auto& c : messages) {
    Statement statement;
    // The first date is good, and its 14 shows month first, so only the year of the second can be
    // at fault. The good transaction must not be kept either.
    EXPECT_EQ(ReadStatement(QifOf({"1/14/2020", c[0]}), {}, statement).message, c[1]);
    EXPECT_TRUE(statement.lines.empty());
  }
}

}  // namespace
