// Writes a file so that it ends up holding either all the new bytes or what
// it held before: the bytes go to a temporary file in the same folder, which
// replaces the old file only once it is complete and flushed to the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The file operations under a save, behind an interface so that a test can
// make any step fail.
class FileLayer {
 public:
  virtual ~FileLayer() = default;
  virtual intptr_t CreateNewFile(const std::string& path) = 0;  // fails if it exists
  virtual bool WriteToFile(intptr_t handle, const char* data, size_t length) = 0;
  virtual bool SyncAndCloseFile(intptr_t handle) = 0;
  virtual void CloseFileQuietly(intptr_t handle) = 0;
  virtual bool ReplaceFileWith(const std::string& source, const std::string& target) = 0;
  virtual void DeleteFileQuietly(const std::string& path) = 0;
  // A file kept open while it grows (the journal of unsaved changes), which
  // no other program may open meanwhile: `create` makes a new one and fails
  // when it exists, otherwise an existing one is opened. Fails while another
  // program holds it.
  virtual intptr_t OpenHeldFile(const std::string& path, bool create) = 0;
  // An existing file opened only to be read, letting others read it too
  // (an indexer or a virus scanner may hold it meanwhile).
  virtual intptr_t OpenFileForReading(const std::string& path) = 0;
  virtual bool ReadWholeFile(intptr_t handle, std::string& bytes) = 0;
  // Cuts the file to `length` bytes; later writes go to its end.
  virtual bool SetFileLength(intptr_t handle, uint64_t length) = 0;
  virtual bool SyncFile(intptr_t handle) = 0;
};

constexpr intptr_t kNoFileHandle = -1;

// The platform half (safefile_posix.cpp, safefile_win.cpp).
FileLayer& PlatformFileLayer();
// The layer every save goes through: the platform's, unless a test has put
// another in its place; nullptr puts the platform's back.
FileLayer& CurrentFileLayer();
void UseFileLayer(FileLayer* layer);

class SafeFileWriter {
 public:
  // Writes through the current file layer.
  explicit SafeFileWriter(const std::string& path);
  ~SafeFileWriter();  // discards the temporary file unless committed
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  void Write(const std::string& bytes);
  // Answers whether the file now holds everything written.
  bool Commit();

 private:
  bool Flush();

  FileLayer& layer_;
  std::string path_;
  std::string tempPath_;
  std::string buffer_;
  intptr_t handle_;
  bool created_ = false;
  bool failed_ = false;
  bool committed_ = false;
};

// Whether `name` (without a folder) is a temporary file that a save of
// `target` makes beside it.
bool IsTempFileOf(const std::string& name, const std::string& target);
// Removes what saves of `path` that never finished (the program was ended
// mid-write) left beside it. Only for a file whose lock the caller holds, so
// that no save of it is under way elsewhere; another program's file still
// being written is open without sharing and stays on Windows.
void RemoveStaleTempFiles(const std::string& path);

// The old file's mode (or attributes) given to its replacement, when there is
// an old file; outside the layer, since nothing is lost when it cannot.
void CopyFileAttributes(const std::string& from, const std::string& to);
// Whether a file exists at `path` that the user may not write. A save refuses
// it on every platform, as Windows does, instead of replacing it.
bool FileIsReadOnly(const std::string& path);
// The file's last change, in 100 ns units since 1970 (UTC); 0 when it is missing.
int64_t FileWriteTime(const std::string& path);
