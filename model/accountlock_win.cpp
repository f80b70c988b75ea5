#include <windows.h>

#include <ctime>

#include "model/accountlock.h"
#include "model/safefile.h"

namespace {

// Besides the share mode, a byte far beyond the lock's text is locked: a
// network server, and Wine across its servers, honour byte locks where they
// may not honour share modes.
constexpr DWORD kLockedByte = 0x40000000;

HANDLE OpenToHold(const std::string& path, DWORD disposition) {
  // Others may read it, any way they like, to say whose it is; nobody may
  // write or delete it.
  return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                     FILE_ATTRIBUTE_HIDDEN, nullptr);
}

// False only while another program holds the byte; a file system without
// byte locks leaves the share mode alone to guard it.
bool LockByte(HANDLE file) {
  OVERLAPPED at = {};
  at.Offset = kLockedByte;
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return true;
  DWORD error = GetLastError();
  return error != ERROR_LOCK_VIOLATION && error != ERROR_SHARING_VIOLATION;
}

int64_t SecondsSince1970(const FILETIME& time) {
  ULARGE_INTEGER ticks;
  ticks.LowPart = time.dwLowDateTime;
  ticks.HighPart = time.dwHighDateTime;
  return (static_cast<int64_t>(ticks.QuadPart) - 116444736000000000LL) / 10000000;
}

class WindowsLocks : public LockPlatform {
 public:
  Made MakeLockFile(const std::string& path, intptr_t& handle) override {
    HANDLE file = OpenToHold(path, CREATE_NEW);
    if (file == INVALID_HANDLE_VALUE) {
      return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES ? kExists : kCannotMake;
    }
    // Where share modes are not honoured another program may have opened the
    // new file and locked its byte first: then it is that program's.
    if (!LockByte(file)) {
      CloseHandle(file);
      return kExists;
    }
    handle = reinterpret_cast<intptr_t>(file);
    return kMade;
  }

  Hold HoldLockFile(const std::string& path, intptr_t& handle) override {
    HANDLE file = OpenToHold(path, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) {
      DWORD error = GetLastError();
      bool inUse = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                   error == ERROR_FILE_NOT_FOUND;  // gone meanwhile: looked for again
      return inUse ? kInUse : kCannotHold;
    }
    if (!LockByte(file)) {
      CloseHandle(file);
      return kInUse;
    }
    handle = reinterpret_cast<intptr_t>(file);
    return kHolding;
  }

  bool ReadLockFile(const std::string& path, std::string& bytes) override {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char buffer[4096];
    DWORD got = 0;
    bool read = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0;
    CloseHandle(file);
    bytes.assign(buffer, read ? got : 0);
    return read;
  }

  bool WriteLockFile(intptr_t handle, const std::string& bytes) override {
    HANDLE file = reinterpret_cast<HANDLE>(handle);
    DWORD written = 0;
    return SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 &&
           WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size() && SetEndOfFile(file) && FlushFileBuffers(file);
  }

  void LetGo(intptr_t handle, const std::string& path, bool remove) override {
    CloseHandle(reinterpret_cast<HANDLE>(handle));
    // A lock another program took in between is held, so it stays.
    if (remove) DeleteFileA(path.c_str());
  }

  LockOwner ThisProgram() override {
    LockOwner me;
    char name[256] = "";
    DWORD length = sizeof name;
    if (GetComputerNameA(name, &length)) me.computer = name;
    length = sizeof name;
    if (GetUserNameA(name, &length)) me.user = name;
    if (me.computer.empty()) me.computer = "?";
    if (me.user.empty()) me.user = "?";
    me.process = GetCurrentProcessId();
    me.since = static_cast<int64_t>(std::time(nullptr));
    return me;
  }

  bool ProcessAlive(uint32_t process, int64_t startedBy) override {
    HANDLE running = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, process);
    // Another user's process is not ours to look into: it counts as alive.
    if (running == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    bool alive = WaitForSingleObject(running, 0) == WAIT_TIMEOUT;
    FILETIME created, exited, kernel, user;
    // A process that started after the lock was made only reuses the number.
    if (alive && GetProcessTimes(running, &created, &exited, &kernel, &user))
      alive = SecondsSince1970(created) <= startedBy;
    CloseHandle(running);
    return alive;
  }

  int64_t ChangeTime(const std::string& accountPath) override { return FileWriteTime(accountPath) / 10000000; }
};

}  // namespace

LockPlatform& PlatformLocks() {
  static WindowsLocks locks;
  return locks;
}
