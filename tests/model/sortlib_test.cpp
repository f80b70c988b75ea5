/*
 * Sorts small account lists in place and checks that the result depends on the entries alone, not
 * on the order they started in. Entries made by MakeEntry go into a list through Fill, are sorted
 * by mode, and are read back as short names through Order or as whole formatted lines through
 * Lines. The main keys are checked against orders written out by hand, the tie-breaks by
 * shuffling, reversing and sorting again. One test carries a sorted list through the account
 * file's writer and reader, where a sort has to follow each read to restore the order.
 */
#include "model/sortlib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "model/accountfile.h"
#include "tests/model/testsupport.h"

namespace {

// Short names for the entries of one small account.
std::vector<Entry> Sample() {
  // The values are picked to catch keys compared as text: check 9 would land after 101, and the
  // amount 250000 before 4512. Checks 101 and 102 share a date and, apart from letter case, a
  // comment, so they also show how ties are broken.
  return {
      MakeEntry(0, kDeposit, "none", "3", "15", "1998", "salary", "250000"),      // s
      MakeEntry(1, kCheck, "102", "3", "7", "1998", "Grocer", "4512"),           // c102
      MakeEntry(1, kCheck, "9", "12", "1", "1997", "rent", "80000"),             // c9
      MakeEntry(0, kCheck, "101", "3", "7", "1998", "grocer", "1999"),           // c101
      MakeEntry(0, kAtmWithdrawal, "none", "1", "20", "1998", "Cash", "4000"),   // atm
      MakeEntry(1, kInterest, "none", "10", "2", "1998", "Bank", "12"),          // int
  };
}

// Names an entry by its check number, or by its comment when that number is "none".
std::vector<std::string> Order(const DLL<Entry>& list) {
  std::vector<std::string> order;
  for (int32_t i = 1; i <= list.count; ++i) {
    Entry entry = list.Get(i);
    order.push_back(std::string(entry.checkNumber) == "none" ? entry.comment : entry.checkNumber);
  }
  return order;
}

// The caller owns the new list and must delete it; the tests hand it straight to a unique_ptr.
// Appending keeps the vector's order, so the first entry is at position 1.
DLL<Entry>* Fill(const std::vector<Entry>& entries) {
  auto* list = new DLL<Entry>();
  for (const Entry& entry : entries) Append(*list, entry);
  return list;
}

}  // namespace

