/*
 * Checks how account entries become graph data and how the graph dialog answers its buttons and
 * date boxes. The first tests build an entry list, hand it to a series or slice builder and
 * compare the result with amounts worked out by hand in cents. The dialog tests share a fixture
 * whose Open step hands over the entries, so they are appended first; then the tests send commands
 * or focus losses to the logic and read messages, captions and box texts back from a fake dialog.
 */
#include <gtest/gtest.h>

#include <climits>

#include "analysis/graphdialog.h"
#include "tests/model/fakedialog.h"
#include "tests/model/testsupport.h"

namespace {

// The fields run day, month, year for the start and then the end, while On takes the month before
// the day. Swapped values would compile and select other entries.
const GraphRange kAllOf1998{"1", "1", "1998", "31", "12", "1998"};

// Only a check gets a number. The default comment "x" puts a type's entries under one label.
Entry On(int type, const std::string& month, const std::string& day, const std::string& amount,
         const std::string& comment = "x") {
  return MakeEntry(0, type, type == kCheck ? "1" : "", month, day, "1998", comment, amount);
}

// DLL positions run from 1 to count, not from 0.
std::vector<int32_t> Values(const DLL<Balances>& points) {
  std::vector<int32_t> values;
  for (int32_t i = 1; i <= points.count; ++i) values.push_back(points.Get(i).value);
  return values;
}

std::vector<std::string> Labels(const DLL<PieStruct>& slices) {
  std::vector<std::string> labels;
  for (int32_t i = 1; i <= slices.count; ++i)
    labels.push_back(std::string(slices.Get(i).label) + "=" + std::to_string(slices.Get(i).amount));
  return labels;
}

// January leaves 60.00 - 50.00 = 10.00, which gives no point but is carried on: 10.00 - 35.00 =
// -25.00, then + 15.00 = -10.00. The unknown type and the zero withdrawal change nothing, yet each
// adds a point. The result, 2500, is the depth of the lowest balance as a positive number.
TEST(LineSeries, TheBalanceStartsFromEveryEarlierEntryAndRecordsTheOverdraft) {
  DLL<Entry> entries;
  Append(entries, On(kCheck, "1", "5", "5000"));
  Append(entries, On(kCheck, "2", "5", "3500"));  // -25.00
  Append(entries, On(kDeposit, "3", "5", "1500"));
  Append(entries, On(kUnknownType, "3", "6", "999"));
  Append(entries, On(kAtmWithdrawal, "4", "5", "0"));
  GraphRange fromFebruary{"1", "2", "1998", "31", "12", "1998"};
  DLL<Balances> points;
  EXPECT_EQ(BuildLineSeries(kGraphBalance, entries, 6000, fromFebruary, points), 2500);
  EXPECT_EQ(Values(points), (std::vector<int32_t>{-2500, -1000, -1000, -1000}));
}

// Zero amounts are treated by kind: the zero check is dropped, the zero deposit and zero ATM
// withdrawal stay in their own graphs, and the combined withdrawals leave out both zeros. These
// kinds have no overdraft, so the result is 0.
TEST(LineSeries, EachKindTakesItsEntries) {
  DLL<Entry> entries;
  Append(entries, On(kCheck, "1", "5", "0"));
  Append(entries, On(kCheck, "1", "6", "700"));
  Append(entries, On(kDeposit, "1", "7", "0"));
  Append(entries, On(kInterest, "1", "8", "12"));
  Append(entries, On(kAtmWithdrawal, "1", "9", "300"));
  Append(entries, On(kDebitCard, "1", "10", "400"));
  Append(entries, On(kAtmWithdrawal, "1", "11", "0"));
  struct Case {
    GraphKind kind;
    std::vector<int32_t> values;
  } cases[] = {{kGraphChecks, {700}},         {kGraphDeposits, {0}},
               {kGraphInterest, {12}},        {kGraphAtmWithdrawals, {300, 0}},
               {kGraphWithdrawals, {700, 300, 400}}};
  for (const Case& c : cases) {
    DLL<Balances> points;
    EXPECT_EQ(BuildLineSeries(c.kind, entries, 0, kAllOf1998, points), 0);
    EXPECT_EQ(Values(points), c.values) << c.kind;
  }
  // A range that ends before it starts selects nothing.
  DLL<Balances> none;
  BuildLineSeries(kGraphChecks, entries, 0, {"1", "1", "2050", "31", "12", "1951"}, none);
  EXPECT_EQ(none.count, 0);
}

// The first balance is 2,000,000,000 + 2,000,000,000 = 4,000,000,000, which would wrap to
// -294,967,296 in 32 bits. The last is -4,000,000,000, so the point stops at INT32_MIN and the
// overdraft at INT32_MAX.
TEST(LineSeries, SumsBeyondThirtyTwoBitsAreClampedNotWrapped) {
  DLL<Entry> entries;
  for (int i = 0; i < 3; ++i) Append(entries, On(kDeposit, "1", "5", "2000000000"));
  for (int i = 0; i < 6; ++i) Append(entries, On(kCheck, "2", "5", "2000000000"));
  DLL<Balances> points;
  int32_t overdraft = BuildLineSeries(kGraphBalance, entries, 2000000000, kAllOf1998, points);
  EXPECT_EQ(points.Get(1).value, INT32_MAX);
  EXPECT_EQ(points.Get(9).value, INT32_MIN);
  EXPECT_EQ(overdraft, INT32_MAX);
  // The slice amount is clamped as well, while the optional sums list keeps the full 64-bit total.
  DLL<PieStruct> slices;
  std::vector<int64_t> sums;
  BuildCreditSlices(entries, kAllOf1998, slices, &sums);
  EXPECT_EQ(slices.Get(1).amount, INT32_MAX);
  EXPECT_EQ(sums, std::vector<int64_t>{6000000000});
}

// The ATM withdrawals join into 100 + 300 = 400 and take the label of the later one, but keep the
// place of the first. The zero check leaves its group at 200, and the deposit counts among the
// credits alone.
TEST(PieSlices, DebitsAndCreditsGroupByTypeInOrderOfFirstAppearance) {
  DLL<Entry> entries;
  Append(entries, On(kAtmWithdrawal, "1", "5", "100", "first"));
  Append(entries, On(kCheck, "1", "6", "200"));
  Append(entries, On(kAtmWithdrawal, "1", "7", "300", "last"));
  Append(entries, On(kDeposit, "1", "8", "400"));
  Append(entries, On(kCheck, "1", "9", "0"));
  DLL<PieStruct> slices;
  BuildDebitSlices(entries, kAllOf1998, slices);
  EXPECT_EQ(Labels(slices), (std::vector<std::string>{"last=400", "x=200"}));
  EXPECT_EQ(slices.Get(1).typeCode, kAtmWithdrawal);
  slices.Clear();
  BuildCreditSlices(entries, kAllOf1998, slices);
  EXPECT_EQ(Labels(slices), std::vector<std::string>{"x=400"});
}

// The comments "none" and "Other" merge into 900 + 50 = 950, which goes last although it is the
// largest. The 24-character comment is cut to its first 20 characters plus three dots. The two
// slices of 200 come out in entry order.
TEST(PieSlices, PayeesAreCaseSensitiveLargestFirstWithOtherLast) {
  DLL<Entry> entries;
  Append(entries, On(kCheck, "1", "5", "100", "Rent"));
  Append(entries, On(kCheck, "1", "5", "300", "rent"));
  Append(entries, On(kCheck, "1", "5", "200", "RENT"));
  Append(entries, On(kCheck, "1", "5", "900", "none"));
  Append(entries, On(kCheck, "1", "5", "50", "Other"));
  Append(entries, On(kCheck, "1", "5", "200", "A payee of 25 characters"));
  DLL<PieStruct> slices;
  BuildPayeeSlices(entries, kAllOf1998, slices);
  EXPECT_EQ(Labels(slices), (std::vector<std::string>{"rent=300", "RENT=200", "A payee of 25 charac...=200",
                                                      "Rent=100", "Other=950"}));
}

// Payee i gets i x 100. With 17 payees, P17 to P3 stay and 200 + 100 = 300 goes to Other; with 20,
// P20 to P6 stay and 100 + 200 + 300 + 400 + 500 = 1500 goes there.
TEST(PieSlices, SixteenPayeesAreShownAndMoreKeepTheFifteenLargestAndOneOther) {
  struct Case {
    int payees;
    std::string fifteenth, last;
  } cases[] = {{16, "P2=200", "P1=100"}, {17, "P3=300", "Other=300"}, {20, "P6=600", "Other=1500"}};
  for (const Case& c : cases) {
    DLL<Entry> entries;
    for (int i = 1; i <= c.payees; ++i)
      Append(entries, On(kCheck, "1", "5", std::to_string(i * 100), "P" + std::to_string(i)));
    DLL<PieStruct> slices;
    std::vector<int64_t> sums;
    BuildPayeeSlices(entries, kAllOf1998, slices, &sums);
    ASSERT_EQ(slices.count, 16) << c.payees;
    EXPECT_EQ(Labels(slices).front(), "P" + std::to_string(c.payees) + "=" + std::to_string(c.payees * 100));
    EXPECT_EQ(Labels(slices)[14], c.fifteenth);
    EXPECT_EQ(Labels(slices).back(), c.last);
    EXPECT_EQ(sums.size(), 16u);
  }
}

TEST(GraphTitles, EveryKindHasItsTitle) {
  const std::pair<GraphKind, const char*> titles[] = {
      {kGraphBalance, "Graph of Your Balance"},
      {kGraphChecks, "Graph of Checks"},
      {kGraphDeposits, "Graph of Deposits"},
      {kGraphInterest, "Graph of Interest Credits"},
      {kGraphAtmWithdrawals, "Graph of ATM Withdrawals"},
      {kGraphWithdrawals, "Graph of Withdrawals"},
      {kPieDebits, "Pie Graph of Your Debits"},
      {kPieCredits, "Pie Graph of Your Credits"},
      {kPiePayees, "Pie Graph of The People or Companies You Made Checks Out To"},
      {kNoGraph, ""},
  };
  for (const auto& [kind, title] : titles) EXPECT_STREQ(GraphTitle(kind), title) << kind;
}

// The logic is given the entry list, so entries is declared first: members are destroyed in
// reverse order, and the list outlives the logic.
struct GraphDialogTest : ::testing::Test {
  DLL<Entry> entries;
  FakeDialog dialog;
  std::unique_ptr<GraphLogic> logic;
  // Call this after appending entries, because PrepareGraph is given the list as it stands at that
  // moment.
  void Open(int32_t startingBalance = 0) {
    logic = std::make_unique<GraphLogic>(entries, startingBalance, PrepareGraph(nullptr, entries));
    logic->OnInit(dialog);
  }
};

// The later date is appended first, so the boxes must show the earliest and latest dates rather
// than those at the ends of the list.
TEST_F(GraphDialogTest, OpensOnTheAccountsDatesAndShowsAGraph) {
  Append(entries, On(kDeposit, "12", "31", "100"));
  Append(entries, On(kCheck, "2", "3", "100"));
  Open();
  EXPECT_EQ(dialog.texts[kGraphStartMonth] + "/" + dialog.texts[kGraphStartDay] + "/" + dialog.texts[kGraphStartYear],
            "2/3/98");
  EXPECT_EQ(dialog.texts[kGraphEndMonth] + "/" + dialog.texts[kGraphEndDay] + "/" + dialog.texts[kGraphEndYear],
            "12/31/98");
  logic->OnCommand(dialog, kGraphBalanceButton);
  EXPECT_TRUE(dialog.messages.empty());
  EXPECT_EQ(logic->currentGraph, kGraphBalance);
  EXPECT_EQ(dialog.caption, "Graph of Your Balance");
  EXPECT_EQ(dialog.redrawn, std::vector<int>{kGraphSurface});
  logic->OnCommand(dialog, kGraphPayeesButton);
  EXPECT_EQ(dialog.caption, "Pie Graph of The People or Companies You Made Checks Out To");
  logic->OnCommand(dialog, kGraphHelp);
  EXPECT_EQ(dialog.helpContext, 150);
}

// Interest finds no entries and deposits find one; both leave the debits pie as the current graph.
// The two checks share the date 2/3, and that refusal does clear currentGraph.
TEST_F(GraphDialogTest, OutcomesWithoutAGraph) {
  Append(entries, On(kCheck, "2", "3", "100"));
  Append(entries, On(kCheck, "2", "3", "200"));
  Append(entries, On(kDeposit, "2", "4", "200"));
  Open();
  logic->OnCommand(dialog, kGraphDebitsButton);
  logic->OnCommand(dialog, kGraphInterestButton);
  EXPECT_EQ(dialog.LastMessage(), "No Data: No data to graph in that date range");
  logic->OnCommand(dialog, kGraphDepositsButton);
  EXPECT_EQ(dialog.LastMessage(), "Insufficient Data: Only one data point, can't graph");
  EXPECT_EQ(logic->currentGraph, kPieDebits);
  logic->OnCommand(dialog, kGraphChecksButton);
  EXPECT_EQ(dialog.LastMessage(),
            "Error: The first and last dates for all of the transactions of this type are the same.  Can't graph.");
  EXPECT_EQ(logic->currentGraph, kNoGraph);
}

// The entry with year "5" supplies the start date, but its year box stays empty. The year boxes
// admit four typed characters although entries fill them with two.
TEST_F(GraphDialogTest, YearBoxesTakeWhatIsTypedAndOnlyTwoDigitYearsFromEntries) {
  Append(entries, MakeEntry(0, kCheck, "1", "2", "3", "5", "A", "100"));  // a year "5" read from a file
  Append(entries, On(kCheck, "4", "5", "100"));
  Open();
  EXPECT_EQ(dialog.texts[kGraphStartYear], "");
  EXPECT_EQ(dialog.texts[kGraphEndYear], "98");
  EXPECT_EQ(dialog.limits[kGraphStartYear], 4);
  EXPECT_EQ(dialog.limits[kGraphEndYear], 4);
  EXPECT_EQ(dialog.limits[kGraphStartDay], 2);
  EXPECT_EQ(dialog.limits[kGraphEndMonth], 2);
}

// 2/30 is carried past the end of February to 3/2, which lies after 3/1. The span is therefore not
// positive, and the same-date message appears though the two dates differ.
TEST_F(GraphDialogTest, AnImpossibleDayIsRefusedAsTheDrawingRefusesIt) {
  Append(entries, On(kCheck, "2", "30", "100"));
  Append(entries, On(kCheck, "3", "1", "200"));
  Open();
  logic->OnCommand(dialog, kGraphChecksButton);
  EXPECT_EQ(dialog.LastMessage(),
            "Error: The first and last dates for all of the transactions of this type are the same.  Can't graph.");
  EXPECT_EQ(logic->currentGraph, kNoGraph);
  EXPECT_EQ(dialog.caption, "");
}

TEST_F(GraphDialogTest, AnEmptyAccountAnswersNoDataForEveryGraph) {
  Open();
  EXPECT_EQ(dialog.texts[kGraphStartYear], "");
  for (int button : {117, 118, 119, 120, 121, 122, 123, 124, 125}) {
    dialog.messages.clear();
    logic->OnCommand(dialog, button);
    EXPECT_EQ(dialog.LastMessage(), "No Data: No data to graph in that date range");
  }
}

// A refused text brings a message, and the box returns to its last good value, here taken from the
// checks of 2/3 and 5/3.
TEST_F(GraphDialogTest, DateBoxesRefuseBadTextAndAChangedRangeReportsOnce) {
  Append(entries, On(kCheck, "2", "3", "100"));
  Append(entries, On(kCheck, "5", "3", "200"));
  Open();
  logic->OnCommand(dialog, kGraphChecksButton);
  struct Case {
    int box;
    std::string typed, message, setBack;
  } cases[] = {
      {kGraphStartDay, "0", "Check Date: The entered start day was less than 1 or greater than 31.  Please try another day.", "3"},
      {kGraphEndDay, "32", "Check Date: The entered start day was less than 1 or greater than 31.  Please try another day.", "3"},
      {kGraphEndMonth, "13", "Check Date: The entered month was less than 1 or greater than 12.  Please fix the month.", "5"},
      {kGraphStartYear, "7", "Error: Please enter the Start Year as a two digit number", "98"},
      {kGraphEndYear, "1998", "Error: Please enter the End Year as a two digit number", "98"},
  };
  for (const Case& c : cases) {
    dialog.texts[c.box] = c.typed;
    logic->OnFocusLost(dialog, c.box);
    EXPECT_EQ(dialog.LastMessage(), c.message);
    EXPECT_EQ(dialog.texts[c.box], c.setBack);
  }
  EXPECT_EQ(logic->Source().range.endYear, "1998");
  dialog.messages.clear();
  dialog.texts[kGraphEndMonth] = "4";  // only the check of 3 February is left
  logic->OnFocusLost(dialog, kGraphEndMonth);
  EXPECT_EQ(dialog.messages, std::vector<std::string>{"Insufficient Data: Only one data point, can't graph"});
  EXPECT_EQ(logic->currentGraph, kGraphChecks);
  logic->OnFocusLost(dialog, kGraphEndMonth);  // nothing changed: no message again
  EXPECT_EQ(dialog.messages.size(), 1u);
  // The typed 51 becomes 1951, so the range ends before its start in 1998 and selects nothing.
  dialog.texts[kGraphEndYear] = "51";
  logic->OnFocusLost(dialog, kGraphEndYear);
  EXPECT_EQ(logic->Source().range.endYear, "1951");
  EXPECT_EQ(dialog.LastMessage(), "No Data: No data to graph in that date range");
}

}  // namespace
