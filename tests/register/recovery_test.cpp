// What opening an account does with an unfinished journal of it: the
// question, Yes and No, and the journals that are damaged, foreign, made
// before the file was saved elsewhere, or still held by another program.
#include <gtest/gtest.h>

#include <cstdio>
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

// Plays the user: it answers from fields set beforehand and keeps what was asked and said.
// ShowMessage and Tell both add to `told`, so a check on its size counts messages of either kind.
class ScriptedRecovery : public RecoveryUi {
 public:
  bool answer = true;
  std::string password;
  std::vector<std::string> questions, told;
  int passwordQuestions = 0;
  void ShowMessage(const char* text, const char*) override { told.push_back(text); }
  // Asked once, with no second try: `typed` is filled in even when isPassword refuses it, and the
  // return value is 1 only when the password fits. A test that sets no password thus plays a user
  // who types nothing.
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
  int protectedAgain = 0;
  // Only counts the call and leaves the account as it is, so a test can still see that the account
  // came back without protection.
  void ProtectAgain(AccountWindow&) override { ++protectedAgain; }
};

// gtest builds a new fixture for each test, so each one starts with Home.tly holding two entries
// and a starting balance of 700, and with no journal yet. Tests that loop over cases have to clear
// the disk and save the file again themselves.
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
    // The file layer is switched for the whole program, not for one call. It has to be set back to
    // the memory disk after the write, or the journals that follow would not land in `disk.files`,
    // where the tests look for them.
    UseFileLayer(nullptr);
    EXPECT_EQ(WriteAccountFile(path, entries, balance, password, *password ? 1 : 0), 1);
    UseFileLayer(&disk);
  }

  // As the register window opens an account: read, then the journal's offer,
  // else the chronological order and a journal begun.
  bool Open(AccountWindow& account, ScriptedRecovery& user, const char* password = "") {
    ScriptedUser reader;
    reader.typed = {password};
    // One key serves the whole opening: it goes to the reader first, then to the offer, and to the
    // new journal if nothing was restored. The offer therefore has to come after the read.
    FileKey key;
    SetField(account.filePath, path);
    SetField(account.title, std::string("Home.tly"));
    EXPECT_EQ(ReadAccountFile(reader, path, account.entries, account.startingBalance, account.password,
                              account.passwordProtected, &key),
              1);
    bool restored = OfferRecovery(user, kFolder, account, &key);
    // After a restore the account is already in its order and its journal goes on. Sorting and
    // calling Begin here as well would start another journal in place of the one just continued.
    if (!restored) {
      SortTheEntries(nullptr, &account.entries, kSortByDate);
      account.journal.Begin(kFolder, account, kSortByDate, &key);
    }
    return restored;
  }

  // Three changes journaled, then the program ends without closing.
  std::string Crash(const char* password = "") {
    // The crash is simply this window going out of scope without a call to End(). The journal's
    // bytes are copied into the return value before that happens.
    AccountWindow account;
    ScriptedRecovery user;
    Open(account, user, password);
    // Put at the top and then sorted by date, the April entry ends up last, after Rent (3/7) and
    // Salary (3/15). That is why position 2, toggled below, is Salary.
    account.entries.InsertAfter(0, MakeEntry(0, kDebitCard, "none", "4", "1", "1998", "Grocery Store", "4599"));
    SortAccount(account, kSortByDate, nullptr);
    account.journal.Record(account);
    // Each Record call makes one change of the count in the question: the new entry, the balance
    // going from 700 to 900, and the cleared flag, three in all.
    account.startingBalance = 900;
    account.journal.Record(account);
    ToggleCleared(account, 2);
    account.journal.Record(account);
    return Journal();
  }

  // Looks only at the journal numbered 1. The lookup with [] adds an empty file when there is
  // none, so a test that counts files or expects an empty disk must not call this first.
  std::string Journal() { return disk.files[kFolder + JournalName(path, 1)]; }

  // One comparable list for the whole account: the starting balance as text, then a line for each
  // entry in the order of the list, so a wrong order fails as well as a wrong field.
  static std::vector<std::string> Shown(const AccountWindow& account) {
    std::vector<std::string> lines = Lines(account.entries);
    lines.insert(lines.begin(), std::to_string(account.startingBalance));
    return lines;
  }

  std::vector<std::string> kept() {
    std::vector<std::string> names;
    // A journal put aside ends in ".kept". The length is tested first because size() - 5 is
    // unsigned and would wrap round for a shorter name.
    for (const auto& file : disk.files)
      if (file.first.size() > 5 && file.first.compare(file.first.size() - 5, 5, ".kept") == 0) names.push_back(file.first);
    return names;
  }

  ScratchFolder folder;
  std::string path;
  MemoryDisk disk;
  // The account after all three changes of Crash. The number after the year is the length of the
  // comment, as 4 for Rent and 13 for Grocery Store.
  const std::vector<std::string> kAfterAll = {"900", "101 3 7 1998 4 Rent Cleared Check 3000",
                                              "none 3 15 1998 6 Salary Cleared Deposit 50000",
                                              "none 4 1 1998 13 Grocery Store UnCleared DebitCard 4599"};
};

