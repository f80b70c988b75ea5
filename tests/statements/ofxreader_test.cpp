// OFX files as banks write them: several accounts in one download, the bank's
// own error, a download cut short, and UTF-8 under a 1252 header.
#include <gtest/gtest.h>

#include "resources/resource.h"
#include "statements/choicedialog.h"
#include "statements/statementreader.h"
#include "tests/model/fakedialog.h"
#include "tests/model/testsupport.h"

namespace {

// The name is appended to the fixtures folder and BesideTests turns the result into the path that
// is read, so callers pass a bare file name.
std::string Fixture(const char* name) { return ReadBytes(BesideTests(std::string("fixtures/statements/") + name)); }

// One Statement object goes through all the reads, so the counts below also require each call to
// replace what the call before it left there.
TEST(OfxStatements, SeveralAccountsAreNeverMergedButListedAndEachReadAloneWithItsOwnBalance) {
  std::string bytes = Fixture("two-accounts.ofx");
  // Stops at once when there are no bytes, since the expectations below would otherwise fail for a
  // reason that has nothing to do with the reader.
  ASSERT_FALSE(bytes.empty());
  Statement statement;
  // Several accounts without a choice are not an error: the message and the lines stay empty and
  // the accounts are listed, so that the caller can choose one and read the same bytes again.
  StatementReading reading = ReadStatement(bytes, {}, statement);
  EXPECT_EQ(reading.message, "");
  EXPECT_TRUE(statement.lines.empty());
  ASSERT_EQ(reading.accounts.size(), 2u);
  EXPECT_EQ(AccountLabel(reading.accounts[0]), "Checking ending in 6789");
  EXPECT_EQ(AccountLabel(reading.accounts[1]), "Savings ending in 4321");

  struct Case {
    const char* account;
    size_t lines;
    const char* firstPayee;
    // In cents: 119650 stands for 1196.50.
    int64_t ledgerBalance;
  } cases[] = {{"000123456789", 2, "Corner Cafe", 119650}, {"98764321", 2, "Interest", 250042}};
  for (const Case& c : cases) {
    StatementChoices choices;
    // The choice carries the whole account number with its leading zeros, not the four digits that
    // the label shows.
    choices.account = c.account;
    reading = ReadStatement(bytes, choices, statement);
    EXPECT_EQ(reading.message, "");
    EXPECT_TRUE(reading.accounts.empty());
    // Asserted rather than expected, because lines[0] is read next and an empty vector has none.
    ASSERT_EQ(statement.lines.size(), c.lines) << c.account;
    EXPECT_STREQ(statement.lines[0].entry.comment, c.firstPayee);
    EXPECT_TRUE(statement.hasLedgerBalance);
    EXPECT_EQ(statement.ledgerBalance, c.ledgerBalance);
  }
  // Statements without an account number are told by their place.
  std::string unnamed = "<OFX><STMTRS><STMTTRN><DTPOSTED>20201005<TRNAMT>-1<NAME>A</STMTTRN></STMTRS>"
                        "<STMTRS><STMTTRN><DTPOSTED>20201006<TRNAMT>-2<NAME>B</STMTTRN></STMTRS></OFX>";
  reading = ReadStatement(unnamed, {}, statement);
  ASSERT_EQ(reading.accounts.size(), 2u);
  EXPECT_EQ(AccountLabel(reading.accounts[1]), "Account (statement 2)");
  StatementChoices second;
  // The id that the reader gave the account is handed back as it came, so nothing here depends on
  // what an id looks like when the file has no number.
  second.account = reading.accounts[1].id;
  EXPECT_EQ(ReadStatement(unnamed, second, statement).message, "");
  ASSERT_EQ(statement.lines.size(), 1u);
  EXPECT_STREQ(statement.lines[0].entry.comment, "B");

  // The statement still holds B's line from the read above, so the empty lines below show that a
  // refused read also clears what was there.
  StatementChoices unknown;
  unknown.account = "5555";
  EXPECT_EQ(ReadStatement(bytes, unknown, statement).message, "This file holds no statement of the account 5555.");
  EXPECT_TRUE(statement.lines.empty());
}

TEST(OfxStatements, TheAccountIsChosenInADialogThatStartsOnTheFirst) {
  std::vector<OfxAccount> accounts = {{"CHECKING", "000123456789"}, {"SAVINGS", "98764321"},
                                      {"SAVINGS", "11114321"}, {"CREDITCARD", "4111"}};
  // The choices are made from the whole list, because only the others tell whether four digits are
  // enough: 98764321 and 11114321 both end in 4321 and get their full number added, while 6789 and
  // 4111 occur once and stay short.
  ListChoiceLogic logic(kAccountPrompt, AccountChoices(accounts));
  FakeDialog dialog;
  logic.OnInit(dialog);
  EXPECT_EQ(dialog.texts[IDC_CHOICE_PROMPT], kAccountPrompt);
  EXPECT_EQ(dialog.lists[IDC_CHOICE_LIST],
            (std::vector<std::string>{"Checking ending in 6789", "Savings ending in 4321 (98764321)",
                                      "Savings ending in 4321 (11114321)", "Credit card ending in 4111"}));
  EXPECT_EQ(dialog.SelectedLine(IDC_CHOICE_LIST), 0);
  // A double click takes the line selected at that moment and closes the dialog with 1. The choice
  // is an index from 0 into the accounts, so 2 is 11114321, the second of the two that share their
  // last digits.
  dialog.selectedLines[IDC_CHOICE_LIST] = 2;
  logic.OnDoubleClick(dialog, IDC_CHOICE_LIST);
  EXPECT_EQ(dialog.answer, 1);
  EXPECT_EQ(logic.chosen, 2);
}

TEST(OfxStatements, TheBanksErrorsAndCutDownloadsAreRefusedWithNoLines) {
  const std::string head = "OFXHEADER:100\r\nCHARSET:1252\r\n\r\n<OFX>\r\n";
  // Holds one complete transaction before any cut, so the reader has a line it could give back;
  // without it the check for no lines would prove nothing.
  const std::string statementStart =
      "<BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\r\n"
      "<STMTTRN><TRNTYPE>POS\r\n<DTPOSTED>20201006\r\n<TRNAMT>-3.50\r\n<NAME>Shop\r\n</STMTTRN>\r\n";
  const std::string statementEnd = "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>\r\n";
  // Both cuts expect this one text: the first case lacks </BANKTRANLIST> and all after it, the
  // second only </OFX>.
  const char kCut[] =
      "This file is incomplete: it ends before its statement is closed (</BANKTRANLIST> or </OFX> is missing). "
      "Download the statement again.";
  // An error with a message ends in that message, "(15500): Signon invalid"; one without ends
  // after its code, "(2000).". Account 77 appears in two statements, which a choice by number
  // could not tell apart, so the file is refused instead of listed.
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"sign-on refused",
       head + "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>15500\r\n<SEVERITY>ERROR\r\n<MESSAGE>Signon invalid\r\n</STATUS>"
              "</SONRS></SIGNONMSGSRSV1>\r\n</OFX>\r\n",
       "The bank's file reports an error (15500): Signon invalid"},
      {"statement refused without a message",
       head + "<BANKMSGSRSV1><STMTTRNRS><STATUS><CODE>2000\r\n<SEVERITY>ERROR\r\n</STATUS></STMTTRNRS>"
              "</BANKMSGSRSV1>\r\n</OFX>\r\n",
       "The bank's file reports an error (2000)."},
      {"one account twice",
       head + "<BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM><ACCTID>77</BANKACCTFROM></STMTRS>"
              "<STMTRS><BANKACCTFROM><ACCTID>77</BANKACCTFROM></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>",
       "This file holds more than one statement of the account 77."},
      {"cut inside the transaction list", head + statementStart, kCut},
      {"cut after the statement", head + statementStart + statementEnd, kCut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Statement statement;
    StatementReading reading = ReadStatement(c.bytes, {}, statement);
    EXPECT_EQ(reading.message, c.message);
    EXPECT_TRUE(statement.lines.empty());
  }
  // The counterpart of the cut cases: the same pieces with </OFX> added read without a message and
  // give one line, so the missing end alone causes the refusal above.
  Statement whole;
  EXPECT_EQ(ReadStatement(head + statementStart + statementEnd + "</OFX>\r\n", {}, whole).message, "");
  EXPECT_EQ(whole.lines.size(), 1u);
}

