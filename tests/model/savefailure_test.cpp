// Saves under failure: every step of a save (creating the temporary file,
// each write, the flush, the replace) is made to fail in turn through the file
// layer, and the program is made to die after each byte of the temporary file.
// The old file must stay whole each time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "model/accountfile.h"
#include "model/backups.h"
#include "model/safefile.h"
#include "model/settings.h"
#include "reminders/reminders.h"
#include "tests/model/testsupport.h"

namespace {

// Passes every call to the platform until step `failAt` (counting creates,
// writes, flushes and replaces from 1); from then on those fail, as on a disk
// that filled up or went away, or, `once`, only that step fails, so that a
// save that goes on past a failure shows it. Closing and deleting still work.
class FailingLayer : public FileLayer {
 public:
  enum Failing { kFromThenOn, kOnce };
  explicit FailingLayer(int failAt, Failing failing = kFromThenOn) : failAt_(failAt), failing_(failing) {
    UseFileLayer(this);
  }
  ~FailingLayer() override { UseFileLayer(nullptr); }

  intptr_t CreateNewFile(const std::string& path) override {
    if (!Broken()) return platform_.CreateNewFile(path);
    failedCreate = true;
    return kNoFileHandle;
  }
  bool WriteToFile(intptr_t handle, const char* data, size_t length) override {
    ++writes;
    return !Broken() && platform_.WriteToFile(handle, data, length);
  }
  bool SyncAndCloseFile(intptr_t handle) override {
    if (!Broken()) return platform_.SyncAndCloseFile(handle);
    platform_.CloseFileQuietly(handle);
    return false;
  }
  void CloseFileQuietly(intptr_t handle) override { platform_.CloseFileQuietly(handle); }
  bool ReplaceFileWith(const std::string& source, const std::string& target) override {
    return !Broken() && platform_.ReplaceFileWith(source, target);
  }
  void DeleteFileQuietly(const std::string& path) override { platform_.DeleteFileQuietly(path); }
  intptr_t OpenHeldFile(const std::string& path, bool create) override { return platform_.OpenHeldFile(path, create); }
  intptr_t OpenFileForReading(const std::string& path) override { return platform_.OpenFileForReading(path); }
  bool ReadWholeFile(intptr_t handle, std::string& bytes) override { return platform_.ReadWholeFile(handle, bytes); }
  bool SetFileLength(intptr_t handle, uint64_t length) override { return platform_.SetFileLength(handle, length); }
  bool SyncFile(intptr_t handle) override { return platform_.SyncFile(handle); }

  int steps = 0;
  int writes = 0;
  bool failedCreate = false;

 private:
  bool Broken() { return failing_ == kOnce ? ++steps == failAt_ : ++steps >= failAt_; }

  int failAt_;
  Failing failing_;
  FileLayer& platform_ = PlatformFileLayer();
};

// The program dies once `budget` bytes of the temporary file are on the disk:
// nothing more happens to any file, not even the cleaning up.
class DyingLayer : public FileLayer {
 public:
  explicit DyingLayer(size_t budget) : budget_(budget) { UseFileLayer(this); }
  ~DyingLayer() override { UseFileLayer(nullptr); }

  intptr_t CreateNewFile(const std::string& path) override { return platform_.CreateNewFile(path); }
  bool WriteToFile(intptr_t handle, const char* data, size_t length) override {
    size_t kept = std::min(length, budget_);
    budget_ -= kept;
    if (kept < length) dead_ = true;
    return platform_.WriteToFile(handle, data, kept) && !dead_;
  }
  bool SyncAndCloseFile(intptr_t handle) override {
    bool closed = platform_.SyncAndCloseFile(handle);
    return closed && !dead_;
  }
  void CloseFileQuietly(intptr_t handle) override { platform_.CloseFileQuietly(handle); }
  bool ReplaceFileWith(const std::string& source, const std::string& target) override {
    return !dead_ && platform_.ReplaceFileWith(source, target);
  }
  void DeleteFileQuietly(const std::string& path) override {
    if (!dead_) platform_.DeleteFileQuietly(path);
  }
  intptr_t OpenHeldFile(const std::string& path, bool create) override { return platform_.OpenHeldFile(path, create); }
  intptr_t OpenFileForReading(const std::string& path) override { return platform_.OpenFileForReading(path); }
  bool ReadWholeFile(intptr_t handle, std::string& bytes) override { return platform_.ReadWholeFile(handle, bytes); }
  bool SetFileLength(intptr_t handle, uint64_t length) override { return platform_.SetFileLength(handle, length); }
  bool SyncFile(intptr_t handle) override { return platform_.SyncFile(handle); }

