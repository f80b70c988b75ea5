// Writes a file so that it ends up holding either all the new bytes or what
// it held before: the bytes go to a temporary file in the same folder, which
// replaces the old file only once it is complete and flushed to the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class SafeFileWriter {
 public:
  explicit SafeFileWriter(const std::string& path);
  ~SafeFileWriter();  // discards the temporary file unless committed
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  void Write(const std::string& bytes);
  // Answers whether the file now holds everything written.
  bool Commit();

 private:
  bool Flush();

  std::string path_;
  std::string tempPath_;
  std::string buffer_;
  intptr_t handle_;
  bool created_ = false;
  bool failed_ = false;
  bool committed_ = false;
};

// The platform half.
constexpr intptr_t kNoFileHandle = -1;
intptr_t CreateNewFile(const std::string& path);  // fails if it exists
bool WriteToFile(intptr_t handle, const char* data, size_t length);
bool SyncAndCloseFile(intptr_t handle);
void CloseFileQuietly(intptr_t handle);
// The old file's mode (or attributes), when there is an old file.
void CopyFileAttributes(const std::string& from, const std::string& to);
bool ReplaceFileWith(const std::string& source, const std::string& target);
void DeleteFileQuietly(const std::string& path);
