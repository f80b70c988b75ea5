// Pairing one amount's lines and entries by date, against every choice of
// pairs on small random cases.
#include <gtest/gtest.h>

#include <random>

#include "statements/datepairing.h"

namespace {

// What a set of pairs is worth, with the fields in order of weight. A fresh Score stands for no
// pairs at all, so a search can start from it.
struct Score {
  int pairs = 0;
  int agreeing = 0;  // pairs whose kinds agree
  int64_t days = 0;
  int cleared = 0;
  bool operator==(const Score& other) const {
    return pairs == other.pairs && agreeing == other.agreeing && days == other.days && cleared == other.cleared;
  }
  // A later field counts only when the earlier ones are equal: 2 pairs that are 9 days apart in
  // total beat 1 pair on the same day. Fewer days win, while the other fields want more. Equal
  // scores don't beat each other.
  bool Beats(const Score& other) const {
    if (pairs != other.pairs) return pairs > other.pairs;
    if (agreeing != other.agreeing) return agreeing > other.agreeing;
    if (days != other.days) return days < other.days;
    return cleared > other.cleared;
  }
  void Add(const DatedItem& line, const DatedItem& entry) {
    ++pairs;
    agreeing += line.check == entry.check ? 1 : 0;
    days += std::abs(line.day - entry.day);
    cleared += entry.cleared ? 1 : 0;
  }
};

// A numbered line pairs by date only with a check without a number.
bool Allowed(const DatedItem& line, const DatedItem& entry) {
  // Five days apart is allowed and six is not; the 5 must match the limit that the tests pass to
  // the pairing functions.
  return std::abs(line.day - entry.day) <= 5 && !(line.numbered && (entry.numbered || !entry.check));
}

// Every way to pair the lines from `line` on.
void Best(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries, size_t line,
          std::vector<bool>& used, Score score, Score& best) {
  if (line == lines.size()) {
    if (score.Beats(best)) best = score;
    return;
  }
  // Leaving the line alone must be tried too, as that may free an entry for a later line. With 6
  // lines and 6 entries there are at most 13327 pairings to go through, and the number grows
  // steeply, so the tests that use this keep their lists short.
  Best(lines, entries, line + 1, used, score, best);
  for (size_t e = 0; e < entries.size(); ++e) {
    if (used[e] || !Allowed(lines[line], entries[e])) continue;
    used[e] = true;
    Score with = score;
    with.Add(lines[line], entries[e]);
    Best(lines, entries, line + 1, used, with, best);
    // The whole recursion shares this vector, so the entry has to be freed before the next choice.
    // The score is a copy and needs no undoing.
    used[e] = false;
  }
}

// With numbers all are checks; `kinds` mixes checks with other items.
std::vector<DatedItem> Items(std::mt19937& random, size_t count, int64_t span, bool numbers, bool kinds = false) {
  std::vector<DatedItem> items;
  for (size_t i = 0; i < count; ++i) {
    DatedItem item{static_cast<int64_t>(random() % span), numbers && random() % 4 == 0, random() % 2 == 0};
    item.check = numbers || (kinds && random() % 2 == 0);
    if (kinds) item.numbered = item.check && random() % 2 == 0;
    items.push_back(item);
  }
  std::stable_sort(items.begin(), items.end(), [](const DatedItem& a, const DatedItem& b) {
    return a.day < b.day || (a.day == b.day && a.cleared && !b.cleared);
  });
  return items;
}

TEST(DatePairing, FindsTheMostPairsThenTheFewestDaysThenTheMostClearedEntries) {
  // The fixed seed gives the same rounds on every run, so the round number in a failure is enough
  // to find the case again.
  std::mt19937 random(27);
  for (int round = 0; round < 3000; ++round) {
    bool numbers = round % 3 == 0;
    int64_t span = 3 + static_cast<int64_t>(random() % 20);
    // Sizes run from 0 to 6, so empty lists occur. In one round either all items are checks or
    // none is, so every pair agrees in kind and that field decides nothing here.
    std::vector<DatedItem> lines = Items(random, random() % 7, span, numbers);
    std::vector<DatedItem> entries = Items(random, random() % 7, span, numbers);
    std::vector<std::pair<size_t, size_t>> pairs = PairByDate(lines, entries, 5);
    Score found;
    std::vector<bool> lineUsed(lines.size()), entryUsed(entries.size());
    for (const auto& pair : pairs) {
      ASSERT_FALSE(lineUsed[pair.first] || entryUsed[pair.second]) << "round " << round;
      lineUsed[pair.first] = entryUsed[pair.second] = true;
      ASSERT_TRUE(Allowed(lines[pair.first], entries[pair.second])) << "round " << round;
      found.Add(lines[pair.first], entries[pair.second]);
    }
    Score best;
    std::vector<bool> used(entries.size());
    Best(lines, entries, 0, used, Score(), best);
    // Scores are compared rather than pairs, because different pairings can be equally good.
    ASSERT_TRUE(found == best) << "round " << round << ": " << found.pairs << " pairs, " << found.days << " days, "
                               << found.cleared << " cleared; best " << best.pairs << ", " << best.days << ", "
                               << best.cleared;
  }
}

// The most pairs there can be, by augmenting paths one line at a time.
bool Augment(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries, size_t line,
             std::vector<bool>& seen, std::vector<size_t>& lineOf) {
  for (size_t e = 0; e < entries.size(); ++e) {
    if (seen[e] || !Allowed(lines[line], entries[e])) continue;
    seen[e] = true;
    if (lineOf[e] == SIZE_MAX || Augment(lines, entries, lineOf[e], seen, lineOf)) {
      lineOf[e] = line;
      return true;
    }
  }
  return false;
}

int MostPairs(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries) {
  std::vector<size_t> lineOf(entries.size(), SIZE_MAX);
  int most = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    // Fresh for each line, since an entry that led nowhere for one line may do for another. A line
    // once placed may change its entry but doesn't lose its place, so counting the successes gives
    // the number of pairs.
    std::vector<bool> seen(entries.size());
    if (Augment(lines, entries, l, seen, lineOf)) ++most;
  }
  return most;
}

