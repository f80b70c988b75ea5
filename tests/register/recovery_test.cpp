// What opening an account does with an unfinished journal of it: the
// question, Yes and No, and the journals that are damaged, foreign, made
// before the file was saved elsewhere, or still held by another program.
#include <gtest/gtest.h>

#include <cstring>

#include "model/journal.h"
#include "model/protectedlines.h"
#include "model/sortlib.h"
#include "register/recovery.h"
#include "register/registerlogic.h"
#include "tests/model/testsupport.h"
#include "tests/register/memorydisk.h"

namespace {

const char kFolder[] = "journals/";

class ScriptedRecovery : public RecoveryUi {
 public:
  bool answer = true;
  std::string password;
  std::vector<std::string> questions, told;
  int passwordQuestions = 0;
  void ShowMessage(const char* text, const char*) override { told.push_back(text); }
  int AskPasswordForOpen(const std::function<bool(const std::string&)>& isPassword, std::string& typed) override {
    ++passwordQuestions;
    typed = password;
    return isPassword(password) ? 1 : 0;
  }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    return answer;
  }
  void Tell(const std::string& text) override { told.push_back(text); }
};

class Recovery : public ::testing::Test {
 public:
  Recovery() {
    path = folder.File("Home.tly");
    DLL<Entry> entries;
    Append(entries, MakeEntry(1, kCheck, "101", "3", "7", "1998", "Rent", "3000"));
    Append(entries, MakeEntry(0, kDeposit, "none", "3", "15", "1998", "Salary", "50000"));
    Save(entries, 700);
  }

  // The account file on the real disk, the journals on the one in memory.
  void Save(const DLL<Entry>& entries, int32_t balance, const char* password = "") {
    UseFileLayer(nullptr);
    EXPECT_EQ(WriteAccountFile(path, entries, balance, password, *password ? 1 : 0), 1);
    UseFileLayer(&disk);
  }

  // As the register window opens an account: read, then the journal's offer,
  // else the chronological order and a journal begun.
  bool Open(AccountWindow& account, ScriptedRecovery& user, const char* password = "") {
    ScriptedUser reader;
    reader.typed = {password};
    FileKey key;
    SetField(account.filePath, path);
    SetField(account.title, std::string("Home.tly"));
    EXPECT_EQ(ReadAccountFile(reader, path, account.entries, account.startingBalance, account.password,
                              account.passwordProtected, &key),
              1);
    bool restored = OfferRecovery(user, kFolder, account, &key);
    if (!restored) {
      SortTheEntries(nullptr, &account.entries, kSortByDate);
      account.journal.Begin(kFolder, account, kSortByDate, &key);
    }
    return restored;
  }

  // Three changes journaled, then the program ends without closing.
  std::string Crash(const char* password = "") {
    AccountWindow account;
    ScriptedRecovery user;
    Open(account, user, password);
    account.entries.InsertAfter(0, MakeEntry(0, kDebitCard, "none", "4", "1", "1998", "Grocery Store", "4599"));
    SortAccount(account, kSortByDate, nullptr);
    account.journal.Record(account);
    account.startingBalance = 900;
    account.journal.Record(account);
    ToggleCleared(account, 2);
    account.journal.Record(account);
    return Journal();
  }

  std::string Journal() { return disk.files[kFolder + JournalName(path, 1)]; }

  static std::vector<std::string> Shown(const AccountWindow& account) {
    std::vector<std::string> lines = Lines(account.entries);
    lines.insert(lines.begin(), std::to_string(account.startingBalance));
    return lines;
  }

  std::vector<std::string> kept() {
    std::vector<std::string> names;
    for (const auto& file : disk.files)
      if (file.first.size() > 5 && file.first.compare(file.first.size() - 5, 5, ".kept") == 0) names.push_back(file.first);
    return names;
  }

  ScratchFolder folder;
  std::string path;
  MemoryDisk disk;
  const std::vector<std::string> kAfterAll = {"900", "101 3 7 1998 4 Rent Cleared Check 3000",
                                              "none 3 15 1998 6 Salary Cleared Deposit 50000",
                                              "none 4 1 1998 13 Grocery Store UnCleared DebitCard 4599"};
};

