// What an account file was when it was read or last saved, so that a save
// can tell whether another program changed it since.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct FileStamp {
  bool exists = false;
  uint64_t size = 0;
  int64_t writeTime = 0;  // 100 ns units since 1970, UTC
  uint64_t hash = 0;      // of the bytes
};

FileStamp StampOfFile(const std::string& path);
// The hash of a file's bytes (FNV-1a, 64 bits), extended by `length` more.
constexpr uint64_t kFreshHash = 1469598103934665603ull;
uint64_t ExtendHash(uint64_t hash, const char* bytes, size_t length);
// Whether the file a save is about to replace is no longer the one of
// `known`. A file that is gone, or was never read or saved, loses nothing.
bool ChangedOnDisk(const FileStamp& known, const FileStamp& now);
