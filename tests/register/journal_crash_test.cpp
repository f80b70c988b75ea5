// The journal under a crash: a seeded run of a few hundred commands on an
// account, the program dying after every byte of the journal's last records
// (and at each record's edge before them); opening the account again must
// restore exactly the account after the last change the window showed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "model/journal.h"
#include "model/protectedlines.h"
#include "model/sortlib.h"
#include "register/recovery.h"
#include "register/registerlogic.h"
#include "tests/model/testsupport.h"
#include "tests/register/memorydisk.h"

namespace {

const char kFolder[] = "journals/";

// The user answers Yes, or types the password.
class YesUser : public RecoveryUi {
 public:
  std::string password;
  int questions = 0;
  std::vector<std::string> told;
  void ShowMessage(const char* text, const char*) override { told.push_back(text); }
  int AskPasswordForOpen(const std::function<bool(const std::string&)>& isPassword, std::string& typed) override {
    typed = password;
    return isPassword(password) ? 1 : 0;
  }
  bool AskYesNo(const std::string&) override {
    ++questions;
    return true;
  }
  void Tell(const std::string& text) override { told.push_back(text); }
  void ProtectAgain(AccountWindow&) override {}  // the password is always typed
};

// What a save would write, and the order shown.
std::string Snapshot(const AccountWindow& account) {
  std::string text = std::to_string(account.startingBalance) + " " + std::to_string(account.passwordProtected) + " " +
                     account.password + " " + std::to_string(account.sortMode) + "\n";
  for (const std::string& line : Lines(account.entries)) text += line + "\n";
  return text;
}

// The account file as read once, then opened as the window opens it.
struct OpenedFile {
  std::string path;
  DLL<Entry> entries;  // in the file's order
  int32_t startingBalance = 0;
  int32_t passwordProtected = 0;
  char password[15] = {};
  FileKey key;

