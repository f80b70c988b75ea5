/*
 * Keeps the latest entry for each distinct comment and finds comments by prefix. Add updates three
 * views that must agree: `items_` by key, `order_` by rank, and `sorted_`, which is built at the
 * first prefix search and points at the keys inside `items_`. Sync or NoteAdded has to run after
 * the list changes, since the searches look only at the index.
 */
#include "model/commentindex.h"

#include <algorithm>
#include <cctype>

namespace {

// Later dates rank higher; among entries of one date the one seen last wins.
int64_t Rank(const Entry& entry, int64_t sequence) {
  int64_t date = int64_t{ReadNumber(entry.year)} * 10000 + ReadNumber(entry.month) * 100 + ReadNumber(entry.day);
  // The date fills the part above 32 bits, so the sequence decides only within a date: the third
  // entry added, dated 2026-12-16, ranks 20261216 * 2^32 + 3.
  return date * (int64_t{1} << 32) + sequence;
}

}  // namespace

bool IsOfferedComment(const std::string& lowerCase) {
  return !lowerCase.empty() && lowerCase != "none" && lowerCase != "voided";
}

std::string LowerCase(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

void CommentIndex::Add(const Entry& entry) {
  std::string key = LowerCase(entry.comment);
  if (!IsOfferedComment(key)) return;
  int64_t rank = Rank(entry, ++added_);
  auto [item, fresh] = items_.try_emplace(key, Item{entry, rank});
  if (!fresh) {
    if (rank < item->second.rank) return;
    // The old rank is needed to find the old pair, so this comes before the item is overwritten.
    order_.erase({item->second.rank, key});
    item->second = Item{entry, rank};
  } else if (sortedMade_) {
    // Points at the map's own key, which stays in place when the map grows, and not at the local
    // `key`, which is moved from below.
    const std::string* added = &item->first;
    auto at = std::lower_bound(sorted_.begin(), sorted_.end(), added,
                               [](const std::string* a, const std::string* b) { return *a < *b; });
    sorted_.insert(at, added);
  }
  order_.emplace(rank, std::move(key));
}

void CommentIndex::Sync(const DLL<Entry>& entries) {
  // The same list with the same edit count means that nothing changed.
  if (list_ == &entries && edits_ == entries.Edits()) return;
  items_.clear();
  order_.clear();
  sorted_.clear();
  sortedMade_ = false;
  added_ = 0;
  for (int32_t i = 1; i <= entries.count; ++i) Add(entries.Get(i));
  list_ = &entries;
  edits_ = entries.Edits();
}

void CommentIndex::NoteAdded(const DLL<Entry>& entries, const Entry& entry) {
  // Goes on only if this was the single edit since the last look; otherwise `edits_` stays behind
  // and the next Sync rebuilds.
  if (list_ != &entries || edits_ + 1 != entries.Edits()) return;
  Add(entry);
  edits_ = entries.Edits();
}

const Entry* CommentIndex::Latest(const std::string& comment) const {
  // Comments that IsOfferedComment refuses were never added, so they give nullptr here.
  auto item = items_.find(LowerCase(comment));
  return item == items_.end() ? nullptr : &item->second.latest;
}

const std::vector<const std::string*>& CommentIndex::SortedKeys() const {
  if (!sortedMade_) {
    sorted_.clear();
    sorted_.reserve(items_.size());
    for (const auto& item : items_) sorted_.push_back(&item.first);
    std::sort(sorted_.begin(), sorted_.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    sortedMade_ = true;
  }
  return sorted_;
}

void CommentIndex::ForEachMatch(const std::string& typed,
                                const std::function<bool(const std::string&)>& take) const {
  std::string prefix = LowerCase(typed);
  // A prefix that few comments share: rank just those. Many share it: the
  // walk from the latest meets enough of them soon.
  constexpr std::ptrdiff_t kFewMatches = 4096;
  if (!prefix.empty()) {
    const std::vector<const std::string*>& keys = SortedKeys();
    auto first = std::lower_bound(keys.begin(), keys.end(), prefix,
                                  [](const std::string* key, const std::string& p) { return *key < p; });
    // Keys sharing a prefix stand side by side in sorted order, so two binary searches bound them.
    auto last = std::partition_point(first, keys.end(), [&prefix](const std::string* key) {
      return key->compare(0, prefix.size(), prefix) == 0;
    });
    if (last - first <= kFewMatches) {
      std::vector<std::pair<int64_t, const std::string*>> ranked;
      ranked.reserve(static_cast<size_t>(last - first));
      for (auto at = first; at != last; ++at) ranked.emplace_back(items_.at(**at).rank, *at);
      std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
      for (const auto& [rank, key] : ranked)
        if (!take(items_.at(*key).latest.comment)) return;
      // All matches have been offered; going on to the walk below would offer them again.
      return;
    }
  }
  // Ranks ascend in `order_`, so the walk runs backwards. An empty prefix comes straight here and
  // matches every key.
  for (auto at = order_.rbegin(); at != order_.rend(); ++at) {
    if (at->second.compare(0, prefix.size(), prefix) != 0) continue;
    if (!take(items_.at(at->second).latest.comment)) return;
  }
}