TEST(SortTheEntries, SevenOrders) {
  struct Case {
    int mode;
    std::vector<std::string> order;
  };
  // By amount, for instance, the sample reads 12, 1999, 4000, 4512, 80000, 250000, which is Bank,
  // 101, Cash, 102, 9, salary. By check number the three entries without one come first, in date
  // order: January, March, October.
  const Case cases[] = {
      {kSortByDate, {"9", "Cash", "101", "102", "salary", "Bank"}},
      {kSortByDateReversed, {"Bank", "salary", "102", "101", "Cash", "9"}},
      {kSortLowToHigh, {"Bank", "101", "Cash", "102", "9", "salary"}},
      {kSortHighToLow, {"salary", "9", "102", "Cash", "101", "Bank"}},
      // "none" reads as 0; equal numbers fall back to date.
      {kSortByCheckNumber, {"Cash", "salary", "Bank", "9", "101", "102"}},
      {kSortByType, {"9", "101", "102", "Cash", "salary", "Bank"}},
      // Letter case is ignored, so the two grocers stand together.
      {kSortByComment, {"Bank", "Cash", "101", "102", "9", "salary"}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<DLL<Entry>> list(Fill(Sample()));
    SortTheEntries(nullptr, list.get(), c.mode);
    EXPECT_EQ(Order(*list), c.order) << "mode " << c.mode;
    EXPECT_EQ(list->count, 6);
  }
}

TEST(SortTheEntries, KeepsEveryFieldAndIgnoresUnknownModes) {
  std::vector<Entry> sample = Sample();
  // Check 9 is from December 1997, the earliest date in the sample, so sorting by date must bring
  // this marked entry to position 1.
  sample[2].selected = 1;
  std::unique_ptr<DLL<Entry>> list(Fill(sample));
  SortTheEntries(nullptr, list.get(), kSortByDate);
  Entry first = list->Get(1);
  EXPECT_EQ(first.selected, 1);
  EXPECT_EQ(FormatEntryLine(first), FormatEntryLine(sample[2]));

  std::vector<std::string> before = Order(*list);
  // A mode that names no order must leave the list as the last sort left it, here by date.
  for (int mode : {0, 68, 76, -1}) {
    SortTheEntries(nullptr, list.get(), mode);
    EXPECT_EQ(Order(*list), before) << mode;
  }
  DLL<Entry> empty;
  SortTheEntries(nullptr, &empty, kSortByDate);
  EXPECT_EQ(empty.count, 0);
}

TEST(SortTheEntries, DatesCompareAsNumbers) {
  // As text, month "10" would come before "9" and day "10" before "9". The entry of January 2000
  // has the lowest month but must come last, because the year is compared first.
  std::unique_ptr<DLL<Entry>> list(Fill({
      MakeEntry(0, kDeposit, "none", "10", "1", "1998", "oct", "1"),
      MakeEntry(0, kDeposit, "none", "9", "30", "1998", "sep", "1"),
      MakeEntry(0, kDeposit, "none", "1", "1", "2000", "y2k", "1"),
      MakeEntry(0, kDeposit, "none", "2", "10", "1998", "feb10", "1"),
      MakeEntry(0, kDeposit, "none", "2", "9", "1998", "feb9", "1"),
  }));
  SortTheEntries(nullptr, list.get(), kSortByDate);
  EXPECT_EQ(Order(*list), (std::vector<std::string>{"feb9", "feb10", "sep", "oct", "y2k"}));
}

// The register's comment totals add up runs of one type and one comment.
TEST(SortTheEntries, CommentOrderKeepsEachTypeOfOneCommentTogether) {
  // With case folded all four comments are equal, so type decides next and date last. Going from
  // comment straight to date would give months 1, 2, 3, 4, with deposits and checks alternating
  // and each run broken up.
  std::unique_ptr<DLL<Entry>> list(Fill({
      MakeEntry(0, kDeposit, "none", "1", "5", "1998", "Shop", "100"),
      MakeEntry(0, kCheck, "7", "2", "5", "1998", "shop", "200"),
      MakeEntry(0, kDeposit, "none", "3", "5", "1998", "SHOP", "300"),
      MakeEntry(0, kCheck, "8", "4", "5", "1998", "Shop", "400"),
  }));
  SortTheEntries(nullptr, list.get(), kSortByComment);
  std::vector<std::string> months;
  for (int32_t i = 1; i <= list->count; ++i) months.push_back(list->Get(i).month);
  EXPECT_EQ(months, (std::vector<std::string>{"2", "4", "1", "3"})) << "checks, then deposits, each by date";
}

// The reader puts every entry at the front, so an account must sort to the
// same order whatever order it starts in; otherwise entries of one day would
// trade places at every save and reopen.
TEST(SortTheEntries, SameDayEntriesKeepTheirOrderThroughSaveAndReopen) {
  // Every entry falls on one day, so only the lower tie-breaks can order them. Two differ just in
  // being cleared, two just in the case of the comment, and "05" and "01" are the same date as "5"
  // and "1" in other text.
  std::vector<Entry> sameDay = {
      MakeEntry(0, kCheck, "103", "5", "1", "1999", "c", "500"),
      MakeEntry(0, kDeposit, "none", "5", "1", "1999", "pay", "500"),
      MakeEntry(0, kCheck, "101", "5", "1", "1999", "a", "500"),
      MakeEntry(1, kCheck, "101", "5", "1", "1999", "a", "500"),
      MakeEntry(0, kDebitCard, "none", "5", "1", "1999", "Shop", "500"),
      MakeEntry(0, kDebitCard, "none", "5", "1", "1999", "shop", "500"),
      MakeEntry(0, kAtmWithdrawal, "none", "05", "01", "1999", "", "500"),
  };
  std::mt19937 random(7);
  std::vector<std::string> expected;
  for (int trial = 0; trial < 20; ++trial) {
    std::shuffle(sameDay.begin(), sameDay.end(), random);
    std::unique_ptr<DLL<Entry>> list(Fill(sameDay));
    SortTheEntries(nullptr, list.get(), kSortByDate);
    // The first trial sets the expected order and each later shuffle must reproduce it; the fixed
    // seed makes a failure repeatable.
    if (expected.empty()) expected = Lines(*list);
    ASSERT_EQ(Lines(*list), expected) << "trial " << trial;
  }
  EXPECT_EQ(expected.front(), "101 5 1 1999 1 a UnCleared Check 500");

  ScratchFolder folder;
  std::unique_ptr<DLL<Entry>> list(Fill(sameDay));
  SortTheEntries(nullptr, list.get(), kSortByDate);
  ASSERT_EQ(WriteAccountFile(folder.File("a.tly"), *list, 0, "", 0), 1);
  std::string firstSave = ReadBytes(folder.File("a.tly"));
  // Reading turns the saved order around, and the sort must undo that before the next write, or
  // the bytes would differ from the first save. The second round reads what the first one wrote.
  for (int round = 0; round < 2; ++round) {
    DLL<Entry> reopened;
    int32_t balance = 0, isProtected = 0;
    char password[15] = "";
    ScriptedUser user;
    ASSERT_EQ(ReadAccountFile(user, folder.File("a.tly"), reopened, balance, password, isProtected), 1);
    SortTheEntries(nullptr, &reopened, kSortByDate);
    EXPECT_EQ(Lines(reopened), expected);
    ASSERT_EQ(WriteAccountFile(folder.File("a.tly"), reopened, 0, "", 0), 1);
    EXPECT_EQ(ReadBytes(folder.File("a.tly")), firstSave);
  }
}

TEST(SortTheEntries, OrdersAreRepeatableAndReverseChronologicalIsTheMirror) {
  std::vector<Entry> sample = Sample();
  for (int mode = kSortByCheckNumber; mode <= kSortByComment; ++mode) {
    std::unique_ptr<DLL<Entry>> once(Fill(sample));
    SortTheEntries(nullptr, once.get(), mode);
    std::vector<std::string> first = Lines(*once);
    SortTheEntries(nullptr, once.get(), mode);
    EXPECT_EQ(Lines(*once), first) << mode;
  }
  // The mirror holds for ties too: 101 and 102 share a date and come out as 102, 101 in the
  // reversed order.
  std::unique_ptr<DLL<Entry>> forward(Fill(sample)), backward(Fill(sample));
  SortTheEntries(nullptr, forward.get(), kSortByDate);
  SortTheEntries(nullptr, backward.get(), kSortByDateReversed);
  std::vector<std::string> mirrored = Lines(*backward);
  std::reverse(mirrored.begin(), mirrored.end());
  EXPECT_EQ(Lines(*forward), mirrored);
}

// Comments are ordered byte by byte with only A-Z folded: punctuation, digits
// and bytes above 127 keep their places, and a comment's prefix comes first.
TEST(SortTheEntries, CommentOrderFoldsOnlyLetterCase) {
  const char* const comments[] = {"b", "B", "a_", "A", "a", "Ab", "\xe9t\xe9", "[x", "Zed", "", "10", "9"};
  std::vector<Entry> entries;
  std::mt19937 random(11);
  for (int i = 0; i < 200; ++i) {
    int32_t type = kCheck + static_cast<int32_t>(random() % 8);
    entries.push_back(MakeEntry(0, type, "none", "1", std::to_string(1 + random() % 28), "1999",
                                comments[random() % (sizeof comments / sizeof comments[0])], "100"));
  }
  std::unique_ptr<DLL<Entry>> list(Fill(entries));
  SortTheEntries(nullptr, list.get(), kSortByComment);
  // Folding to lower case matters for the characters between the two alphabets. '_' is 95, below
  // 'b' at 98, so "a_" comes before "Ab"; folded to upper case, 'B' would be 66 and the two would
  // change places. std::string compares bytes as unsigned, which puts \xe9 after the letters.
  auto folded = [](std::string text) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
  };
  for (int32_t i = 1; i < list->count; ++i) {
    Entry a = list->Get(i), b = list->Get(i + 1);
    ASSERT_LE(folded(a.comment), folded(b.comment)) << i;
    if (folded(a.comment) == folded(b.comment)) {
      ASSERT_LE(a.type, b.type) << i;
    }
  }
}