  void OpenInto(AccountWindow& account) const {
    for (int32_t i = 1; i <= entries.count; ++i) account.entries.InsertAfter(account.entries.count, entries.Get(i));
    account.startingBalance = startingBalance;
    account.passwordProtected = passwordProtected;
    std::memcpy(account.password, password, sizeof password);
    SetField(account.filePath, path);
    SetField(account.title, std::string("a.tly"));
  }
};

Entry RandomEntry(std::mt19937& random) {
  static const int kTypes[] = {kCheck, kDeposit, kAtmWithdrawal, kDebitCard, kInterest};
  static const char* kComments[] = {"Rent", "Salary", "Grocery Store", "Power", ""};
  return MakeEntry(random() % 2, kTypes[random() % 5], std::to_string(100 + random() % 50),
                   std::to_string(1 + random() % 12), std::to_string(1 + random() % 28),
                   std::to_string(1998 + random() % 3), kComments[random() % 5], std::to_string(random() % 100000));
}

void SelectSome(AccountWindow& account, std::mt19937& random) {
  UnselectAll(account);
  for (int i = 0, n = 1 + static_cast<int>(random() % 3); i < n && account.entries.count > 0; ++i) {
    int position = 1 + static_cast<int>(random() % static_cast<unsigned>(account.entries.count));
    if (account.entries.Get(position).selected == 0) ToggleSelection(account, position);
  }
}

// One command of the register, as its window carries it out.
void RandomCommand(AccountWindow& account, std::mt19937& random, bool passwordsToo) {
  switch (random() % 12) {
    case 0:
    case 1:  // Enter in the entry dialog
      account.entries.InsertAfter(0, RandomEntry(random));
      SortAccount(account, account.sortMode, nullptr);
      break;
    case 2:  // Delete
      SelectSome(account, random);
      DeleteSelected(account);
      break;
    case 3:  // Cut
      SelectSome(account, random);
      CutSelected(account);
      UnselectAll(account);
      break;
    case 4:
      if (account.undoList.count > 0) UndoDelete(account, nullptr);
      break;
    case 5:
      PurgeOldest(account, 1 + static_cast<int>(random() % 3), nullptr);
      break;
    case 6:
      if (account.purgeUndoList.count > 0) UndoPurge(account, nullptr);
      break;
    case 7:  // Toggle Cleared, or a reconcile clearing many
      for (int i = 0, n = 1 + static_cast<int>(random() % 4); i < n && account.entries.count > 0; ++i)
        ToggleCleared(account, 1 + static_cast<int>(random() % static_cast<unsigned>(account.entries.count)));
      break;
    case 8:  // Modify, then the window's sort
      if (account.entries.count > 0) {
        int position = 1 + static_cast<int>(random() % static_cast<unsigned>(account.entries.count));
        Entry entry = account.entries.Get(position);
        SetField(entry.amount, std::to_string(random() % 5000));
        account.entries.Replace(position, entry);
        SortAccount(account, account.sortMode, nullptr);
      }
      break;
    case 9:
      account.startingBalance = static_cast<int32_t>(random() % 200000) - 100000;
      break;
    case 10:  // an import: new entries and some cleared, in the sort order
      for (int i = 0; i < 6; ++i) account.entries.InsertAfter(account.entries.count, RandomEntry(random));
      SortAccount(account, account.sortMode, nullptr);
      break;
    case 11:
      if (passwordsToo && random() % 2) {
        SetField(account.password, "pw" + std::to_string(random() % 100));
        break;
      }
      // Select All and Delete, now and then
      if (random() % 4 == 0) {
        SelectAll(account);
        DeleteSelected(account);
        break;
      }
      account.sortMode = kSortByCheckNumber + static_cast<int>(random() % 7);
      SortAccount(account, account.sortMode, nullptr);
      account.journal.RecordSort(account);
      return;
  }
  account.modified = 1;
}

// Runs the session on a disk that dies after `budget` bytes: each change the
// window showed (the journal acknowledged it) with the journal's length then.
struct Shown {
  std::string account;
  size_t journalLength;  // 0 before the journal's file was made
};

std::vector<Shown> Session(const OpenedFile& file, uint32_t seed, MemoryDisk& disk) {
  std::vector<Shown> shown;
  AccountWindow account;
  file.OpenInto(account);
  SortTheEntries(nullptr, &account.entries, kSortByDate);
  account.journal.Begin(kFolder, account, kSortByDate, &file.key);
  shown.push_back({Snapshot(account), 0});
  std::mt19937 random(seed);
  for (int i = 0; i < 300; ++i) {
    RandomCommand(account, random, file.passwordProtected == 1);
    if (!account.journal.Record(account)) break;
    const std::string& path = account.journal.Path();
    shown.push_back({Snapshot(account), account.journal.Started() ? disk.files[path].size() : 0});
    if (account.journal.Started()) {
      EXPECT_EQ(disk.flushed[path], disk.files[path].size()) << "flushed before shown";
    }
  }
  return shown;
}

std::string Recover(const OpenedFile& file, YesUser& user) {
  AccountWindow account;
  file.OpenInto(account);
  if (!OfferRecovery(user, kFolder, account, &file.key)) SortTheEntries(nullptr, &account.entries, kSortByDate);
  return Snapshot(account);
}

// The journal as a crash after byte `cut` leaves it, opened again.
void CheckCut(const OpenedFile& file, const std::string& journal, const std::vector<Shown>& shown, size_t cut) {
  // The last change whose record lies whole before the cut; sorting alone
  // changes nothing to restore.
  const Shown* last = &shown.front();
  for (const Shown& change : shown)
    if (change.journalLength > 0 && change.journalLength <= cut) last = &change;
  MemoryDisk disk;
  disk.files[kFolder + JournalName(file.path, 1)] = journal.substr(0, cut);
  YesUser user;
  user.password = file.password;
  ASSERT_EQ(Recover(file, user), last->account) << "cut after byte " << cut << " of " << journal.size();
  EXPECT_TRUE(user.told.empty()) << user.told.front();
  bool restored = last != &shown.front();
  EXPECT_EQ(user.questions, restored ? 1 : 0);
  EXPECT_EQ(disk.files.size(), restored ? 1u : 0u) << "a journal without a change is removed";
}

void CheckEveryCut(const OpenedFile& file, uint32_t seed) {
  std::vector<Shown> shown;
  std::string journal;
  {
    MemoryDisk disk;
    shown = Session(file, seed, disk);
    journal = disk.files.begin()->second;
  }
  ASSERT_EQ(shown.size(), 301u);
  std::vector<size_t> ends;
  for (const Shown& change : shown)
    if (change.journalLength > 0 && (ends.empty() || ends.back() != change.journalLength))
      ends.push_back(change.journalLength);
  ASSERT_GT(ends.size(), 200u) << "most commands change the account";
  // Each record's edge and the byte before it; every byte of the last six.
  for (size_t end : ends)
    for (size_t cut : {end - 1, end}) CheckCut(file, journal, shown, cut);
  for (size_t cut = ends[ends.size() - 7]; cut <= journal.size(); ++cut) CheckCut(file, journal, shown, cut);

  // A disk that dies leaves that much, and the change it cut short was never
  // acknowledged.
  std::mt19937 random(seed);
  for (int i = 0; i < 20; ++i) {
    size_t cut = random() % journal.size();
    MemoryDisk disk(cut);
    std::vector<Shown> dying = Session(file, seed, disk);
    ASSERT_EQ(disk.files.begin()->second.size(), cut);
    ASSERT_LT(dying.size(), shown.size());
    EXPECT_EQ(dying.back().account, shown[dying.size() - 1].account);
    EXPECT_GT(shown[dying.size()].journalLength, cut) << "the first change not acknowledged";
  }
}

void ReadBack(const ScratchFolder& folder, const DLL<Entry>& entries, const char* password, OpenedFile& file) {
  file.path = folder.File("a.tly");
  EXPECT_EQ(WriteAccountFile(file.path, entries, 2500, password, password[0] ? 1 : 0), 1);
  ScriptedUser user;
  user.typed = {password};
  EXPECT_EQ(ReadAccountFile(user, file.path, file.entries, file.startingBalance, file.password,
                            file.passwordProtected, &file.key),
            1);
}

}  // namespace

TEST(JournalCrash, EveryCutRestoresTheLastChangeShown) {
  ScratchFolder folder;
  DLL<Entry> entries;
  std::mt19937 random(7);
  for (int i = 0; i < 40; ++i) Append(entries, RandomEntry(random));
  for (const char* password : {"", "Secret1"}) {
    SCOPED_TRACE(password[0] ? "protected" : "plain");
    OpenedFile file;
    ReadBack(folder, entries, password, file);
    for (uint32_t seed : {11u, 12u}) CheckEveryCut(file, seed);
  }
}
