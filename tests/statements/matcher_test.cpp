// Matching statement lines to entries one to one, applying an import and
// undoing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "model/sortlib.h"
#include "register/registerlogic.h"
#include "statements/importapply.h"
#include "statements/matcher.h"
#include "statements/statementreader.h"
#include "tests/statements/ownstatement.h"
#include "tests/model/testsupport.h"

namespace {

// A cleared line of 2020 with its amount in cents as text. Type and amount alone give the
// direction, as the amount carries no sign.
StatementLine Line(int type, const std::string& check, const std::string& month, const std::string& day,
                   const std::string& amount, const std::string& payee = "Shop") {
  return {MakeEntry(1, type, check, month, day, "2020", payee, amount), 0};
}

// Reduces the matches to their outcomes, one for each line in the lines' order, so a test can
// compare them in one go.
std::vector<LineOutcome> Outcomes(const std::vector<LineMatch>& matches) {
  std::vector<LineOutcome> outcomes;
  for (const LineMatch& match : matches) outcomes.push_back(match.outcome);
  return outcomes;
}

// Imports every line, as the command-line program does.
std::string ImportAll(AccountWindow& account, const std::vector<StatementLine>& lines) {
  // Matching comes before applying, because the matches describe the register as it stood. The
  // totals are taken from those same matches, so they tell what this import did and not what
  // another would find. The empty list of choices leaves no line out.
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
  // The entries that arrived are left selected.
  EXPECT_EQ(account.selection.count, 3);
  EXPECT_EQ(account.modified, 1);
  EXPECT_EQ(ImportAll(account, lines), "new 0, clears 0, present 3");
  EXPECT_EQ(account.entries.count, 3);
}

TEST(StatementMatcher, TwoIdenticalPurchasesOnOneDayBothArriveAndPairWithTwoEntries) {
  AccountWindow account;
  // The two lines are equal in every field, so only pairing one to one keeps them apart; if both
  // could pair with one entry, a purchase would be lost.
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
  // The 300 of the 7th in the second download is within five days of the 300 of the 5th already
  // stored. It still arrives as new, because the line of the 5th takes that entry.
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
  // Line by line: check 101 finds its number 35 days back; 350 takes the entry one day off; 777
  // meets only a credit, the wrong direction; 42 finds a cleared entry; 1234 is seven days from
  // its entry; and check 103 may not take check 102 despite the same day and amount.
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
  // Without a preview the text for a present line stays short; ImportPreview is what adds the
  // entry's details.
  EXPECT_EQ(OutcomeText(matches[3]), "already in the register");
}

TEST(StatementMatcher, OneUndoTakesOutTheNewEntriesAndRestoresTheClearedFlags) {
  AccountWindow account;
  Append(account.entries, MakeEntry(0, kCheck, "101", "10", "1", "2020", "Rent", "5000"));
  Append(account.entries, MakeEntry(0, kDeposit, "", "10", "2", "2020", "Pay", "9000"));
  Append(account.entries, MakeEntry(0, kDebitCard, "", "10", "4", "2020", "Coffee", "350"));
  // Selects Pay beforehand, to show below that the import replaces the user's selection with what
  // arrived.
  ToggleSelection(account, 2);
  std::vector<std::string> before = Lines(account.entries);
  // The check clears entry 1. Of the two equal coffees one clears entry 3 and the other is new.
  // The deposit of 1.00 would be new too, but is left out.
  std::vector<StatementLine> lines = {Line(kCheck, "101", "10", "9", "5000"), Line(kDebitCard, "", "10", "4", "350"),
                                      Line(kDebitCard, "", "10", "4", "350"), Line(kDeposit, "", "10", "3", "100")};
  std::vector<LineMatch> matches = MatchStatement(account.entries, lines);
  // The last line left out.
  EXPECT_EQ(ApplyImport(account, lines, matches, {true, true, true, false}, nullptr), 3);
  EXPECT_EQ(account.entries.count, 4);
  // Pay is the one entry still uncleared. The selected entry is found cleared below, so it cannot
  // be Pay.
  EXPECT_EQ(UnclearedCount(account.entries), 1);
  ASSERT_EQ(account.selection.count, 1);
  EXPECT_EQ(account.entries.Get(account.selection.Get(1)).cleared, 1);
  EXPECT_TRUE(CanUndoImport(account));
  UndoImport(account);
  EXPECT_FALSE(CanUndoImport(account));
  EXPECT_EQ(Lines(account.entries), before);
  // Undo restores the entries but not the earlier selection of Pay; nothing is selected
  // afterwards.
  EXPECT_EQ(account.selection.count, 0);
}

TEST(StatementMatcher, AnImportWhereEverythingIsPresentChangesNothing) {
  AccountWindow account;
  Append(account.entries, MakeEntry(1, kDeposit, "", "10", "2", "2020", "Pay", "9000"));
  std::vector<StatementLine> lines = {Line(kDeposit, "", "10", "2", "9000")};
  EXPECT_EQ(ImportAll(account, lines), "new 0, clears 0, present 1");
  // Pairing with an entry that is already cleared changes nothing, so the account is not marked
  // modified and there is nothing to undo.
  EXPECT_EQ(account.modified, 0);
  EXPECT_FALSE(CanUndoImport(account));
}

// Which entry (its position, 0 for none) each line pairs with.
struct PairingCase {
  const char* name;
  std::vector<Entry> entries;
  std::vector<StatementLine> lines;
  // One position for each line, in the order of lines. Positions count from 1, which leaves 0 free
  // to mean a new line.
  std::vector<int32_t> positions;
};

TEST(StatementMatcher, PairsAsManyLinesAsTheWindowAllowsThenTheNearest) {
  // An empty check makes a debit card entry, while any other text makes a check. "none" therefore
  // gives a check without a number, which is not the same as leaving the argument out.
  auto debit = [](const std::string& day, int cleared = 0, const std::string& check = "", const std::string& month = "10") {
    return MakeEntry(cleared, check.empty() ? kDebitCard : kCheck, check, month, day, "2020", "Shop", "350");
  };
  auto line = [](const std::string& day, const std::string& check = "", const std::string& month = "10") {
    return Line(check.empty() ? kDebitCard : kCheck, check, month, day, "350");
  };
  // Pairing the nearest first would fail the coffee case: the lines of the 6th to 9th would take
  // the entries of their own day, and the line of the 12th would be left with the 5th, seven days
  // off. Shifting each line to the day before pairs all five, the last one three days apart. In
  // the last case agreement in kind outweighs both the same day and a cleared entry.
  const PairingCase cases[] = {
      {"the nearer of two", {debit("2"), debit("9")}, {line("8")}, {2}},
      {"5 days before", {debit("5")}, {line("10")}, {1}},
      {"6 days before", {debit("4")}, {line("10")}, {0}},
      {"5 days after", {debit("15")}, {line("10")}, {1}},
      {"6 days after", {debit("16")}, {line("10")}, {0}},
      {"cleared first, before", {debit("9", 1), debit("11")}, {line("10")}, {1}},
      {"cleared first, after", {debit("9"), debit("11", 1)}, {line("10")}, {2}},
      {"cleared first, the same day", {debit("10"), debit("10", 1)}, {line("10")}, {2}},
      {"then the first line of a day", {debit("12")}, {line("10"), line("10")}, {1, 0}},
      {"and the first entry of a day", {debit("10"), debit("10")}, {line("12")}, {1}},
      {"coffee Monday to Friday, posted the next business day",
       {debit("5"), debit("6"), debit("7"), debit("8"), debit("9")},
       {line("6"), line("7"), line("8"), line("9"), line("12")},
       {1, 2, 3, 4, 5}},
      {"three withdrawals over Christmas",
       {debit("20", 0, "", "12"), debit("23", 0, "", "12"), debit("24", 0, "", "12")},
       {line("23", "", "12"), line("26", "", "12"), line("27", "", "12")},
       {1, 2, 3}},
      {"an unnumbered line takes the other check, a numbered one the unnumbered check",
       {debit("5", 0, "101"), debit("5", 0, "none")},
       {line("5"), line("5", "201")},
       {1, 2}},
      {"two numbered never pair", {debit("5", 0, "101")}, {line("5", "201")}, {0}},
      {"a numbered line pairs with no other kind, however many more pairs that makes",
       {debit("5", 0, "101"), debit("5")},
       {line("5"), line("5", "201")},
       {2, 0}},
      {"kinds that agree before the nearer", {debit("1"), debit("5", 1, "none")}, {line("5")}, {1}},
  };
  for (const PairingCase& c : cases) {
    DLL<Entry> entries;
    for (const Entry& entry : c.entries) Append(entries, entry);
    std::vector<int32_t> positions;
    // Each case matches against a list of its own, so its positions do not depend on the cases
    // before it.
    for (const LineMatch& match : MatchStatement(entries, c.lines)) positions.push_back(match.position);
    EXPECT_EQ(positions, c.positions) << c.name;
  }
}

// Two pairs across kinds would clear both entries and leave check 201 out.
TEST(StatementMatcher, ANewCheckOfAnAmountTheAccountHoldsArrivesAndTheOtherLineClearsItsOwnKind) {
  AccountWindow account;
  Append(account.entries, MakeEntry(0, kOtherDebit, "", "3", "1", "2020", "Gas", "4000"));
  Append(account.entries, MakeEntry(1, kCheck, "101", "3", "5", "2020", "Rent", "4000"));
  std::vector<StatementLine> lines = {Line(kOtherDebit, "", "3", "3", "4000", "GAS STATION"),
                                      Line(kCheck, "201", "3", "3", "4000", "CHECK")};
  // Matching alone changes nothing in the account, so ImportAll below starts from the same
  // register and has to reach the same pairs.
  std::vector<LineMatch> matches = MatchStatement(account.entries, lines);
  EXPECT_EQ(matches[0].position, 1);
  EXPECT_EQ(Outcomes(matches), (std::vector<LineOutcome>{kClears, kNew}));
  EXPECT_EQ(ImportAll(account, lines), "new 1, clears 1, present 0");
  // On the second run check 201 finds the entry the first run added and the gas line the entry it
  // cleared, so the count stays at 3.
  EXPECT_EQ(ImportAll(account, lines), "new 0, clears 0, present 2");
  EXPECT_EQ(account.entries.count, 3);
}

// Pairing the nearest couples first, by check number before by date, could
// pair a second import otherwise than the first and clear one more entry.
TEST(StatementMatcher, ChecksOfOneAmountImportedAgainPairWithTheEntriesTheyCleared) {
  struct Check {
    const char* number;
    const char* month;
    const char* day;
    // Read for the register only; the statement's lines are made cleared whatever stands here.
    int cleared;
  };
  struct Case {
    const char* name;
    // The underscore is needed because register is a reserved word in C++.
    std::vector<Check> register_;
    std::vector<Check> statement;
  };
  // Both cases set three lines against four entries, one of them cleared. The first import clears
  // two more and leaves one uncleared, and the second must find the same three again without
  // touching that last one.
  const Case cases[] = {
      {"one number, one entry cleared before",
       {{"107", "2", "27", 0}, {"107", "3", "1", 1}, {"107", "3", "5", 0}, {"107", "2", "25", 0}},
       {{"107", "2", "28", 1}, {"107", "3", "3", 1}, {"107", "2", "26", 1}}},
      {"and a check without its number",
       {{"107", "2", "27", 0}, {"none", "2", "25", 0}, {"107", "3", "1", 1}, {"107", "3", "5", 0}},
       {{"107", "2", "28", 1}, {"none", "2", "28", 1}, {"107", "3", "3", 1}}},
  };
  for (const Case& c : cases) {
    AccountWindow account;
    for (const Check& check : c.register_)
      Append(account.entries, MakeEntry(check.cleared, kCheck, check.number, check.month, check.day, "2021", "Shop", "350"));
    std::vector<StatementLine> lines;
    for (const Check& check : c.statement)
      lines.push_back({MakeEntry(1, kCheck, check.number, check.month, check.day, "2021", "Shop", "350"), 0});
    EXPECT_EQ(ImportAll(account, lines), "new 0, clears 2, present 1") << c.name;
    EXPECT_EQ(ImportAll(account, lines), "new 0, clears 0, present 3") << c.name;
  }
}

TEST(StatementMatcher, CheckNumbersCompareAsNumbersAndAreNeverCut) {
  StatementDate date{2020, 10, 20};
  struct Kept {
    const char* bank;
    const char* stored;
  };
  // Leading zeros go first and the length is judged afterwards: "0000001003" has ten characters
  // but keeps its four digits, and "000" keeps one zero. Nine digits still fit. A longer number
  // becomes "none", since a cut one could pair with another check.
  for (const Kept& kept : {Kept{"00001043", "1043"}, Kept{"0000001003", "1003"}, Kept{"000", "0"},
                           Kept{"123456789", "123456789"}, Kept{"1234567890", "none"}, Kept{"A12345678901", "none"}})
    EXPECT_STREQ(CandidateEntry(date, -4500, kCheck, kept.bank, "Gas").checkNumber, kept.stored) << kept.bank;
  // A register number with zeros in front pairs too, weeks apart.
  DLL<Entry> entries;
  // Both entries are 49 days older than the lines, far outside the date window, and share one
  // amount, so the numbers alone decide which line gets which. The zero may stand in the register
  // or on the statement.
  Append(entries, MakeEntry(0, kCheck, "1043", "9", "1", "2020", "Gas", "4500"));
  Append(entries, MakeEntry(0, kCheck, "01044", "9", "1", "2020", "Gas", "4500"));
  std::vector<StatementLine> lines = {{CandidateEntry(date, -4500, kCheck, "00001043", "Gas"), 0},
                                      {CandidateEntry(date, -4500, kCheck, "1044", "Gas"), 0}};
  std::vector<LineMatch> matches = MatchStatement(entries, lines);
  EXPECT_EQ(matches[0].position, 1);
  EXPECT_EQ(matches[1].position, 2);
}

// Statements of the account's own entries, posted 0 to 3 days later, many of
// one amount.
TEST(StatementMatcher, AStatementOfTheAccountsOwnEntriesPairsEveryLineOnceAndAgain) {
  std::mt19937 random(1027);
  for (int round = 0; round < 300; ++round) {
    AccountWindow account;
    // The count may be 0, so an empty account and an empty statement are tried as well.
    int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) {
      // Relies on kCheck being the first of eight types with consecutive values.
      int32_t type = kCheck + static_cast<int32_t>(random() % 8);
      // Only five numbers, and half of the checks without one, so repeated and missing numbers are
      // common. The few amounts below make for many possible partners in the same way.
      std::string check = type == kCheck && random() % 2 == 0 ? std::to_string(100 + random() % 5) : "none";
      std::string amount = random() % 2 == 0 ? "350" : std::to_string(100 + random() % 3);
      Append(account.entries, MakeEntry(static_cast<int32_t>(random() % 2), type, check, "12",
                                        std::to_string(1 + random() % 31), "2020", "Shop", amount));
    }
    std::vector<StatementLine> lines;
    // About two entries in three get a line. The others stay as tempting partners of the same
    // amount that no line should need.
    for (int32_t position = 1; position <= account.entries.count; ++position)
      if (random() % 3 != 0)
        lines.push_back({ownstatement::Posted(account.entries.Get(position), static_cast<int>(random() % 4)), 0});
    // The lines lose the order of the register, so a matcher that merely walked both lists side by
    // side would fail.
    std::shuffle(lines.begin(), lines.end(), random);
    // The answer is a description of what went wrong, empty if nothing did.
    std::string problem = ownstatement::ImportProblem(account, lines);
    ASSERT_EQ(problem, "") << "round " << round;
  }
}

