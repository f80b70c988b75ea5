// The lock that keeps an account open for changing in one program at a time:
// a lock file beside the account ("home.tly.lock") that names the computer,
// the user, the process and the time, held open by its program so that no
// other program may write or delete it while that program lives.
#pragma once

#include <cstdint>
#include <string>

struct LockOwner {
  std::string computer;
  std::string user;
  uint32_t process = 0;
  int64_t since = 0;  // seconds since 1970, UTC: when the account was opened
  int64_t saved = 0;  // its holder's last save, 0 before the first
};

std::string LockFilePath(const std::string& accountPath);
std::string FormatLock(const LockOwner& owner);
// Only what FormatLock writes is read; anything else is a damaged lock.
bool ParseLock(const std::string& bytes, LockOwner& owner);

// What to do with a lock file that no program holds open.
enum class LeftLock {
  kTakeOver,  // its program is known to be gone: taken without asking
  kAsk,       // damaged, or older than the account's last change: the user decides
  kWarn,      // another computer's, not older: its program may still live (a
              // folder that keeps no handles), or it crashed before saving, or
              // its clock runs ahead; the user decides behind a warning
  kInUse,     // a live program of this computer (a folder that keeps no handles)
};
// `ownerAlive` counts only for a lock of this computer; `accountChanged` is
// the account file's last change (seconds since 1970).
LeftLock JudgeLeftLock(bool readable, const LockOwner& owner, const LockOwner& me, bool ownerAlive,
                       int64_t accountChanged);

// The file operations of a lock (accountlock_win.cpp on Windows).
class LockPlatform {
 public:
  virtual ~LockPlatform() = default;
  enum Made { kMade, kExists, kCannotMake };
  // A new, hidden lock file, held.
  virtual Made MakeLockFile(const std::string& path, intptr_t& handle) = 0;
  enum Hold { kHolding, kInUse, kCannotHold };
  // Holds a lock file that exists; kInUse while another program holds it.
  virtual Hold HoldLockFile(const std::string& path, intptr_t& handle) = 0;
  // Whoever holds it.
  virtual bool ReadLockFile(const std::string& path, std::string& bytes) = 0;
  virtual bool WriteLockFile(intptr_t handle, const std::string& bytes) = 0;
  // Lets the lock file go: removed, or left as it was found.
  virtual void LetGo(intptr_t handle, const std::string& path, bool remove) = 0;
  // This program, with the time now.
  virtual LockOwner ThisProgram() = 0;
  // Whether a process of this computer that started no later than `startedBy` runs.
  virtual bool ProcessAlive(uint32_t process, int64_t startedBy) = 0;
  virtual int64_t ChangeTime(const std::string& accountPath) = 0;  // seconds since 1970, 0 when missing
};

LockPlatform& PlatformLocks();

// An account's lock as its window holds it; removed when the window goes.
class AccountLock {
 public:
  AccountLock() = default;
  ~AccountLock() { Release(); }
  AccountLock(const AccountLock&) = delete;
  AccountLock& operator=(const AccountLock&) = delete;

  enum Outcome {
    kTaken,       // held now
    kInUse,       // held by another program: `other` (when `readable`) says whose
    kAskTakeOver, // a lock left behind that may be stale: TakeOver or GiveUp
    kCannotLock,  // no lock file can be made there (a read-only folder)
  };
  // Tries to lock `accountPath`; lets go of any lock held before.
  Outcome Acquire(LockPlatform& platform, const std::string& accountPath);
  void TakeOver();  // after kAskTakeOver: held now
  void GiveUp();    // after kAskTakeOver: the lock file stays as found
  // The new lock of another file takes this one's place (Save As).
  void Replace(AccountLock& other);
  // Written into the lock after each save, so that the lock stays younger
  // than the account while its program lives.
  void Saved(int64_t now);
  void Release();

  bool Held() const { return handle_ != -1 && !pending_; }
  bool readable = false;
  // After kAskTakeOver: the lock's program may still be using the account.
  bool mayBeInUse = false;
  LockOwner other;

 private:
  bool Write();

  LockPlatform* platform_ = nullptr;
  intptr_t handle_ = -1;
  bool pending_ = false;
  std::string lockPath_;
  LockOwner owner_;
};
