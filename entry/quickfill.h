// What the comment box offers as the user types: the account's own comments,
// most recently dated first, then the standard comments.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/commentindex.h"
#include "model/dll.h"
#include "model/settings.h"

// Lines a drop-down shows of the account's own matches; the standard
// comments that match follow them all.
constexpr size_t kMostAccountMatches = 100;

// The comments that begin with `typed`, case aside, in the order offered.
std::vector<std::string> CommentMatches(const CommentIndex& index, const DLL<Comments>& standard,
                                        const std::string& typed, size_t mostOfAccount = kMostAccountMatches);
// What the box shows: the typed letters as typed, then the rest of the first
// match (which the box selects); the typed text alone when none matches.
std::string CompleteComment(const std::string& typed, const std::vector<std::string>& matches);
