/*
 * Takes a file's size, write time and content hash as one stamp and compares two such stamps.
 */
#include "model/filestamp.h"

#include "model/journal.h"
#include "model/safefile.h"

FileStamp StampOfFile(const std::string& path) {
  FileStamp stamp;
  // Read before the bytes, so that a write in between leaves the older time here for ChangedOnDisk
  // to notice.
  stamp.writeTime = FileWriteTime(path);
  JournalBase base = BaseOfFile(path);
  stamp.exists = base.exists;
  stamp.size = base.size;
  stamp.hash = base.fingerprint;
  return stamp;
}

uint64_t ExtendHash(uint64_t hash, const char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    hash ^= static_cast<unsigned char>(bytes[i]);
    hash *= 1099511628211ull;
  }
  return hash;
}

bool ChangedOnDisk(const FileStamp& known, const FileStamp& now) {
  if (!known.exists || !now.exists) return false;
  return known.size != now.size || known.writeTime != now.writeTime || known.hash != now.hash;
}
