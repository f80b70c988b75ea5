#include "statements/datepairing.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <queue>

namespace {

using Pairs = std::vector<std::pair<size_t, size_t>>;

// How good a choice of pairs is, compared in this order.
struct Score {
  bool reachable = false;
  int64_t pairs = 0;
  int64_t days = 0;
  int64_t cleared = 0;
  bool WorseThan(const Score& other) const {
    if (reachable != other.reachable) return !reachable;
    if (pairs != other.pairs) return pairs < other.pairs;
    if (days != other.days) return days > other.days;
    return cleared < other.cleared;
  }
};

// One day's lines, its uncleared or its cleared entries.
struct Block {
  bool lines;
  int64_t day;
  size_t begin;
  int64_t count;
  int64_t clearedAfter;  // for uncleared entries: the day's cleared ones that follow
};

// `entries` in date order, uncleared first on a day.
std::vector<Block> Blocks(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries) {
  std::vector<Block> blocks;
  size_t l = 0, e = 0;
  while (l < lines.size() || e < entries.size()) {
    int64_t day =
        l == lines.size() || (e < entries.size() && entries[e].day < lines[l].day) ? entries[e].day : lines[l].day;
    size_t begin = l;
    while (l < lines.size() && lines[l].day == day) ++l;
    if (l > begin) blocks.push_back({true, day, begin, static_cast<int64_t>(l - begin), 0});
    for (bool cleared : {false, true}) {
      begin = e;
      while (e < entries.size() && entries[e].day == day && entries[e].cleared == cleared) ++e;
      if (e > begin) blocks.push_back({false, day, begin, static_cast<int64_t>(e - begin), 0});
    }
    if (blocks.size() >= 2 && !blocks.back().lines && blocks.back().day == day &&
        entries[blocks.back().begin].cleared) {
      Block& before = blocks[blocks.size() - 2];
      if (!before.lines && before.day == day) before.clearedAfter = blocks.back().count;
    }
  }
  return blocks;
}

// The pairs found by the sweep below, in order. Some pair in order among all
// best choices: two crossing pairs can always be uncrossed without pairing
// fewer or farther. Sweeping by date, the items still waiting for a partner
// are then all of one kind and the latest ones of it (a day's cleared entries
// after its uncleared ones), so a state is their number: above 0 lines wait,
// below 0 entries. Before each arrival any number of the oldest waiting may
// be given up; a day's uncleared entries may leave the waiting lines to its
// cleared ones.
Pairs SweepInOrder(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries, int64_t window) {
  std::vector<int64_t> lineDays(lines.size() + 1, 0), entryDays(entries.size() + 1, 0), cleared(entries.size() + 1, 0);
  for (size_t i = 0; i < lines.size(); ++i) lineDays[i + 1] = lineDays[i] + lines[i].day;
  for (size_t i = 0; i < entries.size(); ++i) {
    entryDays[i + 1] = entryDays[i] + entries[i].day;
    cleared[i + 1] = cleared[i] + (entries[i].cleared ? 1 : 0);
  }
  std::vector<Block> blocks = Blocks(lines, entries);
  struct Step {
    int64_t low;                // the lowest state before the arrival
    std::vector<int64_t> drop;  // each such state's state after the previous arrival
    int64_t afterLow;           // the lowest state after it
    std::vector<int64_t> from;  // each such state's state before it
  };
  std::vector<Step> steps(blocks.size());
  std::vector<Score> after(1);  // states after the previous arrival, from afterLow
  after[0].reachable = true;
  int64_t afterLow = 0;
  size_t linesSeen = 0, entriesSeen = 0, lineWindow = 0, entryWindow = 0;
  for (size_t b = 0; b < blocks.size(); ++b) {
    const Block& block = blocks[b];
    Step& step = steps[b];
    while (lineWindow < linesSeen && lines[lineWindow].day < block.day - window) ++lineWindow;
    while (entryWindow < entriesSeen && entries[entryWindow].day < block.day - window) ++entryWindow;
    // Only those within the window may still wait.
    int64_t low = -static_cast<int64_t>(entriesSeen - entryWindow), high = static_cast<int64_t>(linesSeen - lineWindow);
    int64_t afterHigh = afterLow + static_cast<int64_t>(after.size()) - 1;
    std::vector<Score> before(static_cast<size_t>(high - low + 1));
    step.low = low;
    step.drop.assign(before.size(), 0);
    auto offer = [&](int64_t state, int64_t from) {
      Score& best = before[static_cast<size_t>(state - low)];
      if (best.WorseThan(after[static_cast<size_t>(from - afterLow)])) {
        best = after[static_cast<size_t>(from - afterLow)];
        step.drop[static_cast<size_t>(state - low)] = from;
      }
    };
    // Giving up the oldest: a state takes the best of those farther from 0.
    auto afterScore = [&](int64_t state) -> const Score& { return after[static_cast<size_t>(state - afterLow)]; };
    int64_t bestFrom = afterHigh;
    for (int64_t state = afterHigh; state >= 1; --state) {
      if (state >= afterLow && afterScore(bestFrom).WorseThan(afterScore(state))) bestFrom = state;
      if (state <= high) offer(state, bestFrom);
    }
    bestFrom = afterLow;
    for (int64_t state = afterLow; state <= -1; ++state) {
      if (state <= afterHigh && afterScore(bestFrom).WorseThan(afterScore(state))) bestFrom = state;
      if (state >= low) offer(state, bestFrom);
    }
    for (int64_t from = afterLow; from <= afterHigh; ++from) offer(0, from);
    // The arrival: its items pair with the oldest waiting of the other kind,
    // the rest wait.
    step.afterLow = low - block.count;
    std::vector<Score> next(before.size() + 2 * static_cast<size_t>(block.count));
    step.from.assign(next.size(), 0);
    // `waiting` of the other kind, of which the oldest `paired` pair.
    auto arrive = [&](int64_t state, int64_t waiting, int64_t paired, int64_t to) {
      Score score = before[static_cast<size_t>(state - low)];
      size_t first = (block.lines ? entriesSeen : linesSeen) - static_cast<size_t>(waiting);
      const std::vector<int64_t>& days = block.lines ? entryDays : lineDays;
      score.pairs += paired;
      score.days += paired * block.day - (days[first + static_cast<size_t>(paired)] - days[first]);
      size_t entry = block.lines ? first : block.begin;
      score.cleared += cleared[entry + static_cast<size_t>(paired)] - cleared[entry];
      size_t slot = static_cast<size_t>(to - step.afterLow);
      if (next[slot].WorseThan(score)) {
        next[slot] = score;
        step.from[slot] = state;
      }
    };
    for (int64_t state = low; state <= high; ++state) {
      if (!before[static_cast<size_t>(state - low)].reachable) continue;
      int64_t waiting = std::max<int64_t>(block.lines ? -state : state, 0);
      arrive(state, waiting, std::min(block.count, waiting), state + (block.lines ? block.count : -block.count));
      // Uncleared entries leave to the day's cleared ones what they can take.
      int64_t leaving = std::max<int64_t>(0, std::min(block.count, waiting - block.clearedAfter));
      if (!block.lines && leaving < std::min(block.count, waiting)) arrive(state, waiting, leaving, state - leaving);
    }
    after = std::move(next);
    afterLow = step.afterLow;
    (block.lines ? linesSeen : entriesSeen) += static_cast<size_t>(block.count);
  }
  // Back from the best final state to each arrival's state before it.
  size_t bestEnd = 0;
  for (size_t i = 1; i < after.size(); ++i)
    if (after[bestEnd].WorseThan(after[i])) bestEnd = i;
  std::vector<int64_t> arriving(blocks.size()), arrived(blocks.size());
  int64_t state = afterLow + static_cast<int64_t>(bestEnd);
  for (size_t b = blocks.size(); b-- > 0;) {
    arrived[b] = state;
    arriving[b] = steps[b].from[static_cast<size_t>(state - steps[b].afterLow)];
    state = steps[b].drop[static_cast<size_t>(arriving[b] - steps[b].low)];
  }
  Pairs pairs;
  linesSeen = entriesSeen = 0;
  for (size_t b = 0; b < blocks.size(); ++b) {
    const Block& block = blocks[b];
    int64_t waiting = std::max<int64_t>(block.lines ? -arriving[b] : arriving[b], 0);
    int64_t shift = block.lines ? block.count : -block.count;
    int64_t paired = arrived[b] == arriving[b] + shift ? std::min(block.count, waiting) : arriving[b] - arrived[b];
    size_t first = (block.lines ? entriesSeen : linesSeen) - static_cast<size_t>(waiting);
    for (size_t i = 0; i < static_cast<size_t>(paired); ++i)
      pairs.push_back(block.lines ? std::make_pair(block.begin + i, first + i)
                                  : std::make_pair(first + i, block.begin + i));
    (block.lines ? linesSeen : entriesSeen) += static_cast<size_t>(block.count);
  }
  return pairs;
}

// Within a day lines and entries are interchangeable for the distance: the
// day's first lines and its first entries (cleared first) take the pairs.
Pairs FirstOfEachDay(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries, Pairs pairs) {
  std::map<int64_t, size_t> nextLine, nextEntry;
  for (size_t i = lines.size(); i-- > 0;) nextLine[lines[i].day] = i;
  for (size_t i = entries.size(); i-- > 0;) nextEntry[entries[i].day] = i;
  std::vector<std::pair<int64_t, int64_t>> days;
  for (const auto& pair : pairs) days.emplace_back(lines[pair.first].day, entries[pair.second].day);
  std::sort(days.begin(), days.end());
  for (size_t i = 0; i < days.size(); ++i) pairs[i] = {nextLine[days[i].first]++, nextEntry[days[i].second]++};
  return pairs;
}

constexpr int64_t kNoPair = INT64_MAX;

// The most pairs at the least cost by shortest augmenting paths, over every
// couple `costOf(line, entry)` allows (it answers kNoPair for the others):
// for small groups.
template <typename CostOf>
Pairs AugmentingPaths(size_t lineCount, size_t entryCount, CostOf costOf) {
  struct Edge {
    size_t to;
    int64_t cost;
    int capacity;
  };
  size_t source = 0, sink = lineCount + entryCount + 1;
  std::vector<Edge> edges;
  std::vector<std::vector<size_t>> out(sink + 1);
  auto link = [&](size_t from, size_t to, int64_t cost) {
    out[from].push_back(edges.size());
    edges.push_back({to, cost, 1});
    out[to].push_back(edges.size());
    edges.push_back({from, -cost, 0});
  };
  for (size_t l = 0; l < lineCount; ++l) {
    link(source, 1 + l, 0);
    for (size_t e = 0; e < entryCount; ++e) {
      int64_t cost = costOf(l, e);
      if (cost != kNoPair) link(1 + l, 1 + lineCount + e, cost);
    }
  }
  for (size_t e = 0; e < entryCount; ++e) link(1 + lineCount + e, sink, 0);
  // Potentials keep every residual cost at 0 or above, so that each path is
  // found by Dijkstra's search: first the distances of the graph as built.
  std::vector<int64_t> potential(sink + 1, 0);
  for (size_t e = 0; e < entryCount; ++e) {
    int64_t least = INT64_MAX;
    for (size_t index : out[1 + lineCount + e])
      if (edges[index].capacity == 0) least = std::min(least, -edges[index].cost);
    potential[1 + lineCount + e] = least == INT64_MAX ? 0 : least;
    potential[sink] = std::min(potential[sink], potential[1 + lineCount + e]);
  }
  using Reached = std::pair<int64_t, size_t>;
  for (;;) {
    std::vector<int64_t> distance(sink + 1, INT64_MAX);
    std::vector<size_t> via(sink + 1, SIZE_MAX);
    std::priority_queue<Reached, std::vector<Reached>, std::greater<Reached>> queue;
    distance[source] = 0;
    queue.push({0, source});
    while (!queue.empty()) {
      auto [reached, node] = queue.top();
      queue.pop();
      if (reached != distance[node]) continue;
      for (size_t index : out[node]) {
        const Edge& edge = edges[index];
        if (edge.capacity == 0) continue;
        int64_t next = reached + edge.cost + potential[node] - potential[edge.to];
        if (next < distance[edge.to]) {
          distance[edge.to] = next;
          via[edge.to] = index;
          queue.push({next, edge.to});
        }
      }
    }
    if (distance[sink] == INT64_MAX) break;
    // A node not reached now never is again: only the path's edges turn.
    for (size_t node = 0; node <= sink; ++node)
      if (distance[node] != INT64_MAX) potential[node] += distance[node];
    for (size_t node = sink; node != source; node = edges[via[node] ^ 1].to) {
      --edges[via[node]].capacity;
      ++edges[via[node] ^ 1].capacity;
    }
  }
  Pairs pairs;
  for (size_t l = 0; l < lineCount; ++l)
    for (size_t index : out[1 + l])
      if (index % 2 == 0 && edges[index].capacity == 0) pairs.emplace_back(l, edges[index].to - 1 - lineCount);
  return pairs;
}

// Days count before a cleared entry: with one unit per entry for an
// uncleared one, no number of them outweighs a day. Days beyond a few
// thousand years count alike.
int64_t DaysAndCleared(const DatedItem& line, const DatedItem& entry, size_t entryCount) {
  int64_t days = std::min<int64_t>(std::abs(line.day - entry.day), int64_t{1} << 22);
  return days * (static_cast<int64_t>(entryCount) + 1) + (entry.cleared ? 0 : 1);
}

// Where two numbered items would pair, over the explicit pairs.
Pairs AugmentingPaths(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries, int64_t window) {
  return AugmentingPaths(lines.size(), entries.size(), [&](size_t l, size_t e) {
    return MayPairByDate(lines[l], entries[e], window) ? DaysAndCleared(lines[l], entries[e], entries.size()) : kNoPair;
  });
}

// One line, as most amounts have: the nearest entry, a cleared one first,
// then the first.
Pairs NearestForOne(const DatedItem& line, const std::vector<DatedItem>& entries, int64_t window) {
  size_t best = entries.size();
  int64_t bestDays = 0;
  for (size_t e = 0; e < entries.size(); ++e) {
    int64_t days = std::abs(line.day - entries[e].day);
    if (!MayPairByDate(line, entries[e], window)) continue;
    if (best == entries.size() || days < bestDays ||
        (days == bestDays && entries[e].cleared && !entries[best].cleared)) {
      best = e;
      bestDays = days;
    }
  }
  return best == entries.size() ? Pairs() : Pairs{{0, best}};
}

// The sweep's pairs, blind to check numbers.
Pairs Swept(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries, int64_t window) {
  // The sweep takes a day's uncleared entries first.
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&entries](size_t a, size_t b) {
    return entries[a].day < entries[b].day ||
           (entries[a].day == entries[b].day && !entries[a].cleared && entries[b].cleared);
  });
  std::vector<DatedItem> swept;
  for (size_t i : order) swept.push_back(entries[i]);
  Pairs pairs = SweepInOrder(lines, swept, window);
  for (auto& pair : pairs) pair.second = order[pair.second];
  return FirstOfEachDay(lines, entries, pairs);
}