 private:
  size_t budget_;
  bool dead_ = false;
  FileLayer& platform_ = PlatformFileLayer();
};

// Saves `name` in `folder` (which holds nothing else) over `oldBytes`,
// failing at every step in turn; `save` answers what the saver answered.
// Answers the bytes of a save that succeeds.
std::string CheckEveryFailingStep(const ScratchFolder& folder, const std::string& name, const std::string& oldBytes,
                                  const std::function<int()>& save, int leastWrites = 1) {
  const std::string path = folder.File(name);
  WriteBytes(path, oldBytes);
  int steps = 0;
  {
    FailingLayer counting(1 << 30);
    EXPECT_EQ(save(), 1) << name;
    steps = counting.steps;
    EXPECT_GE(counting.writes, leastWrites) << name;
  }
  const std::string newBytes = ReadBytes(path);
  EXPECT_NE(newBytes, oldBytes) << name;
  for (FailingLayer::Failing mode : {FailingLayer::kFromThenOn, FailingLayer::kOnce}) {
    for (int failAt = 1; failAt <= steps; ++failAt) {
      const std::string what = name + (mode == FailingLayer::kOnce ? " failing only at step " : " failing from step ") +
                               std::to_string(failAt);
      WriteBytes(path, oldBytes);
      bool retried = false;
      {
        FailingLayer failing(failAt, mode);
        int saved = save();
        // A temporary file that cannot be made is tried again under another name.
        retried = mode == FailingLayer::kOnce && failing.failedCreate;
        EXPECT_EQ(saved, retried ? 1 : 0) << what;
      }
      EXPECT_EQ(ReadBytes(path), retried ? newBytes : oldBytes) << what;
      EXPECT_EQ(folder.Names(), std::vector<std::string>{name}) << "the temporary file is removed";
    }
  }
  return newBytes;
}

// The same save, the program dying after each byte of the temporary file.
void CheckEveryCut(const ScratchFolder& folder, const std::string& name, const std::string& oldBytes,
                   const std::function<int()>& save) {
  const std::string path = folder.File(name);
  const std::string newBytes = CheckEveryFailingStep(folder, name, oldBytes, save);
  for (size_t cut = 0; cut <= newBytes.size(); ++cut) {
    WriteBytes(path, oldBytes);
    {
      DyingLayer dying(cut);
      save();
    }
    ASSERT_EQ(ReadBytes(path), cut < newBytes.size() ? oldBytes : newBytes) << name << " dying after byte " << cut;
    for (const std::string& left : folder.Names())
      if (left != name) std::filesystem::remove(folder.File(left));
  }
}

}  // namespace

