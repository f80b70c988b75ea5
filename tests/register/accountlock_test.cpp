// The account lock: its file's text, which left locks may be taken, and what
// opening and saving do with a lock held by another program, left behind,
// damaged, or impossible to make.
#include <gtest/gtest.h>

#include <map>

#include "model/accountlock.h"
#include "model/dialogcontrols.h"
#include "register/accountlocking.h"
#include "register/recovery.h"

namespace {

// The fields are computer, user, process, since and saved. The fake disk reports this owner as the
// running program, so a lock that was taken holds exactly FormatLock(kMe).
const LockOwner kMe{"DESK", "ann", 40, 5000, 0};

TEST(LockFile, WritesWhatItReadsAndRefusesAnythingElse) {
  LockOwner owner{"LAPTOP-7", "Bob Smith", 4294967295u, 1765890000, 1765891234};
  std::string text = FormatLock(owner);
  EXPECT_EQ(text,
            "Tallory 95 lock\r\ncomputer=LAPTOP-7\r\nuser=Bob Smith\r\nprocess=4294967295\r\nsince=1765890000\r\n"
            "saved=1765891234\r\n");
  LockOwner read;
  ASSERT_TRUE(ParseLock(text, read));
  EXPECT_EQ(FormatLock(read), text);
  // The limits that must still be accepted: a computer name of 256 characters, where 257 is
  // refused below, a byte above 127, zero numbers, and the largest 64-bit time.
  for (const LockOwner& edge : {LockOwner{std::string(256, 'x'), "\xe9", 0, 0, INT64_MAX}}) {
    ASSERT_TRUE(ParseLock(FormatLock(edge), read));
    EXPECT_EQ(FormatLock(read), FormatLock(edge));
  }
  EXPECT_EQ(LockFilePath("C:\\Money\\home.tly"), "C:\\Money\\home.tly.lock");

  // Works on a copy and changes the first match only. The searched text must occur in the lock,
  // because replace throws when find returns npos.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string damaged = text;
    damaged.replace(damaged.find(from), from.size(), to);
    return damaged;
  };
  // Each text breaks one rule: nothing may be cut off or added, lines end in CR LF, names are
  // neither empty nor hold control characters, and numbers are plain digits without sign or
  // leading zero that fit their field, so 4294967296 is one too many for process. The literal is
  // split after \x01 because the B of Bob would otherwise be read as a hex digit.
  for (const std::string& damaged :
       {std::string(), text.substr(0, text.size() - 1), text + "x", replaced("Tallory 95 lock", "Tallory 95 Lock"),
        replaced("computer=LAPTOP-7", "computer="), replaced("user=Bob", "user=\x01" "Bob"),
        replaced("process=4294967295", "process=4294967296"), replaced("process=4294967295", "process=1a"), replaced("since=1765890000", "since=01765890000"),
        replaced("since=1765890000", "since=-1"), replaced("saved=1765891234", "saved=99999999999999999999"),
        replaced("user=Bob Smith\r\nprocess", "process"), replaced("\r\nuser", "\nuser"),
        replaced("LAPTOP-7", std::string(257, 'x'))}) {
    // A refused text must leave the caller's owner as it was, so the parser may not fill in fields
    // before it has accepted the whole.
    LockOwner untouched = kMe;
    EXPECT_FALSE(ParseLock(damaged, untouched)) << damaged;
    EXPECT_EQ(FormatLock(untouched), FormatLock(kMe));
  }
}

