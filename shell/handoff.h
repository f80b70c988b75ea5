// What a second start of the program hands to the one already running: the
// account files it was asked to open, as full paths. The block travels
// between processes, so the reader trusts nothing in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Marks the block as ours among whatever else a window may be sent.
constexpr uint64_t kHandOffKind = 0x5459393546494C45;  // "TY95FILE"
constexpr size_t kMaxHandOffBytes = 256 * 1024;

// Each path followed by a NUL; no paths give an empty block. Paths that would
// make the block longer than kMaxHandOffBytes are left out.
std::string HandOffBlock(const std::vector<std::string>& paths);

// Answers 1 and the paths for a block of our kind, no longer than
// kMaxHandOffBytes, in which every path is a plain full path ending in a NUL;
// otherwise 0, leaving `paths` empty.
int ReadHandOff(uint64_t kind, const char* data, size_t size, std::vector<std::string>& paths);