TEST(SaveFailure, AccountFileStaysWholeAndReadable) {
  ScratchFolder folder;
  const std::string oldBytes = "tallory\r\r\n100\r\r\n1 2 3 1998 4 Rent Cleared Check 5000 \r\r\n";
  DLL<Entry> entries;
  Append(entries, MakeEntry(1, kCheck, "101", "3", "7", "1998", "Rent", "3000"));
  Append(entries, MakeEntry(0, kDeposit, "none", "3", "15", "1998", "Salary", "50000"));
  CheckEveryCut(folder, "a.tly", oldBytes, [&] { return WriteAccountFile(folder.File("a.tly"), entries, 7, "", 0); });

  // Large enough to take several writes.
  DLL<Entry> many;
  for (int i = 0; i < 3000; ++i) Append(many, MakeEntry(i % 2, kCheck, std::to_string(i), "1", "2", "1999", "Payee", "125"));
  CheckEveryFailingStep(folder, "a.tly", oldBytes, [&] { return WriteAccountFile(folder.File("a.tly"), many, 7, "", 0); }, 2);

  // The old account is still the one read.
  WriteBytes(folder.File("a.tly"), oldBytes);
  {
    FailingLayer failing(3);
    EXPECT_EQ(WriteAccountFile(folder.File("a.tly"), many, 7, "", 0), 0);
  }
  ScriptedUser user;
  DLL<Entry> read;
  int32_t balance = 0, protectedFile = 0;
  char password[15] = "";
  ASSERT_EQ(ReadAccountFile(user, folder.File("a.tly"), read, balance, password, protectedFile), 1);
  EXPECT_EQ(balance, 100);
  EXPECT_EQ(Lines(read), std::vector<std::string>{"1 2 3 1998 4 Rent Cleared Check 5000"});
}

// A save killed mid-write leaves its temporary file; the next open or save of
// that account removes it, and only it: another account's leftover, other
// files beginning with "~" and the account itself stay.
TEST(SaveFailure, AKilledSavesLeftoverIsRemovedLater) {
  ScratchFolder folder;
  DLL<Entry> entries;
  Append(entries, MakeEntry(1, kCheck, "101", "3", "7", "1998", "Rent", "3000"));
  const std::string home = folder.File("home.tly"), work = folder.File("work.tly");
  for (const std::string& path : {home, work}) {
    ASSERT_EQ(WriteAccountFile(path, entries, 7, "", 0), 1);
    DyingLayer dying(10);
    EXPECT_EQ(WriteAccountFile(path, entries, 8, "", 0), 0);
  }
  std::vector<std::string> leftovers;
  for (const std::string& name : folder.Names())
    if (name[0] == '~') leftovers.push_back(name);
  ASSERT_EQ(leftovers.size(), 2u) << "each killed save left its file";
  const std::string homeLeftover = IsTempFileOf(leftovers[0], home) ? leftovers[0] : leftovers[1];
  const std::string workLeftover = homeLeftover == leftovers[0] ? leftovers[1] : leftovers[0];
  ASSERT_TRUE(IsTempFileOf(homeLeftover, home));
  ASSERT_TRUE(IsTempFileOf(workLeftover, work));
  ASSERT_FALSE(IsTempFileOf(workLeftover, home));
  const std::string others[] = {"~notes.txt", homeLeftover + "0", homeLeftover.substr(0, homeLeftover.size() - 1)};
  for (const std::string& other : others) WriteBytes(folder.File(other), "mine");

  RemoveStaleTempFiles(home);
  std::vector<std::string> expected = {"home.tly", "work.tly", workLeftover};
  for (const std::string& other : others) expected.push_back(other);
  std::vector<std::string> names = folder.Names();
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

TEST(SaveFailure, ProtectedAccountFailingAtEachStep) {
  ScratchFolder folder;
  DLL<Entry> entries;
  Append(entries, MakeEntry(1, kDeposit, "", "1", "2", "1999", "Salary", "250000"));
  const std::string oldBytes = "tallory\r\r\n0\r\r\n";
  WriteBytes(folder.File("p.tly"), oldBytes);
  for (FailingLayer::Failing mode : {FailingLayer::kFromThenOn, FailingLayer::kOnce}) {
    // Create, write, flush, replace; a create that fails once is tried again.
    for (int failAt = mode == FailingLayer::kOnce ? 2 : 1; failAt <= 4; ++failAt) {
      FailingLayer failing(failAt, mode);
      EXPECT_EQ(WriteAccountFile(folder.File("p.tly"), entries, 0, "Secret1", 1), 0) << failAt;
      EXPECT_EQ(ReadBytes(folder.File("p.tly")), oldBytes) << failAt;
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"p.tly"});
    }
  }
}