TEST_F(Recovery, YesRestoresTheChangesAsUnsavedAndGoesOnWithTheJournal) {
  // Crash has left the same bytes on the disk; this copy is there to compare with once the journal
  // has grown.
  const std::string journal = Crash();
  {
  AccountWindow account;
  ScriptedRecovery user;
  ASSERT_TRUE(Open(account, user));
  ASSERT_EQ(user.questions.size(), 1u);
  const std::string& question = user.questions[0];
  // The text is cut before the time of the last change, which differs from run to run.
  EXPECT_EQ(question.substr(0, question.find(" (last change ")),
            "Tallory 95 ended without saving 3 changes to Home.tly");
  EXPECT_NE(question.find("). Restore them?\n\nIf you answer No, they are kept in the file journals/Home.tly changes of "),
            std::string::npos)
      << question;
  EXPECT_EQ(Shown(account), kAfterAll);
  // The restored changes are in the window but not yet in the account file, so the account has to
  // count as modified.
  EXPECT_EQ(account.modified, 1);
  // A later change goes on in the same journal; a crash now restores both.
  account.startingBalance = 1000;
  ASSERT_TRUE(account.journal.Record(account));
  // The new record is added at the end: the old journal must still be the exact beginning of the
  // file, with none of its bytes rewritten.
  EXPECT_EQ(Journal().substr(0, journal.size()), journal);
  }  // and the program ends again
  AccountWindow again;
  ScriptedRecovery second;
  ASSERT_TRUE(Open(again, second));
  // The three changes of the first crash and the one made after the restore add up to 4, which
  // shows that the second recovery reads old and new records as one journal.
  EXPECT_EQ(second.questions[0].substr(0, 47), "Tallory 95 ended without saving 4 changes to Ho");
  EXPECT_EQ(again.startingBalance, 1000);
  // Saving ends it.
  again.journal.End();
  EXPECT_TRUE(disk.files.empty());
}

// The entry dialog records each entry as it is entered, at the top; the
// window sorts them when the dialog closes, which a crash never reached.
TEST_F(Recovery, EntriesOfADialogLeftOpenComeBackInTheWindowsOrder) {
  {
    AccountWindow account;
    ScriptedRecovery user;
    Open(account, user);
    account.entries.InsertAfter(0, MakeEntry(0, kDebitCard, "none", "4", "1", "1998", "Grocery Store", "4599"));
    // Recorded without a sort before it, so the journal holds the new entry above Rent although
    // its date is the latest.
    ASSERT_TRUE(account.journal.Record(account));
  }
  const std::vector<std::string> sorted = {"700", "101 3 7 1998 4 Rent Cleared Check 3000",
                                           "none 3 15 1998 6 Salary UnCleared Deposit 50000",
                                           "none 4 1 1998 13 Grocery Store UnCleared DebitCard 4599"};
  // The first pass restores, sorts and ends without saving, so the second pass recovers from a
  // journal that already holds that sort. The result must be the same both times.
  for (int crash = 1; crash <= 2; ++crash) {
    SCOPED_TRACE(crash);
    // Measured before Open, because the sort is written to the journal during the opening. The
    // question still speaks of 1 change in the second pass, so that sort is not counted as one of
    // the user's.
    const size_t before = Journal().size();
    AccountWindow account;
    ScriptedRecovery user;
    ASSERT_TRUE(Open(account, user));
    EXPECT_EQ(user.questions[0].substr(0, 52), "Tallory 95 ended without saving 1 change to Home.tly");
    EXPECT_EQ(account.sortMode, kSortByDate);
    EXPECT_EQ(Shown(account), sorted);
    EXPECT_GT(Journal().size(), before) << "the sort is journaled";
  }
}

