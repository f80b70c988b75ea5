/*
 * Runs whole print jobs against a printer kept in memory and checks the pages, the balances and
 * the order of the printer calls. RegisterPages supplies the page contents, while PrintPages puts
 * the pages and copies in order and drives the printer from StartDocument to EndDocument. Both
 * work through the fake printer's surface: StartPage wipes it and EndPage stores a copy, so a page
 * has to be drawn between the two. Balances and comment totals must continue from page to page,
 * yet go back when an earlier page is printed again.
 */
#include "register/registerprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "model/sortlib.h"
#include "tests/draw/recordingsurface.h"
#include "tests/model/testsupport.h"

namespace {

constexpr int kLine = 100;
constexpr int kChar = 7;
// 52 lines: 50 entries a page.
constexpr PrinterMetrics kPage{kLine, kChar, 2400, 52 * kLine};

// A printer that keeps what each page showed and can fail or be cancelled.
class FakePrinter : public PrintTarget {
 public:
  RecordingSurface surface;
  std::vector<RecordingSurface> pages;
  // Names of the calls in the order they came. A call is noted before its result is given, so
  // failed ones are in here too.
  std::vector<std::string> calls;
  // Counts finished pages over all copies; -1 turns it off, and 0 would report a cancel from the
  // start.
  int cancelAfterPages = -1;
  int failStartPage = -1;  // the page (1-based) whose start fails
  int failEndPage = -1;    // the page whose end fails
  bool failStartDocument = false;
  bool failEndDocument = false;
  bool cancelWhileEnding = false;  // Cancel pressed while EndDoc runs

  bool StartDocument() override {
    calls.push_back("StartDoc");
    return !failStartDocument;
  }
  bool StartPage() override {
    calls.push_back("StartPage");
    surface.calls.clear();
    // pages holds the finished ones, so the page being started is number size + 1: with one page
    // stored, page 2 is starting.
    return static_cast<int>(pages.size()) + 1 != failStartPage;
  }
  bool EndPage() override {
    calls.push_back("EndPage");
    // Stored before the result is given, so a page whose end fails is still kept, and its number
    // equals the new size.
    pages.push_back(surface);
    return static_cast<int>(pages.size()) != failEndPage;
  }
  bool EndDocument() override {
    calls.push_back("EndDoc");
    // Set no earlier than this, so that a poll of Cancelled before EndDocument sees nothing and a
    // poll after it sees the cancel.
    cancelled_ = cancelWhileEnding;
    return !failEndDocument;
  }
  void AbortDocument() override { calls.push_back("AbortDoc"); }
  bool Cancelled() override {
    return cancelled_ || (cancelAfterPages >= 0 && static_cast<int>(pages.size()) >= cancelAfterPages);
  }

  bool Called(const std::string& name) const { return std::find(calls.begin(), calls.end(), name) != calls.end(); }

 private:
  bool cancelled_ = false;
};

// Deposits of `amount` cents with the comments E1, E2, ...; all cleared.
void FillAccount(DLL<Entry>& entries, int count, const std::string& amount = "100") {
  // Job prints from a starting balance of 0, so at 100 cents an entry the balance after entry n is
  // n.00. That makes page breaks easy to check: E51 has to show 51.00.
  for (int i = 1; i <= count; ++i)
    Append(entries, MakeEntry(1, kDeposit, "none", "1", "2", "1998", "E" + std::to_string(i), amount));
}

// The texts of the first entry line of a page (the heading line is line 0).
std::vector<std::string> FirstEntryLine(const RecordingSurface& page, bool headingInformation = false) {
  return page.TextsAt((headingInformation ? 2 : 1) * kLine);
}

struct Job {
  DLL<Entry> entries;
  Settings settings;
  int sortMode = kSortByDate;
  FakePrinter printer;

  // The pages are built on printer.surface, the one FakePrinter copies at EndPage; on another
  // surface the stored pages would stay empty. They are built anew per call, after the test has
  // filled in entries, settings and sortMode.
  PrintResult Print(int copies = 1, bool collate = false, PrinterMetrics metrics = kPage) {
    RegisterPages pages(printer.surface, metrics, entries, sortMode, 0, "home.tly", settings);
    return PrintPages(printer, pages, copies, collate);
  }
};

}  // namespace