// `pairing` applied to some of the lines and entries, by their indices.
template <typename Pairing>
Pairs AmongSome(const std::vector<DatedItem>& lines, const std::vector<size_t>& someLines,
                const std::vector<DatedItem>& entries, const std::vector<size_t>& someEntries, Pairing pairing) {
  std::vector<DatedItem> pickedLines, pickedEntries;
  for (size_t l : someLines) pickedLines.push_back(lines[l]);
  for (size_t e : someEntries) pickedEntries.push_back(entries[e]);
  Pairs pairs = pairing(pickedLines, pickedEntries);
  for (auto& pair : pairs) pair = {someLines[pair.first], someEntries[pair.second]};
  return pairs;
}

// Beyond this many line and entry couples the augmenting paths take too long.
constexpr size_t kMostCouples = 4096;

// Items not yet reached in a search, in date order: each reached one is
// skipped over from then on.
class Unreached {
 public:
  explicit Unreached(size_t count) : next_(count + 1) {
    for (size_t i = 0; i < next_.size(); ++i) next_[i] = i;
  }
  size_t From(size_t i) {
    while (next_[i] != i) i = next_[i] = next_[next_[i]];
    return i;
  }
  void Reach(size_t i) { next_[i] = i + 1; }

 private:
  std::vector<size_t> next_;
};