// A window without a file (a backup opened) is journaled too, as a new
// account of a name of its own beside the journals' folder, which the next
// start opens; a protected one seals everything, its balance too.
TEST_F(Recovery, AnUntitledWindowIsJournaledAsAnAccountOfItsOwn) {
  const std::string folder = "data/Unsaved Changes/";
  for (const char* password : {"", "Secret1"}) {
    SCOPED_TRACE(*password ? "protected" : "plain");
    disk.files.clear();
    {
      AccountWindow account;
      Append(account.entries, MakeEntry(1, kCheck, "101", "3", "7", "1998", "Rent", "3000"));
      // Chosen so that it can be searched for as bytes: stored low byte first it is 92 15 14 03.
      // As a decimal number it is the 51647890 expected after the restore.
      account.startingBalance = 0x3141592;
      account.passwordProtected = *password ? 1 : 0;
      SetField(account.password, std::string(password));
      // There is no file to start from, hence no key. Entries, balance and password have to be set
      // before Begin, since the journal must carry them itself: the window that restores it below
      // starts without entries and still gets Rent back.
      account.journal.Begin(folder, account, kSortByDate, nullptr);
      account.entries.InsertAfter(1, MakeEntry(0, kCheck, "7", "4", "1", "1998", "Landlord", "123456"));
      ASSERT_TRUE(account.journal.Record(account));
    }
    // Asserted because the next lines take the first file of the disk as the journal, which would
    // be undefined on an empty one.
    ASSERT_EQ(disk.files.size(), 1u);
    const std::string name = disk.files.begin()->first.substr(folder.size());
    EXPECT_EQ(name.substr(0, 9), "untitled ");
    const std::string& journal = disk.files.begin()->second;
    if (*password) {
      for (const std::string& secret : {std::string("Landlord"), std::string("Rent"), std::string("3000"),
                                        std::string("\x92\x15\x14\x03", 4)})
        EXPECT_EQ(journal.find(secret), std::string::npos) << secret;
    }
    std::vector<UnfinishedAccount> found = UnfinishedAccounts(folder, {name});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].fileExisted);
    // The folder was data/Unsaved Changes/, but the account's own path is directly under data/, so
    // a later save does not put it among the journals.
    EXPECT_EQ(found[0].path.substr(0, 14), "data/untitled ");
    // The next start opens it as a new account of that name.
    AccountWindow again;
    SetField(again.filePath, found[0].path);
    // With no account file to read, the path and the starting balance come from what
    // UnfinishedAccounts found, and both are set before the offer is made.
    again.startingBalance = found[0].newAccountBalance;
    ScriptedRecovery user;
    user.password = password;
    ASSERT_TRUE(OfferRecovery(user, folder, again, nullptr));
    // No reader has asked for a password here, so the recovery itself must ask, once for the
    // sealed journal and not at all for the plain one.
    EXPECT_EQ(user.passwordQuestions, *password ? 1 : 0);
    EXPECT_EQ(Shown(again), (std::vector<std::string>{"51647890", "101 3 7 1998 4 Rent Cleared Check 3000",
                                                      "7 4 1 1998 8 Landlord UnCleared Check 123456"}));
    EXPECT_EQ(again.passwordProtected, *password ? 1 : 0);
    EXPECT_STREQ(again.password, password);
  }
}