TEST(PrintJob, PagesHoldFiftyEntriesWhenFiftyTwoLinesFit) {
  // Two of the 52 lines are set aside, leaving 50. The function is given no settings, so the count
  // is the same with or without the title line.
  EXPECT_EQ(EntriesPerPage(52 * kLine, kLine), 50);
  // Pairs of entries and pages: 101 entries need 50 + 50 + 1. An empty register prints no page but
  // still counts as printed, with StartDoc and EndDoc called.
  const int pagesFor[][2] = {{0, 0}, {1, 1}, {50, 1}, {100, 2}, {101, 3}};
  for (const auto& c : pagesFor) {
    Job job;
    FillAccount(job.entries, c[0]);
    EXPECT_EQ(job.Print(), PrintResult::kPrinted);
    ASSERT_EQ(static_cast<int>(job.printer.pages.size()), c[1]) << c[0] << " entries";
    EXPECT_EQ(job.printer.calls.front(), "StartDoc");
    EXPECT_EQ(job.printer.calls.back(), "EndDoc");
    for (const RecordingSurface& page : job.printer.pages) EXPECT_FALSE(FirstEntryLine(page).empty());
  }
}

TEST(PrintJob, UnusablePagesHoldNoEntry) {
  // Pairs of page height and line height. Two lines leave 2 - 2 = 0 entries, and a line height of
  // 0 has to be caught before it is used as a divisor.
  const int cases[][2] = {{2 * kLine, kLine}, {0, kLine}, {52 * kLine, 0}, {-5, kLine}, {kLine, -1}};
  for (const auto& c : cases) EXPECT_LT(EntriesPerPage(c[0], c[1]), 1) << c[0] << " / " << c[1];
  // With no room for an entry the answer is no pages, rather than a division by zero or a negative
  // count.
  EXPECT_EQ(PageCount(10, 0), 0);
  EXPECT_EQ(PageCount(10, -1), 0);

  DLL<Entry> entries;
  FillAccount(entries, 3);
  RecordingSurface surface;
  // The line height and the page size are 0 here, so the three entries fit nowhere and there is no
  // page to print.
  RegisterPages pages(surface, {0, kChar, 0, 0}, entries, kSortByDate, 0, "home.tly", Settings());
  EXPECT_LT(pages.EntriesOnAPage(), 1);
  EXPECT_EQ(pages.PageCount(), 0);
}

TEST(PrintJob, BalancesCarryFromPageToPage) {
  Job job;
  FillAccount(job.entries, 101);
  ASSERT_EQ(job.Print(), PrintResult::kPrinted);
  ASSERT_EQ(job.printer.pages.size(), 3u);
  // Description, credit, date, cleared balance, comments.
  EXPECT_EQ(FirstEntryLine(job.printer.pages[1]),
            (std::vector<std::string>{"Deposit", "1.00", "1/2/98", "51.00", "Cleared E51"}));
  // Page 3 begins with entry 101, so this balance has come through two page breaks.
  EXPECT_EQ(FirstEntryLine(job.printer.pages[2])[3], "101.00");
  EXPECT_EQ(job.printer.pages[2].TextsAt(2 * kLine), std::vector<std::string>{});  // one entry on the last page
}

// One amount of 2,000,000,000 cents fits in a signed 32-bit integer, but the sum of two,
// 4,000,000,000, is past its limit of 2,147,483,647. The balance carried between pages therefore
// needs a wider type, or page 2 could not show 40000000.00.
TEST(PrintJob, CarriedBalancesPassTwoBillionCents) {
  Job job;
  FillAccount(job.entries, 3, "2000000000");
  ASSERT_EQ(job.Print(1, false, {kLine, kChar, 2400, 3 * kLine}), PrintResult::kPrinted);  // one entry a page
  ASSERT_EQ(job.printer.pages.size(), 3u);
  EXPECT_EQ(FirstEntryLine(job.printer.pages[1])[3], "40000000.00");
  EXPECT_EQ(FirstEntryLine(job.printer.pages[2])[3], "60000000.00");
}

