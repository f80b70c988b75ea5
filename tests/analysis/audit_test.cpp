#include <gtest/gtest.h>

#include "analysis/auditdialog.h"
#include "tests/model/fakedialog.h"
#include "tests/model/testsupport.h"

namespace {

Entry Check(const std::string& number, const std::string& amount = "1000", int cleared = 1,
            const std::string& comment = "Rent") {
  return MakeEntry(cleared, kCheck, number, "3", "7", "1998", comment, amount);
}

std::vector<std::string> Listed(const DLL<auditlistentries>& result) {
  std::vector<std::string> lines;
  for (int32_t i = 1; i <= result.count; ++i) lines.push_back(result.Get(i).line);
  return lines;
}

// An audit dialog on a fake dialog, with the entry flows recorded.
struct Audit {
  DLL<Entry> entries;
  DLL<Comments> comments;
  FakeDialog dialog;
  int32_t modified = 0;
  int adds = 0;
  std::vector<int> modifiedPositions;
  std::unique_ptr<AuditLogic> logic;

  void Open() {
    AuditRanges ranges = PrepareAudit(nullptr, entries);
    AuditFlows flows{[this](DLL<Entry>&) { ++adds; },
                     [this](DLL<int>& positions, DLL<Entry>&) {
                       for (int32_t i = 1; i <= positions.count; ++i) modifiedPositions.push_back(positions.Get(i));
                     }};
    logic = std::make_unique<AuditLogic>(entries, comments, ranges, modified, flows);
    logic->OnInit(dialog);
  }
  std::vector<std::string>& Press(int id) {
    logic->OnCommand(dialog, id);
    return dialog.lists[kAuditList];
  }
};

TEST(MissingChecks, ListsTheGapsBetweenNeighbouringChecksOnly) {
  struct Case {
    std::vector<Entry> entries;
    std::vector<std::string> expected;
  } cases[] = {
      {{Check("105"), Check("101"), Check("102")},
       {"No Record for Check Number 103", "No Record for Check Number 104"}},
      // A deposit numbered 103 stands between 101 and 105: no pair of checks.
      {{Check("101"), MakeEntry(0, kDeposit, "103", "3", "8", "1998", "Pay", "500"), Check("105")}, {}},
      {{Check("7"), Check("8")}, {}},
  };
  for (Case& c : cases) {
    DLL<Entry> entries;
    for (const Entry& e : c.entries) Append(entries, e);
    DLL<auditlistentries> result;
    ListMissingChecks(entries, result);
    EXPECT_EQ(Listed(result), c.expected);
    for (int32_t i = 1; i <= result.count; ++i) EXPECT_EQ(result.Get(i).entryPosition, 0);
  }
}

TEST(MissingChecks, ReordersTheAccountByCheckNumberKeepingTheOrderOfEqualNumbers) {
  DLL<Entry> entries;
  Append(entries, Check("30", "1"));
  Append(entries, Check("none", "2"));
  Append(entries, Check("10", "3"));
  Append(entries, Check("0", "4"));
  DLL<auditlistentries> result;
  ListMissingChecks(entries, result);
  std::vector<std::string> order;
  for (int32_t i = 1; i <= entries.count; ++i) order.push_back(entries.Get(i).amount);
  EXPECT_EQ(order, (std::vector<std::string>{"2", "4", "3", "1"}));
  EXPECT_EQ(result.count, 9 + 19);
}

TEST(MissingChecks, ListsOneToAThousandButBoundsAHugeGap) {
  DLL<Entry> entries;
  Append(entries, Check("none"));
  Append(entries, Check("1001"));
  DLL<auditlistentries> result;
  ListMissingChecks(entries, result);
  ASSERT_EQ(result.count, 1000);
  EXPECT_STREQ(result.Get(1000).line, "No Record for Check Number 1000");

  Append(entries, Check("999999999"));  // the widest number the field holds
  result.Clear();
  ListMissingChecks(entries, result);
  ASSERT_EQ(result.count, kMaxAuditLines + 1);
  int64_t all = 1000 + (999999999 - 1001 - 1);
  EXPECT_EQ(std::string(result.Get(result.count).line), std::to_string(all - kMaxAuditLines) + " more lines not listed");
}

TEST(DuplicateChecks, ListsEachUnderEveryOtherInOuterOrder) {
  DLL<Entry> entries;
  Append(entries, Check("200", "100"));
  Append(entries, Check("none", "300"));
  Append(entries, Check("200", "200"));
  Append(entries, MakeEntry(0, kDeposit, "200", "3", "8", "1998", "Pay", "500"));
  Append(entries, Check("0", "400"));
  DLL<auditlistentries> result;
  ListDuplicateChecks(entries, result);
  std::vector<int> positions;
  for (int32_t i = 1; i <= result.count; ++i) positions.push_back(result.Get(i).entryPosition);
  // Under 1 the check at 3, under 2 the one at 5, under 3 the one at 1, ...
  EXPECT_EQ(positions, (std::vector<int>{3, 5, 1, 2}));
  EXPECT_STREQ(result.Get(1).line, "Check: 200\tAmount: 2.00\tDescription: Rent");

  Append(entries, Check("200", "600"));
  result.Clear();
  ListDuplicateChecks(entries, result);
  EXPECT_EQ(result.count, 6 + 2);
}

TEST(DuplicateChecks, BoundsTheListingOfManyChecksOfOneNumber) {
  DLL<Entry> entries;
  for (int i = 0; i < 2000; ++i) Append(entries, Check("none"));
  DLL<auditlistentries> result;
  ListDuplicateChecks(entries, result);
  ASSERT_EQ(result.count, kMaxAuditLines + 1);
  EXPECT_EQ(std::string(result.Get(result.count).line),
            std::to_string(int64_t{2000} * 1999 - kMaxAuditLines) + " more lines not listed");
}

TEST(AuditDialog, OpensWithTheRangesOfTheAccount) {
  Audit audit;
  Append(audit.entries, MakeEntry(0, kCheck, "5", "12", "31", "1999", "A", "250000"));
  Append(audit.entries, MakeEntry(0, kDeposit, "", "1", "2", "1998", "B", "105"));
  audit.comments.InsertAfter(0, MakeComment("Rent"));
  audit.Open();
  FakeDialog& d = audit.dialog;
  EXPECT_EQ(d.texts[kAuditChecksFrom], "1.05");
  EXPECT_EQ(d.texts[kAuditWithdrawalsTo], "2500.00");
  EXPECT_EQ(d.texts[kAuditCheckDatesFromMonth] + "/" + d.texts[kAuditCheckDatesFromDay] + "/" +
                d.texts[kAuditWithdrawalDatesFromYear],
            "1/2/98");
  EXPECT_EQ(d.texts[kAuditWithdrawalDatesToMonth] + "/" + d.texts[kAuditCheckDatesToDay] + "/" +
                d.texts[kAuditCheckDatesToYear],
            "12/31/99");
  EXPECT_EQ(d.lists[kAuditComment], std::vector<std::string>{"Rent"});
  EXPECT_EQ(d.limits[kAuditCheckDatesFromYear], 2);
  EXPECT_EQ(d.limits[kAuditChecksTo], 10);
}

TEST(AuditDialog, AnEmptyAccountOpensEmptyAndEverySearchAnswersNone) {
  Audit audit;
  audit.Open();
  EXPECT_EQ(audit.dialog.texts[kAuditChecksFrom], "");
  for (int button : {kAuditUncleared, kAuditMissing, kAuditDuplicates})
    EXPECT_EQ(audit.Press(button), std::vector<std::string>{"none"});
  audit.dialog.texts[kAuditComment] = "Rent";
  EXPECT_EQ(audit.Press(kAuditByComment), std::vector<std::string>{"none"});
  audit.Press(kAuditChecksBetween);
  EXPECT_EQ(audit.dialog.LastMessage(), "Error: An amount from must be entered ");
  audit.Press(kAuditCheckDatesBetween);
  EXPECT_EQ(audit.dialog.LastMessage(), "Audit Error: Please enter a date");
}

TEST(AuditDialog, AmountRangesIncludeBothEndsAndCheckTheToBoxFirst) {
  Audit audit;
  for (const char* amount : {"999", "1000", "1500", "2000", "2001"}) Append(audit.entries, Check("1", amount));
  Append(audit.entries, MakeEntry(0, kAtmWithdrawal, "", "3", "7", "1998", "Cash", "1500"));
  audit.Open();
  FakeDialog& d = audit.dialog;
  d.texts[kAuditChecksFrom] = "10.00";
  d.texts[kAuditChecksTo] = "20.00";
  EXPECT_EQ(audit.Press(kAuditChecksBetween).size(), 3u);
  d.texts[kAuditWithdrawalsFrom] = "15.00";
  d.texts[kAuditWithdrawalsTo] = "15.00";
  EXPECT_EQ(audit.Press(kAuditWithdrawalsBetween),
            (std::vector<std::string>{"Check: 1\tAmount: 15.00\tComments: Rent",
                                      "ATM Withdrawal\tAmount: 15.00\tComments: Cash"}));

  d.texts[kAuditChecksTo] = "";
  d.texts[kAuditChecksFrom] = "x";
  audit.Press(kAuditChecksBetween);
  EXPECT_EQ(d.LastMessage(), "Error: An amount from must be entered ");
  d.texts[kAuditChecksTo] = "20.00";
  d.focus = 0;
  audit.Press(kAuditChecksBetween);
  EXPECT_EQ(d.LastMessage(), "Error: Please enter the amount as a number with a decimal point, for example: 123.45");
  EXPECT_EQ(d.focus, kAuditChecksFrom);
  EXPECT_EQ(d.lists[kAuditList].size(), 2u);  // the last results stay
}

TEST(AuditDialog, DateRangesReadDayMonthYearAndExpandTheYear) {
  Audit audit;
  Append(audit.entries, MakeEntry(0, kCheck, "9", "6", "1", "2050", "A", "100"));
  Append(audit.entries, MakeEntry(0, kDebitCard, "", "6", "2", "2050", "B", "100"));
  audit.Open();
  FakeDialog& d = audit.dialog;
  EXPECT_EQ(audit.Press(kAuditWithdrawalDatesBetween),
            (std::vector<std::string>{"Check: 9\tAmount: 1.00\tTransaction: Check",
                                      "Check: n/a\tAmount: 1.00\tTransaction: Debit Card"}));
  d.texts[kAuditCheckDatesFromYear] = "50";
  d.texts[kAuditCheckDatesToYear] = "51";  // 1951: before 2050
  EXPECT_EQ(audit.Press(kAuditCheckDatesBetween), std::vector<std::string>{"none"});

  struct Case {
    int box;
    std::string text, message;
  } cases[] = {
      {kAuditCheckDatesFromDay, "32", "Audit Error: Please enter the day as a number between 1 and 31"},
      {kAuditCheckDatesFromMonth, "13", "Audit Error: Please enter the Month as a number between 1 and 12"},
      {kAuditCheckDatesToYear, "7", "Audit Error: Please enter the Year as a two digit number"},
      {kAuditCheckDatesToDay, "", "Audit Error: Please enter a date"},
  };
  for (const Case& c : cases) {
    std::string kept = d.texts[c.box];
    d.texts[c.box] = c.text;
    d.focus = 0;
    audit.Press(kAuditCheckDatesBetween);
    EXPECT_EQ(d.LastMessage(), c.message);
    EXPECT_EQ(d.focus, c.text.empty() ? 0 : c.box);
    d.texts[c.box] = kept;
  }
  d.texts[kAuditWithdrawalDatesFromYear] = "5";
  d.focus = 0;
  audit.logic->OnFocusLost(d, kAuditWithdrawalDatesFromYear);
  EXPECT_EQ(d.LastMessage(), "Audit Error: Please enter the Year as a two digit number");
  EXPECT_EQ(d.focus, kAuditWithdrawalDatesFromYear);
}

TEST(AuditDialog, FindByCommentIgnoresCaseButNotExtraWords) {
  Audit audit;
  Append(audit.entries, MakeEntry(0, kCheck, "4", "1", "2", "1998", "Rent", "100"));
  Append(audit.entries, MakeEntry(0, kDeposit, "", "1", "3", "1998", "RENT", "200"));
  Append(audit.entries, MakeEntry(0, kCheck, "5", "1", "4", "1998", "Rent May", "300"));
  Append(audit.entries, MakeEntry(0, kOtherIncrease, "", "1", "5", "1998", "rent", "400"));
  audit.Open();
  audit.dialog.texts[kAuditComment] = "";
  audit.Press(kAuditByComment);
  EXPECT_EQ(audit.dialog.LastMessage(),
            "Select a target: Please select a comment to search for by clicking the arrow to the right of the "
            "combo-box beneath the \"Audit by Comments\" button");
  audit.dialog.texts[kAuditComment] = "rent";
  EXPECT_EQ(audit.Press(kAuditByComment),
            (std::vector<std::string>{"Check: 4\tAmount: 1.00\t1/2/1998\t\tComments: Rent",
                                      "Deposit\t\tAmount: 2.00\t1/3/1998\t\tComments: RENT",
                                      "OtherIncrease\tAmount: 4.00\t1/5/1998\t\tComments: rent"}));
}

TEST(AuditDialog, ModifyFollowsTheLastSearch) {
  Audit audit;
  Append(audit.entries, Check("101", "100", 0));
  Append(audit.entries, Check("103", "300", 0));
  audit.Open();
  FakeDialog& d = audit.dialog;
  audit.Press(kAuditModify);
  EXPECT_EQ(d.LastMessage(), "No Items: There are no items to modify.");

  audit.Press(kAuditMissing);
  EXPECT_TRUE(audit.logic->missingChecksListed);
  audit.Press(kAuditModify);
  EXPECT_EQ(d.LastMessage(),
            "Fix Missing Checks: Note how many missing checks there are, you can add these checks to your list of "
            "entries in the dialog boxes which will appear next ");
  EXPECT_EQ(audit.adds, 1);
  EXPECT_EQ(audit.modified, 1);

  // A failed range check still clears the flag; Modify then has nothing to open.
  d.texts[kAuditChecksTo] = "";
  audit.Press(kAuditChecksBetween);
  EXPECT_FALSE(audit.logic->missingChecksListed);
  d.selectedLines[kAuditList] = 0;
  audit.Press(kAuditModify);
  EXPECT_EQ(audit.adds, 1);
  EXPECT_TRUE(audit.modifiedPositions.empty());

  // After Missing Checks the list is in check-number order.
  EXPECT_EQ(audit.Press(kAuditUncleared),
            (std::vector<std::string>{"Check: 101\tAmount: 1.00\tDescription: Rent",
                                      "Check: 103\tAmount: 3.00\tDescription: Rent"}));
  d.selectedLines.clear();
  audit.Press(kAuditModify);
  EXPECT_EQ(d.LastMessage(), "Nothing Selected: Please select an item to modify");
  d.selectedLines[kAuditList] = 1;
  audit.logic->OnDoubleClick(d, kAuditList);
  EXPECT_EQ(audit.modifiedPositions, std::vector<int>{2});

  audit.Press(kAuditHelp);
  EXPECT_EQ(d.helpContext, 100);
  audit.Press(kAuditQuit);
  EXPECT_TRUE(d.ended);
  EXPECT_EQ(audit.logic->Results().count, 0);
}

}  // namespace
