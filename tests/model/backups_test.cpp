// Backups of account files: their names, which of a folder's files are an
// account's backups and in what order, and the newest kept.
#include "model/backups.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/journal.h"
#include "tests/model/testsupport.h"

namespace {

std::tm Local(int year, int month, int day, int hour, int minute, int second) {
  std::tm local = {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  return local;
}

std::vector<std::string> NamesOf(const std::vector<Backup>& backups) {
  std::vector<std::string> names;
  for (const Backup& backup : backups) names.push_back(backup.name);
  return names;
}

std::time_t At(int day, int second) {
  std::tm local = Local(2026, 12, day, 9, 41, second);
  local.tm_isdst = -1;
  return std::mktime(&local);
}

}  // namespace

TEST(Backups, NamesTellTheAccountAndTheTimeOfTheSave) {
  const std::string stem = AccountFileStem("C:\\Bank\\Home.tly");
  EXPECT_EQ(stem.substr(0, 9), "home.tly.");
  EXPECT_EQ(JournalName("C:\\Bank\\Home.tly", 1), stem + ".journal") << "the journal's name begins alike";
  const std::tm saved = Local(2026, 12, 16, 9, 41, 7);
  EXPECT_EQ(BackupName("C:\\Bank\\Home.tly", saved, 1), stem + " 2026-12-16 09.41.07.tly");
  EXPECT_EQ(BackupName("C:\\Bank\\Home.tly", saved, 2), stem + " 2026-12-16 09.41.07 (2).tly");
  EXPECT_EQ(BackupName("c:/bank/HOME.TLY", saved, 1), BackupName("C:\\Bank\\Home.tly", saved, 1));
  EXPECT_NE(BackupName("C:\\Old\\Home.tly", saved, 1), BackupName("C:\\Bank\\Home.tly", saved, 1));
  EXPECT_EQ(BackupFolder("C:\\Data\\"), "C:\\Data\\Backups\\");
  EXPECT_EQ(BackupFolder("/data/"), "/data/Backups/");
}

TEST(Backups, AnAccountsBackupsAreFoundNewestFirst) {
  const std::string home = "C:\\Bank\\Home.tly";
  const std::string stem = AccountFileStem(home);
  auto name = [&](int month, int day, int hour, int second, int copy) {
    return BackupName(home, Local(2026, month, day, hour, 0, second), copy);
  };
  const std::vector<std::string> names = {
      name(12, 16, 9, 5, 1),
      name(12, 16, 9, 5, 2),
      name(1, 17, 8, 0, 1),   // an earlier month, a later day
      name(12, 16, 10, 0, 1),
      name(12, 2, 23, 59, 1),
      BackupName("C:\\Old\\Home.tly", Local(2026, 12, 31, 0, 0, 0), 1),  // another Home.tly
      JournalName(home, 1),
      stem + " 2026-12-16 09.05.07.txt",
      stem + " 2026-13-16 09.05.07x.tly",
      stem + " 2026-12-16 09.05.07 (1).tly",
      stem + " 2026-12-16 09.05.07 (x).tly",
      stem + " 2026-12-16 09.05.07 (1x).tly",
      stem + " 2026-12-16 09.O5.07.tly",
      stem + " 2026-12-1x 09.05.07.tly",
      stem + " 2026-12-16_09.05.07.tly",
      stem + " 2026-12-16 09.05:07.tly",
      stem + " 2026-12-16.tly",
      "notes.txt",
  };
  EXPECT_EQ(NamesOf(BackupsOf(home, names)),
            (std::vector<std::string>{name(12, 16, 10, 0, 1), name(12, 16, 9, 5, 2), name(12, 16, 9, 5, 1),
                                      name(12, 2, 23, 59, 1), name(1, 17, 8, 0, 1)}));
  std::vector<Backup> found = BackupsOf(home, names);
  EXPECT_EQ(found[1].copy, 2);
  EXPECT_EQ(found[0].local.tm_hour, 10);
  EXPECT_EQ(found[3].local.tm_mday, 2);
  EXPECT_EQ(found[4].local.tm_mon, 0) << "January";
  EXPECT_EQ(found[4].local.tm_year, 126);
}

// Each save keeps the file it replaces, byte for byte; past the number kept,
// the oldest go. Another account's backups stay.
TEST(Backups, EachSaveKeepsTheReplacedFileAndOnlyTheNewest) {
  ScratchFolder data, bank;
  const std::string folder = BackupFolder(data.File(""));
  const std::string home = bank.File("home.tly"), other = bank.File("other.tly");
  EXPECT_EQ(BackUpAccountFile(folder, home, 10, At(1, 0)), BackupOutcome::kNoFile) << "a first save replaces nothing";
  WriteBytes(other, "other");
  ASSERT_EQ(BackUpAccountFile(folder, other, 10, At(1, 0)), BackupOutcome::kMade);
  for (int save = 1; save <= 12; ++save) {
    WriteBytes(home, "save " + std::to_string(save));
    ASSERT_EQ(BackUpAccountFile(folder, home, 10, At(2, save / 2)), BackupOutcome::kMade) << save;
  }
  std::vector<Backup> backups = BackupsOf(home, FileNamesIn(folder));
  ASSERT_EQ(backups.size(), 10u);
  for (size_t i = 0; i < backups.size(); ++i)
    EXPECT_EQ(ReadBytes(folder + backups[i].name), "save " + std::to_string(12 - i)) << backups[i].name;
  EXPECT_EQ(backups[0].copy, 1) << "save 12 came a second after save 11";
  EXPECT_EQ(backups[1].copy, 2) << "save 11 shared its second with save 10";
  EXPECT_EQ(BackupsOf(other, FileNamesIn(folder)).size(), 1u);
  EXPECT_EQ(ReadBytes(home), "save 12") << "the account's file is only read";

  // Fewer kept: the next save removes the surplus; none kept makes none.
  ASSERT_EQ(BackUpAccountFile(folder, home, 3, At(3, 0)), BackupOutcome::kMade);
  EXPECT_EQ(BackupsOf(home, FileNamesIn(folder)).size(), 3u);
  EXPECT_EQ(BackUpAccountFile(folder, home, 0, At(4, 0)), BackupOutcome::kNoFile);
  EXPECT_EQ(BackupsOf(home, FileNamesIn(folder)).size(), 3u);
}
