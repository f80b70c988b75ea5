// What opening and saving an account say about its lock: the account open in
// another program, a lock left behind, a folder where no lock can be made.
#pragma once

#include <string>

#include "model/accountlock.h"

class LockUi {
 public:
  virtual ~LockUi() = default;
  // OK (open it read-only) or Cancel.
  virtual bool AskReadOnly(const std::string& text) = 0;
  // Yes (take the lock over), No (read-only) or Cancel: kAnswerYes, kAnswerNo, kAnswerCancel.
  virtual int AskTakeOver(const std::string& text) = 0;
  virtual void Tell(const std::string& text) = 0;
};

// "home.tly is open on COMPUTER by USER since 12/16/2026 09:41."
std::string InUseText(const std::string& title, const AccountLock& lock);

enum class OpenAccess { kForChanging, kReadOnly, kNotOpened };
OpenAccess LockForOpening(LockUi& ui, LockPlatform& platform, const std::string& accountPath,
                          const std::string& title, AccountLock& lock);

// Before a save to a file the window does not hold (Save As, or the first
// save of a new account): false, said so, while another program holds it; a
// lock left behind is taken over when the user says so. Where no lock can be
// made the save goes on without one.
bool LockForSaving(LockUi& ui, LockPlatform& platform, const std::string& accountPath, const std::string& title,
                   AccountLock& lock);