TEST(LockFile, OnlyALockWhoseProgramIsKnownGoneIsTakenWithoutAsking) {
  struct Case {
    bool readable;
    LockOwner owner;
    bool alive;
    int64_t accountChanged;
    LeftLock expected;
  };
  // For a lock from another computer the account's change time decides. With since=4000 and no
  // save, a change at 4001 gives kAsk and one at 4000 gives kWarn; with saved=6000 the same border
  // lies between 5999 and 6001. On this computer the times do not matter, only whether the process
  // lives.
  const Case cases[] = {
      {true, {"DESK", "ann", 77, 4000, 0}, false, 9000, LeftLock::kTakeOver},  // this computer, process gone
      {true, {"desk", "bob", 77, 4000, 0}, false, 0, LeftLock::kTakeOver},     // names compared without case
      {true, {"DESK", "ann", 40, 4000, 0}, true, 0, LeftLock::kTakeOver},      // this process's number: not alive
      {true, {"DESK", "ann", 77, 4000, 0}, true, 9000, LeftLock::kInUse},      // alive, without a handle
      {true, {"LAPTOP", "bob", 77, 4000, 0}, false, 4001, LeftLock::kAsk},     // account changed after the lock
      {true, {"LAPTOP", "bob", 77, 4000, 0}, false, 4000, LeftLock::kWarn},  // may live, or crashed before saving
      {true, {"LAPTOP", "bob", 77, 4000, 6000}, false, 5999, LeftLock::kWarn},  // its holder saved since
      {true, {"LAPTOP", "bob", 77, 99999999999, 0}, false, 6000, LeftLock::kWarn},  // since= in the future
      {true, {"LAPTOP", "bob", 77, 4000, 6000}, false, 6001, LeftLock::kAsk},
      {false, {}, false, 0, LeftLock::kAsk},  // damaged
  };
  for (const Case& c : cases)
    EXPECT_EQ(JudgeLeftLock(c.readable, c.owner, kMe, c.alive, c.accountChanged), c.expected)
        << c.owner.computer << " " << c.owner.process << " " << c.accountChanged;
}

// Lock files in memory; a file `heldByOther` is held open by another program.
class MemoryLocks : public LockPlatform {
 public:
  // `held` marks a hold taken through this fake, `heldByOther` one the test sets up; either makes
  // a further hold fail. The tests fill the fields by position, so their order matters.
  struct File {
    std::string bytes;
    bool heldByOther = false;
    bool held = false;
    bool goesWhenLookedAt = false;
  };
  std::map<std::string, File> files;
  // Maps each open handle to its path. A handle that is never let go stays here, which lets a test
  // see the leak.
  std::map<intptr_t, std::string> handles;
  std::map<uint32_t, bool> alive;
  bool canMake = true;
  int64_t accountChanged = 0;
  // Numbers are not used twice, so a handle already let go is no longer found and `at` throws.
  intptr_t next = 1;

  // An existing file is reported before canMake is looked at, so a folder that allows no new locks
  // can still show one left there. The new file is held but empty until WriteLockFile fills it.
  Made MakeLockFile(const std::string& path, intptr_t& handle) override {
    if (files.count(path)) return kExists;
    if (!canMake) return kCannotMake;
    files[path].held = true;
    handles[handle = next++] = path;
    return kMade;
  }
  // The path must exist, or `at` throws, so this belongs after MakeLockFile has answered kExists.
  Hold HoldLockFile(const std::string& path, intptr_t& handle) override {
    File& file = files.at(path);
    // Erasing the file ends the life of the reference, so the function returns at once. The caller
    // hears kInUse although the path is free again.
    if (file.goesWhenLookedAt) {  // its program lets go of it just now
      files.erase(path);
      return kInUse;
    }
    if (file.heldByOther || file.held) return kInUse;
    file.held = true;
    handles[handle = next++] = path;
    return kHolding;
  }
  // A held file can be read as well, which is how the messages can name its holder.
  bool ReadLockFile(const std::string& path, std::string& bytes) override {
    if (!files.count(path)) return false;
    bytes = files[path].bytes;
    return true;
  }
  bool WriteLockFile(intptr_t handle, const std::string& bytes) override {
    files.at(handles.at(handle)).bytes = bytes;
    return true;
  }
  // With `remove` the lock is given up and its file goes. Without it only the hold ends and the
  // text stays, as is needed after looking at a lock that was not taken over.
  void LetGo(intptr_t handle, const std::string& path, bool remove) override {
    EXPECT_EQ(handles.at(handle), path);
    handles.erase(handle);
    if (remove)
      files.erase(path);
    else
      files.at(path).held = false;
  }
  LockOwner ThisProgram() override { return kMe; }
  // A process the test has not listed reads as false, that is, as gone.
  bool ProcessAlive(uint32_t process, int64_t) override { return alive[process]; }
  int64_t ChangeTime(const std::string&) override { return accountChanged; }
};

