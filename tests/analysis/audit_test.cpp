/*
 * Checks the audit's searches in two ways: the listings of missing and duplicate checks are called
 * directly on a list of entries, and the rest goes through AuditLogic on a fake dialog. There a
 * test fills the account, opens the audit, types into boxes, presses buttons by their ids and
 * reads back the list, the messages and the focus. Amounts are given in cents as text, so "1000"
 * is listed as 10.00. Entry positions count from 1, while the fake's selected lines count from 0.
 * The long listings are measured with kMaxGapLines and kMaxAuditLines, so most expectations follow
 * those bounds.
 */
#include <gtest/gtest.h>

#include <map>

#include "analysis/auditdialog.h"
#include "tests/model/fakedialog.h"
#include "tests/model/testsupport.h"

namespace {

// A cleared check of 3/7/1998 unless told otherwise; tests vary the number, and use the amount to
// tell apart checks whose numbers count as equal.
Entry Check(const std::string& number, const std::string& amount = "1000", int cleared = 1,
            const std::string& comment = "Rent") {
  return MakeEntry(cleared, kCheck, number, "3", "7", "1998", comment, amount);
}

// Copies the lines into a vector, so that a whole result can be compared at once; the list itself
// is read from 1 to its count.
std::vector<std::string> Listed(const DLL<auditlistentries>& result) {
  std::vector<std::string> lines;
  for (int32_t i = 1; i <= result.count; ++i) lines.push_back(result.Get(i).line);
  return lines;
}

// An audit dialog on a fake dialog, with the entry flows recorded.
struct Audit {
  // These stand before `logic` so that they outlive it: members are destroyed in reverse order,
  // and the logic works on them while it exists.
  DLL<Entry> entries;
  DLL<Comments> comments;
  FakeDialog dialog;
  int32_t modified = 0;
  int adds = 0;
  std::vector<int> modifiedPositions;
  std::unique_ptr<AuditLogic> logic;

  // The entries must be appended before this call, because the ranges that fill the boxes are
  // worked out from them here. The flows open no dialogs: they count the adds and note the
  // positions to be modified, which is all the tests need to see.
  void Open() {
    AuditRanges ranges = PrepareAudit(nullptr, entries);
    AuditFlows flows{[this](DLL<Entry>&) { ++adds; },
                     [this](DLL<int>& positions, DLL<Entry>&) {
                       for (int32_t i = 1; i <= positions.count; ++i) modifiedPositions.push_back(positions.Get(i));
                     }};
    logic = std::make_unique<AuditLogic>(entries, comments, ranges, modified, flows);
    logic->OnInit(dialog);
  }
  // Returns the fake's own list, not a copy, so a later press can change it. After a refused
  // search it still holds the lines of the search before.
  std::vector<std::string>& Press(int id) {
    logic->OnCommand(dialog, id);
    return dialog.lists[kAuditList];
  }
};

// The first case is out of order on purpose: 105, 101, 102 has to be put in order before 103 and
// 104 show up as the gap between 102 and 105.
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
    // A missing check has no entry to open, and 0 marks that, as real positions start at 1.
    for (int32_t i = 1; i <= result.count; ++i) EXPECT_EQ(result.Get(i).entryPosition, 0);
  }
}

// The amounts serve as tags here. "none" and "0" both count as number 0, so the entries tagged 2
// and 4 come first and keep their order, followed by 10 (tag 3) and 30 (tag 1).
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
  // Numbers 1 to 9 are missing between 0 and 10, and 11 to 29 between 10 and 30; the two checks of
  // number 0 have no gap between them.
  EXPECT_EQ(result.count, 9 + 19);
}

