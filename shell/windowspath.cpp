/*
 * Judges by its characters alone, without asking the disk, whether a path is a full drive or share
 * path.
 */
#include "shell/windowspath.h"

#include <cstring>

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool IsPlainAbsolutePath(const std::string& path) {
  // The lower limit also keeps the reads of path[0] to path[2] below inside the string.
  if (path.size() < 3 || path.size() > kMaxPlainPath) return false;
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || std::strchr("*?\"<>|", c) != nullptr) return false;
  size_t rest;
  if (IsLetter(path[0]) && path[1] == ':' && IsSeparator(path[2])) {
    // The search for a further colon starts behind the drive's own, so "C:\a" passes and "C:\a:b"
    // fails.
    rest = 3;
  } else if (IsSeparator(path[0]) && IsSeparator(path[1])) {
    // A server name, then a share: "\\?\" and "\\.\" name devices instead.
    size_t server = path.find_first_of("\\/", 2);
    if (server == std::string::npos || server == 2 || path.substr(2, server - 2) == "?" ||
        path.substr(2, server - 2) == ".")
      return false;
    if (server + 1 >= path.size() || IsSeparator(path[server + 1])) return false;
    rest = 2;
  } else {
    return false;
  }
  return path.find(':', rest) == std::string::npos;
}
