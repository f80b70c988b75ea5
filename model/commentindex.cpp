#include "model/commentindex.h"

#include <cctype>

namespace {

// Later dates rank higher; among entries of one date the one seen last wins.
int64_t Rank(const Entry& entry, int64_t sequence) {
  int64_t date = int64_t{ReadNumber(entry.year)} * 10000 + ReadNumber(entry.month) * 100 + ReadNumber(entry.day);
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
    order_.erase({item->second.rank, key});
    item->second = Item{entry, rank};
  }
  order_.emplace(rank, std::move(key));
}

void CommentIndex::Sync(const DLL<Entry>& entries) {
  if (list_ == &entries && edits_ == entries.Edits()) return;
  items_.clear();
  order_.clear();
  added_ = 0;
  for (int32_t i = 1; i <= entries.count; ++i) Add(entries.Get(i));
  list_ = &entries;
  edits_ = entries.Edits();
}

void CommentIndex::NoteAdded(const DLL<Entry>& entries, const Entry& entry) {
  if (list_ != &entries || edits_ + 1 != entries.Edits()) return;
  Add(entry);
  edits_ = entries.Edits();
}

const Entry* CommentIndex::Latest(const std::string& comment) const {
  auto item = items_.find(LowerCase(comment));
  return item == items_.end() ? nullptr : &item->second.latest;
}

void CommentIndex::ForEachMatch(const std::string& typed,
                                const std::function<bool(const std::string&)>& take) const {
  std::string prefix = LowerCase(typed);
  for (auto at = order_.rbegin(); at != order_.rend(); ++at) {
    if (at->second.compare(0, prefix.size(), prefix) != 0) continue;
    if (!take(items_.at(at->second).latest.comment)) return;
  }
}
