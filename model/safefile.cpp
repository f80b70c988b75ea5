/*
 * Saves a file by way of a temporary one beside it. SafeFileWriter creates that file when
 * constructed, Write gathers bytes and passes them on in blocks, and Commit flushes, syncs, closes
 * and renames; without a successful Commit the destructor deletes it. The first failure sets
 * failed_, after which Write does nothing and Commit answers false, so a caller need check only
 * Commit. Temporary names carry a tag computed from the target's name, by which
 * RemoveStaleTempFiles finds leftovers.
 */
#include "model/safefile.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "model/cryptoprims.h"

namespace {

constexpr size_t kBufferBytes = 1 << 16;

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const char kHexDigits[] = "0123456789abcdef";

std::string NameOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "~" and hex digits, as many as the target's name has characters less one
// (4 to 15), so that it fits wherever the target's path fits. The first half
// of the digits comes from the target's name (letter case aside), so that
// a save's leftover can be told from another file's; the rest is random.
size_t TempDigits(const std::string& target) {
  // For "home.tly", 8 characters give 7 digits, 3 of tag and 4 random, so that "~" and the digits
  // make 8 characters again.
  size_t length = NameOf(target).size();
  return (length < 5 ? 5 : (length > 16 ? 16 : length)) - 1;
}

std::string TempTag(const std::string& target) {
  uint32_t hash = 2166136261u;
  for (char c : NameOf(target)) {
    hash ^= static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    hash *= 16777619u;
  }
  std::string tag;
  for (size_t i = 0; i < TempDigits(target) / 2; ++i, hash >>= 4) tag += kHexDigits[hash & 15];
  return tag;
}

std::string TempName(const std::string& target) {
  unsigned char random[15] = {};
  RandomBytes(random, sizeof random);
  std::string name = "~" + TempTag(target);
  for (size_t i = name.size() - 1; i < TempDigits(target); ++i) name += kHexDigits[random[i] & 15];
  return name;
}

FileLayer* replacementLayer = nullptr;

}  // namespace

FileLayer& CurrentFileLayer() { return replacementLayer ? *replacementLayer : PlatformFileLayer(); }

void UseFileLayer(FileLayer* layer) { replacementLayer = layer; }

bool IsTempFileOf(const std::string& name, const std::string& target) {
  const std::string tag = "~" + TempTag(target);
  return name.size() == TempDigits(target) + 1 && name.compare(0, tag.size(), tag) == 0 &&
         name.find_first_not_of(kHexDigits, 1) == std::string::npos;
}

void RemoveStaleTempFiles(const std::string& path) {
  std::error_code error;
  const std::string folder = FolderOf(path);
  // Names are gathered first and deleted after the walk, since it is unspecified whether a
  // directory iterator notices files removed while it runs.
  std::vector<std::string> stale;
  for (std::filesystem::directory_iterator item(folder.empty() ? "." : folder, error), end; !error && item != end;
       item.increment(error)) {
    const std::string name = item->path().filename().string();
    if (IsTempFileOf(name, path)) stale.push_back(folder + name);
  }
  for (const std::string& file : stale) CurrentFileLayer().DeleteFileQuietly(file);
}

SafeFileWriter::SafeFileWriter(const std::string& path)
    : layer_(CurrentFileLayer()), path_(path), handle_(kNoFileHandle) {
  bool refused = FileIsReadOnly(path);
  // A name already taken makes CreateNewFile fail, so up to eight names are tried. A read-only
  // target gets no attempt and leaves the writer failed.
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
  // Given up before the call that closes it, so that the destructor doesn't close it a second
  // time; created_ still makes the destructor delete the temporary file if a later step fails.
  handle_ = kNoFileHandle;
  if (!layer_.SyncAndCloseFile(handle)) {
    failed_ = true;
    return false;
  }
  // Done before the rename, so that the target's name doesn't show the new file with the temporary
  // one's own attributes first.
  CopyFileAttributes(path_, tempPath_);
  if (!layer_.ReplaceFileWith(tempPath_, path_)) {
    failed_ = true;
    return false;
  }
  committed_ = true;
  return true;
}