// Adds pairs by shortest alternating paths until no line can gain one: a
// search reaches each entry once, finding the unreached ones of a line's
// window by skipping, so each added pair costs time near-linear in the group.
Pairs AsManyAsCanPair(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries, int64_t window,
                      const Pairs& start) {
  std::vector<size_t> plain, plainAt(entries.size(), SIZE_MAX);
  std::vector<int64_t> days, plainDays;
  for (size_t e = 0; e < entries.size(); ++e) {
    days.push_back(entries[e].day);
    if (entries[e].numbered || !entries[e].check) continue;
    plainAt[e] = plain.size();
    plain.push_back(e);
    plainDays.push_back(entries[e].day);
  }
  std::vector<size_t> entryOf(lines.size(), SIZE_MAX), lineOf(entries.size(), SIZE_MAX), via(entries.size());
  for (const auto& pair : start) {
    entryOf[pair.first] = pair.second;
    lineOf[pair.second] = pair.first;
  }
  for (;;) {
    Unreached all(entries.size()), plainOnes(plain.size());
    std::vector<size_t> queue;
    for (size_t l = 0; l < lines.size(); ++l)
      if (entryOf[l] == SIZE_MAX) queue.push_back(l);
    size_t free = SIZE_MAX;
    for (size_t q = 0; q < queue.size() && free == SIZE_MAX; ++q) {
      size_t line = queue[q];
      // A numbered line reaches only the checks without a number.
      bool numbered = lines[line].numbered;
      const std::vector<int64_t>& within = numbered ? plainDays : days;
      Unreached& unreached = numbered ? plainOnes : all;
      size_t end = static_cast<size_t>(std::upper_bound(within.begin(), within.end(), lines[line].day + window) -
                                       within.begin());
      for (size_t i = unreached.From(static_cast<size_t>(
               std::lower_bound(within.begin(), within.end(), lines[line].day - window) - within.begin()));
           i < end; i = unreached.From(i + 1)) {
        size_t e = numbered ? plain[i] : i;
        all.Reach(e);
        if (plainAt[e] != SIZE_MAX) plainOnes.Reach(plainAt[e]);
        via[e] = line;
        if (lineOf[e] == SIZE_MAX) {
          free = e;
          break;
        }
        queue.push_back(lineOf[e]);
      }
    }
    if (free == SIZE_MAX) break;
    // Along the path back to a line without a pair, each line takes the
    // entry that reached it and gives up its own.
    for (size_t e = free; e != SIZE_MAX;) {
      size_t line = via[e], given = entryOf[line];
      entryOf[line] = e;
      lineOf[e] = line;
      e = given;
    }
  }
  Pairs pairs;
  for (size_t l = 0; l < lines.size(); ++l)
    if (entryOf[l] != SIZE_MAX) pairs.emplace_back(l, entryOf[l]);
  return pairs;
}

