/*
 * Carries out the FileLayer operations with Win32 calls. The opening methods hand a HANDLE out as
 * an intptr_t, or kNoFileHandle on failure, and the other handle methods cast it back. The caller
 * owns that handle until SyncAndCloseFile or CloseFileQuietly ends it. The free functions at the
 * end work on paths alone.
 */
#include <windows.h>

#include "model/safefile.h"

namespace {

class WindowsFileLayer : public FileLayer {
 public:
  intptr_t CreateNewFile(const std::string& path) override {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? kNoFileHandle : reinterpret_cast<intptr_t>(file);
  }

  bool WriteToFile(intptr_t handle, const char* data, size_t length) override {
    HANDLE file = reinterpret_cast<HANDLE>(handle);
    while (length > 0) {
      // WriteFile counts in a DWORD, so a long buffer goes out in pieces: 0x90000000 bytes as
      // 0x40000000, 0x40000000 and 0x10000000 when each write is complete. A write of zero bytes
      // counts as failure, or the loop would never end.
      DWORD chunk = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
      DWORD written = 0;
      if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0) return false;
      data += written;
      length -= written;
    }
    return true;
  }

  bool SyncAndCloseFile(intptr_t handle) override {
    HANDLE file = reinterpret_cast<HANDLE>(handle);
    bool flushed = FlushFileBuffers(file) != 0;
    // CloseHandle stands before the && so that a failed flush cannot skip it; the handle is given
    // up either way.
    return CloseHandle(file) != 0 && flushed;
  }

  void CloseFileQuietly(intptr_t handle) override { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

  bool ReplaceFileWith(const std::string& source, const std::string& target) override {
    return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }

  void DeleteFileQuietly(const std::string& path) override { DeleteFileA(path.c_str()); }

  // Shared with nobody: a second program cannot write, rename or delete it.
  intptr_t OpenFileForReading(const std::string& path) override {
    // FILE_SHARE_READ still admits other readers.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? kNoFileHandle : reinterpret_cast<intptr_t>(file);
  }

  intptr_t OpenHeldFile(const std::string& path, bool create) override {
    // Share mode 0 makes a second open fail while this handle lives, and CREATE_NEW lets just one
    // of two racing creators succeed.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, create ? CREATE_NEW : OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? kNoFileHandle : reinterpret_cast<intptr_t>(file);
  }

  bool ReadWholeFile(intptr_t handle, std::string& bytes) override {
    HANDLE file = reinterpret_cast<HANDLE>(handle);
    bytes.clear();
    // Earlier reads or writes have moved the handle's position, so go back to the start.
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return false;
    char buffer[1 << 16];
    for (;;) {
      DWORD got = 0;
      if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) return false;
      if (got == 0) return true;
      bytes.append(buffer, got);
    }
  }

  bool SetFileLength(intptr_t handle, uint64_t length) override {
    HANDLE file = reinterpret_cast<HANDLE>(handle);
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(length);
    LARGE_INTEGER zero = {};
    // SetEndOfFile cuts or extends at the current position, hence the move before it; the last
    // move leaves the next write appending.
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && SetEndOfFile(file) &&
           SetFilePointerEx(file, zero, nullptr, FILE_END);
  }

  bool SyncFile(intptr_t handle) override { return FlushFileBuffers(reinterpret_cast<HANDLE>(handle)) != 0; }
};

}  // namespace

FileLayer& PlatformFileLayer() {
  static WindowsFileLayer layer;
  return layer;
}

void CopyFileAttributes(const std::string& from, const std::string& to) {
  DWORD old = GetFileAttributesA(from.c_str());
  // Read-only is left out, so it never passes to the new file: 0x23 (archive, hidden, read-only)
  // is set as 0x22.
  const DWORD kept = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if (old != INVALID_FILE_ATTRIBUTES && (old & kept) != 0) SetFileAttributesA(to.c_str(), old & kept);
}

bool FileIsReadOnly(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

int64_t FileWriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  ULARGE_INTEGER ticks;
  ticks.LowPart = data.ftLastWriteTime.dwLowDateTime;
  ticks.HighPart = data.ftLastWriteTime.dwHighDateTime;
  // Still in 100-nanosecond ticks, now counted from 1970: one second after its start gives
  // 10000000.
  return static_cast<int64_t>(ticks.QuadPart) - 116444736000000000LL;  // from 1601
}
