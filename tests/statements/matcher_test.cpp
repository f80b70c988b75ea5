// Matching statement lines to entries one to one, applying an import and
// undoing it.
#include <gtest/gtest.h>

#include "model/sortlib.h"
#include "register/registerlogic.h"
#include "statements/importapply.h"
#include "statements/matcher.h"
#include "statements/statementreader.h"
#include "tests/model/testsupport.h"

namespace {

StatementLine Line(int type, const std::string& check, const std::string& month, const std::string& day,
                   const std::string& amount, const std::string& payee = "Shop") {
  return {MakeEntry(1, type, check, month, day, "2020", payee, amount), 0};
}

std::vector<LineOutcome> Outcomes(const std::vector<LineMatch>& matches) {
  std::vector<LineOutcome> outcomes;
  for (const LineMatch& match : matches) outcomes.push_back(match.outcome);
  return outcomes;
}

// Imports every line, as the command-line program does.
std::string ImportAll(AccountWindow& account, const std::vector<StatementLine>& lines) {
  std::vector<LineMatch> matches = MatchStatement(account.entries, lines);
  ApplyImport(account, lines, matches, {}, nullptr);
  return TotalsText(TotalsOf(lines, matches, {}));
}

const LineOutcome kNew = LineOutcome::kNew, kClears = LineOutcome::kClears, kPresent = LineOutcome::kPresent;

TEST(StatementMatcher, ImportingTheSameLinesTwiceAddsNothingTheSecondTime) {
  AccountWindow account;
  std::vector<StatementLine> lines = {Line(kDebitCard, "", "10", "5", "350"), Line(kDeposit, "", "10", "6", "10000"),
                                      Line(kCheck, "101", "10", "7", "5000")};
  EXPECT_EQ(ImportAll(account, lines), "new 3, clears 0, present 0");
  EXPECT_EQ(account.entries.count, 3);
  EXPECT_EQ(account.selection.count, 3);
  EXPECT_EQ(account.modified, 1);
  EXPECT_EQ(ImportAll(account, lines), "new 0, clears 0, present 3");
  EXPECT_EQ(account.entries.count, 3);
}

TEST(StatementMatcher, TwoIdenticalPurchasesOnOneDayBothArriveAndPairWithTwoEntries) {
  AccountWindow account;
  std::vector<StatementLine> lines = {Line(kDebitCard, "", "10", "5", "350"), Line(kDebitCard, "", "10", "5", "350")};
  EXPECT_EQ(ImportAll(account, lines), "new 2, clears 0, present 0");
  EXPECT_EQ(account.entries.count, 2);
  // A third identical purchase in a later download is new; the two are there.
  lines.push_back(Line(kDebitCard, "", "10", "5", "350"));
  EXPECT_EQ(ImportAll(account, lines), "new 1, clears 0, present 2");
  EXPECT_EQ(account.entries.count, 3);
}

TEST(StatementMatcher, OverlappingDownloadsAddOnlyWhatIsNew) {
  AccountWindow account;
  std::vector<StatementLine> first = {Line(kDebitCard, "", "10", "1", "100"), Line(kDebitCard, "", "10", "3", "200"),
                                      Line(kDebitCard, "", "10", "5", "300")};
  std::vector<StatementLine> second = {Line(kDebitCard, "", "10", "3", "200"), Line(kDebitCard, "", "10", "5", "300"),
                                       Line(kDebitCard, "", "10", "7", "300")};
  ImportAll(account, first);
  EXPECT_EQ(ImportAll(account, second), "new 1, clears 0, present 2");
  EXPECT_EQ(account.entries.count, 4);
}

TEST(StatementMatcher, PairsByCheckNumberThenNearestDateInTheSameDirection) {
  DLL<Entry> entries;
  Append(entries, MakeEntry(0, kCheck, "101", "9", "1", "2020", "Rent", "5000"));         // 1: written weeks before
  Append(entries, MakeEntry(0, kCheck, "102", "10", "5", "2020", "Other", "5000"));       // 2: another check
  Append(entries, MakeEntry(0, kDebitCard, "", "10", "2", "2020", "Far", "350"));         // 3
  Append(entries, MakeEntry(0, kDebitCard, "", "10", "9", "2020", "Near", "350"));        // 4
  Append(entries, MakeEntry(0, kDeposit, "", "10", "8", "2020", "Credit", "777"));        // 5
  Append(entries, MakeEntry(1, kOtherDebit, "", "10", "20", "2020", "Cleared", "42"));    // 6
  Append(entries, MakeEntry(0, kOtherDebit, "", "10", "1", "2020", "Too early", "1234"));  // 7
  std::vector<StatementLine> lines = {
      Line(kCheck, "101", "10", "6", "5000"),   Line(kDebitCard, "", "10", "8", "350"),
      Line(kOtherDebit, "", "10", "8", "777"),  Line(kOtherDebit, "", "10", "21", "42"),
      Line(kOtherDebit, "", "10", "8", "1234"), Line(kCheck, "103", "10", "5", "5000"),
  };
  std::vector<LineMatch> matches = MatchStatement(entries, lines);
  EXPECT_EQ(Outcomes(matches), (std::vector<LineOutcome>{kClears, kClears, kNew, kPresent, kNew, kNew}));
  EXPECT_EQ(matches[0].position, 1);
  EXPECT_EQ(matches[1].position, 4);
  EXPECT_EQ(matches[3].position, 6);
  EXPECT_STREQ(matches[1].entry.comment, "Near");
  EXPECT_EQ(OutcomeText(matches[0]), "clears the entry of 9/1/20  Check (101)   -50.00  Rent");
  EXPECT_EQ(OutcomeText(matches[3]), "already in the register");
}

TEST(StatementMatcher, OneUndoTakesOutTheNewEntriesAndRestoresTheClearedFlags) {
  AccountWindow account;
  Append(account.entries, MakeEntry(0, kCheck, "101", "10", "1", "2020", "Rent", "5000"));
  Append(account.entries, MakeEntry(0, kDeposit, "", "10", "2", "2020", "Pay", "9000"));
  Append(account.entries, MakeEntry(0, kDebitCard, "", "10", "4", "2020", "Coffee", "350"));
  ToggleSelection(account, 2);
  std::vector<std::string> before = Lines(account.entries);
  std::vector<StatementLine> lines = {Line(kCheck, "101", "10", "9", "5000"), Line(kDebitCard, "", "10", "4", "350"),
                                      Line(kDebitCard, "", "10", "4", "350"), Line(kDeposit, "", "10", "3", "100")};
  std::vector<LineMatch> matches = MatchStatement(account.entries, lines);
  // The last line left out.
  EXPECT_EQ(ApplyImport(account, lines, matches, {true, true, true, false}, nullptr), 3);
  EXPECT_EQ(account.entries.count, 4);
  EXPECT_EQ(UnclearedCount(account.entries), 1);
  ASSERT_EQ(account.selection.count, 1);
  EXPECT_EQ(account.entries.Get(account.selection.Get(1)).cleared, 1);
  EXPECT_TRUE(CanUndoImport(account));
  UndoImport(account);
  EXPECT_FALSE(CanUndoImport(account));
  EXPECT_EQ(Lines(account.entries), before);
  EXPECT_EQ(account.selection.count, 0);
}

TEST(StatementMatcher, AnImportWhereEverythingIsPresentChangesNothing) {
  AccountWindow account;
  Append(account.entries, MakeEntry(1, kDeposit, "", "10", "2", "2020", "Pay", "9000"));
  std::vector<StatementLine> lines = {Line(kDeposit, "", "10", "2", "9000")};
  EXPECT_EQ(ImportAll(account, lines), "new 0, clears 0, present 1");
  EXPECT_EQ(account.modified, 0);
  EXPECT_FALSE(CanUndoImport(account));
}

}  // namespace
