#include "model/sortlib.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The numbers of an entry, read and packed once so that most comparisons
// are two integer comparisons. The field widths bound every date part (at
// most five characters for the year, three for month and day), so the packed
// date is exact.
struct SortKey {
  uint64_t dateType;  // date, then type rank
  uint64_t checkAmount;
  uint32_t modeKey;  // what the mode sorts by, where it is a number
  int32_t index;     // the entry's place in the list, set by the list
};

int64_t PackedDate(const Entry& entry) {
  int64_t year = ReadNumber(entry.year) + int64_t{100000};
  int64_t month = ReadNumber(entry.month) + int64_t{1000};
  int64_t day = ReadNumber(entry.day) + int64_t{1000};
  return (year * 4096 + month) * 4096 + day;
}

// The known codes in code order, then 900, then anything else.
constexpr uint64_t kOtherTypesRank = 9;
uint64_t TypeRank(int32_t type) {
  if (type >= kCheck && type <= kDebitCard) return static_cast<uint64_t>(type - kCheck);
  return type == kUnknownType ? 8 : kOtherTypesRank;
}

uint64_t Biased(int32_t value) { return static_cast<uint64_t>(int64_t{value} - INT32_MIN); }

std::string LowerCase(const char* text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Each comment's place among the list's distinct comments, compared without
// case, so that sorting by comment compares numbers; empty when there are too
// many to pack beside the type.
using CommentRanks = std::unordered_map<std::string, uint32_t>;
constexpr size_t kMostRankedComments = size_t{1} << 28;

CommentRanks RankComments(const DLL<Entry>& entries) {
  CommentRanks ranks;
  for (int32_t i = 1; i <= entries.count; ++i) ranks.emplace(LowerCase(entries.Get(i).comment), 0);
  if (ranks.size() > kMostRankedComments) return {};
  std::vector<const std::string*> names;
  names.reserve(ranks.size());
  for (const auto& item : ranks) names.push_back(&item.first);
  std::sort(names.begin(), names.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  for (size_t i = 0; i < names.size(); ++i) ranks[*names[i]] = static_cast<uint32_t>(i);
  return ranks;
}

SortKey MakeKey(const Entry& entry, int mode, const CommentRanks& commentRanks) {
  int32_t checkNumber = ReadNumber(entry.checkNumber);
  int32_t amount = ReadNumber(entry.amount);
  SortKey key;
  key.dateType = static_cast<uint64_t>(PackedDate(entry)) << 4 | TypeRank(entry.type);
  key.checkAmount = Biased(checkNumber) << 32 | Biased(amount);
  switch (mode) {
    case kSortByCheckNumber: key.modeKey = static_cast<uint32_t>(Biased(checkNumber)); break;
    case kSortHighToLow: key.modeKey = UINT32_MAX - static_cast<uint32_t>(Biased(amount)); break;
    case kSortLowToHigh: key.modeKey = static_cast<uint32_t>(Biased(amount)); break;
    case kSortByType: key.modeKey = static_cast<uint32_t>(Biased(entry.type)); break;
    case kSortByComment:
      // Type next, so that each type's total of one comment runs unbroken.
      if (!commentRanks.empty())
        key.modeKey = static_cast<uint32_t>(commentRanks.at(LowerCase(entry.comment)) << 4 | TypeRank(entry.type));
      break;
    default: key.modeKey = 0; break;
  }
  return key;
}

template <typename T>
int Compare(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y || x == 0) return Compare(x, y);
  }
}

class EntryOrder {
 public:
  EntryOrder(int mode, bool commentsRanked) : mode_(mode), commentsRanked_(commentsRanked) {}

  template <typename At>
  bool operator()(const SortKey& a, const SortKey& b, const At& at) const {
    int c = CompareByMode(a, b, at);
    return (c != 0 ? c : CompareWhole(a, b, at)) < 0;
  }

 private:
  template <typename At>
  int CompareByMode(const SortKey& a, const SortKey& b, const At& at) const {
    if (mode_ == kSortByDateReversed) return -CompareWhole(a, b, at);
    if (mode_ == kSortByComment && !commentsRanked_) {
      const Entry& x = at(a.index);
      const Entry& y = at(b.index);
      // Type next, so that each type's total of one comment runs unbroken.
      if (int c = CompareIgnoringCase(x.comment, y.comment)) return c;
      return Compare(TypeRank(x.type), TypeRank(y.type));
    }
    return Compare(a.modeKey, b.modeKey);
  }

  // The chronological order of whole entries: date, type, check number,
  // amount, then the exact texts.
  template <typename At>
  int CompareWhole(const SortKey& a, const SortKey& b, const At& at) const {
    if (int c = Compare(a.dateType, b.dateType)) return c;
    const Entry& x = at(a.index);
    const Entry& y = at(b.index);
    // Only codes outside the table share a rank; their codes decide.
    if ((a.dateType & 15) == kOtherTypesRank)
      if (int c = Compare(x.type, y.type)) return c;
    if (int c = Compare(a.checkAmount, b.checkAmount)) return c;
    if (int c = CompareIgnoringCase(x.comment, y.comment)) return c;
    if (int c = std::strcmp(x.comment, y.comment)) return c;
    if (int c = Compare(x.cleared, y.cleared)) return c;
    if (int c = std::strcmp(x.checkNumber, y.checkNumber)) return c;
    if (int c = std::strcmp(x.amount, y.amount)) return c;
    if (int c = std::strcmp(x.year, y.year)) return c;
    if (int c = std::strcmp(x.month, y.month)) return c;
    if (int c = std::strcmp(x.day, y.day)) return c;
    return Compare(x.selected, y.selected);
  }

  int mode_;
  bool commentsRanked_;
};

bool IsSortMode(int mode) { return mode >= kSortByCheckNumber && mode <= kSortByComment; }

}  // namespace

void SortEntries(DLL<Entry>& entries, int mode) {
  if (!IsSortMode(mode) || entries.count < 2) return;
  CommentRanks ranks;
  if (mode == kSortByComment) ranks = RankComments(entries);
  entries.SortByKeys<SortKey>([mode, &ranks](const Entry& entry) { return MakeKey(entry, mode, ranks); },
                              EntryOrder(mode, !ranks.empty()));
}
