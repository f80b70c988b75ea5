// The two clipboard forms of entries: the private "CF_TALLORY" block that
// Paste reads back, and tab-separated text for other programs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/dll.h"
#include "model/entry.h"

// Where a clipboard text goes: without a destination it only counts, so
// that a long selection's text can be written once, straight into a block of
// exactly its size.
class TextSink {
 public:
  TextSink() = default;
  explicit TextSink(char* destination) : destination_(destination) {}
  TextSink& operator+=(char c) {
    if (destination_ != nullptr) destination_[size_] = c;
    ++size_;
    return *this;
  }
  TextSink& operator+=(std::string_view text);
  size_t size() const { return size_; }

 private:
  char* destination_ = nullptr;
  size_t size_ = 0;
};

// Both without their final zero byte; entries in the order of `selection`.
using ClipboardWriter = void (*)(const DLL<Entry>& entries, const DLL<int>& selection, TextSink& out);
void WritePrivateClipboard(const DLL<Entry>& entries, const DLL<int>& selection, TextSink& out);
void WriteTextClipboard(const DLL<Entry>& entries, const DLL<int>& selection, TextSink& out);
std::string BuildPrivateClipboard(const DLL<Entry>& entries, const DLL<int>& selection);
std::string BuildTextClipboard(const DLL<Entry>& entries, const DLL<int>& selection);

// Reads a private block of `size` bytes, stopping at its final "9", at a zero
// byte or at its end, and inserts each entry at the front of `entries`. The
// block comes from outside the program: nothing is read beyond it, fields are
// cut to their widths, and characters that would break an account file's line
// (control characters anywhere, spaces in the fields other than the comment)
// are dropped, and so is an entry whose amount lies beyond the 32-bit range,
// which an account file could not keep.
void ParsePrivateClipboard(const char* data, size_t size, DLL<Entry>& entries);
