#include "model/safefile.h"

#include "model/cryptoprims.h"

namespace {

constexpr size_t kBufferBytes = 1 << 16;

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An unpredictable name no longer than the target's (down to five
// characters), so that it fits wherever the target's path fits.
std::string TempName(const std::string& target) {
  size_t slash = target.find_last_of("/\\");
  size_t targetLength = target.size() - (slash == std::string::npos ? 0 : slash + 1);
  size_t digits = (targetLength < 5 ? 5 : (targetLength > 16 ? 16 : targetLength)) - 1;
  unsigned char random[15] = {};
  RandomBytes(random, sizeof random);
  std::string name = "~";
  for (size_t i = 0; i < digits; ++i) name += "0123456789abcdef"[random[i] & 15];
  return name;
}

FileLayer* replacementLayer = nullptr;

}  // namespace

FileLayer& CurrentFileLayer() { return replacementLayer ? *replacementLayer : PlatformFileLayer(); }

void UseFileLayer(FileLayer* layer) { replacementLayer = layer; }

SafeFileWriter::SafeFileWriter(const std::string& path)
    : layer_(CurrentFileLayer()), path_(path), handle_(kNoFileHandle) {
  bool refused = FileIsReadOnly(path);
  for (int attempt = 0; !refused && attempt < 8 && handle_ == kNoFileHandle; ++attempt) {
    tempPath_ = FolderOf(path) + TempName(path);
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
  if (!layer_.SyncAndCloseFile(handle)) {
    failed_ = true;
    return false;
  }
  CopyFileAttributes(path_, tempPath_);
  if (!layer_.ReplaceFileWith(tempPath_, path_)) {
    failed_ = true;
    return false;
  }
  committed_ = true;
  return true;
}
