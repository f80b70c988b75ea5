/*
 * Carries out the file layer and the attribute helpers with POSIX calls. Descriptors travel as
 * intptr_t, and a failed open becomes kNoFileHandle. A file being saved is written, synced, closed
 * and then renamed, while a held file stays open under a lock and is read, cut and extended
 * through one descriptor, whose position those calls share.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "model/safefile.h"

namespace {

class PosixFileLayer : public FileLayer {
 public:
  intptr_t CreateNewFile(const std::string& path) override {
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    return descriptor < 0 ? kNoFileHandle : descriptor;
  }

  bool WriteToFile(intptr_t handle, const char* data, size_t length) override {
    // write may take only part of the data, or be interrupted by a signal before taking any, so
    // the loop goes on from where it stopped.
    while (length > 0) {
      ssize_t written = write(static_cast<int>(handle), data, length);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      data += written;
      length -= static_cast<size_t>(written);
    }
    return true;
  }

  bool SyncAndCloseFile(intptr_t handle) override {
    bool synced = fsync(static_cast<int>(handle)) == 0;
    // close stands first in the test so that it runs even when fsync failed; the other way round,
    // the descriptor would leak.
    return close(static_cast<int>(handle)) == 0 && synced;
  }

  void CloseFileQuietly(intptr_t handle) override { close(static_cast<int>(handle)); }

  bool ReplaceFileWith(const std::string& source, const std::string& target) override {
    return std::rename(source.c_str(), target.c_str()) == 0;
  }

  void DeleteFileQuietly(const std::string& path) override { unlink(path.c_str()); }

  intptr_t OpenFileForReading(const std::string& path) override {
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return descriptor < 0 ? kNoFileHandle : descriptor;
  }

  intptr_t OpenHeldFile(const std::string& path, bool create) override {
    int descriptor = open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT | O_EXCL : 0), 0600);
    if (descriptor < 0) return kNoFileHandle;
    // The lock is advisory: it keeps out programs that also call flock, and goes when the
    // descriptor is closed. LOCK_NB makes a lock held elsewhere fail at once instead of waiting.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      close(descriptor);
      return kNoFileHandle;
    }
    return descriptor;
  }

  bool ReadWholeFile(intptr_t handle, std::string& bytes) override {
    int descriptor = static_cast<int>(handle);
    bytes.clear();
    if (lseek(descriptor, 0, SEEK_SET) != 0) return false;
    char buffer[1 << 16];
    for (;;) {
      ssize_t got = read(descriptor, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      if (got == 0) return true;
      bytes.append(buffer, static_cast<size_t>(got));
    }
  }

  bool SetFileLength(intptr_t handle, uint64_t length) override {
    int descriptor = static_cast<int>(handle);
    // ftruncate leaves the position alone: after a cut from 500 bytes to 300 with the position at
    // 500, the next write would leave 200 zero bytes in between.
    return ftruncate(descriptor, static_cast<off_t>(length)) == 0 && lseek(descriptor, 0, SEEK_END) >= 0;
  }

  bool SyncFile(intptr_t handle) override { return fsync(static_cast<int>(handle)) == 0; }
};

}  // namespace

FileLayer& PlatformFileLayer() {
  static PosixFileLayer layer;
  return layer;
}

void CopyFileAttributes(const std::string& from, const std::string& to) {
  struct stat old;
  if (stat(from.c_str(), &old) == 0) chmod(to.c_str(), old.st_mode & 07777);
}

bool FileIsReadOnly(const std::string& path) {
  struct stat file;
  if (stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return false;
  // No write bit at all is read-only even for the superuser, whom access() lets write.
  return (file.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

int64_t FileWriteTime(const std::string& path) {
  struct stat file;
  if (stat(path.c_str(), &file) != 0) return 0;
  // A change 1.5 seconds after the start of 1970 gives 10000000 + 5000000 = 15000000.
  return static_cast<int64_t>(file.st_mtim.tv_sec) * 10000000 + file.st_mtim.tv_nsec / 100;
}