// A list is re-sorted unless it is in order down to the texts that only break
// ties, and one in order is left as it is.
TEST(SortTheEntries, OrderIsJudgedDownToTheTieBreakingTexts) {
  for (bool inOrder : {true, false}) {
    std::vector<Entry> entries;
    for (int i = 0; i < 50; ++i)  // each on a day of its own, in order
      entries.push_back(MakeEntry(0, kDeposit, "none", std::to_string(1 + i / 28), std::to_string(1 + i % 28),
                                  "1999", "x", "100"));
    Entry& a = entries[25];
    Entry& b = entries[26];  // same date, type and amount: only the comment tells them apart
    // Entry 25 is on January 26 and entry 26 on January 27, so copying the day makes this the one
    // tied pair in a list otherwise in date order. A test for "already sorted" that looked at
    // dates alone would leave pear before apple.
    SetField(b.day, a.day);
    SetField(a.comment, inOrder ? "apple" : "pear");
    SetField(b.comment, inOrder ? "pear" : "apple");
    std::unique_ptr<DLL<Entry>> list(Fill(entries));
    SortTheEntries(nullptr, list.get(), kSortByDate);
    std::vector<std::string> comments;
    for (int32_t i = 1; i <= list->count; ++i)
      if (std::string(list->Get(i).comment) != "x") comments.push_back(list->Get(i).comment);
    EXPECT_EQ(comments, (std::vector<std::string>{"apple", "pear"})) << inOrder;
  }
}

