/*
 * Packs paths into one run of NUL-terminated strings and unpacks such a run, giving back either
 * the whole list or nothing.
 */
#include "shell/handoff.h"

#include "shell/windowspath.h"

std::string HandOffBlock(const std::vector<std::string>& paths) {
  std::string block;
  for (const std::string& path : paths) {
    // The first path that does not fit ends the block, so a shorter one after it is left out too.
    if (block.size() + path.size() + 1 > kMaxHandOffBytes) break;
    block += path;
    block += '\0';
  }
  return block;
}

int ReadHandOff(uint64_t kind, const char* data, size_t size, std::vector<std::string>& paths) {
  paths.clear();
  if (kind != kHandOffKind || size > kMaxHandOffBytes || (size > 0 && data == nullptr)) return 0;
  if (size > 0 && data[size - 1] != '\0') return 0;
  std::vector<std::string> read;
  for (size_t start = 0; start < size;) {
    std::string path(data + start);  // ends at the NUL found above at the latest
    if (!IsPlainAbsolutePath(path)) return 0;
    start += path.size() + 1;
    read.push_back(path);
  }
  paths.swap(read);
  return 1;
}