// After a Save the journal begins from the file as saved, in the order the
// account was shown in.
TEST_F(Recovery, AfterASaveTheJournalBeginsFromTheSavedFile) {
  // Kept outside the block because the window it describes is gone when the comparison is made.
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
    // The write hands back the key of the file as just saved, and Begin needs this one: the key
    // from the opening belongs to the contents before the save.
    ASSERT_EQ(WriteAccountFile(path, account.entries, account.startingBalance, "", 0, &key), 1);
    UseFileLayer(&disk);
    // Opening passes kSortByDate because it has just sorted the entries it read. Here the file was
    // written from the list as it stands, so 0 is passed and the saved order is the starting
    // point.
    account.journal.Begin(kFolder, account, 0, &key);
    // Also shows that Begin alone puts nothing on the disk: the new journal appears with its first
    // Record.
    EXPECT_TRUE(disk.files.empty()) << "the save ended the journal";
    ToggleCleared(account, 3);
    ASSERT_TRUE(account.journal.Record(account));
    shown = Shown(account);
  }
  AccountWindow account;
  ScriptedRecovery user;
  ASSERT_TRUE(Open(account, user));
  // The new entry and the sort went into the file with the save, so only the toggle made after it
  // is left to restore.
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
  // Open has already begun a new journal for this window, but without a change it has no file yet,
  // so the kept one is the only file.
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
    // Changes either the journal's bytes, which are put back on the disk afterwards, or the
    // account file through the fixture.
    std::function<void(std::string& journal, Recovery& test)> spoil;
    size_t questions;
    std::vector<std::string> shown;
    const char* told;  // start of the message, "" for none
    bool keptWhole;
  };
  // What the first two records give: the new entry and the balance of 900. Salary is still
  // uncleared because its flag was the third change.
  const std::vector<std::string> afterTwo = {"900", "101 3 7 1998 4 Rent Cleared Check 3000",
                                             "none 3 15 1998 6 Salary UnCleared Deposit 50000",
                                             "none 4 1 1998 13 Grocery Store UnCleared DebitCard 4599"};
  const std::vector<std::string> asSaved = {"700", "101 3 7 1998 4 Rent Cleared Check 3000",
                                            "none 3 15 1998 6 Salary UnCleared Deposit 50000"};
  // A record cut short at the end counts as a write that was interrupted: it is dropped without a
  // word and nothing is kept. A complete record that fails its checksum, or the impossible length
  // 0x7fffffff, keeps the whole journal, though the good records before it are still offered. The
  // byte at size - 6 lies just before the four checksum bytes, in the body, and the byte at 8 lies
  // in the header's body.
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
         // An account without entries and with the same balance is enough: the journal's changes
         // belong to the file's earlier contents, so none may be applied to these.
         DLL<Entry> none;
         test.Save(none, 700);
       },
       0, {"700"}, "Tallory 95 ended without saving changes to Home.tly, but the file has been saved since", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is saved again for each case as well, since a case may have replaced it and Crash
    // needs the two original entries to give the expected lines.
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
      // When part of the journal was unreadable the question says so. The record cut short also
      // leads to a question, but one without this sentence.
      EXPECT_EQ(user.questions[0].find("cannot be read and is not restored") != std::string::npos, c.keptWhole);
    }
  }
}

TEST_F(Recovery, AnotherProgramsJournalIsNeitherOfferedNorTouched) {
  AccountWindow first;
  ScriptedRecovery user;
  Open(first, user);
  first.startingBalance = 5;
  // The file comes into being with this record and stays open, since `first` lives until the test
  // ends. Begin alone would leave nothing for the second window to meet.
  ASSERT_TRUE(first.journal.Record(first));  // held open by the first program
  const std::string held = Journal();
  AccountWindow second;
  ScriptedRecovery other;
  EXPECT_FALSE(Open(second, other));
  EXPECT_TRUE(other.questions.empty());
  second.startingBalance = 6;
  ASSERT_TRUE(second.journal.Record(second));
  // The name numbered 1 is taken, so the second window goes on to number 2 and both can record
  // changes to the same account.
  EXPECT_EQ(second.journal.Path(), kFolder + JournalName(path, 2));
  EXPECT_EQ(Journal(), held);
  second.journal.End();
  // Ending the second journal must remove only its own file, not the one with the account's first
  // name.
  EXPECT_EQ(Journal(), held);
  EXPECT_EQ(UnfinishedAccounts(kFolder, {JournalName(path, 1)}).size(), 0u) << "held: not another's to open";
}

TEST_F(Recovery, StartUpFindsEachAccountOnce) {
  Crash();
  // The same journal under two numbers gives two files that name one account, which must be listed
  // once. The text file is no journal and must be passed over.
  disk.files[kFolder + JournalName(path, 2)] = Journal();
  disk.files[kFolder + std::string("notes.txt")] = "x";
  std::vector<UnfinishedAccount> accounts =
      UnfinishedAccounts(kFolder, {JournalName(path, 1), JournalName(path, 2), "notes.txt"});
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].path, path);
  EXPECT_TRUE(accounts[0].fileExisted);
}