// Statements from a known truth: some lines are the account's own entries
// posted later, others new checks with numbers the account has not, of
// amounts it holds, and new lines of an amount it has not. The account's
// checks carry their numbers; some rounds are large enough to pair nearly.
TEST(StatementMatcher, NewNumberedChecksArriveAndNoLinePairsWithAnotherKind) {
  std::mt19937 random(3434);
  for (int round = 0; round < 300; ++round) {
    DLL<Entry> entries;
    // Every tenth round may reach 299 entries, the others stop at 39.
    int count = static_cast<int>(random() % (round % 10 == 0 ? 300 : 40));
    for (int i = 0; i < count; ++i) {
      int32_t type = kCheck + static_cast<int32_t>(random() % 8);
      // Each check has a number here, because a numbered line may pair with a check that has none.
      // With such checks in the register a new check could rightly pair, and the flags in fresh
      // would no longer be the truth.
      std::string check = type == kCheck ? std::to_string(100 + random() % 5) : "none";
      std::string amount = random() % 2 == 0 ? "350" : std::to_string(100 + random() % 3);
      Append(entries, MakeEntry(static_cast<int32_t>(random() % 2), type, check, "12",
                                std::to_string(1 + random() % 31), "2020", "Shop", amount));
    }
    std::vector<StatementLine> lines;
    // Runs parallel to lines: true at i means that line i has no entry of its own and must come
    // out as new.
    std::vector<bool> fresh;
    for (int32_t position = 1; position <= entries.count; ++position) {
      // A posted copy, made whether or not the entry gets a line, since the new lines below borrow
      // its date and amount.
      Entry entry = ownstatement::Posted(entries.Get(position), static_cast<int>(random() % 4));
      if (random() % 3 != 0) {
        lines.push_back({entry, 0});
        fresh.push_back(false);
      }
      if (random() % 4 == 0) {
        // Changes only the local copy; the line pushed above keeps its own. The new check has the
        // same date and amount as a real entry, but a number from 501 up, clear of the register's
        // 100 to 104 and different for each position.
        entry.type = kCheck;
        SetField(entry.checkNumber, std::to_string(500 + position));
        lines.push_back({entry, 0});
        fresh.push_back(true);
      }
      if (random() % 8 == 0) {
        // No entry has this amount, as they are all 350 or 100 to 102, so the line can pair with
        // nothing.
        lines.push_back({MakeEntry(1, kOtherDebit, "", entry.month, entry.day, entry.year, "Shop", "777"), 0});
        fresh.push_back(true);
      }
    }
    // Shuffles indices and not the lines themselves, so that each line and its flag move to the
    // same new place.
    std::vector<size_t> order(lines.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    std::vector<StatementLine> shuffled;
    std::vector<bool> shuffledFresh;
    for (size_t i : order) {
      shuffled.push_back(lines[i]);
      shuffledFresh.push_back(fresh[i]);
    }
    ASSERT_EQ(ownstatement::TruthProblem(entries, shuffled, shuffledFresh), "") << "round " << round;
  }
}

}  // namespace