TEST(MissingChecks, BoundsEachGapSoThatAWideGapHidesNoneAfterIt) {
  DLL<Entry> entries;
  Append(entries, Check("none"));
  Append(entries, Check("1001"));
  DLL<auditlistentries> result;
  ListMissingChecks(entries, result);
  // "none" counts as 0, so the gap up to 1001 is 1 to 1000. No closing line is expected, which
  // means kMaxGapLines must be at least 1000 for this to hold.
  ASSERT_EQ(result.count, 1000);  // 1 to 1000, the whole gap
  EXPECT_STREQ(result.Get(1000).line, "No Record for Check Number 1000");

  entries.Clear();
  // Three gaps: 2 to 19999 with 19998 numbers, 20001 alone, and 20003 to 999999998. The first and
  // last are wider than the bound, the middle one shows that the listing goes on after a cut.
  for (const char* number : {"1", "20000", "20002", "999999999"}) Append(entries, Check(number));
  result.Clear();
  ListMissingChecks(entries, result);
  std::vector<std::string> lines = Listed(result);
  // Each of the two wide gaps gives kMaxGapLines numbers and one line for the rest; the last 1 is
  // the line for 20001.
  ASSERT_EQ(lines.size(), 2u * (kMaxGapLines + 1) + 1);
  EXPECT_EQ(lines[0], "No Record for Check Number 2");
  // The listing starts at 2, so the line at index n holds the number n + 2.
  EXPECT_EQ(lines[kMaxGapLines - 1], "No Record for Check Number " + std::to_string(kMaxGapLines + 1));
  EXPECT_EQ(lines[kMaxGapLines], std::to_string(19998 - kMaxGapLines) +
                                     " more missing numbers before Check Number 20000 not listed");
  EXPECT_EQ(lines[kMaxGapLines + 1], "No Record for Check Number 20001");
  EXPECT_EQ(lines.back(), std::to_string(999999999 - 20003 - kMaxGapLines) +
                              " more missing numbers before Check Number 999999999 not listed");

  // Past the memory bound whole gaps are only counted.
  entries.Clear();
  // Enough gaps to pass kMaxAuditLines. Neighbouring numbers lie 2 * kMaxGapLines apart, so each
  // gap lacks 2 * kMaxGapLines - 1 numbers and, when listed, takes kMaxGapLines + 1 lines.
  int32_t gaps = kMaxAuditLines / (kMaxGapLines + 1) + 10;
  // The loop includes `gaps` itself, since that many gaps need one check more.
  for (int32_t i = 0; i <= gaps; ++i) Append(entries, Check(std::to_string(i * 2 * kMaxGapLines)));
  result.Clear();
  ListMissingChecks(entries, result);
  // The division rounded up: a gap is still listed in full when the bound is reached inside it,
  // and only the gaps after it are left to the closing line.
  int32_t listedGaps = (kMaxAuditLines + kMaxGapLines) / (kMaxGapLines + 1);
  ASSERT_EQ(result.count, listedGaps * (kMaxGapLines + 1) + 1);
  // The gaps left over are summed into one line without a check number. The product is taken in 64
  // bits, so it cannot overflow an int.
  EXPECT_EQ(std::string(result.Get(result.count).line),
            std::to_string(int64_t{gaps - listedGaps} * (2 * kMaxGapLines - 1)) + " more missing numbers not listed");
}

// Positions 1 and 3 are checks numbered 200, and 2 and 5 count as number 0. The deposit at 4 has
// the number 200 too but is no check, so it appears nowhere in the result.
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
  // The first line describes the other check, the one at position 3 with 200 cents, and not the
  // check at 1 under which it stands.
  EXPECT_STREQ(result.Get(1).line, "Check: 200\tAmount: 2.00\tDescription: Rent");

  // Within one number's group the others follow in list order.
  Append(entries, Check("200", "600"));
  result.Clear();
  ListDuplicateChecks(entries, result);
  positions.clear();
  for (int32_t i = 1; i <= result.count; ++i) positions.push_back(result.Get(i).entryPosition);
  // A group of n checks gives n * (n - 1) lines: 6 for the three checks of 200 and 2 for the pair
  // of number 0, 8 in all.
  EXPECT_EQ(positions, (std::vector<int>{3, 6, 5, 1, 6, 2, 1, 3}));
}