// Few lines and entries of both kinds, the numbers all different, against
// every choice: the most pairs, then of one kind, then the nearest.
TEST(DatePairing, FewItemsPairChecksWithChecksBeforeTheNearest) {
  std::mt19937 random(34);
  for (int round = 0; round < 3000; ++round) {
    int64_t span = 3 + static_cast<int64_t>(random() % 12);
    std::vector<DatedItem> lines = Items(random, random() % 6, span, false, true);
    std::vector<DatedItem> entries = Items(random, random() % 6, span, false, true);
    for (size_t i = 0; i < entries.size(); ++i) entries[i].number = static_cast<uint32_t>(100 + i);
    Score found;
    std::vector<bool> lineUsed(lines.size()), entryUsed(entries.size());
    // With the number of pairs equal, a check 4 days away is a better partner for a check than
    // another kind of item on the same day.
    for (const auto& pair : PairTogether(lines, entries, 5)) {
      ASSERT_FALSE(lineUsed[pair.first] || entryUsed[pair.second]) << "round " << round;
      lineUsed[pair.first] = entryUsed[pair.second] = true;
      ASSERT_TRUE(Allowed(lines[pair.first], entries[pair.second])) << "round " << round;
      found.Add(lines[pair.first], entries[pair.second]);
    }
    Score best;
    std::vector<bool> used(entries.size());
    Best(lines, entries, 0, used, Score(), best);
    // The comparison covers cleared entries too, though the message leaves them out.
    ASSERT_TRUE(found == best) << "round " << round << ": " << found.pairs << " pairs, " << found.agreeing
                               << " agreeing, " << found.days << " days; best " << best.pairs << ", "
                               << best.agreeing << ", " << best.days;
  }
}

