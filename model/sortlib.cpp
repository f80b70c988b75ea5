#include "model/sortlib.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The numbers of an entry, read once so that comparing costs no parsing.
struct SortKey {
  int32_t year, month, day;
  int32_t checkNumber;
  int32_t type;
  int32_t amount;
  int32_t index;
};

int CompareNumbers(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

int CompareIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y || x == 0) return CompareNumbers(x, y);
  }
}

int CompareDates(const SortKey& a, const SortKey& b) {
  if (int c = CompareNumbers(a.year, b.year)) return c;
  if (int c = CompareNumbers(a.month, b.month)) return c;
  return CompareNumbers(a.day, b.day);
}

class EntryOrder {
 public:
  EntryOrder(const std::vector<Entry>& entries, int mode) : entries_(entries), mode_(mode) {}

  bool operator()(const SortKey& a, const SortKey& b) const {
    int c = CompareByMode(a, b);
    return (c != 0 ? c : CompareWhole(a, b)) < 0;
  }

 private:
  int CompareByMode(const SortKey& a, const SortKey& b) const {
    switch (mode_) {
      case kSortByCheckNumber: return CompareNumbers(a.checkNumber, b.checkNumber);
      case kSortHighToLow: return CompareNumbers(b.amount, a.amount);
      case kSortLowToHigh: return CompareNumbers(a.amount, b.amount);
      case kSortByDateReversed: return -CompareWhole(a, b);
      case kSortByType: return CompareNumbers(a.type, b.type);
      case kSortByComment:
        return CompareIgnoringCase(entries_[a.index].comment, entries_[b.index].comment);
      default: return 0;
    }
  }

  // The chronological order of whole entries, down to their exact texts.
  int CompareWhole(const SortKey& a, const SortKey& b) const {
    if (int c = CompareDates(a, b)) return c;
    if (int c = CompareNumbers(a.type, b.type)) return c;
    if (int c = CompareNumbers(a.checkNumber, b.checkNumber)) return c;
    if (int c = CompareNumbers(a.amount, b.amount)) return c;
    const Entry& x = entries_[a.index];
    const Entry& y = entries_[b.index];
    if (int c = CompareIgnoringCase(x.comment, y.comment)) return c;
    if (int c = std::strcmp(x.comment, y.comment)) return c;
    if (int c = CompareNumbers(x.cleared, y.cleared)) return c;
    if (int c = std::strcmp(x.checkNumber, y.checkNumber)) return c;
    if (int c = std::strcmp(x.amount, y.amount)) return c;
    if (int c = std::strcmp(x.year, y.year)) return c;
    if (int c = std::strcmp(x.month, y.month)) return c;
    if (int c = std::strcmp(x.day, y.day)) return c;
    return CompareNumbers(x.selected, y.selected);
  }

  const std::vector<Entry>& entries_;
  int mode_;
};

bool IsSortMode(int mode) { return mode >= kSortByCheckNumber && mode <= kSortByComment; }

}  // namespace

void SortEntries(DLL<Entry>& entries, int mode) {
  if (!IsSortMode(mode) || entries.count < 2) return;
  // Copy out, sort, write back: one pass each way, in position order.
  std::vector<Entry> copies(static_cast<size_t>(entries.count));
  std::vector<SortKey> keys(copies.size());
  for (int32_t i = 0; i < entries.count; ++i) {
    Entry& entry = copies[static_cast<size_t>(i)];
    entries.Get(i + 1, entry);
    keys[static_cast<size_t>(i)] = {ReadNumber(entry.year), ReadNumber(entry.month), ReadNumber(entry.day),
                                    ReadNumber(entry.checkNumber), entry.type, ReadNumber(entry.amount), i};
  }
  std::sort(keys.begin(), keys.end(), EntryOrder(copies, mode));
  for (int32_t i = 0; i < entries.count; ++i)
    entries.Replace(i + 1, copies[static_cast<size_t>(keys[static_cast<size_t>(i)].index)]);
}
