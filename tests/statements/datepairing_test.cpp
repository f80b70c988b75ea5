// Pairing one amount's lines and entries by date, against every choice of
// pairs on small random cases.
#include <gtest/gtest.h>

#include <random>

#include "statements/datepairing.h"

namespace {

struct Score {
  int pairs = 0;
  int64_t days = 0;
  int cleared = 0;
  bool operator==(const Score& other) const {
    return pairs == other.pairs && days == other.days && cleared == other.cleared;
  }
  bool Beats(const Score& other) const {
    if (pairs != other.pairs) return pairs > other.pairs;
    if (days != other.days) return days < other.days;
    return cleared > other.cleared;
  }
};

bool Allowed(const DatedItem& line, const DatedItem& entry) {
  return std::abs(line.day - entry.day) <= 5 && !(line.numbered && entry.numbered);
}

// Every way to pair the lines from `line` on.
void Best(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries, size_t line,
          std::vector<bool>& used, Score score, Score& best) {
  if (line == lines.size()) {
    if (score.Beats(best)) best = score;
    return;
  }
  Best(lines, entries, line + 1, used, score, best);
  for (size_t e = 0; e < entries.size(); ++e) {
    if (used[e] || !Allowed(lines[line], entries[e])) continue;
    used[e] = true;
    Score with = score;
    ++with.pairs;
    with.days += std::abs(lines[line].day - entries[e].day);
    with.cleared += entries[e].cleared ? 1 : 0;
    Best(lines, entries, line + 1, used, with, best);
    used[e] = false;
  }
}

std::vector<DatedItem> Items(std::mt19937& random, size_t count, int64_t span, bool numbers) {
  std::vector<DatedItem> items;
  for (size_t i = 0; i < count; ++i)
    items.push_back({static_cast<int64_t>(random() % span), numbers && random() % 4 == 0, random() % 2 == 0});
  std::stable_sort(items.begin(), items.end(), [](const DatedItem& a, const DatedItem& b) {
    return a.day < b.day || (a.day == b.day && a.cleared && !b.cleared);
  });
  return items;
}

TEST(DatePairing, FindsTheMostPairsThenTheFewestDaysThenTheMostClearedEntries) {
  std::mt19937 random(27);
  for (int round = 0; round < 3000; ++round) {
    bool numbers = round % 3 == 0;
    int64_t span = 3 + static_cast<int64_t>(random() % 20);
    std::vector<DatedItem> lines = Items(random, random() % 7, span, numbers);
    std::vector<DatedItem> entries = Items(random, random() % 7, span, numbers);
    std::vector<std::pair<size_t, size_t>> pairs = PairByDate(lines, entries, 5);
    Score found;
    std::vector<bool> lineUsed(lines.size()), entryUsed(entries.size());
    for (const auto& pair : pairs) {
      ASSERT_FALSE(lineUsed[pair.first] || entryUsed[pair.second]) << "round " << round;
      lineUsed[pair.first] = entryUsed[pair.second] = true;
      ASSERT_TRUE(Allowed(lines[pair.first], entries[pair.second])) << "round " << round;
      ++found.pairs;
      found.days += std::abs(lines[pair.first].day - entries[pair.second].day);
      found.cleared += entries[pair.second].cleared ? 1 : 0;
    }
    Score best;
    std::vector<bool> used(entries.size());
    Best(lines, entries, 0, used, Score(), best);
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
    std::vector<bool> seen(entries.size());
    if (Augment(lines, entries, l, seen, lineOf)) ++most;
  }
  return most;
}

TEST(DatePairing, LargeGroupsWithNumbersPairAsManyAsTheyCanWithoutTwoNumbers) {
  std::mt19937 random(95);
  for (int round = 0; round < 60; ++round) {
    int64_t span = 10 + static_cast<int64_t>(random() % 100);
    std::vector<DatedItem> lines = Items(random, 100 + random() % 100, span, true);
    std::vector<DatedItem> entries = Items(random, 100 + random() % 100, span, true);
    if (round % 2 == 0)
      for (DatedItem& line : lines) line.numbered = random() % 4 != 0;
    std::vector<std::pair<size_t, size_t>> pairs = PairByDate(lines, entries, 5);
    std::vector<bool> lineUsed(lines.size()), entryUsed(entries.size());
    for (const auto& pair : pairs) {
      ASSERT_FALSE(lineUsed[pair.first] || entryUsed[pair.second]) << "round " << round;
      lineUsed[pair.first] = entryUsed[pair.second] = true;
      ASSERT_TRUE(Allowed(lines[pair.first], entries[pair.second])) << "round " << round;
    }
    EXPECT_EQ(static_cast<int>(pairs.size()), MostPairs(lines, entries)) << "round " << round;
  }
}

}  // namespace
