#include "model/filestamp.h"

#include "model/journal.h"
#include "model/safefile.h"

FileStamp StampOfFile(const std::string& path) {
  FileStamp stamp;
  stamp.writeTime = FileWriteTime(path);
  JournalBase base = BaseOfFile(path);
  stamp.exists = base.exists;
  stamp.size = base.size;
  stamp.hash = base.fingerprint;
  return stamp;
}

bool ChangedOnDisk(const FileStamp& known, const FileStamp& now) {
  if (!known.exists || !now.exists) return false;
  return known.size != now.size || known.writeTime != now.writeTime || known.hash != now.hash;
}
