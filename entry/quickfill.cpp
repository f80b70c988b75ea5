/*
 * Gathers the comments that fit the typed text and completes that text from them. Completion looks
 * at the front of the list only, so the order in which matches are added decides what the box
 * proposes.
 */
#include "entry/quickfill.h"

#include <unordered_set>

std::vector<std::string> CommentMatches(const CommentIndex& index, const DLL<Comments>& standard,
                                        const std::string& typed, size_t mostOfAccount) {
  std::vector<std::string> matches;
  index.ForEachMatch(typed, [&matches, mostOfAccount](const std::string& comment) {
    if (matches.size() >= mostOfAccount) return false;
    matches.push_back(comment);
    return true;
  });
  std::string prefix = LowerCase(typed);
  std::unordered_set<std::string> seen;
  // Keys are lower case, so a standard "rent" is dropped when the account already offers "Rent".
  for (const std::string& match : matches) seen.insert(LowerCase(match));
  for (int32_t i = 1; i <= standard.count; ++i) {
    std::string comment = standard.Get(i).text;
    std::string key = LowerCase(comment);
    if (!IsOfferedComment(key) || key.compare(0, prefix.size(), prefix) != 0) continue;
    // An account comment the cap left out is still the account's, not a standard one.
    if (!seen.insert(key).second || index.Latest(comment) != nullptr) continue;
    matches.push_back(comment);
  }
  return matches;
}

std::string CompleteComment(const std::string& typed, const std::vector<std::string>& matches) {
  if (typed.empty() || matches.empty() || matches.front().size() <= typed.size()) return typed;
  // Typed "gro" with "Grocery" in front gives "grocery": the user's letters keep their case. The
  // length test above ensures there is something left to append.
  return typed + matches.front().substr(typed.size());
}