// Moved to another folder after a crash: named at start, and offered when
// the file is opened where it is now, by its bytes; a file of other bytes
// leaves the journal waiting.
TEST_F(Recovery, AMovedAccountsJournalIsNamedAndOfferedWhereTheFileIsNow) {
  Crash();
  const std::string journal = Journal();
  const std::vector<std::string> names = {JournalName(path, 1)};
  const std::string moved = folder.File("Elsewhere.tly");
  // Only the account file moves. The journal keeps the name made from the old path and still gives
  // that path as the account's.
  ASSERT_EQ(std::rename(path.c_str(), moved.c_str()), 0);
  std::vector<UnfinishedAccount> waiting = UnfinishedAccounts(kFolder, names);
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_TRUE(waiting[0].missing);
  EXPECT_EQ(waiting[0].path, path);
  // The other file comes first because it must leave the journal as it was: the second pass needs
  // it whole to restore from.
  for (bool sameBytes : {false, true}) {
    SCOPED_TRACE(sameBytes ? "the moved file" : "another file");
    const std::string opened = sameBytes ? moved : folder.File("Other.tly");
    if (!sameBytes) {
      DLL<Entry> none;
      UseFileLayer(nullptr);
      ASSERT_EQ(WriteAccountFile(opened, none, 700, "", 0), 1);
      UseFileLayer(&disk);
    }
    AccountWindow account;
    ScriptedUser reader;
    SetField(account.filePath, opened);
    SetField(account.title, std::string("Elsewhere.tly"));
    ASSERT_EQ(ReadAccountFile(reader, opened, account.entries, account.startingBalance, account.password,
                              account.passwordProtected),
              1);
    ScriptedRecovery user;
    // A journal's name depends on the account's path, so neither opened path leads to this one.
    // Only the search through all names, which compares contents, can find it.
    ASSERT_FALSE(OfferRecovery(user, kFolder, account, nullptr));
    EXPECT_EQ(OfferMovedRecovery(user, kFolder, names, account, nullptr), sameBytes);
    if (!sameBytes) {
      EXPECT_TRUE(user.questions.empty());
      EXPECT_EQ(Journal(), journal);
      continue;
    }
    ASSERT_EQ(user.questions.size(), 1u);
    // The text before the path is 71 characters long, so the comparison covers all of it and the
    // whole old path, whatever folder the test runs in.
    EXPECT_EQ(user.questions[0].substr(0, 71 + path.size()),
              "Tallory 95 ended without saving 3 changes to Elsewhere.tly when it was " + path);
    EXPECT_EQ(Shown(account), kAfterAll);
  }
}

TEST_F(Recovery, NamesDifferForAccountsOfOneNameInTwoFolders) {
  EXPECT_NE(JournalName("C:\\Bank\\Home.tly", 1), JournalName("C:\\Old\\Home.tly", 1));
  // Case and the kind of slash do not count, so one file opened by two spellings of its path finds
  // the same journal. The folder does count, as the line above shows.
  EXPECT_EQ(JournalName("C:\\Bank\\Home.tly", 1), JournalName("c:/bank/HOME.TLY", 1));
  EXPECT_EQ(JournalName("C:\\Bank\\Home.tly", 1).substr(0, 9), "home.tly.");
}

// A protected account's journal is sealed under its key; a password given
// to a plain account seals every record after it.
TEST_F(Recovery, NoEntryReachesTheDiskInTheClear) {
  const int32_t kBalance = 0x3141592;
  // The first pass has a password from the start, the second gets one in the middle of the
  // journal. The empty string selects the second pass, here and in the checks below.
  for (const char* password : {"Secret1", ""}) {
    SCOPED_TRACE(*password ? "protected" : "given a password");
    disk.files.clear();
    DLL<Entry> entries;
    Append(entries, MakeEntry(0, kDeposit, "none", "3", "15", "1998", "Salary", "50000"));
    Save(entries, kBalance, password);
    {
      AccountWindow account;
      ScriptedRecovery user;
      Open(account, user, password);
      if (!*password) {
        account.passwordProtected = 1;
        SetField(account.password, "Later2");
        // The password is recorded as a change of its own, before the entry, so that the entry
        // after it is already written sealed.
        ASSERT_TRUE(account.journal.Record(account));
      }
      account.entries.InsertAfter(0, MakeEntry(0, kCheck, "7", "4", "1", "1998", "Landlord", "123456"));
      ASSERT_TRUE(account.journal.Record(account));
    }
    EXPECT_EQ(Journal().find("Landlord"), std::string::npos);
    EXPECT_EQ(Journal().find("123456"), std::string::npos);
    EXPECT_EQ(Journal().find("Later2"), std::string::npos);
    if (*password) {
      // Looked for only in the first pass: in the other, the journal was begun while the account
      // was still plain.
      EXPECT_EQ(Journal().find(std::string("\x92\x15\x14\x03", 4)), std::string::npos) << "the starting balance";
    }
    AccountWindow account;
    ScriptedRecovery user;
    user.password = "Later2";
    ASSERT_TRUE(Open(account, user, password));
    // A password typed to open the file is enough for a journal sealed under the file's key. The
    // one given later is unknown to the file, so the recovery has to ask for it.
    EXPECT_EQ(user.passwordQuestions, *password ? 0 : 1);
    EXPECT_EQ(Lines(account.entries).back(), "7 4 1 1998 8 Landlord UnCleared Check 123456");
    EXPECT_EQ(account.passwordProtected, 1);
    EXPECT_STREQ(account.password, *password ? password : "Later2");
  }
}