TEST(DatePairing, LargeGroupsPairAsManyAsTheyCanWithoutTwoNumbersNorANumberWithAnotherKind) {
  std::mt19937 random(95);
  for (int round = 0; round < 90; ++round) {
    int64_t span = 10 + static_cast<int64_t>(random() % 100);
    bool kinds = round % 3 == 2;
    std::vector<DatedItem> lines = Items(random, 100 + random() % 100, span, !kinds, kinds);
    std::vector<DatedItem> entries = Items(random, 100 + random() % 100, span, !kinds, kinds);
    // The rounds take turns: three quarters of the lines numbered, about one quarter numbered, and
    // mixed kinds. In the first sort all items are checks, so numbering lines at random can't give
    // a number to another kind.
    if (round % 3 == 0)
      for (DatedItem& line : lines) line.numbered = random() % 4 != 0;
    std::vector<std::pair<size_t, size_t>> pairs = PairByDate(lines, entries, 5);
    std::vector<bool> lineUsed(lines.size()), entryUsed(entries.size());
    for (const auto& pair : pairs) {
      ASSERT_FALSE(lineUsed[pair.first] || entryUsed[pair.second]) << "round " << round;
      lineUsed[pair.first] = entryUsed[pair.second] = true;
      ASSERT_TRUE(Allowed(lines[pair.first], entries[pair.second])) << "round " << round;
    }
    // Just the count is compared, since going through every choice with 100 to 199 items a side
    // would take far too long.
    EXPECT_EQ(static_cast<int>(pairs.size()), MostPairs(lines, entries)) << "round " << round;
  }
}


Score ScoreOf(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries,
              const std::vector<std::pair<size_t, size_t>>& pairs) {
  Score score;
  std::vector<bool> lineUsed(lines.size()), entryUsed(entries.size());
  for (const auto& pair : pairs) {
    // EXPECT is used because ASSERT returns without a value, which a function that returns a Score
    // can't do.
    EXPECT_FALSE(lineUsed[pair.first] || entryUsed[pair.second]) << "a line or an entry taken twice";
    lineUsed[pair.first] = entryUsed[pair.second] = true;
    score.Add(lines[pair.first], entries[pair.second]);
  }
  return score;
}

// Where no two numbered items can meet, the numbers cost no days in a large
// group either.
TEST(DatePairing, LargeGroupsWhereNoTwoNumbersMeetPairAsNearAsWithoutNumbers) {
  std::mt19937 random(340);
  for (int round = 0; round < 20; ++round) {
    int64_t span = 20 + static_cast<int64_t>(random() % 40);
    std::vector<DatedItem> lines = Items(random, 100 + random() % 60, span, true);
    std::vector<DatedItem> entries = Items(random, 100 + random() % 60, span, true);
    // All items are checks, so with no numbered entry each line may take the same entries as its
    // plain copy, and both runs must score alike.
    for (DatedItem& entry : entries) entry.numbered = false;
    std::vector<DatedItem> plainLines = lines;
    for (DatedItem& line : plainLines) line.numbered = false;
    Score found = ScoreOf(lines, entries, PairByDate(lines, entries, 5));
    Score plain = ScoreOf(plainLines, entries, PairByDate(plainLines, entries, 5));
    ASSERT_TRUE(found == plain) << "round " << round << ": " << found.days << " days, without numbers "
                                << plain.days;
  }
}

// Checks of one number and amount, too many to pair exactly: each line and
// each entry once, with the nearest, however the entries are ordered; the
// lines beyond the entries stay alone.
TEST(DatePairing, ManyChecksOfOneNumberPairNearestFirst) {
  std::vector<DatedItem> lines, entries;
  for (int64_t i = 0; i < 80; ++i) {
    lines.push_back({i * 100, true, false, 7, true});
    entries.push_back({(79 - i) * 100 + 1 + i % 3, true, i % 2 == 0, 7, true});
  }
  // These lie more than 12000 days past the last entry, so they are the ones left over.
  for (int64_t i = 0; i < 5; ++i) lines.push_back({20000 + i, true, false, 7, true});
  Score found = ScoreOf(lines, entries, PairAtAnyDistance(lines, entries));
  EXPECT_EQ(found.pairs, 80);
  // The distance is 1 for 27 entries, 2 for 27 and 3 for 26: 27 + 54 + 78 = 159.
  EXPECT_EQ(found.days, 159);  // 1, 2 or 3 days each
}

}  // namespace