TEST(DuplicateChecks, BoundsTheListingOfManyChecksOfOneNumber) {
  DLL<Entry> entries;
  for (int i = 0; i < 2000; ++i) Append(entries, Check("none"));
  DLL<auditlistentries> result;
  ListDuplicateChecks(entries, result);
  // In full this would be 2000 * 1999 = 3998000 lines. The listing stops at kMaxAuditLines, and
  // one more line counts the rest.
  ASSERT_EQ(result.count, kMaxAuditLines + 1);
  EXPECT_EQ(std::string(result.Get(result.count).line),
            std::to_string(int64_t{2000} * 1999 - kMaxAuditLines) + " more lines not listed");
}

// The deposit supplies the lower ends, 1.05 and 1/2/98, even in the boxes for checks: the ranges
// are taken over the whole account, whatever the type. The entries are appended latest first, so
// the dates cannot simply come from the first and last appended.
TEST(AuditDialog, OpensWithTheRangesOfTheAccount) {
  Audit audit;
  Append(audit.entries, MakeEntry(0, kCheck, "5", "12", "31", "1999", "A", "250000"));
  Append(audit.entries, MakeEntry(0, kDeposit, "", "1", "2", "1998", "B", "105"));
  audit.comments.InsertAfter(0, MakeComment("Rent"));
  audit.Open();
  FakeDialog& d = audit.dialog;
  EXPECT_EQ(d.texts[kAuditChecksFrom], "1.05");
  EXPECT_EQ(d.texts[kAuditWithdrawalsTo], "2500.00");
  // Boxes of both date ranges are mixed in one comparison, so that it covers the check dates and
  // the withdrawal dates together.
  EXPECT_EQ(d.texts[kAuditCheckDatesFromMonth] + "/" + d.texts[kAuditCheckDatesFromDay] + "/" +
                d.texts[kAuditWithdrawalDatesFromYear],
            "1/2/98");
  EXPECT_EQ(d.texts[kAuditWithdrawalDatesToMonth] + "/" + d.texts[kAuditCheckDatesToDay] + "/" +
                d.texts[kAuditCheckDatesToYear],
            "12/31/99");
  EXPECT_EQ(d.lists[kAuditComment], std::vector<std::string>{"Rent"});
  // A year box takes what is typed, so that "1998" is refused rather than cut to "19".
  EXPECT_EQ(d.limits[kAuditCheckDatesFromYear], 4);
  EXPECT_EQ(d.limits[kAuditWithdrawalDatesToYear], 4);
  EXPECT_EQ(d.limits[kAuditCheckDatesFromDay], 2);
  EXPECT_EQ(d.limits[kAuditChecksTo], 10);
}

TEST(AuditDialog, AYearBoxIsFilledFromAnEntryOnlyWithATwoDigitYear) {
  Audit audit;
  Append(audit.entries, MakeEntry(0, kCheck, "5", "1", "2", "5", "A", "100"));  // a year "5" read from a file
  Append(audit.entries, MakeEntry(0, kCheck, "6", "12", "31", "1999", "B", "100"));
  audit.Open();
  FakeDialog& d = audit.dialog;
  // The entry of year "5" is the earliest, so the from-boxes would take its year; a single digit
  // is not a year the box accepts, and they stay empty.
  for (int box : {kAuditCheckDatesFromYear, kAuditWithdrawalDatesFromYear}) EXPECT_EQ(d.texts[box], "") << box;
  EXPECT_EQ(d.texts[kAuditCheckDatesToYear], "99");
  // A longer year gives its last two digits, and a year with anything but digits gives an empty
  // box.
  EXPECT_EQ(YearBoxText("12345"), "45");
  EXPECT_EQ(YearBoxText("19x8"), "");
}

