// The real disk, installed as the file layer while it lives: a test derives
// from it and makes the one step it is about fail.
#pragma once

#include <cstdint>
#include <string>

#include "model/safefile.h"

// Installs itself through UseFileLayer when constructed and passes null when destroyed, so the
// replacement lasts as long as the object does. The overrides forward unchanged to platform_, the
// layer that PlatformFileLayer returns, so a derived class overrides the step it wants to change
// and the rest keeps working on real files.
class PlatformDisk : public FileLayer {
 public:
  PlatformDisk() { UseFileLayer(this); }
  ~PlatformDisk() override { UseFileLayer(nullptr); }
  // A copy's destructor would call UseFileLayer(nullptr) while the first object still counts on
  // being installed.
  PlatformDisk(const PlatformDisk&) = delete;
  PlatformDisk& operator=(const PlatformDisk&) = delete;
  intptr_t CreateNewFile(const std::string& path) override { return platform_.CreateNewFile(path); }
  bool WriteToFile(intptr_t handle, const char* data, size_t length) override {
    return platform_.WriteToFile(handle, data, length);
  }
  bool SyncAndCloseFile(intptr_t handle) override { return platform_.SyncAndCloseFile(handle); }
  void CloseFileQuietly(intptr_t handle) override { platform_.CloseFileQuietly(handle); }
  bool ReplaceFileWith(const std::string& source, const std::string& target) override {
    return platform_.ReplaceFileWith(source, target);
  }
  void DeleteFileQuietly(const std::string& path) override { platform_.DeleteFileQuietly(path); }
  intptr_t OpenHeldFile(const std::string& path, bool create) override { return platform_.OpenHeldFile(path, create); }
  intptr_t OpenFileForReading(const std::string& path) override { return platform_.OpenFileForReading(path); }
  bool ReadWholeFile(intptr_t handle, std::string& bytes) override { return platform_.ReadWholeFile(handle, bytes); }
  bool SetFileLength(intptr_t handle, uint64_t length) override { return platform_.SetFileLength(handle, length); }
  bool SyncFile(intptr_t handle) override { return platform_.SyncFile(handle); }

 protected:
  // Protected, so that an override which fails on some calls can still hand the others to the real
  // layer.
  FileLayer& platform_ = PlatformFileLayer();
};