// The header's checksum stops damage, not a forger: a changed header
// with its checksum made again.
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xffffffffu;
  for (char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xffffffffu;
}

// Lowest byte first: 700 is 0x2bc and becomes bc 02 00 00.
std::string Fixed(uint64_t value, int size = 4) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

// Seven bits to a byte, lowest first, with the top bit set while more follow: 1500 becomes dc 0b,
// and 0 is a single zero byte.
std::string Number(uint32_t value) {
  std::string bytes;
  for (; value >= 0x80; value >>= 7) bytes += static_cast<char>(value | 0x80);
  return bytes + static_cast<char>(value);
}

// A plain record as the journal frames it: length, body, checksum over its
// number and body.
std::string Framed(uint32_t index, const std::string& body) {
  return Fixed(static_cast<uint32_t>(body.size() + 4)) + body + Fixed(Crc32(Fixed(index) + body));
}

// The header's length field plus its own four bytes. Only the two low bytes are read, which is
// enough for a header shorter than 64 KB.
size_t HeaderLength(const std::string& journal) {
  return 4 + (static_cast<unsigned char>(journal[0]) | static_cast<size_t>(static_cast<unsigned char>(journal[1])) << 8);
}

// `at` counts from the start of the header's body, after the length field. Length field and
// checksum, 8 bytes together, are left off before the body is framed again; the records behind it
// stay as they are.
void ChangeHeaderByte(std::string& journal, size_t at, char value) {
  size_t length = HeaderLength(journal);
  journal[4 + at] = value;
  journal = Framed(0, journal.substr(4, length - 8)) + journal.substr(length);
}

// A change record's body: its order, then the list as `segments` after
// nothing kept at either end.
std::string ChangeBody(int32_t order, uint32_t segments, const std::string& runs) {
  return std::string(1, '\x01') + Fixed(0, 8) + Fixed(700) + Fixed(static_cast<uint32_t>(order)) + Number(0) +
         Number(0) + Number(segments) + runs;
}