// Entries put one by one at the front come in reverse order; a list in exact
// reverse order, or nearly so, sorts like any other.
TEST(SortTheEntries, ReversedAndNearlyReversedListsSort) {
  std::mt19937 random(5);
  std::vector<Entry> entries;
  for (int i = 0; i < 60; ++i)
    entries.push_back(MakeEntry(0, kCheck + static_cast<int32_t>(random() % 8), std::to_string(100 + i % 7),
                                std::to_string(1 + random() % 12), std::to_string(1 + random() % 28), "1999",
                                i % 3 ? "Shop" : "rent", std::to_string(1 + random() % 500)));
  entries.push_back(entries[10]);  // an identical pair
  for (int mode = kSortByCheckNumber; mode <= kSortByComment; ++mode) {
    std::unique_ptr<DLL<Entry>> sorted(Fill(entries));
    SortTheEntries(nullptr, sorted.get(), mode);
    // The expected lines come from the same sort, so what is proved here is that the starting
    // order has no influence; the orders themselves are checked in SevenOrders. The identical pair
    // does no harm, since its two lines read the same.
    std::vector<std::string> expected = Lines(*sorted);
    std::vector<Entry> reversed;
    for (int32_t i = sorted->count; i >= 1; --i) reversed.push_back(sorted->Get(i));
    std::unique_ptr<DLL<Entry>> list(Fill(reversed));
    SortTheEntries(nullptr, list.get(), mode);
    EXPECT_EQ(Lines(*list), expected) << "reversed, mode " << mode;
    // Swapping two neighbours spoils the exact reversal, so merely turning the list around would
    // no longer be sure to sort it.
    std::swap(reversed[20], reversed[21]);
    list.reset(Fill(reversed));
    SortTheEntries(nullptr, list.get(), mode);
    EXPECT_EQ(Lines(*list), expected) << "nearly reversed, mode " << mode;
  }
}
