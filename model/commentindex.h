// The distinct comments of one account, most recently dated first, each with
// the latest entry that carries it: what the entry dialog completes a typed
// comment from and fills a repeated entry from.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/dll.h"
#include "model/entry.h"

class CommentIndex {
 public:
  // Rebuilds the index when the list's elements changed since it was last
  // seen; otherwise costs nothing.
  void Sync(const DLL<Entry>& entries);
  // After `entry` was put into `entries`: one step instead of a rebuild,
  // when the index was up to date before.
  void NoteAdded(const DLL<Entry>& entries, const Entry& entry);
  // The latest entry with this comment, case aside; nullptr for none.
  const Entry* Latest(const std::string& comment) const;
  // Calls `take` with each comment that begins with `typed`, case aside,
  // most recently dated first, until it answers false.
  void ForEachMatch(const std::string& typed, const std::function<bool(const std::string&)>& take) const;

 private:
  struct Item {
    Entry latest;
    int64_t rank;
  };
  void Add(const Entry& entry);
  const std::vector<const std::string*>& SortedKeys() const;

  std::unordered_map<std::string, Item> items_;     // by the comment in lower case
  std::set<std::pair<int64_t, std::string>> order_;  // (rank, key), latest last
  // The keys of items_ in order, so that a typed prefix finds its few
  // comments without a walk over all of them; made at the first search.
  mutable std::vector<const std::string*> sorted_;
  mutable bool sortedMade_ = false;
  int64_t added_ = 0;
  const DLL<Entry>* list_ = nullptr;
  uint64_t edits_ = 0;
};

// ASCII lower case: the comparison that "case aside" means here.
std::string LowerCase(const std::string& text);
// Whether a comment, in lower case, is ever offered: "none" and "voided" say
// there is none.
bool IsOfferedComment(const std::string& lowerCase);
