// Lines and entries of one direction and amount paired by date: as many pairs
// as lie within the window, then the least total distance in days, then the
// most cleared entries. A line and an entry that both carry a check number do
// not pair (their numbers differ, or they would have paired by number). In a
// large group where such items would meet, the days and cleared entries are
// only nearly the best, to stay fast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct DatedItem {
  int64_t day;
  bool numbered;
  bool cleared;  // entries only
};

// `lines` in date order (then their order in the file); `entries` in date
// order, cleared first on a day, then by position. Answers (line, entry)
// index pairs.
std::vector<std::pair<size_t, size_t>> PairByDate(const std::vector<DatedItem>& lines,
                                                  const std::vector<DatedItem>& entries, int64_t window);