// Whoever can write the journals' folder cannot add to a protected account.
TEST_F(Recovery, NoForgedOrChangedJournalIsReplayedOntoAProtectedAccount) {
  struct Case {
    const char* what;
    std::function<std::string(Recovery& test)> make;
  };
  const Case cases[] = {
      {"a plain journal",
       [](Recovery& test) {
         AccountWindow forged;
         SetField(forged.filePath, test.path);
         // Begun without a key and without a password, this journal is well formed and has the
         // right name and path. Only its being plain sets it apart from one the account would have
         // made.
         forged.journal.Begin(kFolder, forged, 0, nullptr);
         forged.entries.InsertAfter(0, MakeEntry(0, kCheck, "9", "4", "1", "1998", "Forger", "99999"));
         EXPECT_TRUE(forged.journal.Record(forged));
         return test.Journal();
       }},
      {"a sealed journal of another order",
       [](Recovery& test) {
         std::string journal = test.Crash("Secret1");
         // Makes sure that this byte really holds the order before it is changed; otherwise the
         // case could pass for another reason.
         EXPECT_EQ(journal[4 + 6], static_cast<char>(kSortByDate));
         // The checksum is right again after this, so the change has to be noticed through the
         // sealing.
         ChangeHeaderByte(journal, 6, static_cast<char>(kSortByCheckNumber));
         return journal;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    disk.files.clear();
    DLL<Entry> entries;
    Append(entries, MakeEntry(1, kCheck, "101", "3", "7", "1998", "Rent", "3000"));
    Append(entries, MakeEntry(0, kDeposit, "none", "3", "15", "1998", "Salary", "50000"));
    Save(entries, 700, "Secret1");
    const std::string journal = c.make(*this);
    // Making the journal has left files of its own on the disk. They are cleared so that just the
    // prepared one is found.
    disk.files.clear();
    disk.files[kFolder + JournalName(path, 1)] = journal;
    AccountWindow account;
    ScriptedRecovery user;
    EXPECT_FALSE(Open(account, user, "Secret1"));
    EXPECT_TRUE(user.questions.empty());
    EXPECT_EQ(Shown(account), (std::vector<std::string>{"700", "101 3 7 1998 4 Rent Cleared Check 3000",
                                                        "none 3 15 1998 6 Salary UnCleared Deposit 50000"}));
    ASSERT_EQ(user.told.size(), 1u);
    EXPECT_EQ(user.told[0].substr(0, 77),
              "Tallory 95 found a record of unsaved changes to Home.tly that it cannot read:");
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_EQ(disk.files[kept()[0]], journal);
  }
}

// Each record may copy the whole list again: a few kilobytes of records that
// would rebuild billions of entries stop at the first record beyond the
// bound, and the rest is kept.
TEST_F(Recovery, ARecordThatWouldRebuildTooManyEntriesEndsTheReplay) {
  const std::string crashed = Crash();
  // The real header ties the made-up records to the saved file, so the replay gets as far as the
  // records themselves.
  std::string journal = crashed.substr(0, HeaderLength(crashed));
  uint32_t count = 2;  // the file's entries
  for (uint32_t index = 1; index <= 3; ++index) {
    std::string runs;
    // Each run copies the whole list as it stood before, and there are 1500 of them: 2 entries
    // become 3000, then 4,500,000, then 6,750,000,000. A run takes 3 to 6 bytes, so the three
    // records stay under 20 KB.
    for (int i = 0; i < 1500; ++i) runs += '\x03' + Number(0) + Number(count);
    journal += Framed(index, ChangeBody(kSortByDate, 1500, runs));
    count *= 1500;
  }
  disk.files[kFolder + JournalName(path, 1)] = journal;
  AccountWindow account;
  ScriptedRecovery user;
  ASSERT_TRUE(Open(account, user));
  EXPECT_EQ(user.questions[0].substr(0, 52), "Tallory 95 ended without saving 1 change to Home.tly");
  EXPECT_NE(user.questions[0].find("cannot be read and is not restored"), std::string::npos);
  // The first record is replayed and the second refused before it is built, so the account stays
  // at 3000 entries.
  EXPECT_EQ(account.entries.count, 3000);
  ASSERT_EQ(kept().size(), 1u);
  EXPECT_EQ(disk.files[kept()[0]], journal);
}

// An entry of a record comes back as the account file's reader would make
// it, and an order or amount the reader would refuse ends the replay there.
TEST_F(Recovery, RecordedEntriesAreCheckedAsTheFileReaderChecksThem) {
  // An entry as a record holds it: flag and type in four bytes each, then check number, month,
  // day, year, comment and amount, each with its length before it.
  auto entry = [](uint32_t cleared, uint32_t type, std::vector<std::string> fields) {
    std::string bytes = Fixed(cleared) + Fixed(type);
    for (const std::string& field : fields) bytes += Number(static_cast<uint32_t>(field.size())) + field;
    return bytes;
  };
  struct Case {
    const char* what;
    std::string change;
    const char* restored;  // the added entry's line, nullptr when refused
  };
  // A run starting with 02 carries new entries, here one. In the third case "123" is cut to 12,
  // "456" to 45 and "19987" to 1998, while the line breaks vanish, so "2\n50" becomes 250. The
  // amount 99999999999 does not fit in 32 bits and 3 is not a known order, so those records are
  // refused.
  const Case cases[] = {
      {"as written", ChangeBody(kSortByDate, 1, "\x02" + Number(1) + entry(1, kCheck, {"5", "4", "1", "1998", "Shop", "250"})),
       "5 4 1 1998 4 Shop Cleared Check 250"},
      {"a cleared flag neither 0 nor 1, an unknown type",
       ChangeBody(kSortByDate, 1, "\x02" + Number(1) + entry(7, 555, {"5", "4", "1", "1998", "Shop", "250"})),
       "5 4 1 1998 4 Shop UnCleared Unknown 250"},
      {"date fields too long, line breaks",
       ChangeBody(kSortByDate, 1, "\x02" + Number(1) + entry(0, kDeposit, {"5\r", "123", "456", "19987", "A\r\nB", "2\n50"})),
       "5 12 45 1998 2 AB UnCleared Deposit 250"},
      {"an amount beyond what sums",
       ChangeBody(kSortByDate, 1, "\x02" + Number(1) + entry(0, kCheck, {"5", "4", "1", "1998", "Shop", "99999999999"})),
       nullptr},
      {"an unknown order", ChangeBody(3, 1, "\x02" + Number(1) + entry(1, kCheck, {"5", "4", "1", "1998", "Shop", "250"})),
       nullptr},
  };
  const std::string crashed = Crash();
  const std::string header = crashed.substr(0, HeaderLength(crashed));
  // A good record in front of each case, so that a refused one leaves something to restore: the
  // single entry X.
  const std::string first = ChangeBody(kSortByDate, 1, "\x02" + Number(1) + entry(0, kCheck, {"1", "1", "1", "1998", "X", "1"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    disk.files.clear();
    // The numbers must be 1 and 2, in this order, because each checksum covers its record's place.
    const std::string journal = header + Framed(1, first) + Framed(2, c.change);
    disk.files[kFolder + JournalName(path, 1)] = journal;
    AccountWindow account;
    ScriptedRecovery user;
    ASSERT_TRUE(Open(account, user));
    EXPECT_EQ(account.sortMode, kSortByDate);
    if (c.restored == nullptr) {
      EXPECT_EQ(Lines(account.entries), std::vector<std::string>{"1 1 1 1998 1 X UnCleared Check 1"});
      EXPECT_NE(user.questions[0].find("cannot be read and is not restored"), std::string::npos);
      continue;
    }
    EXPECT_EQ(user.questions[0].substr(0, 53), "Tallory 95 ended without saving 2 changes to Home.tly");
    // Only the entry of the second record is left: its list replaces the one made by the first, so
    // X is gone.
    EXPECT_EQ(Lines(account.entries), std::vector<std::string>{c.restored});
  }
}

// A password given before the crash and not typed at recovery: the changes
// before it come back, and the user hears that the account is plain again.
TEST_F(Recovery, APasswordNotTypedAtRecoveryIsSaidAndOfferedAgain) {
  {
    AccountWindow account;
    ScriptedRecovery user;
    Open(account, user);
    account.startingBalance = 900;
    ASSERT_TRUE(account.journal.Record(account));
    account.passwordProtected = 1;
    SetField(account.password, "Later2");
    // Giving the password is a record of its own, and what follows is sealed under it. Without the
    // password the replay ends here, after the balance of 900.
    ASSERT_TRUE(account.journal.Record(account));
    account.entries.InsertAfter(0, MakeEntry(0, kCheck, "7", "4", "1", "1998", "Landlord", "123456"));
    ASSERT_TRUE(account.journal.Record(account));
  }
  AccountWindow account;
  ScriptedRecovery user;  // types nothing
  ASSERT_TRUE(Open(account, user));
  ASSERT_EQ(user.questions.size(), 2u);
  EXPECT_NE(user.questions[0].find("\n\nA password was given to it after them, and was not typed: the changes after "
                                   "it are not restored, and the account comes back without a password."),
            std::string::npos)
      << user.questions[0];
  EXPECT_EQ(user.questions[1], "Home.tly is restored without a password, although one was given to it before "
                               "Tallory 95 ended. Protect it with a password again?");
  // The scripted user says Yes to both questions, so the offer to protect the account leads to one
  // call. The call does nothing here, hence the 0 below.
  EXPECT_EQ(user.protectedAgain, 1);
  EXPECT_EQ(account.passwordProtected, 0);
  EXPECT_EQ(Shown(account), (std::vector<std::string>{"900", "101 3 7 1998 4 Rent Cleared Check 3000",
                                                      "none 3 15 1998 6 Salary UnCleared Deposit 50000"}));
  // The changes behind the password were not restored, so the journal is kept.
  EXPECT_EQ(kept().size(), 1u);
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
  // Starts at 0, so the first growth measured is the whole journal with its header. A change of
  // the balance uses it up, and the figures after it are for single records.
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
  // Flips every other entry, 5000 of them, in one record. The bound of 80,000 bytes allows 16 for
  // each flip, so the entries cannot be written out again in full.
  for (int position = 1; position <= account.entries.count; position += 2) ToggleCleared(account, position);
  EXPECT_LT(grew(), 10000u * 8) << "a reconcile flips cleared flags by number";
}

}  // namespace
