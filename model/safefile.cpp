#include "model/safefile.h"

#include <cstdio>

#include "model/cryptoprims.h"

namespace {

constexpr size_t kBufferBytes = 1 << 16;

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A short unpredictable name, so that it fits wherever the target's fits.
std::string TempName() {
  unsigned char random[4] = {};
  RandomBytes(random, sizeof random);
  char name[20];
  std::snprintf(name, sizeof name, "~tly%02x%02x%02x%02x.tmp", random[0], random[1], random[2], random[3]);
  return name;
}

FileLayer* replacementLayer = nullptr;

}  // namespace

FileLayer& CurrentFileLayer() { return replacementLayer ? *replacementLayer : PlatformFileLayer(); }

void UseFileLayer(FileLayer* layer) { replacementLayer = layer; }

SafeFileWriter::SafeFileWriter(const std::string& path)
    : layer_(CurrentFileLayer()), path_(path), handle_(kNoFileHandle) {
  for (int attempt = 0; attempt < 8 && handle_ == kNoFileHandle; ++attempt) {
    tempPath_ = FolderOf(path) + TempName();
    handle_ = layer_.CreateNewFile(tempPath_);
  }
  created_ = handle_ != kNoFileHandle;
  failed_ = !created_;
  buffer_.reserve(kBufferBytes);
}

SafeFileWriter::~SafeFileWriter() {
  if (committed_) return;
  if (handle_ != kNoFileHandle) layer_.CloseFileQuietly(handle_);
  if (created_) layer_.DeleteFileQuietly(tempPath_);
}

void SafeFileWriter::Write(const std::string& bytes) {
  if (failed_) return;
  buffer_ += bytes;
  if (buffer_.size() >= kBufferBytes) Flush();
}

bool SafeFileWriter::Flush() {
  if (!failed_ && !buffer_.empty() && !layer_.WriteToFile(handle_, buffer_.data(), buffer_.size())) failed_ = true;
  buffer_.clear();
  return !failed_;
}

bool SafeFileWriter::Commit() {
  if (!Flush()) return false;
  intptr_t handle = handle_;
  handle_ = kNoFileHandle;
  if (!layer_.SyncAndCloseFile(handle) || !layer_.ReplaceFileWith(tempPath_, path_)) {
    failed_ = true;
    return false;
  }
  committed_ = true;
  return true;
}
