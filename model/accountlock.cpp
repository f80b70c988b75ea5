/*
 * Takes, judges and gives back the lock file beside an account. Acquire first tries to make the
 * file; when one exists it tries to hold it, reads whose it is and lets JudgeLeftLock decide. An
 * undecided lock is held but marked by `pending_`, so Held answers false until TakeOver writes
 * this program into it or GiveUp leaves it as found. The file work goes through the platform given
 * to Acquire, which must outlive a lock still held, because Release, run by the destructor as
 * well, calls it again.
 */
#include "model/accountlock.h"

#include <algorithm>
#include <cctype>

namespace {

const char kMarker[] = "Tallory 95 lock";
const char* const kKeys[] = {"computer", "user", "process", "since", "saved"};
constexpr size_t kLongestName = 256;

// A whole decimal number as FormatLock writes it: no sign, no leading zero.
bool ParseNumber(const std::string& text, uint64_t largest, uint64_t& value) {
  // 19 digits reach 9,999,999,999,999,999,999, which still fits 64 bits, so the sum below cannot
  // overflow before it is compared with `largest`.
  if (text.empty() || text.size() > 19 || (text.size() > 1 && text[0] == '0')) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return value <= largest;
}

bool IsName(const std::string& text) {
  if (text.empty() || text.size() > kLongestName) return false;
  // A CR or LF inside a name would break the lines of the lock; the cast lets bytes from 0x80 up
  // pass.
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string LockFilePath(const std::string& accountPath) { return accountPath + ".lock"; }

std::string FormatLock(const LockOwner& owner) {
  return std::string(kMarker) + "\r\ncomputer=" + owner.computer + "\r\nuser=" + owner.user +
         "\r\nprocess=" + std::to_string(owner.process) + "\r\nsince=" + std::to_string(owner.since) +
         "\r\nsaved=" + std::to_string(owner.saved) + "\r\n";
}

bool ParseLock(const std::string& bytes, LockOwner& owner) {
  std::string values[5];
  size_t at = 0;
  for (int line = -1; line < 5; ++line) {
    size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) return false;
    std::string text = bytes.substr(at, end - at);
    at = end + 2;
    if (line < 0) {
      if (text != kMarker) return false;
      continue;
    }
    std::string key = std::string(kKeys[line]) + "=";
    if (text.compare(0, key.size(), key) != 0) return false;
    values[line] = text.substr(key.size());
  }
  uint64_t process = 0, since = 0, saved = 0;
  // Bytes behind the last line end make the lock damaged. `owner` is written after these checks,
  // so on false it keeps what it had.
  if (at != bytes.size() || !IsName(values[0]) || !IsName(values[1]) || !ParseNumber(values[2], UINT32_MAX, process) ||
      !ParseNumber(values[3], INT64_MAX, since) || !ParseNumber(values[4], INT64_MAX, saved))
    return false;
  owner = {values[0], values[1], static_cast<uint32_t>(process), static_cast<int64_t>(since),
           static_cast<int64_t>(saved)};
  return true;
}

// For another computer's lock: opened at 1000 and saved at 1500, an account changed at 1600 gives
// kAsk, and one changed at 1500 or before gives kWarn.
LeftLock JudgeLeftLock(bool readable, const LockOwner& owner, const LockOwner& me, bool ownerAlive,
                       int64_t accountChanged) {
  if (!readable) return LeftLock::kAsk;
  if (SameName(owner.computer, me.computer)) {
    // This process's own number belongs to no other program of this computer.
    if (owner.process == me.process || !ownerAlive) return LeftLock::kTakeOver;
    return LeftLock::kInUse;
  }
  // A live holder writes its lock after every save it makes.
  return accountChanged > std::max(owner.since, owner.saved) ? LeftLock::kAsk : LeftLock::kWarn;
}

AccountLock::Outcome AccountLock::Acquire(LockPlatform& platform, const std::string& accountPath) {
  // Comes first, while the old path and handle are still here: the steps below overwrite them.
  Release();
  platform_ = &platform;
  lockPath_ = LockFilePath(accountPath);
  owner_ = platform.ThisProgram();
  readable = false;
  mayBeInUse = false;
  other = LockOwner();
  // A lock that goes between the two steps is looked for once more.
  for (int attempt = 0; attempt < 3; ++attempt) {
    LockPlatform::Made made = platform.MakeLockFile(lockPath_, handle_);
    if (made == LockPlatform::kCannotMake) return kCannotLock;
    if (made == LockPlatform::kMade) {
      if (Write()) return kTaken;
      // The file was made by this call, so it is removed and leaves no half-written lock behind.
      platform.LetGo(handle_, lockPath_, true);
      handle_ = -1;
      return kCannotLock;
    }
    std::string bytes;
    LockPlatform::Hold hold = platform.HoldLockFile(lockPath_, handle_);
    if (hold == LockPlatform::kCannotHold) return kCannotLock;
    bool read = platform.ReadLockFile(lockPath_, bytes);
    readable = read && ParseLock(bytes, other);
    if (hold == LockPlatform::kInUse) {
      // Held yet unreadable may mean that it went in between, so it is tried again; the third try
      // answers kInUse.
      if (!read && attempt < 2) continue;
      return kInUse;
    }
    bool sameComputer = readable && SameName(other.computer, owner_.computer);
    bool alive = sameComputer && platform.ProcessAlive(other.process, other.since);
    switch (JudgeLeftLock(readable, other, owner_, alive, platform.ChangeTime(accountPath))) {
      case LeftLock::kTakeOver:
        pending_ = true;
        TakeOver();
        return Held() ? kTaken : kCannotLock;
      case LeftLock::kAsk: pending_ = true; return kAskTakeOver;
      case LeftLock::kWarn:
        pending_ = true;
        mayBeInUse = true;
        return kAskTakeOver;
      case LeftLock::kInUse:
        platform.LetGo(handle_, lockPath_, false);
        handle_ = -1;
        return kInUse;
    }
  }
  return kInUse;
}

void AccountLock::TakeOver() {
  if (!pending_) return;
  pending_ = false;
  if (Write()) return;
  platform_->LetGo(handle_, lockPath_, false);
  handle_ = -1;
}

void AccountLock::GiveUp() {
  if (!pending_) return;
  pending_ = false;
  platform_->LetGo(handle_, lockPath_, false);
  handle_ = -1;
}

void AccountLock::Replace(AccountLock& other) {
  // After Release this lock has no handle, so the swap leaves `other` with none, and its
  // destructor removes nothing.
  Release();
  std::swap(platform_, other.platform_);
  std::swap(handle_, other.handle_);
  std::swap(pending_, other.pending_);
  std::swap(lockPath_, other.lockPath_);
  std::swap(owner_, other.owner_);
}

void AccountLock::Saved(int64_t now) {
  // A pending lock still carries the text it was found with, which Write would replace unasked.
  if (!Held()) return;
  owner_.saved = now;
  Write();
}

void AccountLock::Release() {
  // GiveUp clears the handle of a pending lock, so the removal below reaches only a lock this
  // program took.
  GiveUp();
  if (handle_ != -1) platform_->LetGo(handle_, lockPath_, true);
  handle_ = -1;
}

bool AccountLock::Write() { return platform_->WriteLockFile(handle_, FormatLock(owner_)); }