// Gives the preset answers and records what was shown. The prefix tells the two questions apart,
// and a text without one came through Tell, where the user had nothing to choose.
class ScriptedLockUi : public LockUi {
 public:
  bool readOnly = true;
  int takeOver = kAnswerYes;
  std::vector<std::string> asked;
  bool AskReadOnly(const std::string& text) override {
    asked.push_back("read-only? " + text);
    return readOnly;
  }
  int AskTakeOver(const std::string& text) override {
    asked.push_back("take over? " + text);
    return takeOver;
  }
  void Tell(const std::string& text) override { asked.push_back(text); }
};

const char kAccount[] = "C:\\Money\\home.tly";
// Must stay the account's path plus ".lock", as LockFilePath builds it, or the lookups by this key
// would fail.
const char kLockPath[] = "C:\\Money\\home.tly.lock";

class Locking : public ::testing::Test {
 public:
  MemoryLocks disk;
  ScriptedLockUi user;
  // Declared after `disk` so that it is destroyed first: a lock still held lets go through the
  // platform, which must then still exist.
  AccountLock lock;

  void LeaveLock(const LockOwner& owner, bool heldByOther) {
    disk.files[kLockPath] = {FormatLock(owner), heldByOther, false};
  }
  OpenAccess Open() { return LockForOpening(user, disk, kAccount, "home.tly", lock); }
};

TEST_F(Locking, AFreeAccountIsLockedUntilItsWindowGoesAndEachSaveIsWrittenIntoTheLock) {
  EXPECT_EQ(Open(), OpenAccess::kForChanging);
  EXPECT_TRUE(user.asked.empty());
  EXPECT_EQ(disk.files.at(kLockPath).bytes, FormatLock(kMe));
  // A save rewrites the lock's text with the new time and leaves since= alone.
  lock.Saved(7000);
  LockOwner written;
  ASSERT_TRUE(ParseLock(disk.files.at(kLockPath).bytes, written));
  EXPECT_EQ(written.saved, 7000);
  EXPECT_EQ(written.since, kMe.since);
  {
    AccountLock closing;
    // The hold moves to `closing` and `lock` is left empty. At the end of the block the destructor
    // lets go and removes the file, so neither file nor handle remains.
    closing.Replace(lock);
    EXPECT_FALSE(lock.Held());
    EXPECT_TRUE(closing.Held());
  }
  EXPECT_TRUE(disk.files.empty());
  EXPECT_TRUE(disk.handles.empty());
}

TEST_F(Locking, AnAccountHeldByAnotherProgramOpensReadOnlyOrNotAtAll) {
  LeaveLock({"LAPTOP", "bob", 12, 1765890000, 0}, true);
  const std::string told = "home.tly is open on LAPTOP by bob since " + ChangeTimeText(1765890000) + ".";
  for (bool readOnly : {true, false}) {
    user.readOnly = readOnly;
    user.asked.clear();
    EXPECT_EQ(Open(), readOnly ? OpenAccess::kReadOnly : OpenAccess::kNotOpened);
    ASSERT_EQ(user.asked.size(), 1u);
    // The 12 counts the 11 characters of "read-only? " and the line feed after the sentence.
    EXPECT_EQ(user.asked[0].substr(0, 12 + told.size()), "read-only? " + told + "\n");
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(disk.files.at(kLockPath).bytes, FormatLock({"LAPTOP", "bob", 12, 1765890000, 0}));
  }
  // Held, but not yet written (or damaged): whose it is cannot be said.
  disk.files[kLockPath].bytes = "Tallory";
  user.readOnly = true;
  user.asked.clear();
  EXPECT_EQ(Open(), OpenAccess::kReadOnly);
  EXPECT_EQ(user.asked[0].find("read-only? home.tly is open in another Tallory 95, whose lock file cannot be read.\n"),
            0u);
}

