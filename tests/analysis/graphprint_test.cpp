/*
 * Checks graph printing at two levels: DrawGraphPage drawing on a recording surface, and
 * PrintableGraphLogic answering its print button by running a job callback. DrawGraphPage reports
 * through two message sinks, and the tests read both to pin down which one a refusal reaches. The
 * button tests drive a FakeDialog and count the callback's runs, because a refused print must not
 * start a job.
 */
#include "analysis/graphprint.h"

#include <gtest/gtest.h>

#include "tests/draw/recordingsurface.h"
#include "tests/model/fakedialog.h"
#include "tests/model/testsupport.h"

namespace {

// Expected under the caption "Error" when DrawGraphPage refuses its page, and under an empty
// caption when the print job returns 0.
const char kCouldNotPrint[] =
    "Could not print.  If you have just reset a printer option, please print another graph and try again.";

class Messages : public MessageSink {
 public:
  std::vector<std::string> seen;  // "caption: text"
  int Ask(const std::string& text, const std::string& caption, unsigned) override {
    // An empty caption still leaves the separator, so such a message is recorded as ": text".
    seen.push_back(caption + ": " + text);
    return kAnswerOk;
  }
};

// MakeEntry takes the month before the day, while GraphRange lists the day first: the check is
// dated 1 March, and the range runs from 1 January to 31 December 1998. The slice count and the
// date cases below depend on these dates and on there being two debits and one deposit.
struct GraphAccount {
  DLL<Entry> entries;
  GraphRange range{"1", "1", "1998", "31", "12", "1998"};
  GraphAccount() {
    Append(entries, MakeEntry(1, kCheck, "101", "3", "1", "1998", "Grocer", "3000"));
    Append(entries, MakeEntry(1, kAtmWithdrawal, "none", "3", "5", "1998", "Cash", "1000"));
    Append(entries, MakeEntry(1, kDeposit, "none", "4", "2", "1998", "Salary", "50000"));
  }
};

}  // namespace

TEST(GraphPrint, HandleGraphRefusesAMissingContextOrAnEmptyPage) {
  GraphAccount account;
  GraphLogic graph(account.entries, 10000, account.range);
  graph.currentGraph = kGraphBalance;
  RecordingSurface page;
  struct Case {
    DrawSurface* page;
    int width, height;
  };
  // Each case spoils one argument and leaves the graph shown, so the refusal comes from the page
  // and not from a missing graph.
  const Case cases[] = {{nullptr, 2400, 1700}, {&page, 0, 1700}, {&page, 2400, 0}};
  for (const Case& c : cases) {
    Messages dialogMessages, messages;
    DrawGraphPage(c.page, c.width, c.height, &graph, dialogMessages, messages);
    EXPECT_EQ(dialogMessages.seen, std::vector<std::string>{std::string("Error: ") + kCouldNotPrint});
    EXPECT_TRUE(messages.seen.empty());
    EXPECT_TRUE(page.calls.empty());
  }
}

TEST(GraphPrint, HandleGraphWithNoGraphShown) {
  GraphAccount account;
  GraphLogic graph(account.entries, 10000, account.range);
  RecordingSurface page;
  // No GraphLogic at all and one whose currentGraph was not set must get the same answer.
  const GraphLogic* shownGraphs[] = {nullptr, &graph};
  for (const GraphLogic* shown : shownGraphs) {
    Messages dialogMessages, messages;
    DrawGraphPage(&page, 2400, 1700, shown, dialogMessages, messages);
    EXPECT_EQ(messages.seen, std::vector<std::string>{": Nothing to Print Yet"});
    EXPECT_TRUE(dialogMessages.seen.empty());
  }
  EXPECT_TRUE(page.calls.empty());
}

TEST(GraphPrint, APieOnPaperStaysRound) {
  GraphAccount account;
  GraphLogic graph(account.entries, 10000, account.range);
  graph.currentGraph = kPieDebits;
  RecordingSurface page;
  Messages dialogMessages, messages;
  DrawGraphPage(&page, 2400, 1700, &graph, dialogMessages, messages);  // half of a 3400-pixel page
  EXPECT_TRUE(dialogMessages.seen.empty() && messages.seen.empty());
  std::vector<const RecordingSurface::Call*> slices = page.Of("pie");
  // The check and the withdrawal give a slice each; the deposit is no debit. Asserted, because the
  // loop below would pass on an empty list.
  ASSERT_EQ(slices.size(), 2u);
  for (const RecordingSurface::Call* slice : slices) {
    // Both slices carry the box of the whole pie, 1170 wide by 1160 high, although the page is
    // 2400 by 1700.
    EXPECT_EQ(slice->x0, 20);
    EXPECT_EQ(slice->y0, 20);
    EXPECT_EQ(slice->x1, 1190);
    EXPECT_EQ(slice->y1, 1180);
  }
  // The graph area is as high as the pie needs, not the half page.
  EXPECT_EQ(page.Of("box")[0]->y1, 1200);
}

TEST(GraphPrint, PrintButton) {
  GraphAccount account;
  int jobs = 0, answer = 1;
  // The callback captures both variables by reference, so changing answer later changes what the
  // next job returns: 1 passes silently, 0 brings the message.
  PrintableGraphLogic graph(account.entries, 10000, account.range, [&] {
    ++jobs;
    return answer;
  });
  FakeDialog dialog;
  graph.OnCommand(dialog, kGraphPrint);
  EXPECT_EQ(jobs, 0);
  EXPECT_EQ(dialog.LastMessage(), ": Nothing to Print Yet");

  graph.OnCommand(dialog, kGraphDebitsButton);
  ASSERT_EQ(graph.currentGraph, kPieDebits);
  dialog.messages.clear();
  graph.OnCommand(dialog, kGraphPrint);
  EXPECT_EQ(jobs, 1);
  EXPECT_TRUE(dialog.messages.empty());

  answer = 0;
  graph.OnCommand(dialog, kGraphPrint);
  EXPECT_EQ(dialog.LastMessage(), std::string(": ") + kCouldNotPrint);
}

TEST(GraphPrint, PrintChecksTheGraphAsItsButtonWouldAfterTheDatesChanged) {
  // An end month of 2 drops both March debits. An end date of 1 March keeps only that day's check,
  // a single data point.
  struct Case {
    int button;
    std::vector<std::pair<int, std::string>> dates;
    std::string message;
  } cases[] = {
      {kGraphDebitsButton, {{kGraphEndMonth, "2"}}, "No Data: No data to graph in that date range"},
      {kGraphBalanceButton, {{kGraphEndDay, "1"}, {kGraphEndMonth, "3"}}, "Insufficient Data: Only one data point, can't graph"},
  };
  for (const Case& c : cases) {
    GraphAccount account;
    int jobs = 0;
    PrintableGraphLogic graph(account.entries, 10000, account.range, [&] {
      ++jobs;
      return 1;
    });
    FakeDialog dialog;
    graph.OnCommand(dialog, c.button);
    for (const auto& [box, text] : c.dates) {
      dialog.texts[box] = text;
      graph.OnFocusLost(dialog, box);
    }
    // Drops anything the button and the date boxes reported, so the message compared below comes
    // from the print command.
    dialog.messages.clear();
    graph.OnCommand(dialog, kGraphPrint);
    EXPECT_EQ(dialog.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(jobs, 0);
  }
}
