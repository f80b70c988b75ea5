// Lines and entries of one direction and amount paired by date: as many pairs
// as lie within the window, then the most whose kinds agree (checks with
// checks), then the least total distance in days, then the most cleared
// entries. A line and an entry that both carry a check number do not pair
// (their numbers differ, or they would have paired by number), nor a line
// with a check number and an entry that is no check. In a large group where
// such items would meet, or of both kinds, the kinds, days and cleared
// entries are only nearly the best, to stay fast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct DatedItem {
  int64_t day;
  bool numbered;
  bool cleared;         // entries only
  uint32_t number = 0;  // which check number, where `numbered`
  bool check = false;   // reads as a check; always where `numbered`
};

// Whether a line and an entry may pair within the window, where not by number.
bool MayPairByDate(const DatedItem& line, const DatedItem& entry, int64_t window);

// Lines and entries that may all pair with one another however far apart
// (one check number and amount): as many pairs as can be, then the least
// total distance, then the most cleared entries; in a large group, nearest
// first. `numbered` is not looked at.
std::vector<std::pair<size_t, size_t>> PairAtAnyDistance(const std::vector<DatedItem>& lines,
                                                         const std::vector<DatedItem>& entries);

// Lines and entries of one direction and amount, few enough: as many pairs as
// can be, where a pair is the same check number however far apart, or as
// MayPairByDate allows; then the most pairs by number, the most whose kinds
// agree, the least total distance and the most cleared entries. Being best as a whole,
// a statement imported again pairs every line with the entry it cleared.
std::vector<std::pair<size_t, size_t>> PairTogether(const std::vector<DatedItem>& lines,
                                                    const std::vector<DatedItem>& entries, int64_t window);
bool FewEnoughToPairTogether(size_t lines, size_t entries);

// `lines` in date order (then their order in the file); `entries` in date
// order, cleared first on a day, then by position. Answers (line, entry)
// index pairs.
std::vector<std::pair<size_t, size_t>> PairByDate(const std::vector<DatedItem>& lines,
                                                  const std::vector<DatedItem>& entries, int64_t window);