TEST(OfxStatements, Utf8BytesUnderA1252HeaderAreReadAsUtf8) {
  // The expected comments are Windows-1252 bytes. C3 A9 is valid UTF-8 and becomes the single byte
  // E9 in spite of the header; a lone E9 is not valid UTF-8, so there the header holds and the
  // byte stays as it is.
  struct Case {
    const char* header;
    const char* name;
    const char* comment;
  } cases[] = {
      {"OFXHEADER:100\r\nENCODING:USASCII\r\nCHARSET:1252\r\n\r\n", "Caf\xC3\xA9 M\xC3\xBCller", "Caf\xE9 M\xFCller"},
      {"OFXHEADER:100\r\nENCODING:USASCII\r\nCHARSET:1252\r\n\r\n", "Caf\xE9", "Caf\xE9"},
      {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n", "Caf\xC3\xA9", "Caf\xE9"},
  };
  for (const Case& c : cases) {
    Statement statement;
    // The transaction stands directly in <OFX>, with no statement or transaction list around it,
    // and is still expected to be read.
    std::string bytes = std::string(c.header) + "<OFX><STMTTRN><DTPOSTED>20201006<TRNAMT>-1<NAME>" + c.name +
                        "</STMTTRN></OFX>";
    ASSERT_EQ(ReadStatement(bytes, {}, statement).message, "") << c.name;
    ASSERT_EQ(statement.lines.size(), 1u);
    EXPECT_STREQ(statement.lines[0].entry.comment, c.comment);
  }
}

// A sign-on, an account list, trades and positions: no register can come of
// them, and nothing is read.
TEST(OfxStatements, AFileThatHoldsNoBankStatementIsRefusedInWords) {
  const std::string head = "OFXHEADER:100\r\nCHARSET:1252\r\n\r\n<OFX>\r\n";
  const std::string signOn =
      "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20201006</SONRS></SIGNONMSGSRSV1>\r\n";
  // A complete bank statement with one transaction, used below both as the account that is not
  // chosen and as the one that is.
  const std::string bank =
      "<BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM><ACCTID>1234</BANKACCTFROM><BANKTRANLIST>"
      "<STMTTRN><TRNTYPE>POS<DTPOSTED>20201006<TRNAMT>-3.50<NAME>Shop</STMTTRN></BANKTRANLIST></STMTRS>"
      "</STMTTRNRS></BANKMSGSRSV1>\r\n";
  // Leaves <INVTRANLIST> open, so that cash lines can be put in before tradesEnd closes it.
  const std::string trades =
      "<INVSTMTMSGSRSV1><INVSTMTTRNRS><INVSTMTRS><INVACCTFROM><BROKERID>broker.example<ACCTID>5678</INVACCTFROM>"
      "<INVTRANLIST><INVBUY><INVTRAN><FITID>1<DTTRADE>20201005</INVTRAN><UNITS>10<UNITPRICE>12.5<TOTAL>-125.00"
      "</INVBUY>";
  // The inner <STMTTRN> is the same tag that a bank statement uses, so finding one is not enough
  // to make a bank statement: what encloses it decides.
  const std::string cash =
      "<INVBANKTRAN><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20201007<TRNAMT>-20.00<NAME>Fee</STMTTRN>"
      "<SUBACCTFUND>CASH</INVBANKTRAN>";
  const std::string tradesEnd =
      "</INVTRANLIST><INVPOSLIST><POSSTOCK><UNITS>10</POSSTOCK></INVPOSLIST></INVSTMTRS></INVSTMTTRNRS>"
      "</INVSTMTMSGSRSV1>\r\n";
  const char kNoStatement[] = "This file holds no bank or credit card statement.";
  const char kInvestment[] =
      "This is an investment account's statement: Tallory 95 imports bank and credit card statements.";
  struct Case {
    const char* name;
    std::string bytes;
    // Empty where no account is chosen. The last case chooses 5678 and gets the investment message
    // even though the bank account 1234 in the same file could be read.
    const char* account;
    const char* message;
  } cases[] = {
      {"a sign-on alone", head + signOn + "</OFX>", "", kNoStatement},
      {"an account list",
       head + signOn +
           "<SIGNUPMSGSRSV1><ACCTINFOTRNRS><ACCTINFORS><ACCTINFO><BANKACCTINFO><BANKACCTFROM><ACCTID>1234"
           "<ACCTTYPE>CHECKING</BANKACCTFROM></BANKACCTINFO></ACCTINFO></ACCTINFORS></ACCTINFOTRNRS>"
           "</SIGNUPMSGSRSV1></OFX>",
       "", kNoStatement},
      {"an empty OFX", "<OFX></OFX>", "", kNoStatement},
      {"trades and positions", head + signOn + trades + tradesEnd + "</OFX>", "", kInvestment},
      {"trades and cash lines", head + signOn + trades + cash + cash + tradesEnd + "</OFX>", "", kInvestment},
      {"chosen beside a bank statement", head + bank + trades + cash + tradesEnd + "</OFX>", "5678", kInvestment},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Statement statement;
    StatementChoices choices;
    choices.account = c.account;
    StatementReading reading = ReadStatement(c.bytes, choices, statement);
    EXPECT_EQ(reading.message, c.message);
    EXPECT_TRUE(statement.lines.empty());
    EXPECT_TRUE(reading.accounts.empty());
  }
  // Beside a bank statement it is listed as what it is; the bank's is read.
  Statement statement;
  // The same bytes as in the last case above, now read first without a choice and then with the
  // bank account.
  std::string both = head + bank + trades + cash + tradesEnd + "</OFX>";
  StatementReading reading = ReadStatement(both, {}, statement);
  ASSERT_EQ(reading.accounts.size(), 2u);
  EXPECT_EQ(AccountLabel(reading.accounts[1]), "Investment ending in 5678");
  StatementChoices bankChoice;
  bankChoice.account = "1234";
  EXPECT_EQ(ReadStatement(both, bankChoice, statement).message, "");
  // The one line is Shop; the Fee from the investment account must not slip into the bank's
  // statement.
  EXPECT_EQ(statement.lines.size(), 1u);
}

// <BALAMT> is followed at once by the next tag. The file must still be read, with the balance
// reported as absent rather than as 0.00, which would be a real balance.
TEST(OfxStatements, AnEmptyLedgerBalanceIsNoBalance) {
  std::string bytes =
      "<OFX><STMTRS><BANKTRANLIST><STMTTRN><TRNTYPE>POS<DTPOSTED>20201006<TRNAMT>-3.50<NAME>Shop</STMTTRN>"
      "</BANKTRANLIST><LEDGERBAL><BALAMT><DTASOF>20201007</LEDGERBAL></STMTRS></OFX>";
  Statement statement;
  EXPECT_EQ(ReadStatement(bytes, {}, statement).message, "");
  EXPECT_EQ(statement.lines.size(), 1u);
  EXPECT_FALSE(statement.hasLedgerBalance);
}

TEST(OfxStatements, PayeesInCdataSectionsAreReadAsTheyStand) {
  // Inside CDATA neither "<" nor "&" is markup, so <Ltd> is no tag and &amp; keeps its five
  // characters, though outside it would become "&". Blanks and line ends around the text are still
  // trimmed, as " Corner Shop " shows.
  struct Case {
    // The markup of the payee and not just its text, since the second case leaves <NAME> open and
    // lets <MEMO> end it.
    const char* name;
    const char* comment;
  } cases[] = {
      {"<NAME><![CDATA[Fish & Chips <Ltd>]]></NAME>", "Fish & Chips <Ltd>"},
      {"<NAME>\n<![CDATA[ Corner Shop ]]>\n<MEMO>x", "Corner Shop"},
      {"<NAME><![CDATA[&amp;]]></NAME>", "&amp;"},
  };
  for (const Case& c : cases) {
    std::string bytes = std::string("<OFX><STMTRS><STMTTRN><DTPOSTED>20201006<TRNAMT>-1") + c.name +
                        "</STMTTRN></STMTRS></OFX>";
    Statement statement;
    ASSERT_EQ(ReadStatement(bytes, {}, statement).message, "") << c.name;
    ASSERT_EQ(statement.lines.size(), 1u) << c.name;
    EXPECT_STREQ(statement.lines[0].entry.comment, c.comment);
  }
}

}  // namespace