// A backup that fails at any step leaves the account's file as it was and no
// part of itself behind; the save that follows writes what it would have
// written without backups.
TEST(SaveFailure, AFailedBackupNeverChangesTheSave) {
  ScratchFolder data, bank;
  const std::string folder = BackupFolder(data.File(""));
  const std::string path = bank.File("a.tly");
  const std::string oldBytes = "tallory\r\r\n100\r\r\n1 2 3 1998 4 Rent Cleared Check 5000 \r\r\n";
  DLL<Entry> entries;
  Append(entries, MakeEntry(1, kCheck, "101", "3", "7", "1998", "Rent", "3000"));
  WriteBytes(path, oldBytes);
  ASSERT_EQ(WriteAccountFile(path, entries, 7, "", 0), 1);
  const std::string saved = ReadBytes(path);
  int steps = 0;
  {
    WriteBytes(path, oldBytes);
    FailingLayer counting(1 << 30);
    ASSERT_EQ(BackUpAccountFile(folder, path, 10, 0, ""), BackupOutcome::kMade);
    steps = counting.steps;
  }
  ASSERT_GE(steps, 3) << "create, write, flush";
  std::filesystem::remove_all(folder);
  for (FailingLayer::Failing mode : {FailingLayer::kFromThenOn, FailingLayer::kOnce}) {
    for (int failAt = 1; failAt <= steps; ++failAt) {
      SCOPED_TRACE((mode == FailingLayer::kOnce ? "failing only at step " : "failing from step ") +
                   std::to_string(failAt));
      WriteBytes(path, oldBytes);
      FailingLayer failing(failAt, mode);
      EXPECT_EQ(BackUpAccountFile(folder, path, 10, 0, ""), BackupOutcome::kFailed);
      EXPECT_EQ(ReadBytes(path), oldBytes);
      EXPECT_EQ(FileNamesIn(folder), std::vector<std::string>{}) << "no part of a backup is left";
      if (mode != FailingLayer::kOnce) continue;
      EXPECT_EQ(WriteAccountFile(path, entries, 7, "", 0), 1);
      EXPECT_EQ(ReadBytes(path), saved);
    }
  }
}

TEST(SaveFailure, PreferenceFilesStayWholeAndListsStay) {
  ScratchFolder folder, reminderFolder, recentFolder;
  Settings settings;
  settings.headingColour = 3;
  CheckEveryCut(folder, "Comments.ini", "0 1 0 \r\n1 1 0 0 0 0 0 0 0\r\nRent\r\n", [&] {
    DLL<Comments> comments;
    comments.InsertAfter(0, MakeComment("Grocery Store"));
    int written = SaveSettings(folder.File(""), settings, comments);
    EXPECT_EQ(comments.count, written ? 0 : 1) << "the comments stay until they are written";
    return written;
  });

  ReminderState reminders;
  reminders.reminderFileFlag = "1";
  reminders.allReminders.InsertAfter(0, ScheduleReminder(15, 20, {10, 3, 1999}, "45.00", "Phone bill"));
  CheckEveryCut(reminderFolder, "Reminder.ini", "0\r\n3 1 1999 3 2 1999 . Rent\r\n",
                        [&] { return SaveReminders(reminderFolder.File(""), reminders); });

  CheckEveryCut(recentFolder, "Recent.ini", "a.tly\r\nC:\\a.tly\r\n", [&] {
    DLL<Recent> recent;
    recent.InsertAfter(0, MakeRecent("b.tly", "C:\\b.tly"));
    int written = SaveRecentFiles(recentFolder.File(""), recent);
    EXPECT_EQ(recent.count, written ? 0 : 1);
    return written;
  });
}
