// A disk in memory under the file layer, for the journal's tests: files are
// strings, a held file cannot be opened again until closed, and the program
// can be made to die once `budget` bytes have been written, after which
// nothing more reaches any file.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "model/safefile.h"

class MemoryDisk : public FileLayer {
 public:
  explicit MemoryDisk(size_t budget = static_cast<size_t>(-1)) : budget_(budget) { UseFileLayer(this); }
  ~MemoryDisk() override { UseFileLayer(nullptr); }

  std::map<std::string, std::string> files;
  // How much of each file a flush has put on the disk for good.
  std::map<std::string, size_t> flushed;
  bool dead = false;

  intptr_t CreateNewFile(const std::string& path) override { return Open(path, true); }
  bool WriteToFile(intptr_t handle, const char* data, size_t length) override {
    size_t kept = std::min(length, budget_);
    budget_ -= kept;
    if (kept < length) dead = true;
    files[open_.at(handle)].append(data, kept);
    return !dead;
  }
  bool SyncAndCloseFile(intptr_t handle) override {
    CloseFileQuietly(handle);
    return !dead;
  }
  void CloseFileQuietly(intptr_t handle) override {
    held_.erase(open_[handle]);
    open_.erase(handle);
  }
  bool ReplaceFileWith(const std::string& source, const std::string& target) override {
    if (dead || !files.count(source) || held_.count(source)) return false;
    files[target] = files[source];
    files.erase(source);
    return true;
  }
  void DeleteFileQuietly(const std::string& path) override {
    if (!dead && !held_.count(path)) files.erase(path);
  }
  intptr_t OpenHeldFile(const std::string& path, bool create) override { return Open(path, create); }
  intptr_t OpenFileForReading(const std::string& path) override {
    if (dead || held_.count(path) || !files.count(path)) return kNoFileHandle;
    open_[++last_] = path;
    return last_;
  }
  bool ReadWholeFile(intptr_t handle, std::string& bytes) override {
    bytes = files[open_.at(handle)];
    return true;
  }
  bool SetFileLength(intptr_t handle, uint64_t length) override {
    if (dead) return false;
    files[open_.at(handle)].resize(length);
    return true;
  }
  bool SyncFile(intptr_t handle) override {
    if (dead) return false;
    flushed[open_.at(handle)] = files[open_.at(handle)].size();
    return true;
  }

 private:
  intptr_t Open(const std::string& path, bool create) {
    if (dead || held_.count(path) || files.count(path) == (create ? 1u : 0u)) return kNoFileHandle;
    files[path];
    held_.insert(path);
    open_[++last_] = path;
    return last_;
  }

  size_t budget_;
  intptr_t last_ = 0;
  std::map<intptr_t, std::string> open_;
  std::set<std::string> held_;
};