TEST_F(Recovery, YesRestoresTheChangesAsUnsavedAndGoesOnWithTheJournal) {
  const std::string journal = Crash();
  {
  AccountWindow account;
  ScriptedRecovery user;
  ASSERT_TRUE(Open(account, user));
  ASSERT_EQ(user.questions.size(), 1u);
  const std::string& question = user.questions[0];
  EXPECT_EQ(question.substr(0, question.find(" (last change ")),
            "Tallory 95 ended without saving 3 changes to Home.tly");
  EXPECT_NE(question.find("). Restore them?\n\nIf you answer No, they are kept in the file journals/Home.tly changes of "),
            std::string::npos)
      << question;
  EXPECT_EQ(Shown(account), kAfterAll);
  EXPECT_EQ(account.modified, 1);
  // A later change goes on in the same journal; a crash now restores both.
  account.startingBalance = 1000;
  ASSERT_TRUE(account.journal.Record(account));
  EXPECT_EQ(Journal().substr(0, journal.size()), journal);
  }  // and the program ends again
  AccountWindow again;
  ScriptedRecovery second;
  ASSERT_TRUE(Open(again, second));
  EXPECT_EQ(second.questions[0].substr(0, 47), "Tallory 95 ended without saving 4 changes to Ho");
  EXPECT_EQ(again.startingBalance, 1000);
  // Saving ends it.
  again.journal.End();
  EXPECT_TRUE(disk.files.empty());
}

// After a Save the journal begins from the file as saved, in the order the
// account was shown in.
TEST_F(Recovery, AfterASaveTheJournalBeginsFromTheSavedFile) {
  std::vector<std::string> shown;
  {
    AccountWindow account;
    ScriptedRecovery user;
    Open(account, user);
    account.entries.InsertAfter(0, MakeEntry(0, kDebitCard, "none", "4", "1", "1998", "Grocery Store", "4599"));
    SortAccount(account, kSortHighToLow, nullptr);
    account.sortMode = kSortHighToLow;
    ASSERT_TRUE(account.journal.Record(account));
    UseFileLayer(nullptr);
    FileKey key;
    ASSERT_EQ(WriteAccountFile(path, account.entries, account.startingBalance, "", 0, &key), 1);
    UseFileLayer(&disk);
    account.journal.Begin(kFolder, account, 0, &key);
    EXPECT_TRUE(disk.files.empty()) << "the save ended the journal";
    ToggleCleared(account, 3);
    ASSERT_TRUE(account.journal.Record(account));
    shown = Shown(account);
  }
  AccountWindow account;
  ScriptedRecovery user;
  ASSERT_TRUE(Open(account, user));
  EXPECT_EQ(user.questions[0].substr(0, 52), "Tallory 95 ended without saving 1 change to Home.tly");
  EXPECT_EQ(Shown(account), shown);
  EXPECT_EQ(account.sortMode, kSortHighToLow);
}

TEST_F(Recovery, NoKeepsTheJournalAsideAndOpensTheFileAsItIs) {
  const std::string journal = Crash();
  AccountWindow account;
  ScriptedRecovery user;
  user.answer = false;
  EXPECT_FALSE(Open(account, user));
  EXPECT_EQ(account.startingBalance, 700);
  EXPECT_EQ(account.modified, 0);
  ASSERT_EQ(kept().size(), 1u);
  EXPECT_EQ(disk.files[kept()[0]], journal) << "kept whole";
  EXPECT_EQ(disk.files.size(), 1u) << "no journal left under the account's name";
  AccountWindow later;
  ScriptedRecovery quiet;
  EXPECT_FALSE(Open(later, quiet));
  EXPECT_TRUE(quiet.questions.empty()) << "a kept journal is not offered again";
}

