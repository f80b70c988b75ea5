// Checks on a path that comes from outside the process (another copy of the
// program, the registry) before it is opened or written to.
#pragma once

#include <string>

// At most this many characters: the length of an account's path.
constexpr size_t kMaxPlainPath = 259;

// A full path of the ordinary kind: "C:\..." or "\\server\share\...", no
// device ("\\.\", "\\?\") or stream (a further ':'), no control characters
// or wildcards, at most kMaxPlainPath characters.
bool IsPlainAbsolutePath(const std::string& path);