// The numbered lines first, each by the sweep against the checks without a
// number, then the other lines against all entries left, then as many more
// pairs as can be had: within the time a large group may take, at the cost
// of some days the paths would have saved.
Pairs NumberedLinesFirst(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries, int64_t window) {
  auto sweep = [window](const std::vector<DatedItem>& l, const std::vector<DatedItem>& e) {
    return Swept(l, e, window);
  };
  std::vector<size_t> numbered, unnumbered, plain;
  for (size_t l = 0; l < lines.size(); ++l) (lines[l].numbered ? numbered : unnumbered).push_back(l);
  for (size_t e = 0; e < entries.size(); ++e)
    if (!entries[e].numbered && entries[e].check) plain.push_back(e);
  Pairs pairs = AmongSome(lines, numbered, entries, plain, sweep);
  std::vector<bool> taken(entries.size());
  for (const auto& pair : pairs) taken[pair.second] = true;
  std::vector<size_t> left;
  for (size_t e = 0; e < entries.size(); ++e)
    if (!taken[e]) left.push_back(e);
  Pairs rest = AmongSome(lines, unnumbered, entries, left, sweep);
  pairs.insert(pairs.end(), rest.begin(), rest.end());
  return AsManyAsCanPair(lines, entries, window, pairs);
}