TEST(PrintJob, CollatedAndUncollatedCopies) {
  struct Case {
    bool collate;
    std::vector<std::string> firstComments;
  };
  // 100 entries make two pages, so two copies come out as pages 1, 2, 1, 2 when collated and 1, 1,
  // 2, 2 when not.
  const Case cases[] = {
      {true, {"Cleared E1", "Cleared E51", "Cleared E1", "Cleared E51"}},
      {false, {"Cleared E1", "Cleared E1", "Cleared E51", "Cleared E51"}},
  };
  for (const Case& c : cases) {
    Job job;
    FillAccount(job.entries, 100);
    ASSERT_EQ(job.Print(2, c.collate), PrintResult::kPrinted);
    const std::vector<RecordingSurface>& pages = job.printer.pages;
    ASSERT_EQ(pages.size(), 4u);
    std::vector<std::string> firstComments;
    for (const RecordingSurface& page : pages) firstComments.push_back(FirstEntryLine(page)[4]);
    EXPECT_EQ(firstComments, c.firstComments) << (c.collate ? "collated" : "uncollated");
    // Copies of one page are identical, balances included.
    const RecordingSurface& secondPageAgain = c.collate ? pages[3] : pages[2];
    // The copies of page 2 sit at indexes 1 and 3 when collated, and at 2 and 3 when not.
    const RecordingSurface& secondPage = c.collate ? pages[1] : pages[3];
    for (int line = 1; line <= 50; ++line)
      EXPECT_EQ(secondPage.TextsAt(line * kLine), secondPageAgain.TextsAt(line * kLine)) << "line " << line;
    // Both copies of page 2 have to start from the 50.00 reached on page 1. If the uncollated
    // repeat went on from the end of page 2, its first line would read 101.00.
    EXPECT_EQ(FirstEntryLine(secondPage)[3], "51.00");
  }
}

TEST(PrintJob, PrintSettingsOnEveryPage) {
  Job job;
  FillAccount(job.entries, 101);
  job.settings.printHeadingInformation = 1;
  job.settings.printGrayBackground = 1;
  job.settings.printBlueHeadings = 1;
  ASSERT_EQ(job.Print(), PrintResult::kPrinted);
  // 101 entries give three pages, so the settings are also checked on a last page that holds a
  // single entry.
  for (const RecordingSurface& page : job.printer.pages) {
    ASSERT_EQ(page.Of("centred").size(), 1u);
    EXPECT_EQ(page.Of("centred")[0]->text, "home.tly");
    EXPECT_EQ(page.TextsAt(kLine).front(), "Description");
    EXPECT_FALSE(FirstEntryLine(page, true).empty());
    bool blueBar = false, greyBand = false;
    // One stroke of each colour is enough, because the column rules are recorded as "line" calls
    // too.
    for (const RecordingSurface::Call* line : page.Of("line")) {
      blueBar |= line->colour == Colour{0, 0, 150};
      greyBand |= line->colour == Colour{200, 200, 200};
    }
    EXPECT_TRUE(blueBar);
    EXPECT_TRUE(greyBand);
  }

  Job plain;
  FillAccount(plain.entries, 3);
  ASSERT_EQ(plain.Print(), PrintResult::kPrinted);
  const RecordingSurface& page = plain.printer.pages[0];
  EXPECT_TRUE(page.Of("centred").empty());
  EXPECT_EQ(page.TextsAt(0).front(), "Description");
  for (const RecordingSurface::Call* line : page.Of("line")) EXPECT_EQ(line->colour, kBlack);
  for (const RecordingSurface::Call* text : page.Of("text")) EXPECT_EQ(text->colour, kBlack);
}

