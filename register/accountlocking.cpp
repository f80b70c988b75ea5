/*
 * Turns the outcome of AccountLock::Acquire into a question or message, and the user's answer into
 * a decision. Opening can fall back to read-only, while saving can only go on or stop. Both try
 * the lock first and build their texts afterwards, because the texts describe the other holder
 * that the lock found.
 */
#include "register/accountlocking.h"

#include "model/dialogcontrols.h"
#include "register/recovery.h"

namespace {

const char kReadOnlyChoice[] =
    "\n\nChoose OK to open it read-only: you can look at it and print it, and Save As can keep your changes under "
    "another name. Choose Cancel to leave it closed.";
const char kTakeOverChoice[] =
    "\n\nTake its lock over and open the account for changing? Choose No to open it read-only, or Cancel to leave it "
    "closed.";

// A lock nobody holds, which may have been left behind.
std::string LeftLockText(const std::string& title, const AccountLock& lock) {
  // Must come first: the texts below name the other computer, which an unreadable lock cannot
  // supply.
  if (!lock.readable) return "The lock file of " + title + " cannot be read, and no program holds it open.";
  // Nobody holds the file open, yet its owner may still be at work, so this text warns of lost
  // changes before offering the takeover.
  if (lock.mayBeInUse)
    return InUseText(title, lock) + "\n\nNo program holds its lock open now, but Tallory 95 on " + lock.other.computer +
           " may still be using the account: it may have ended without closing it, or the clock of " +
           lock.other.computer + " may run ahead. If it is still in use there, taking the lock over lets both "
           "change the account, and the changes one of them saves are lost. Take it over only when you are sure "
           "that " + lock.other.computer + " no longer has the account open.";
  return InUseText(title, lock) +
         "\n\nThe account has been changed since, so that program has probably ended without closing it.";
}

}  // namespace

std::string InUseText(const std::string& title, const AccountLock& lock) {
  // The holder's computer, user and time are used only once the lock file has been read.
  if (!lock.readable) return title + " is open in another Tallory 95, whose lock file cannot be read.";
  return title + " is open on " + lock.other.computer + " by " + lock.other.user + " since " +
         ChangeTimeText(lock.other.since) + ".";
}

OpenAccess LockForOpening(LockUi& ui, LockPlatform& platform, const std::string& accountPath,
                          const std::string& title, AccountLock& lock) {
  switch (lock.Acquire(platform, accountPath)) {
    case AccountLock::kTaken: return OpenAccess::kForChanging;
    case AccountLock::kInUse:
      return ui.AskReadOnly(InUseText(title, lock) + kReadOnlyChoice) ? OpenAccess::kReadOnly : OpenAccess::kNotOpened;
    case AccountLock::kCannotLock:
      ui.Tell("Tallory 95 cannot make a lock file beside " + title +
              " (its folder may be read-only), so it opens the account read-only. Save As can keep your changes "
              "in another folder.");
      return OpenAccess::kReadOnly;
    // The one outcome that goes on below; the others have returned.
    case AccountLock::kAskTakeOver: break;
  }
  int answer = ui.AskTakeOver(LeftLockText(title, lock) + kTakeOverChoice);
  if (answer == kAnswerYes) {
    lock.TakeOver();
    // A takeover can fail, so Held decides and not the answer. A Yes that did not get the lock
    // falls through and opens the account read-only, like No.
    if (lock.Held()) return OpenAccess::kForChanging;
  }
  lock.GiveUp();
  return answer == kAnswerCancel ? OpenAccess::kNotOpened : OpenAccess::kReadOnly;
}

bool LockForSaving(LockUi& ui, LockPlatform& platform, const std::string& accountPath, const std::string& title,
                   AccountLock& lock) {
  AccountLock::Outcome outcome = lock.Acquire(platform, accountPath);
  // kCannotLock passes here without a message, unlike in LockForOpening.
  if (outcome == AccountLock::kTaken || outcome == AccountLock::kCannotLock) return true;
  if (outcome == AccountLock::kAskTakeOver) {
    // No and Cancel count alike here, as a save has no read-only form to fall back on.
    if (ui.AskTakeOver(LeftLockText(title, lock) +
                       "\n\nTake its lock over and save? Choose No or Cancel to save nothing.") == kAnswerYes)
      lock.TakeOver();
    lock.GiveUp();
    return lock.Held();
  }
  // Only kInUse arrives here: another program holds the lock, so there is nothing to ask and the
  // save is refused.
  ui.Tell(InUseText(title, lock) + "\n\nNothing was saved. Save As can save your account under another name.");
  return false;
}