bool TwoNumberedMeet(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries, const Pairs& pairs) {
  for (const auto& pair : pairs)
    if (lines[pair.first].numbered && entries[pair.second].numbered) return true;
  return false;
}

// Pairs without two numbered items: by augmenting paths where the group is
// small, else in runs of items no farther apart than the window (which pair
// only among themselves), each by the sweep where it can, else by the paths
// while small enough.
Pairs ApartFromNumbered(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries, int64_t window) {
  if (lines.size() * entries.size() <= kMostCouples) return AugmentingPaths(lines, entries, window);
  auto inRun = [window](const std::vector<DatedItem>& l, const std::vector<DatedItem>& e) {
    Pairs swept = Swept(l, e, window);
    if (!TwoNumberedMeet(l, e, swept)) return swept;
    return l.size() * e.size() <= kMostCouples ? AugmentingPaths(l, e, window) : NumberedLinesFirst(l, e, window);
  };
  Pairs pairs;
  std::vector<size_t> runLines, runEntries;
  auto pairRun = [&]() {
    Pairs found = AmongSome(lines, runLines, entries, runEntries, inRun);
    pairs.insert(pairs.end(), found.begin(), found.end());
    runLines.clear();
    runEntries.clear();
  };
  int64_t lastDay = 0;
  for (size_t l = 0, e = 0; l < lines.size() || e < entries.size();) {
    bool line = e == entries.size() || (l < lines.size() && lines[l].day <= entries[e].day);
    int64_t day = line ? lines[l].day : entries[e].day;
    if ((!runLines.empty() || !runEntries.empty()) && day - lastDay > window) pairRun();
    lastDay = day;
    (line ? runLines : runEntries).push_back(line ? l++ : e++);
  }
  pairRun();
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

// Every couple nearest first, at the same distance a cleared entry first.
Pairs NearestFirst(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries) {
  struct Couple {
    int64_t days;
    bool uncleared;
    size_t line, entry;
    bool operator<(const Couple& other) const {
      if (days != other.days) return days < other.days;
      if (uncleared != other.uncleared) return !uncleared;
      return line != other.line ? line < other.line : entry < other.entry;
    }
  };
  std::vector<Couple> couples;
  couples.reserve(lines.size() * entries.size());
  for (size_t l = 0; l < lines.size(); ++l)
    for (size_t e = 0; e < entries.size(); ++e)
      couples.push_back({std::abs(lines[l].day - entries[e].day), !entries[e].cleared, l, e});
  std::sort(couples.begin(), couples.end());
  std::vector<bool> lineTaken(lines.size()), entryTaken(entries.size());
  Pairs pairs;
  for (const Couple& couple : couples) {
    if (lineTaken[couple.line] || entryTaken[couple.entry]) continue;
    lineTaken[couple.line] = entryTaken[couple.entry] = true;
    pairs.emplace_back(couple.line, couple.entry);
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

// Items all of one kind, or lines without a number.
Pairs OfOneKind(const std::vector<DatedItem>& lines, const std::vector<DatedItem>& entries, int64_t window) {
  if (lines.size() == 1) return NearestForOne(lines[0], entries, window);
  Pairs pairs = Swept(lines, entries, window);
  return TwoNumberedMeet(lines, entries, pairs) ? ApartFromNumbered(lines, entries, window) : pairs;
}

}  // namespace

std::vector<std::pair<size_t, size_t>> PairAtAnyDistance(const std::vector<DatedItem>& lines,
                                                         const std::vector<DatedItem>& entries) {
  if (lines.size() * entries.size() > kMostCouples) return NearestFirst(lines, entries);
  return AugmentingPaths(lines.size(), entries.size(),
                         [&](size_t l, size_t e) { return DaysAndCleared(lines[l], entries[e], entries.size()); });
}

std::vector<std::pair<size_t, size_t>> PairTogether(const std::vector<DatedItem>& lines,
                                                    const std::vector<DatedItem>& entries, int64_t window) {
  // A pair of two kinds outweighs all the days and cleared entries, and a
  // pair by check number all the pairs of two kinds.
  int64_t most = static_cast<int64_t>(std::min(lines.size(), entries.size()));
  int64_t twoKinds = ((int64_t{1} << 22) * (static_cast<int64_t>(entries.size()) + 1) + 1) * most + 1;
  int64_t byNumber = twoKinds * (most + 1);
  Pairs pairs = AugmentingPaths(lines.size(), entries.size(), [&](size_t l, size_t e) {
    const DatedItem &line = lines[l], &entry = entries[e];
    int64_t cost = DaysAndCleared(line, entry, entries.size()) + (line.check != entry.check ? twoKinds : 0);
    if (line.numbered && entry.numbered) return line.number == entry.number ? cost - byNumber : kNoPair;
    return MayPairByDate(line, entry, window) ? cost : kNoPair;
  });
  // Pairs without a number uncrossed, in date order, among the pairs of the
  // same kinds: no farther, still within the window, and easier to follow.
  Pairs kept;
  for (int kinds = 0; kinds < 4; ++kinds) {
    std::vector<size_t> plainLines, plainEntries;
    for (const auto& pair : pairs) {
      const DatedItem &line = lines[pair.first], &entry = entries[pair.second];
      if (line.check != ((kinds & 1) != 0) || entry.check != ((kinds & 2) != 0)) continue;
      if (line.numbered || entry.numbered) {
        kept.push_back(pair);
        continue;
      }
      plainLines.push_back(pair.first);
      plainEntries.push_back(pair.second);
    }
    std::sort(plainLines.begin(), plainLines.end());
    std::sort(plainEntries.begin(), plainEntries.end());
    for (size_t i = 0; i < plainLines.size(); ++i) kept.emplace_back(plainLines[i], plainEntries[i]);
  }
  return kept;
}

bool FewEnoughToPairTogether(size_t lines, size_t entries) { return lines * entries <= kMostCouples; }

std::vector<std::pair<size_t, size_t>> PairByDate(const std::vector<DatedItem>& lines,
                                                  const std::vector<DatedItem>& entries, int64_t window) {
  bool checks = false, others = false;
  for (const auto* items : {&lines, &entries})
    for (const DatedItem& item : *items) (item.check ? checks : others) = true;
  if (!checks || !others) return OfOneKind(lines, entries, window);
  // Checks with checks and the others with the others first, then the lines
  // left without a number with the entries left, then as many more pairs as
  // can be had.
  auto ofOneKind = [window](const std::vector<DatedItem>& l, const std::vector<DatedItem>& e) {
    return OfOneKind(l, e, window);
  };
  Pairs pairs;
  std::vector<bool> lineTaken(lines.size()), entryTaken(entries.size());
  for (int stage = 0; stage < 3; ++stage) {
    std::vector<size_t> someLines, someEntries;
    for (size_t l = 0; l < lines.size(); ++l)
      if (stage < 2 ? lines[l].check == (stage == 0) : !lineTaken[l] && !lines[l].numbered) someLines.push_back(l);
    for (size_t e = 0; e < entries.size(); ++e)
      if (stage < 2 ? entries[e].check == (stage == 0) : !entryTaken[e]) someEntries.push_back(e);
    for (const auto& pair : AmongSome(lines, someLines, entries, someEntries, ofOneKind)) {
      lineTaken[pair.first] = entryTaken[pair.second] = true;
      pairs.push_back(pair);
    }
  }
  return AsManyAsCanPair(lines, entries, window, pairs);
}

bool MayPairByDate(const DatedItem& line, const DatedItem& entry, int64_t window) {
  if (std::abs(line.day - entry.day) > window) return false;
  return !line.numbered || (!entry.numbered && entry.check);
}
