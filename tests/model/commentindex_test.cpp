#include "model/commentindex.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/model/testsupport.h"

namespace {

std::vector<std::string> Matches(const CommentIndex& index, const std::string& typed) {
  std::vector<std::string> all;
  index.ForEachMatch(typed, [&all](const std::string& comment) {
    all.push_back(comment);
    return true;
  });
  return all;
}

std::vector<std::string> AllMatches(const CommentIndex& index) { return Matches(index, ""); }

}  // namespace

// Whatever is done to the list, the index kept with it answers as one built
// afresh: the same comments in the same order, the same latest entries.
TEST(CommentIndex, KeptUpToDateThroughEveryKindOfChange) {
  const char* comments[] = {"Rent", "rent", "Shop", "none", "voided", "Pay", "Gas", ""};
  std::mt19937 random(7);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Each entry made on a day of its own, so that "latest" has one answer.
  int madeCount = 0;
  auto made = [&] {
    int n = madeCount++;
    return MakeEntry(0, kDebitCard, "none", std::to_string(1 + n / 28 % 12), std::to_string(1 + n % 28),
                     std::to_string(1995 + n / 336), comments[pick(8)], std::to_string(pick(9999)));
  };
  DLL<Entry> entries;
  CommentIndex kept;
  for (int step = 0; step < 3000; ++step) {
    int what = pick(10);
    if (what < 4 || entries.count == 0) {
      Entry entry = made();
      entries.InsertAfter(pick(entries.count + 1), entry);
      kept.NoteAdded(entries, entry);
    } else if (what < 6) {
      entries.Replace(1 + pick(entries.count), made());
    } else if (what < 9) {
      entries.Remove(1 + pick(entries.count));
    } else if (pick(20) == 0) {
      entries.Clear();
    }
    if (pick(3) == 0) kept.Sync(entries);
    if (pick(5) != 0) continue;
    kept.Sync(entries);
    CommentIndex fresh;
    fresh.Sync(entries);
    const std::vector<std::string> all = AllMatches(fresh);
    ASSERT_EQ(AllMatches(kept), all) << "step " << step;
    // A typed prefix gives the comments that begin with it, case aside, in
    // the same order.
    for (std::string typed : {"r", "RE", "rent", "s", "P", "g", "x"}) {
      std::vector<std::string> expected;
      for (const std::string& comment : all)
        if (LowerCase(comment).compare(0, typed.size(), LowerCase(typed)) == 0) expected.push_back(comment);
      ASSERT_EQ(Matches(kept, typed), expected) << "step " << step << " typed " << typed;
    }
    for (const char* comment : comments) {
      const Entry* a = kept.Latest(comment);
      const Entry* b = fresh.Latest(comment);
      ASSERT_EQ(a == nullptr, b == nullptr) << comment;
      if (a != nullptr) {
        ASSERT_EQ(FormatEntryLine(*a), FormatEntryLine(*b)) << comment;
      }
    }
  }
}

// Of entries of one date, the one added last is the latest: the same payee
// entered twice in a day fills from the second.
TEST(CommentIndex, OfOneDateTheEntryAddedLastIsTheLatest) {
  DLL<Entry> entries;
  Append(entries, MakeEntry(0, kDebitCard, "none", "3", "7", "1998", "Rent", "100"));
  Append(entries, MakeEntry(0, kDebitCard, "none", "3", "7", "1998", "Gas", "100"));
  CommentIndex index;
  index.Sync(entries);
  Entry again = MakeEntry(0, kDebitCard, "none", "3", "7", "1998", "rent", "200");
  entries.InsertAfter(0, again);
  index.NoteAdded(entries, again);
  ASSERT_NE(index.Latest("RENT"), nullptr);
  EXPECT_STREQ(index.Latest("RENT")->amount, "200");
  EXPECT_EQ(AllMatches(index), (std::vector<std::string>{"rent", "Gas"}));
}
