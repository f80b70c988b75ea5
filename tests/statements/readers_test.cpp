// The statement readers: each format told by its content, candidate entries
// as the register will hold them, and clear messages for bad input.
#include <gtest/gtest.h>

#include <cstring>

#include "statements/importpreview.h"
#include "statements/statementreader.h"
#include "tests/model/testsupport.h"

namespace {

// "cleared type check month/day/year comment amount", as the account file has it.
std::string Line(const Entry& entry) { return FormatEntryLine(entry); }

// Builds the wanted entry through MakeEntry and FormatEntryLine, so that one string comparison
// covers all its fields. An empty check stands for "none", the amount is unsigned cents as text,
// and cleared defaults to 1 because lines from a statement count as cleared.
std::string Expected(int type, const std::string& check, const std::string& date, const std::string& comment,
                     const std::string& amount, int cleared = 1) {
  // For "10/5/2020" the slashes are at 2 and 4, so the day is the 4 - 2 - 1 = 1 character between
  // them. The parts go on without leading zeros, as the caller wrote them.
  size_t slash = date.find('/'), second = date.rfind('/');
  return FormatEntryLine(MakeEntry(cleared, type, check.empty() ? "none" : check, date.substr(0, slash), date.substr(slash + 1, second - slash - 1),
                                   date.substr(second + 1), comment, amount));
}

// For input that must be read without questions. The expectations do not stop the test, so the
// statement comes back even after a failure, and callers assert the number of lines before they
// index them.
Statement Read(const std::string& bytes, StatementFormat format, const StatementChoices& choices = {}) {
  Statement statement;
  StatementReading reading = ReadStatement(bytes, choices, statement);
  EXPECT_EQ(reading.format, format);
  EXPECT_EQ(reading.message, "");
  EXPECT_FALSE(reading.needsMapping);
  return statement;
}

// Tags are left open, so a value ends at its line end. The transactions differ on purpose: a date
// with time and zone, an amount with one decimal, one with a thousands comma, and a last one with
// only a MEMO to give the comment. AVAILBAL follows LEDGERBAL with another amount that must not
// replace it.
const char kOfx1[] =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
    "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
    "<OFX>\r\n<BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD\r\n<BANKTRANLIST>\r\n"
    "<STMTTRN>\r\n<TRNTYPE>CHECK\r\n<DTPOSTED>20201005120000[-5:EST]\r\n<TRNAMT>-50.00\r\n<FITID>1\r\n"
    "<CHECKNUM>101\r\n<NAME>Landlord &amp; Sons\r\n</STMTTRN>\r\n"
    "<STMTTRN>\r\n<TRNTYPE>POS\r\n<DTPOSTED>20201006\r\n<TRNAMT>-12.5\r\n<FITID>2\r\n"
    "<NAME>Caf\xE9 du Nord\r\n<MEMO>card 1234\r\n</STMTTRN>\r\n"
    "<STMTTRN>\r\n<TRNTYPE>DIRECTDEP\r\n<DTPOSTED>20201007\r\n<TRNAMT>1,234.56\r\n<FITID>3\r\n"
    "<MEMO>Salary\r\n</STMTTRN>\r\n"
    "</BANKTRANLIST>\r\n<LEDGERBAL><BALAMT>1172.06\r\n<DTASOF>20201008\r\n</LEDGERBAL>\r\n"
    "<AVAILBAL><BALAMT>99.00\r\n<DTASOF>20201008\r\n</AVAILBAL>\r\n</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";

// The first name mixes raw UTF-8 with numeric references: the euro sign comes once as bytes and
// once as &#8364;. The second name sits inside <PAYEE>, one level deeper than the first.
const char kOfx2[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n"
    "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\n"
    "<STMTTRN><TRNTYPE>ATM</TRNTYPE><DTPOSTED>20210228</DTPOSTED><TRNAMT>-40.00</TRNAMT>"
    "<NAME>Caf\xC3\xA9 \xE2\x98\x83 \xE2\x82\xAC &#8364; &#x263A;</NAME></STMTTRN>\n"
    "<STMTTRN><TRNTYPE>INT</TRNTYPE><DTPOSTED>20210301</DTPOSTED><TRNAMT>0.07</TRNAMT>"
    "<PAYEE><NAME>Interest paid</NAME></PAYEE></STMTTRN>\n"
    "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

TEST(StatementReaders, Ofx1SgmlWithCharset1252AndLedgerBalance) {
  Statement statement = Read(kOfx1, StatementFormat::kOfx);
  ASSERT_EQ(statement.lines.size(), 3u);
  // The sign goes into the type and not into the amount: -50.00 becomes a check of 5000 cents.
  EXPECT_EQ(Line(statement.lines[0].entry), Expected(kCheck, "101", "10/5/2020", "Landlord & Sons", "5000"));
  EXPECT_EQ(Line(statement.lines[1].entry), Expected(kDebitCard, "", "10/6/2020", "Caf\xE9 du Nord", "1250"));
  EXPECT_EQ(Line(statement.lines[2].entry), Expected(kDeposit, "", "10/7/2020", "Salary", "123456"));
  EXPECT_EQ(statement.lines[1].lineNumber, 22);
  EXPECT_TRUE(statement.hasLedgerBalance);
  EXPECT_EQ(statement.ledgerBalance, 117206);
  EXPECT_EQ(statement.ledgerDate.day, 8);
}

TEST(StatementReaders, Ofx2XmlInUtf8KeepsWhatTheCodePageHasAndShowsTheRestAsQuestionMarks) {
  Statement statement = Read(kOfx2, StatementFormat::kOfx);
  ASSERT_EQ(statement.lines.size(), 2u);
  // Windows-1252 has the euro sign as byte 80, so both spellings of it arrive there; the other two
  // symbols are not in that code page, and each becomes a single "?".
  EXPECT_EQ(Line(statement.lines[0].entry), Expected(kAtmWithdrawal, "", "2/28/2021", "Caf\xE9 ? \x80 \x80 ?", "4000"));
  EXPECT_EQ(Line(statement.lines[1].entry), Expected(kInterest, "", "3/1/2021", "Interest paid", "7"));
  EXPECT_FALSE(statement.hasLedgerBalance);
}

// The N line decides the type: 1001 makes a check, DEP a deposit and EFT an automatic withdrawal,
// while a debit without one is another debit. U repeats the amount of T and must not add to it, so
// the second entry stays at 2500 cents.
TEST(StatementReaders, QifBankDatesInEachFormAndTheNumberField) {
  const char qif[] =
      "!Type:Bank\r\nD10/ 5'20\r\nT-1,000.00\r\nN1001\r\nPRent\r\n^\r\n"
      "D10/06/2020\r\nU25.00\r\nT25.00\r\nNDEP\r\nMrefund\r\nLIncome\r\n^\r\n"
      "D2020-10-07\r\nT-3.20\r\nPBakery\r\n^\r\n"
      "D1/2/98\r\nT-9.99\r\nNEFT\r\nPGym\r\n^\r\n";
  // None of the dates has a number above 12, so without this choice the reader would ask for the
  // order instead of returning lines.
  StatementChoices monthFirst;
  monthFirst.dateOrder = DateOrder::kMonthDayYear;
  Statement statement = Read(qif, StatementFormat::kQif, monthFirst);
  ASSERT_EQ(statement.lines.size(), 4u);
  EXPECT_EQ(Line(statement.lines[0].entry), Expected(kCheck, "1001", "10/5/2020", "Rent", "100000"));
  EXPECT_EQ(Line(statement.lines[1].entry), Expected(kDeposit, "", "10/6/2020", "refund", "2500"));
  EXPECT_EQ(Line(statement.lines[2].entry), Expected(kOtherDebit, "", "10/7/2020", "Bakery", "320"));
  EXPECT_EQ(Line(statement.lines[3].entry), Expected(kAutomaticWithdrawal, "", "1/2/1998", "Gym", "999"));
  EXPECT_EQ(statement.lines[1].lineNumber, 7);
}

TEST(StatementReaders, CsvInTheCommonShapes) {
  struct Case {
    const char* name;
    const char* bytes;
    // Date, comment and signed cents of the first line, joined by blanks.
    const char* first;
  } cases[] = {
      {"comma, signed amount, ISO", "Date,Description,Amount\n2020-10-05,\"Shop, the \"\"best\"\"\",-12.34\n",
       "2020-10-05 Shop, the \"best\" -1234"},
      {"semicolon, decimal comma, day.month.year", "Buchungstag;Verwendungszweck;Betrag\n05.10.2020;Miete;-1.234,50\n",
       "2020-10-05 Miete -123450"},
      {"tab, debit and credit columns", "Posted\tPayee\tDebit\tCredit\n10/15/2020\tCoffee\t3.50\t\n",
       "2020-10-15 Coffee -350"},
      {"credit column", "Date,Payee,Withdrawals,Deposits\n2020-10-15,Pay,,100\n", "2020-10-15 Pay 10000"},
      {"day first told by a day above 12", "Date,Amount,Payee\n25/10/2020,-1.00,A\n05/10/2020,-2.00,B\n",
       "2020-10-25 A -100"},
      {"quoted field across a line end", "Date,Payee,Amount\n2020-10-05,\"two\nlines\",5\n", "2020-10-05 twolines 500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Statement statement = Read(c.bytes, StatementFormat::kCsv);
    ASSERT_FALSE(statement.lines.empty());
    const Entry& e = statement.lines[0].entry;
    // The entry's amount has no sign, so it is put back from the type. That is how 3.50 in a Debit
    // column is seen to come out as -350.
    std::string cents = (IsDebit(e.type) ? "-" : "") + std::string(e.amount);
    char date[16];
    std::snprintf(date, sizeof date, "%s-%02d-%02d", e.year, ReadNumber(e.month), ReadNumber(e.day));
    EXPECT_EQ(std::string(date) + " " + e.comment + " " + cents, c.first);
  }
}

TEST(StatementReaders, CsvWithUncertainColumnsOrDateOrderAsksForAMappingAndReadsWithIt) {
  const std::string ambiguousDates = "Date,Payee,Amount\n01/02/2020,A,-1.00\n03/04/2020,B,2.00\n";
  const std::string unnamedColumns = "When,Who,How much\n2020-01-02,A,-1.00\n";
  // Each file fails for one reason only: the first has clear headings but dates that fit both
  // orders, the second an ISO date under headings that say too little.
  for (const std::string& bytes : {ambiguousDates, unnamedColumns}) {
    Statement statement;
    StatementReading reading = ReadStatement(bytes, {}, statement);
    EXPECT_TRUE(reading.needsMapping);
    EXPECT_TRUE(statement.lines.empty());
  }
  Statement statement;
  StatementReading reading = ReadStatement(ambiguousDates, {}, statement);
  // Starts from the columns that the reader guessed and changes only the order, so the headings
  // need not be mapped by hand.
  CsvMapping mapping = reading.layout.guess;
  mapping.order = DateOrder::kDayMonthYear;
  // The mapping is passed by address, so it has to live until the call returns.
  reading = ReadStatement(ambiguousDates, {&mapping, ""}, statement);
  ASSERT_EQ(reading.message, "");
  ASSERT_EQ(statement.lines.size(), 2u);
  // 01/02/2020 read day first is the 1st of February; month first would swap these two values.
  EXPECT_STREQ(statement.lines[0].entry.month, "2");
  EXPECT_STREQ(statement.lines[0].entry.day, "1");
  // A mapping left as it is constructed names no date column, and that is the problem reported.
  CsvMapping none;
  EXPECT_EQ(MappingProblem(none, 3, false), "Choose the column that holds the date.");
}

TEST(StatementReaders, TypesFromTheBanksKindOfTransaction) {
  // The kind alone does not decide. A numbered DEBIT is a check, but CHECK with a positive amount
  // is another increase in spite of its number; ATM turns from a withdrawal into a deposit with
  // the sign. Zero with a number counts as a check. Capitals do not matter, as "Check" and
  // "DebitCard" show.
  struct Case {
    const char* kind;
    int64_t cents;
    bool numbered;
    int32_t type;
  } cases[] = {
      {"CHECK", -1, true, kCheck},        {"DEBIT", -1, true, kCheck},       {"ATM", -1, false, kAtmWithdrawal},
      {"ATM", 1, false, kDeposit},      {"DIRECTDEBIT", -1, false, kAutomaticWithdrawal},
      {"REPEATPMT", -1, false, kAutomaticWithdrawal},                          {"POS", -1, false, kDebitCard},
      {"POS", 1, false, kOtherIncrease}, {"FEE", -1, false, kOtherDebit},   {"DEP", 1, false, kDeposit},
      {"INT", 1, false, kInterest},     {"DIV", 1, false, kInterest},    {"CREDIT", 1, false, kOtherIncrease},
      {"DebitCard", -1, false, kDebitCard}, {"CHECK", 1, true, kOtherIncrease},
      {"Check", 0, true, kCheck},       {"", 0, true, kCheck},           {"Deposit", 0, false, kDeposit},
      {"Unknown", 5, false, kUnknownType}, {"Unknown", -5, false, kUnknownType}, {"", 0, false, kOtherIncrease},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TypeOfLine(c.kind, c.cents, c.numbered), c.type) << c.kind << " " << c.cents;
}

TEST(StatementReaders, AmountsIntoCents) {
  // What is known about the file's decimal mark. With kUndecided the text must tell by itself;
  // kLastMark takes the last mark as decimal even before three digits, so -4.750 is -475 cents.
  const DecimalMark either = DecimalMark::kUndecided, point = DecimalMark::kPoint, comma = DecimalMark::kComma,
                    last = DecimalMark::kLastMark;
  // A mark that repeats separates thousands: 1,234,567 is 123456700 cents. A lone one before three
  // digits could be either. Four digits cannot be a thousands group, so 1.2345 is a fraction finer
  // than a cent, while zeros at the end do no harm: -0.0700 is -7. The limit is 2147483647 cents,
  // the largest 32-bit number; one cent more is too large.
  struct Case {
    const char* text;
    DecimalMark mark;
    AmountReading reading;
    int64_t cents;
  } cases[] = {
      {"12.34", either, AmountReading::kRead, 1234},        {"-12.3", either, AmountReading::kRead, -1230},
      {"1,234.56", either, AmountReading::kRead, 123456},   {"1.234,56", either, AmountReading::kRead, 123456},
      {"1 234,5", either, AmountReading::kRead, 123450},    {"1\xA0" "234,56", either, AmountReading::kRead, 123456},
      {"1'234.56", either, AmountReading::kRead, 123456},   {"1,234,567", either, AmountReading::kRead, 123456700},
      {"(7.00)", either, AmountReading::kRead, -700},       {"$ 5", either, AmountReading::kRead, 500},
      {"5.00-", either, AmountReading::kRead, -500},        {"45.60 DR", either, AmountReading::kRead, -4560},
      {"45.60 CR", either, AmountReading::kRead, 4560},     {"45.60dr", either, AmountReading::kRead, -4560},
      {"-0.0700", either, AmountReading::kRead, -7},        {"21474836.47", either, AmountReading::kRead, 2147483647},
      {"21474836.48", either, AmountReading::kTooLarge, 0}, {"99999999999999999999", either, AmountReading::kTooLarge, 0},
      {"1.234", either, AmountReading::kEitherWay, 0},      {"1,234", point, AmountReading::kRead, 123400},
      {"1.234", comma, AmountReading::kRead, 123400},       {"1.234", point, AmountReading::kBelowCent, 0},
      {"-4.750", last, AmountReading::kRead, -475},         {"0.125", last, AmountReading::kBelowCent, 0},
      {"1,234.56", last, AmountReading::kRead, 123456},     {"1.2345", either, AmountReading::kBelowCent, 0},
      {"12a", either, AmountReading::kMalformed, 0},        {"", either, AmountReading::kMalformed, 0},
      {"-", either, AmountReading::kMalformed, 0},          {"DR", either, AmountReading::kMalformed, 0},
      {"1,,2", either, AmountReading::kMalformed, 0},       {"1,2,3", either, AmountReading::kMalformed, 0},
      {"12.34.56", either, AmountReading::kMalformed, 0},   {"12 34", either, AmountReading::kMalformed, 0},
      {"1.234.56", either, AmountReading::kMalformed, 0},   {"1,234 567.00", either, AmountReading::kMalformed, 0},
      {"'123.45", either, AmountReading::kMalformed, 0},    {"45.60 DX", either, AmountReading::kMalformed, 0},
      {"12,50 \x80", either, AmountReading::kRead, 1250},
  };
  for (const Case& c : cases) {
    int64_t cents = 0;
    EXPECT_EQ(ReadStatementCents(c.text, cents, c.mark), c.reading) << c.text;
    // The cents are compared only after a successful reading; the 0 beside the other outcomes in
    // the table is not checked.
    if (c.reading == AmountReading::kRead) {
      EXPECT_EQ(cents, c.cents) << c.text;
    }
  }
}

TEST(StatementReaders, TheDecimalMarkOfAFileIsWhatItsAmountsAgreeOn) {
  using V = std::vector<std::string_view>;
  // 3.50 shows that the point is decimal, so the comma in 1,234 must separate thousands.
  EXPECT_EQ(DecimalMarkOf(V{"1,234", "-3.50"}), DecimalMark::kPoint);
  EXPECT_EQ(DecimalMarkOf(V{"1.234", "12,5 DR", ""}), DecimalMark::kComma);
  // None of these tells: 1.234 fits both ways, 7 has no mark, and a blank can only group digits.
  EXPECT_EQ(DecimalMarkOf(V{"1.234", "7", "2 000"}), DecimalMark::kUndecided);
  // Two amounts that contradict each other leave the mark undecided; neither the first nor the
  // last wins.
  EXPECT_EQ(DecimalMarkOf(V{"1.50", "2,50"}), DecimalMark::kUndecided);
}

TEST(StatementReaders, ALoneMarkBeforeThreeDigitsIsReadAsTheFileShowsOrRefusedWithItsLine) {
  // 12,50 elsewhere in the file makes -1.234 a thousand and more, -123400 cents, and 12.50 does
  // the same for "1,234". OFX amounts need no such hint: there a lone mark is decimal, so 4,750 is
  // 475 cents.
  struct Case {
    const char* name;
    const char* bytes;
    int64_t firstCents;  // signed; 0 when refused
    const char* message;
  } cases[] = {
      {"CSV, comma decimals elsewhere", "Date;Payee;Amount\n2020-10-05;A;-1.234\n2020-10-06;B;12,50\n", -123400, ""},
      {"CSV, point decimals elsewhere", "Date,Payee,Amount\n2020-10-05,A,\"1,234\"\n2020-10-06,B,12.50\n", 123400, ""},
      {"CSV, nothing tells", "Date,Payee,Amount\n2020-10-05,A,7\n2020-10-06,B,\"1,234\"\n", 0,
       "Line 3: the \",\" in \"1,234\" may separate thousands or cents, and no other amount in the file shows which."},
      {"QIF, point decimals elsewhere", "!Type:Bank\nD10/15/2020\nT-1,234\n^\nD10/16/2020\nT3.50\n^\n", -123400, ""},
      {"QIF, nothing tells", "!Type:Bank\nD10/15/2020\nT-1.234\n^\n", 0,
       "Line 3: the \".\" in \"-1.234\" may separate thousands or cents, and no other amount in the file shows which."},
      {"OFX, always decimal", "<OFX><STMTTRN><DTPOSTED>20201005<TRNAMT>-4.750</STMTTRN></OFX>", -475, ""},
      {"OFX, decimal comma", "<OFX><STMTTRN><DTPOSTED>20201005<TRNAMT>4,750</STMTTRN></OFX>", 475, ""},
      {"OFX, below a cent", "<OFX>\n<STMTTRN><DTPOSTED>20201005\n<TRNAMT>0.125</STMTTRN></OFX>", 0,
       "Line 3: the amount \"0.125\" is not in whole cents."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Statement statement;
    StatementReading reading = ReadStatement(c.bytes, {}, statement);
    EXPECT_EQ(reading.message, c.message);
    if (c.firstCents == 0) {
      EXPECT_TRUE(statement.lines.empty());
      continue;
    }
    ASSERT_FALSE(statement.lines.empty());
    const Entry& e = statement.lines[0].entry;
    EXPECT_EQ(IsDebit(e.type) ? -ReadNumber(e.amount) : ReadNumber(e.amount), c.firstCents);
  }
}

TEST(StatementReaders, PayeeCleanedAsPastedFieldsAndCutToThirtyCharacters) {
  Statement statement = Read("Date,Payee,Amount\n2020-10-05,\"  A very long payee\tname that goes on and on  \",1\n",
                             StatementFormat::kCsv);
  ASSERT_EQ(statement.lines.size(), 1u);
  // Exactly 30 characters. The blanks in front and the tab are gone before the text is cut, so
  // they use up none of the 30; the tab is dropped and not turned into a blank, which joins
  // "payee" and "name".
  EXPECT_STREQ(statement.lines[0].entry.comment, "A very long payeename that goe");
  // A control character dropped in front of a space leaves no space in front.
  statement = Read("!Type:Bank\nD1/1/20\nT-1\nP\x01 Shop\n^\n", StatementFormat::kQif);
  ASSERT_EQ(statement.lines.size(), 1u);
  EXPECT_STREQ(statement.lines[0].entry.comment, "Shop");
}

TEST(StatementReaders, BadInputGetsAMessageWithItsLineAndNoLines) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"none of the formats", "just some words\nand more", "This file is not a statement that Tallory can read"},
      {"empty", "", "This file is not a statement that Tallory can read"},
      {"OFX date that does not exist",
       "OFXHEADER:100\n\n<OFX>\n<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>20210229\n<TRNAMT>-1\n</STMTTRN></OFX>",
       "Line 6: the date \"20210229\" does not exist."},
      {"OFX amount beyond 32 bits",
       "OFXHEADER:100\n\n<OFX>\n<STMTTRN>\n<DTPOSTED>20210228\n<TRNAMT>-21474837.00\n</STMTTRN></OFX>",
       "Line 6: the amount \"-21474837.00\" is more than an entry can hold."},
      {"OFX transaction without amount", "<OFX><STMTTRN>\n<DTPOSTED>20210228</DTPOSTED></STMTTRN></OFX>",
       "Line 1: the transaction has no amount (TRNAMT)."},
      {"OFX tag cut short", "<OFX>\n<STMTTRN>\n<TRNAMT", "Line 3: a tag is not closed with \">\"."},
      {"QIF other account type", "!Type:CCard\nD1/1/20\nT-1\n^\n",
       "Line 1: only bank transactions (!Type:Bank) can be imported, not \"!Type:CCard\"."},
      {"QIF unknown line", "!Type:Bank\nD1/1/20\nT-1\nZzz\n^\n", "Line 4: \"Zzz\" is not a line of a QIF bank file."},
      {"QIF day 32", "!Type:Bank\nD1/1/20\nT-1\n^\nD1/32/20\nT-1\n^\n", "Line 5: the date \"1/32/20\" does not exist."},
      {"OFX year 1",
       "OFXHEADER:100\n\n<OFX>\n<STMTTRN>\n<DTPOSTED>00010105\n<TRNAMT>-1\n</STMTTRN></OFX>",
       "Line 5: the date \"00010105\" is outside the years 1951 to 2050 that the register can show."},
      {"QIF not a date", "!Type:Bank\nDsoon\nT-1\n^\n", "Line 2: \"soon\" is not a date."},
      {"QIF without amount", "!Type:Bank\nD1/1/20\nPShop\n^\n", "Line 2: the transaction has no amount (T line)."},
      {"CSV short line", "Date,Payee,Amount\n2020-01-01,A,1\n2020-01-02\n", "Line 3: 1 fields where the header has 3."},
      {"CSV open quote", "Date,Payee,Amount\n2020-01-01,\"A,1\n", "Line 2: a quoted field is not closed."},
      {"CSV bad amount", "Date,Payee,Amount\n2020-01-01,A,one\n", "Line 2: \"one\" is not an amount."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Statement statement;
    StatementReading reading = ReadStatement(c.bytes, {}, statement);
    // Only the beginning is compared, so a message may go on after the expected text, but it may
    // not be shorter.
    EXPECT_EQ(reading.message.substr(0, std::strlen(c.message)), c.message);
    EXPECT_TRUE(statement.lines.empty());
  }
}

TEST(StatementReaders, UndefinedWindows1252BytesBecomeQuestionMarks) {
  // Byte 81 has no character in Windows-1252 and becomes "?", while 80 is the euro sign and stays.
  EXPECT_EQ(ToCodePage("a\x81z\x80", false), "a?z\x80");
  // With true the bytes are taken as UTF-8: the byte order mark disappears, C3 A9 becomes E9, and
  // the stray 81 is a "?" here too.
  EXPECT_EQ(ToCodePage("\xEF\xBB\xBF\xC3\xA9\x81", true), "\xE9?");
  EXPECT_TRUE(LooksLikeUtf8("caf\xC3\xA9"));
  EXPECT_FALSE(LooksLikeUtf8("caf\xE9"));
}

// The first transaction of each reader as the register shows it, and where
// it stands in the file.
std::vector<std::string> Shown(const std::string& bytes) {
  Statement statement;
  StatementChoices choices;
  // Needed for the QIF text, whose 10/06 and 10/07 fit both orders; the OFX and CSV texts write
  // the year first.
  choices.dateOrder = DateOrder::kMonthDayYear;
  EXPECT_EQ(ReadStatement(bytes, choices, statement).message, "");
  std::vector<std::string> shown;
  // The line number is part of the string, so comparing two results also checks that both count
  // the file's lines alike.
  for (const StatementLine& line : statement.lines)
    shown.push_back(Line(line.entry) + " @" + std::to_string(line.lineNumber));
  return shown;
}

// The same two purchases in OFX, QIF and CSV. The tests below depend on three things: lines end in
// a bare \n, the first payee is in UTF-8 even under the 1252 header, and "Shop" occurs once in
// each text.
const char* const kEachFormat[] = {
    "OFXHEADER:100\nCHARSET:1252\n\n<OFX>\n<STMTRS><BANKTRANLIST>\n<STMTTRN>\n<TRNTYPE>POS\n<DTPOSTED>20201006\n"
    "<TRNAMT>-3.50\n<NAME>Caf\xC3\xA9\n</STMTTRN>\n<STMTTRN>\n<TRNTYPE>POS\n<DTPOSTED>20201007\n<TRNAMT>-4\n"
    "<NAME>Shop\n</STMTTRN>\n</BANKTRANLIST></STMTRS>\n</OFX>\n",
    "!Type:Bank\nD10/06/2020\nT-3.50\nPCaf\xC3\xA9\n^\nD10/07/2020\nT-4.00\nPShop\n^\n",
    "Date,Description,Amount\n2020-10-06,Caf\xC3\xA9,-3.50\n2020-10-07,\"Shop\",-4.00\n",
};

// Expects text with bare \n ends. A \r that is already there would be kept, and the line end would
// gain a second one.
std::string Replaced(std::string text, const std::string& lineEnd) {
  std::string out;
  for (char c : text) out += c == '\n' ? lineEnd : std::string(1, c);
  return out;
}

TEST(StatementReaders, EveryLineEndReadsAlike) {
  for (const char* bytes : kEachFormat) {
    std::vector<std::string> lf = Shown(bytes);
    ASSERT_EQ(lf.size(), 2u) << bytes;
    // The 21 characters reach just to the end of the payee, so whatever follows it is not compared
    // between the formats.
    EXPECT_EQ(lf[0].substr(0, 21), "none 10 6 2020 4 Caf\xE9") << lf[0];
    // Whole results are compared, line numbers included, so \r\n must count as one line end and a
    // lone \r as one too.
    for (const char* lineEnd : {"\r\n", "\r"}) EXPECT_EQ(Shown(Replaced(bytes, lineEnd)), lf) << bytes;
  }
}

// Takes only characters of one or two UTF-8 bytes, up to U+07FF, which is enough for the texts
// above; a longer sequence would come out wrong.
std::string Utf16(const std::string& utf8, bool littleEndian, bool mark) {
  std::u16string units = mark ? u"\uFEFF" : u"";
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // Joins five bits of the first byte with six of the next, which ++i also consumes: C3 A9 gives
    // 3 << 6 | 29 hex = E9.
    if (c >= 0xC0) units += static_cast<char16_t>((c & 0x1F) << 6 | (utf8[++i] & 0x3F));
    else units += static_cast<char16_t>(c);
  }
  std::string bytes;
  // The mark is a unit like the others, so the byte order applies to it as well: FF FE when
  // little-endian, FE FF when big-endian.
  for (char16_t unit : units) {
    char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += littleEndian ? low : high;
    bytes += littleEndian ? high : low;
  }
  return bytes;
}

TEST(StatementReaders, Utf16FilesReadAsTheirText) {
  for (const char* bytes : kEachFormat) {
    std::vector<std::string> utf8 = Shown(bytes);
    // Four encodings of each text, all with \r\n, must equal the UTF-8 original with \n. Without
    // the mark, the reader has to find both the encoding and the byte order from the content.
    for (bool littleEndian : {true, false})
      for (bool mark : {true, false})
        EXPECT_EQ(Shown(Utf16(Replaced(bytes, "\r\n"), littleEndian, mark)), utf8)
            << bytes << (littleEndian ? " LE" : " BE") << (mark ? " with its mark" : "");
  }
}

// One byte that is no UTF-8 leaves the other payees readable.
TEST(StatementReaders, AStrayByteSpoilsNoUtf8Payee) {
  for (const char* bytes : kEachFormat) {
    std::string stray = Replaced(bytes, "\n");
    // FC cannot occur in UTF-8, so the file as a whole is no longer valid. The text must contain
    // "Shop", because replace throws when find returns npos.
    stray.replace(stray.find("Shop"), 4, "M\xFCller");
    std::vector<std::string> shown = Shown(stray);
    ASSERT_EQ(shown.size(), 2u) << bytes;
    // The blanks on both sides pin the whole payee: C3 A9 read as two Windows-1252 letters would
    // not match. In the second line the stray byte keeps its Windows-1252 meaning.
    EXPECT_NE(shown[0].find(" Caf\xE9 "), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find(" M\xFCller "), std::string::npos) << shown[1];
  }
}

// Some banks follow a transaction with a line of 0.00 that only carries a
// comment: it is left out with its reason, while a voided check stays.
TEST(StatementReaders, AZeroLineWithOnlyACommentIsLeftOutWithItsReason) {
  struct Case {
    const char* name;
    std::string bytes;
    int32_t commentLine;
  } cases[] = {
      {"OFX",
       "<OFX><STMTRS><BANKTRANLIST>\n<STMTTRN><TRNTYPE>POS<DTPOSTED>20201006<TRNAMT>-3.50<NAME>Shop</STMTTRN>\n"
       "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>20201006<TRNAMT>0.00<NAME>Shop<MEMO>ref 12</STMTTRN>\n"
       "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20201007<TRNAMT>0.00<CHECKNUM>102<NAME>Void</STMTTRN>\n"
       "</BANKTRANLIST></STMTRS></OFX>",
       3},
      {"QIF", "!Type:Bank\nD10/06/2020\nT-3.50\nPShop\n^\nD10/06/2020\nT0.00\nPref 12\n^\nD10/07/2020\nT0.00\nN102\nPVoid\n^\n",
       6},
      {"CSV", "Date,Description,Amount,Check\n2020-10-06,Shop,-3.50,\n2020-10-06,ref 12,0.00,\n2020-10-07,Void,0.00,102\n",
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Statement statement;
    StatementChoices choices;
    // Only the QIF text needs this, as its dates fit both orders.
    choices.dateOrder = DateOrder::kMonthDayYear;
    ASSERT_EQ(ReadStatement(c.bytes, choices, statement).message, "");
    ASSERT_EQ(statement.lines.size(), 2u);
    // The voided check also has an amount of 0.00, but its number 102 makes it a check, and so it
    // stays.
    EXPECT_EQ(statement.lines[1].entry.type, kCheck);
    ASSERT_EQ(statement.leftOut.size(), 1u);
    EXPECT_EQ(statement.leftOut[0].lineNumber, c.commentLine);
    ImportPreview preview(statement, {});
    // The preview puts lines left out after those read: two were read, at 0 and 1, so the left-out
    // one is at 2.
    EXPECT_EQ(preview.OutcomeText(2), "left out: an amount of 0.00 with only a comment (line " +
                                          std::to_string(c.commentLine) + ")");
    EXPECT_NE(preview.LineText(2).find("ref 12"), std::string::npos) << preview.LineText(2);
  }
}

// Shift JIS, EUC-KR, GB18030 or Windows-1251 cannot be told apart from one
// another: their letters are shown as "?" and the preview says why.
TEST(StatementReaders, AFileOfAnEncodingThatCannotBeToldSaysSoInThePreview) {
  // Each byte that cannot be shown becomes its own "?", so three EUC-KR letters of two bytes give
  // six. In Shift JIS the second byte of a letter may be plain ASCII, which is why R, r and j
  // remain. The last case is the counterpart: single accented bytes among Latin letters are still
  // read as Windows-1252.
  struct Case {
    const char* name;
    const char* payee;
    const char* comment;
    bool unknown;
  } cases[] = {
      {"Shift JIS", "\x83\x52\x83\x93\x83\x72\x83\x6A ABC", "?R???r?j ABC", true},
      {"EUC-KR", "\xC6\xED\xC0\xC7\xC1\xA1", "??????", true},
      {"GB18030", "\xB3\xAC\xCA\xD0", "????", true},
      {"Windows-1252", "M\xFCller \xC9" "cole", "M\xFCller \xC9" "cole", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Statement statement;
    std::string bytes = std::string("Date,Description,Amount\n2020-10-06,") + c.payee + ",-3.50\n";
    ASSERT_EQ(ReadStatement(bytes, {}, statement).message, "");
    ASSERT_EQ(statement.lines.size(), 1u);
    EXPECT_STREQ(statement.lines[0].entry.comment, c.comment);
    ImportPreview preview(statement, {});
    // The note is empty when the encoding could be told, so an ordinary Windows-1252 file brings
    // no warning.
    EXPECT_EQ(preview.Note(), c.unknown ? "The file's encoding is unknown: letters other than A to Z show as \"?\"." : "");
  }
}

}  // namespace