// What a damaged, foreign or outdated journal does: nothing replayed beyond
// what verifies, and the journal kept with a message.
TEST_F(Recovery, JournalsThatCannotBeReplayedWhole) {
  struct Case {
    const char* what;
    std::function<void(std::string& journal, Recovery& test)> spoil;
    size_t questions;
    std::vector<std::string> shown;
    const char* told;  // start of the message, "" for none
    bool keptWhole;
  };
  const std::vector<std::string> afterTwo = {"900", "101 3 7 1998 4 Rent Cleared Check 3000",
                                             "none 3 15 1998 6 Salary UnCleared Deposit 50000",
                                             "none 4 1 1998 13 Grocery Store UnCleared DebitCard 4599"};
  const std::vector<std::string> asSaved = {"700", "101 3 7 1998 4 Rent Cleared Check 3000",
                                            "none 3 15 1998 6 Salary UnCleared Deposit 50000"};
  const Case cases[] = {
      {"the last record cut short", [](std::string& journal, Recovery&) { journal.pop_back(); }, 1, afterTwo, "", false},
      {"a byte of the last record changed", [](std::string& journal, Recovery&) { journal[journal.size() - 6] ^= 1; },
       1, afterTwo, "", true},
      {"a length beyond any record", [](std::string& journal, Recovery&) { journal.append("\xff\xff\xff\x7f", 4); },
       1, kAfterAll, "", true},
      {"the header changed", [](std::string& journal, Recovery&) { journal[8] ^= 1; }, 0, asSaved,
       "Tallory 95 found a record of unsaved changes to Home.tly that it cannot read", true},
      {"not a journal", [](std::string& journal, Recovery&) { journal = "tallory\r\r\n0\r\r\n"; }, 0, asSaved,
       "Tallory 95 found a record of unsaved changes to Home.tly that it cannot read", true},
      {"the file saved elsewhere since",
       [](std::string&, Recovery& test) {
         DLL<Entry> none;
         test.Save(none, 700);
       },
       0, {"700"}, "Tallory 95 ended without saving changes to Home.tly, but the file has been saved since", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    disk.files.clear();
    {
      DLL<Entry> entries;
      Append(entries, MakeEntry(1, kCheck, "101", "3", "7", "1998", "Rent", "3000"));
      Append(entries, MakeEntry(0, kDeposit, "none", "3", "15", "1998", "Salary", "50000"));
      Save(entries, 700);
    }
    std::string journal = Crash();
    c.spoil(journal, *this);
    disk.files[kFolder + JournalName(path, 1)] = journal;
    AccountWindow account;
    ScriptedRecovery user;
    Open(account, user);
    EXPECT_EQ(user.questions.size(), c.questions);
    EXPECT_EQ(Shown(account), c.shown);
    if (*c.told == '\0') {
      EXPECT_TRUE(user.told.empty());
    } else {
      ASSERT_EQ(user.told.size(), 1u);
      EXPECT_EQ(user.told[0].substr(0, std::strlen(c.told)), c.told);
      EXPECT_NE(user.told[0].find("kept in the file journals/Home.tly changes of "), std::string::npos);
    }
    // What cannot be replayed is kept whole, never deleted.
    ASSERT_EQ(kept().size(), c.keptWhole ? 1u : 0u);
    if (c.keptWhole) {
      EXPECT_EQ(disk.files[kept()[0]], journal);
    }
    if (c.questions == 1) {
      EXPECT_EQ(user.questions[0].find("cannot be read and is not restored") != std::string::npos, c.keptWhole);
    }
  }
}

TEST_F(Recovery, AnotherProgramsJournalIsNeitherOfferedNorTouched) {
  AccountWindow first;
  ScriptedRecovery user;
  Open(first, user);
  first.startingBalance = 5;
  ASSERT_TRUE(first.journal.Record(first));  // held open by the first program
  const std::string held = Journal();
  AccountWindow second;
  ScriptedRecovery other;
  EXPECT_FALSE(Open(second, other));
  EXPECT_TRUE(other.questions.empty());
  second.startingBalance = 6;
  ASSERT_TRUE(second.journal.Record(second));
  EXPECT_EQ(second.journal.Path(), kFolder + JournalName(path, 2));
  EXPECT_EQ(Journal(), held);
  second.journal.End();
  EXPECT_EQ(Journal(), held);
  EXPECT_EQ(UnfinishedAccounts(kFolder, {JournalName(path, 1)}).size(), 0u) << "held: not another's to open";
}

TEST_F(Recovery, StartUpFindsEachAccountOnce) {
  Crash();
  disk.files[kFolder + JournalName(path, 2)] = Journal();
  disk.files[kFolder + std::string("notes.txt")] = "x";
  std::vector<UnfinishedAccount> accounts =
      UnfinishedAccounts(kFolder, {JournalName(path, 1), JournalName(path, 2), "notes.txt"});
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].path, path);
  EXPECT_TRUE(accounts[0].fileExisted);
}