// One account holding every type, and what each search lists of it.
TEST(AuditDialog, EachSearchListsOnlyTheEntriesThatPassItsTest) {
  Audit audit;
  const Entry account[] = {
      MakeEntry(0, kCheck, "11", "3", "2", "1998", "Rent", "1000"),
      MakeEntry(1, kCheck, "12", "3", "3", "1998", "Rent", "1000"),
      MakeEntry(0, kAtmWithdrawal, "", "3", "4", "1998", "Rent", "1000"),
      MakeEntry(0, kAutomaticWithdrawal, "", "3", "5", "1998", "Rent", "1000"),
      MakeEntry(0, kOtherDebit, "", "3", "6", "1998", "Rent", "1000"),
      MakeEntry(0, kDeposit, "", "3", "7", "1998", "Rent", "1000"),
      MakeEntry(0, kInterest, "", "3", "8", "1998", "Rent", "1000"),
      MakeEntry(0, kOtherIncrease, "", "3", "9", "1998", "Rent", "1000"),
      MakeEntry(0, kDebitCard, "", "3", "10", "1998", "Rent", "1000"),
      MakeEntry(0, kUnknownType, "", "3", "11", "1998", "Rent", "1000"),
  };
  for (const Entry& entry : account) Append(audit.entries, entry);
  audit.Open();
  audit.dialog.texts[kAuditComment] = "Rent";
  struct Case {
    int button;
    std::vector<std::string> lines;
  } cases[] = {
      {kAuditUncleared, {"Check: 11\tAmount: 10.00\tDescription: Rent"}},
      {kAuditChecksBetween,
       {"Check: 11\tAmount: 10.00\tDescription: Rent", "Check: 12\tAmount: 10.00\tDescription: Rent"}},
      {kAuditCheckDatesBetween,
       {"Check: 11\tAmount: 10.00\tDescription: Rent", "Check: 12\tAmount: 10.00\tDescription: Rent"}},
      {kAuditWithdrawalsBetween,
       {"Check: 11\tAmount: 10.00\tComments: Rent", "Check: 12\tAmount: 10.00\tComments: Rent",
        "ATM Withdrawal\tAmount: 10.00\tComments: Rent", "Auto. Withdrawal\tAmount: 10.00\tComments: Rent",
        "Other Debit\tAmount: 10.00\tComments: Rent", "Debit Card\tAmount: 10.00\tComments: Rent"}},
      {kAuditWithdrawalDatesBetween,
       {"Check: 11\tAmount: 10.00\tTransaction: Check", "Check: 12\tAmount: 10.00\tTransaction: Check",
        "Check: n/a\tAmount: 10.00\tTransaction: ATM Withdrawal",
        "Check: n/a\tAmount: 10.00\tTransaction: Automatic Withdrawal",
        "Check: n/a\tAmount: 10.00\tTransaction: Other Debit",
        "Check: n/a\tAmount: 10.00\tTransaction: Debit Card"}},
      {kAuditByComment,
       {"Check: 11\tAmount: 10.00\t3/2/1998\t\tComments: Rent", "Check: 12\tAmount: 10.00\t3/3/1998\t\tComments: Rent",
        "ATM Withdrawal\tAmount: 10.00\t3/4/1998\t\tComments: Rent",
        "Auto. Withdrawal\tAmount: 10.00\t3/5/1998\t\tComments: Rent",
        "Other Debit\tAmount: 10.00\t3/6/1998\t\tComments: Rent", "Deposit\t\tAmount: 10.00\t3/7/1998\t\tComments: Rent",
        "Interest\t\tAmount: 10.00\t3/8/1998\t\tComments: Rent",
        "OtherIncrease\tAmount: 10.00\t3/9/1998\t\tComments: Rent",
        "Debit Card\tAmount: 10.00\t3/10/1998\t\tComments: Rent", "\tAmount: 10.00\t3/11/1998\t\tComments: Rent"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(audit.Press(c.button), c.lines) << c.button;
    // Every result must also lead back to an entry through its position, since Modify opens the
    // entry by it.
    for (int32_t i = 1; i <= audit.logic->Results().count; ++i)
      EXPECT_STREQ(audit.entries.Get(audit.logic->Results().Get(i).entryPosition).comment, "Rent");
  }
}

// Searches without input answer with the single line "none", whereas range searches are refused
// with a message, as there were no entries to fill their boxes from.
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
  // One cent outside each end, both ends and the middle: 10.00 to 20.00 takes three of the five
  // checks.
  for (const char* amount : {"999", "1000", "1500", "2000", "2001"}) Append(audit.entries, Check("1", amount));
  Append(audit.entries, MakeEntry(0, kAtmWithdrawal, "", "3", "7", "1998", "Cash", "1500"));
  audit.Open();
  FakeDialog& d = audit.dialog;
  d.texts[kAuditChecksFrom] = "10.00";
  d.texts[kAuditChecksTo] = "20.00";
  EXPECT_EQ(audit.Press(kAuditChecksBetween).size(), 3u);
  d.texts[kAuditWithdrawalsFrom] = "15.00";
  // Equal ends are a valid range of one amount. The ATM withdrawal is found here but not among the
  // checks above.
  d.texts[kAuditWithdrawalsTo] = "15.00";
  EXPECT_EQ(audit.Press(kAuditWithdrawalsBetween),
            (std::vector<std::string>{"Check: 1\tAmount: 15.00\tComments: Rent",
                                      "ATM Withdrawal\tAmount: 15.00\tComments: Cash"}));

  // Both boxes are bad now, and the message must be the one for the empty to-box, not the one for
  // the "x".
  d.texts[kAuditChecksTo] = "";
  d.texts[kAuditChecksFrom] = "x";
  audit.Press(kAuditChecksBetween);
  EXPECT_EQ(d.LastMessage(), "Error: An amount from must be entered ");
  d.texts[kAuditChecksTo] = "20.00";
  // Cleared so that the focus found below can only come from this press.
  d.focus = 0;
  audit.Press(kAuditChecksBetween);
  EXPECT_EQ(d.LastMessage(), "Error: Please enter the amount as a number with a decimal point, for example: 123.45");
  EXPECT_EQ(d.focus, kAuditChecksFrom);
  // Two lines are left from the withdrawals search for 15.00; a refused search does not empty the
  // list.
  EXPECT_EQ(d.lists[kAuditList].size(), 2u);  // the last results stay
}

TEST(AuditDialog, DateRangesReadDayMonthYearAndExpandTheYear) {
  Audit audit;
  Append(audit.entries, MakeEntry(0, kCheck, "9", "6", "1", "2050", "A", "100"));
  Append(audit.entries, MakeEntry(0, kDebitCard, "", "6", "2", "2050", "B", "100"));
  audit.Open();
  FakeDialog& d = audit.dialog;
  // The year boxes were filled with "50", which must be read as 2050 for both entries to be found.
  EXPECT_EQ(audit.Press(kAuditWithdrawalDatesBetween),
            (std::vector<std::string>{"Check: 9\tAmount: 1.00\tTransaction: Check",
                                      "Check: n/a\tAmount: 1.00\tTransaction: Debit Card"}));
  d.texts[kAuditCheckDatesFromYear] = "50";
  // A two-digit 50 is 2050 but 51 is 1951, so the range ends before it starts and nothing can lie
  // in it.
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
    // One box is spoiled at a time and put back at the end of the round, so that each message
    // comes from the box under test.
    std::string kept = d.texts[c.box];
    d.texts[c.box] = c.text;
    d.focus = 0;
    audit.Press(kAuditCheckDatesBetween);
    EXPECT_EQ(d.LastMessage(), c.message);
    // A bad value takes the focus to its box; an empty box is reported without moving it.
    EXPECT_EQ(d.focus, c.text.empty() ? 0 : c.box);
    d.texts[c.box] = kept;
  }
  // The day is read before the month, the from-date before the to-date.
  struct Order {
    // Two boxes are spoiled at once in each case, and the message and focus show which was read
    // first. In the last case a from-month is reported before a to-day: the whole from-date is
    // read before the to-date.
    std::vector<std::pair<int, std::string>> typed;
    std::string message;
    int focus;
  } orders[] = {
      {{{kAuditCheckDatesFromDay, "32"}, {kAuditCheckDatesFromMonth, "13"}},
       "Audit Error: Please enter the day as a number between 1 and 31", kAuditCheckDatesFromDay},
      {{{kAuditCheckDatesToMonth, "13"}, {kAuditCheckDatesFromYear, "1998"}},
       "Audit Error: Please enter the Year as a two digit number", kAuditCheckDatesFromYear},
      {{{kAuditCheckDatesToDay, "0"}, {kAuditCheckDatesFromMonth, "0"}},
       "Audit Error: Please enter the Month as a number between 1 and 12", kAuditCheckDatesFromMonth},
  };
  for (const Order& order : orders) {
    // All the texts are kept, as a case changes more than one box.
    std::map<int, std::string> kept = d.texts;
    for (const auto& [box, text] : order.typed) d.texts[box] = text;
    d.focus = 0;
    audit.Press(kAuditCheckDatesBetween);
    EXPECT_EQ(d.LastMessage(), order.message);
    EXPECT_EQ(d.focus, order.focus);
    d.texts = kept;
  }

  d.texts[kAuditWithdrawalDatesFromYear] = "5";
  d.focus = 0;
  // Leaving the box reports the bad year at once and sends the focus back to it.
  audit.logic->OnFocusLost(d, kAuditWithdrawalDatesFromYear);
  EXPECT_EQ(d.LastMessage(), "Audit Error: Please enter the Year as a two digit number");
  EXPECT_EQ(d.focus, kAuditWithdrawalDatesFromYear);
  // Alt on a button takes the focus first: the press that follows is not
  // told about the same year again, as a click would not be.
  size_t told = d.messages.size();
  audit.Press(kAuditWithdrawalDatesBetween);
  EXPECT_EQ(d.messages.size(), told);
  // Only that press: the next one checks the year again.
  audit.Press(kAuditWithdrawalDatesBetween);
  // The expected count goes up by one here and stays raised for the check further down.
  EXPECT_EQ(d.messages.size(), ++told);
  d.texts[kAuditWithdrawalDatesFromYear] = "98";
  // Leaving the box with the good year "98" is silent and must not excuse the next press: the
  // "1998" typed afterwards, without leaving the box, is still reported.
  audit.logic->OnFocusLost(d, kAuditWithdrawalDatesFromYear);
  d.texts[kAuditWithdrawalDatesFromYear] = "1998";
  audit.Press(kAuditWithdrawalDatesBetween);
  EXPECT_EQ(d.messages.size(), told + 1) << "a year left good is checked at the press";
  // An empty year box is left alone when it loses the focus.
  d.messages.clear();
  d.texts[kAuditWithdrawalDatesFromYear] = "";
  audit.logic->OnFocusLost(d, kAuditWithdrawalDatesFromYear);
  // The same empty box would be refused at a press, but merely passing through it is no error.
  EXPECT_TRUE(d.messages.empty());
}