// The 100 entries share one type and comment and form one group, whose total after entry n is
// n.00, so page 2 opens with 51.00. The second copy has to begin from nothing; if the total ran
// on, its first line would read 101.00.
TEST(PrintJob, EachCollatedCopyStartsTheCommentTotalsAgain) {
  Job job;
  job.sortMode = kSortByComment;
  for (int i = 0; i < 100; ++i) Append(job.entries, MakeEntry(1, kDeposit, "none", "1", "2", "1998", "Rent", "100"));
  ASSERT_EQ(job.Print(2, true), PrintResult::kPrinted);
  const std::vector<RecordingSurface>& pages = job.printer.pages;
  ASSERT_EQ(pages.size(), 4u);
  const std::vector<std::string> first = FirstEntryLine(pages[0]);
  ASSERT_EQ(std::count(first.begin(), first.end(), "1.00"), 2) << "the amount, and the total of one entry";
  const std::vector<std::string> second = FirstEntryLine(pages[1]);
  EXPECT_EQ(std::count(second.begin(), second.end(), "51.00"), 1) << "the total runs on over the page break";
  for (int line = 1; line <= 50; ++line)
    EXPECT_EQ(pages[2].TextsAt(line * kLine), pages[0].TextsAt(line * kLine)) << "line " << line;
}

// A cancel seen between pages stops the job before the next StartPage, with AbortDoc and no
// EndDoc. For a cancel that comes during EndDocument, the result of that call decides: on success
// the job counts as printed, and on failure the document is aborted and the cancel is reported in
// preference to the failure.
TEST(PrintJob, CancelAbortsTheDocumentUnlessItHasBeenSpooled) {
  struct Case {
    const char* what;
    std::function<void(FakePrinter&)> cancel;
    PrintResult result;
    std::vector<std::string> calls;
  };
  // 101 entries make three pages, hence three pairs of StartPage and EndPage.
  const std::vector<std::string> threePages = {"StartDoc", "StartPage", "EndPage", "StartPage", "EndPage",
                                               "StartPage", "EndPage", "EndDoc"};
  std::vector<std::string> threePagesAborted = threePages;
  threePagesAborted.push_back("AbortDoc");
  const Case cases[] = {
      {"after the first page", [](FakePrinter& p) { p.cancelAfterPages = 1; }, PrintResult::kCancelled,
       {"StartDoc", "StartPage", "EndPage", "AbortDoc"}},
      {"while the document ends, which is spooled all the same",
       [](FakePrinter& p) { p.cancelWhileEnding = true; }, PrintResult::kPrinted, threePages},
      {"while the document ends, which then fails",
       [](FakePrinter& p) { p.cancelWhileEnding = p.failEndDocument = true; }, PrintResult::kCancelled,
       threePagesAborted},
  };
  for (const Case& c : cases) {
    Job job;
    FillAccount(job.entries, 101);
    c.cancel(job.printer);
    EXPECT_EQ(job.Print(), c.result) << c.what;
    EXPECT_EQ(job.printer.calls, c.calls) << c.what;
  }
}

// Once StartDoc has succeeded, a failure at a later step leads to one AbortDoc and no further
// call. A failed StartDoc has opened no document, so nothing is aborted, and a failed StartPage
// gets no EndPage. The jobs have three pages, so the failures on page 2 also show that page 3 is
// not begun.
TEST(PrintJob, FailuresAbortTheDocument) {
  struct Case {
    const char* what;
    std::function<void(FakePrinter&)> fail;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"start of the document", [](FakePrinter& p) { p.failStartDocument = true; }, {"StartDoc"}},
      {"start of page 2", [](FakePrinter& p) { p.failStartPage = 2; },
       {"StartDoc", "StartPage", "EndPage", "StartPage", "AbortDoc"}},
      {"end of page 2", [](FakePrinter& p) { p.failEndPage = 2; },
       {"StartDoc", "StartPage", "EndPage", "StartPage", "EndPage", "AbortDoc"}},
      {"end of the document", [](FakePrinter& p) { p.failEndDocument = true; },
       {"StartDoc", "StartPage", "EndPage", "StartPage", "EndPage", "StartPage", "EndPage", "EndDoc", "AbortDoc"}},
  };
  for (const Case& c : cases) {
    Job job;
    FillAccount(job.entries, 101);
    c.fail(job.printer);
    EXPECT_EQ(job.Print(), PrintResult::kFailed) << c.what;
    EXPECT_EQ(job.printer.calls, c.calls) << c.what;
  }
}
