// The two clipboard forms of entries: the private "CF_TALLORY" block that
// Paste reads back, and tab-separated text for other programs.
#pragma once

#include <cstddef>
#include <string>

#include "model/dll.h"
#include "model/entry.h"

// Both without their final zero byte; entries in the order of `selection`.
std::string BuildPrivateClipboard(const DLL<Entry>& entries, const DLL<int>& selection);
std::string BuildTextClipboard(const DLL<Entry>& entries, const DLL<int>& selection);

// Reads a private block of `size` bytes, stopping at its final "9", at a zero
// byte or at its end, and inserts each entry at the front of `entries`. The
// block comes from outside the program: nothing is read beyond it, fields are
// cut to their widths, and characters that would break an account file's line
// (control characters anywhere, spaces in the fields other than the comment)
// are dropped.
void ParsePrivateClipboard(const char* data, size_t size, DLL<Entry>& entries);