// The whole comment is compared: "rent" finds "Rent", "RENT" and "rent" but not "Rent May". The
// lines show each comment as the entry spells it.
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

// Modify depends on what the list holds: nothing at first, then missing checks, which open the add
// flow, then entries, which open the modify flow for the selected one. The steps build on each
// other, so their order matters.
TEST(AuditDialog, ModifyFollowsTheLastSearch) {
  Audit audit;
  // Chronological order (the audit's own) puts 103 first.
  Append(audit.entries, MakeEntry(0, kCheck, "101", "3", "9", "1998", "Rent", "100"));
  Append(audit.entries, MakeEntry(0, kCheck, "103", "3", "1", "1998", "Rent", "300"));
  audit.Open();
  FakeDialog& d = audit.dialog;
  audit.Press(kAuditModify);
  EXPECT_EQ(d.LastMessage(), "No Items: There are no items to modify.");

  // Check 102 is the one missing, so the list holds a line that belongs to no entry.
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
  // The refused search left the line about check 102 in the list. Its position is 0, so there is
  // no entry to open although a line is selected.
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
  // Reset, as the add flow above had already set it; the double click has to set it again by
  // itself.
  audit.modified = 0;
  audit.logic->OnDoubleClick(d, kAuditList);
  EXPECT_EQ(audit.modifiedPositions, std::vector<int>{2});
  EXPECT_EQ(audit.modified, 1);

  audit.Press(kAuditHelp);
  EXPECT_EQ(d.helpContext, 100);
  audit.Press(kAuditQuit);
  EXPECT_TRUE(d.ended);
  // Quit empties the results as well as ending the dialog.
  EXPECT_EQ(audit.logic->Results().count, 0);
}

}  // namespace