TEST_F(Locking, ALeftLockIsTakenSilentlyOnlyWhenItsProgramIsKnownGone) {
  // This computer, its process gone (after a crash): no question.
  LeaveLock({"DESK", "ann", 77, 4000, 0}, false);
  EXPECT_EQ(Open(), OpenAccess::kForChanging);
  EXPECT_TRUE(user.asked.empty());
  EXPECT_EQ(disk.files.at(kLockPath).bytes, FormatLock(kMe));
  // Gives up the lock and its file, so the next part starts with an empty `lock`.
  lock.Release();

  // This computer, its process alive, on a folder that keeps no handles.
  disk.alive[77] = true;
  LeaveLock({"DESK", "ann", 77, 4000, 0}, false);
  EXPECT_EQ(Open(), OpenAccess::kReadOnly);
  EXPECT_EQ(user.asked.size(), 1u);
  EXPECT_EQ(disk.files.at(kLockPath).bytes, FormatLock({"DESK", "ann", 77, 4000, 0}));
  // Nobody held the file, so it could be opened; once its process proves alive, no hold of ours
  // may remain on it.
  EXPECT_FALSE(disk.files.at(kLockPath).held);
}

TEST_F(Locking, AStaleOrDamagedLockIsTakenOverOnlyWhenTheUserSaysSo) {
  const LockOwner left{"LAPTOP", "bob", 12, 4000, 0};
  // The account changed at 4500, after the lock's 4000, so this is the case that asks without the
  // warning tested further down.
  disk.accountChanged = 4500;
  struct Case {
    bool damaged;
    int answer;
    OpenAccess expected;
  };
  for (Case c : {Case{false, kAnswerYes, OpenAccess::kForChanging}, Case{false, kAnswerNo, OpenAccess::kReadOnly},
                 Case{false, kAnswerCancel, OpenAccess::kNotOpened}, Case{true, kAnswerYes, OpenAccess::kForChanging},
                 Case{true, kAnswerNo, OpenAccess::kReadOnly}}) {
    LeaveLock(left, false);
    if (c.damaged) disk.files[kLockPath].bytes = "\x7f\x45LF";
    // Taken after the damage, so the check below shows that No and Cancel leave even an unreadable
    // lock byte for byte as it was.
    const std::string before = disk.files[kLockPath].bytes;
    user.takeOver = c.answer;
    user.asked.clear();
    EXPECT_EQ(Open(), c.expected);
    ASSERT_EQ(user.asked.size(), 1u);
    EXPECT_EQ(user.asked[0].find(c.damaged ? "take over? The lock file of home.tly cannot be read"
                                           : "take over? home.tly is open on LAPTOP by bob since"),
              0u);
    EXPECT_EQ(lock.Held(), c.answer == kAnswerYes);
    EXPECT_EQ(disk.files.at(kLockPath).bytes, c.answer == kAnswerYes ? FormatLock(kMe) : before);
    // Also runs after No and Cancel, when nothing is held; Release must then do nothing.
    lock.Release();
    disk.files.clear();
  }
  // Not changed since the lock (or its time lies ahead): it may still be in
  // use on that computer, or it crashed before saving. Nobody holds it, so
  // it may be taken over, behind a warning that names the computer.
  for (int64_t since : {int64_t{4000}, int64_t{99999999999}}) {
    for (int answer : {kAnswerNo, kAnswerYes}) {
      disk.accountChanged = 4000;
      const LockOwner owner{"LAPTOP", "bob", 12, since, 0};
      LeaveLock(owner, false);
      user.takeOver = answer;
      user.asked.clear();
      EXPECT_EQ(Open(), answer == kAnswerYes ? OpenAccess::kForChanging : OpenAccess::kReadOnly);
      ASSERT_EQ(user.asked.size(), 1u);
      const std::string& asked = user.asked[0];
      EXPECT_EQ(asked.find("take over? home.tly is open on LAPTOP by bob since " + ChangeTimeText(since) + "."), 0u);
      EXPECT_NE(asked.find("Tallory 95 on LAPTOP may still be using the account"), std::string::npos) << asked;
      EXPECT_NE(asked.find("sure that LAPTOP no longer has the account open"), std::string::npos) << asked;
      EXPECT_EQ(disk.files.at(kLockPath).bytes, answer == kAnswerYes ? FormatLock(kMe) : FormatLock(owner));
      lock.Release();
      disk.files.clear();
    }
  }
  // Held open by its program: read-only, as before.
  LeaveLock(left, true);
  user.asked.clear();
  EXPECT_EQ(Open(), OpenAccess::kReadOnly);
  EXPECT_EQ(user.asked[0].find("read-only? home.tly is open on LAPTOP"), 0u);
}