TEST_F(Recovery, NamesDifferForAccountsOfOneNameInTwoFolders) {
  EXPECT_NE(JournalName("C:\\Bank\\Home.tly", 1), JournalName("C:\\Old\\Home.tly", 1));
  EXPECT_EQ(JournalName("C:\\Bank\\Home.tly", 1), JournalName("c:/bank/HOME.TLY", 1));
  EXPECT_EQ(JournalName("C:\\Bank\\Home.tly", 1).substr(0, 9), "home.tly.");
}

// A protected account's journal is sealed under its key; a password given
// to a plain account seals every record after it.
TEST_F(Recovery, NoEntryReachesTheDiskInTheClear) {
  for (const char* password : {"Secret1", ""}) {
    SCOPED_TRACE(*password ? "protected" : "given a password");
    disk.files.clear();
    DLL<Entry> entries;
    Append(entries, MakeEntry(0, kDeposit, "none", "3", "15", "1998", "Salary", "50000"));
    Save(entries, 700, password);
    {
      AccountWindow account;
      ScriptedRecovery user;
      Open(account, user, password);
      if (!*password) {
        account.passwordProtected = 1;
        SetField(account.password, "Later2");
        ASSERT_TRUE(account.journal.Record(account));
      }
      account.entries.InsertAfter(0, MakeEntry(0, kCheck, "7", "4", "1", "1998", "Landlord", "123456"));
      ASSERT_TRUE(account.journal.Record(account));
    }
    EXPECT_EQ(Journal().find("Landlord"), std::string::npos);
    EXPECT_EQ(Journal().find("123456"), std::string::npos);
    EXPECT_EQ(Journal().find("Later2"), std::string::npos);
    AccountWindow account;
    ScriptedRecovery user;
    user.password = "Later2";
    ASSERT_TRUE(Open(account, user, password));
    EXPECT_EQ(user.passwordQuestions, *password ? 0 : 1);
    EXPECT_EQ(Lines(account.entries).front(), "7 4 1 1998 8 Landlord UnCleared Check 123456");
    EXPECT_EQ(account.passwordProtected, 1);
    EXPECT_STREQ(account.password, *password ? password : "Later2");
  }
}

// Changes to many entries are a few bytes: the entries are named by number.
TEST_F(Recovery, BulkChangesAreCompactRecords) {
  DLL<Entry> entries;
  for (int i = 0; i < 10000; ++i)
    Append(entries, MakeEntry(i % 2, kCheck, std::to_string(i), "1", std::to_string(1 + i % 28), "1999", "Payee",
                              std::to_string(100 + i)));
  Save(entries, 0);
  AccountWindow account;
  ScriptedRecovery user;
  Open(account, user);
  size_t length = 0;
  auto grew = [&] {
    EXPECT_TRUE(account.journal.Record(account));
    size_t now = Journal().size(), growth = now - length;
    length = now;
    return growth;
  };
  account.startingBalance = 1;
  grew();
  PurgeOldest(account, 5000, nullptr);
  EXPECT_LT(grew(), 64u) << "Purge";
  UndoPurge(account, nullptr);
  EXPECT_LT(grew(), 64u) << "Undo PURGE";
  SelectAll(account);
  DeleteSelected(account);
  EXPECT_LT(grew(), 64u) << "Select All + Delete";
  UndoDelete(account, nullptr);
  EXPECT_LT(grew(), 64u) << "Undo";
  for (int position = 1; position <= account.entries.count; position += 2) ToggleCleared(account, position);
  EXPECT_LT(grew(), 10000u * 8) << "a reconcile flips cleared flags by number";
}

}  // namespace