TEST_F(Locking, ALockThatGoesWhileItIsLookedAtIsMadeAfresh) {
  // Making the lock first finds the file, then the attempt to hold it erases it and answers
  // kInUse. Opening must try once more to make the lock instead of reporting a holder that is
  // gone.
  disk.files[kLockPath] = {"", true, false, true};
  EXPECT_EQ(Open(), OpenAccess::kForChanging);
  EXPECT_TRUE(user.asked.empty());
  EXPECT_EQ(disk.files.at(kLockPath).bytes, FormatLock(kMe));
}

TEST_F(Locking, WhereNoLockCanBeMadeTheAccountOpensReadOnlyAndSaysWhy) {
  disk.canMake = false;
  EXPECT_EQ(Open(), OpenAccess::kReadOnly);
  ASSERT_EQ(user.asked.size(), 1u);
  // The text starts without a question's prefix: the user is told, not asked, and the account
  // opens read-only.
  EXPECT_EQ(user.asked[0].find("Tallory 95 cannot make a lock file beside home.tly"), 0u);
}

TEST_F(Locking, ASaveToAFileHeldByAnotherProgramIsRefusedAndTheOldLockStays) {
  ASSERT_EQ(Open(), OpenAccess::kForChanging);
  disk.files["C:\\Money\\other.tly.lock"] = {FormatLock({"LAPTOP", "bob", 12, 4000, 0}), true, false};
  AccountLock target;
  EXPECT_FALSE(LockForSaving(user, disk, "C:\\Money\\other.tly", "other.tly", target));
  // A save has no read-only way out, so the user is only told who holds the file. The lock on the
  // account already open must survive the refusal.
  EXPECT_EQ(user.asked.back().find("other.tly is open on LAPTOP by bob since"), 0u);
  EXPECT_FALSE(target.Held());
  EXPECT_TRUE(lock.Held());
  // A lock left behind there is taken over only when the user says so.
  disk.files["C:\\Money\\left.tly.lock"] = {"damaged", false, false};
  disk.accountChanged = 9000;
  // Yes comes last because it rewrites the lock and holds it; the two refusals leave "damaged" in
  // place for the next turn.
  for (int answer : {kAnswerNo, kAnswerCancel, kAnswerYes}) {
    user.takeOver = answer;
    EXPECT_EQ(LockForSaving(user, disk, "C:\\Money\\left.tly", "left.tly", target), answer == kAnswerYes);
    EXPECT_EQ(user.asked.back().find("take over? The lock file of left.tly cannot be read"), 0u);
    EXPECT_EQ(target.Held(), answer == kAnswerYes);
    EXPECT_EQ(disk.files.at("C:\\Money\\left.tly.lock").bytes, answer == kAnswerYes ? FormatLock(kMe) : "damaged");
  }
  target.Release();
  // A free name: the lock moves there.
  EXPECT_TRUE(LockForSaving(user, disk, "C:\\Money\\new.tly", "new.tly", target));
  // Taking over the new lock lets go of the old one and removes its file, so the account is never
  // without a lock between the two names.
  lock.Replace(target);
  EXPECT_TRUE(lock.Held());
  EXPECT_EQ(disk.files.count(kLockPath), 0u);
  EXPECT_EQ(disk.files.at("C:\\Money\\new.tly.lock").bytes, FormatLock(kMe));
}

}  // namespace
