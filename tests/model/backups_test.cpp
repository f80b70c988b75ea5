// Backups of account files: their names, which of a folder's files are an
// account's backups and in what order, which are made and kept, and their
// sealing under a new password.
#include "model/backups.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/accountfile.h"
#include "model/backupseal.h"
#include "model/journal.h"
#include "tests/model/testsupport.h"

namespace {

std::vector<std::string> NamesOf(const std::vector<Backup>& backups) {
  std::vector<std::string> names;
  for (const Backup& backup : backups) names.push_back(backup.name);
  return names;
}

// 2026-12-DAY 09:41:SECOND UTC.
std::time_t At(int day, int second) { return 1796204460 + (day - 2) * 86400 + second; }

constexpr std::time_t kDay = 86400;

}  // namespace

TEST(Backups, NamesTellTheAccountAndTheUtcTimeOfTheSave) {
  const std::string stem = AccountFileStem("C:\\Bank\\Home.tly");
  EXPECT_EQ(stem.substr(0, 9), "home.tly.");
  EXPECT_EQ(JournalName("C:\\Bank\\Home.tly", 1), stem + ".journal") << "the journal's name begins alike";
  const std::time_t saved = 1797414067;  // 2026-12-16 09:41:07 UTC
  EXPECT_EQ(BackupName("C:\\Bank\\Home.tly", saved, 1), stem + " 2026-12-16 09.41.07Z.tly");
  EXPECT_EQ(BackupName("C:\\Bank\\Home.tly", saved, 2), stem + " 2026-12-16 09.41.07Z (2).tly");
  EXPECT_EQ(BackupName("C:\\Bank\\Home.tly", 0, 1), stem + " 1970-01-01 00.00.00Z.tly");
  EXPECT_EQ(BackupName("c:/bank/HOME.TLY", saved, 1), BackupName("C:\\Bank\\Home.tly", saved, 1));
  EXPECT_NE(BackupName("C:\\Old\\Home.tly", saved, 1), BackupName("C:\\Bank\\Home.tly", saved, 1));
  EXPECT_EQ(BackupFolder("C:\\Data\\"), "C:\\Data\\Backups\\");
  EXPECT_EQ(BackupFolder("/data/"), "/data/Backups/");
}

// Ordered by the UTC time each name tells: a name of older copies, in local
// time, by that local time converted.
TEST(Backups, AnAccountsBackupsAreFoundNewestFirst) {
  const std::string home = "C:\\Bank\\Home.tly";
  const std::string stem = AccountFileStem(home);
  const std::time_t base = At(16, 0);
  auto name = [&](std::time_t offset, int copy) { return BackupName(home, base + offset, copy); };
  std::tm localTime = {};
  localTime.tm_year = 2026 - 1900;
  localTime.tm_mon = 0;
  localTime.tm_mday = 17;
  localTime.tm_hour = 8;
  localTime.tm_isdst = -1;
  const std::time_t legacyTime = std::mktime(&localTime);
  const std::string legacy = stem + " 2026-01-17 08.00.00.tly";
  const std::vector<std::string> names = {
      name(0, 1),
      name(0, 2),
      legacy,  // an earlier month, a later day
      name(3600, 1),
      name(-14 * kDay, 1),
      BackupName("C:\\Old\\Home.tly", base + 5 * kDay, 1),  // another Home.tly
      JournalName(home, 1),
      stem + " 2026-12-16 09.05.07.txt",
      stem + " 2026-13-16 09.05.07.tly",
      stem + " 2026-12-16 09.05.07x.tly",
      stem + " 2026-12-16 09.05.07 (1).tly",
      stem + " 2026-12-16 09.05.07Z (1).tly",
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
            (std::vector<std::string>{name(3600, 1), name(0, 2), name(0, 1), name(-14 * kDay, 1), legacy}));
  std::vector<Backup> found = BackupsOf(home, names);
  EXPECT_EQ(found[1].copy, 2);
  EXPECT_EQ(found[0].time, base + 3600);
  EXPECT_EQ(found[3].time, base - 14 * kDay);
  EXPECT_EQ(found[4].time, legacyTime) << "a local name read as local time";
}

// At the autumn clock change the local hour repeats; UTC names keep the
// order of the saves.
TEST(Backups, OrderHoldsAcrossAClockChange) {
  const std::string home = "C:\\Bank\\Home.tly";
  const std::time_t first = 1792887000;  // 2026-10-25 00:10 UTC, 02:10 in Central Europe
  const std::time_t second = first + 3600;  // 02:10 again there, in winter time
  EXPECT_EQ(NamesOf(BackupsOf(home, {BackupName(home, first, 1), BackupName(home, second, 1)})),
            (std::vector<std::string>{BackupName(home, second, 1), BackupName(home, first, 1)}));
}

// Each save keeps the file it replaces, byte for byte; past the number kept,
// the oldest go once the save is done, never before. Another account's
// backups stay.
TEST(Backups, EachSaveKeepsTheReplacedFileAndOnlyTheNewest) {
  ScratchFolder data, bank;
  const std::string folder = BackupFolder(data.File(""));
  const std::string home = bank.File("home.tly"), other = bank.File("other.tly");
  EXPECT_EQ(BackUpAccountFile(folder, home, 10, At(1, 0), ""), BackupOutcome::kNoFile) << "a first save replaces nothing";
  WriteBytes(other, "other");
  ASSERT_EQ(BackUpAccountFile(folder, other, 10, At(1, 0), ""), BackupOutcome::kMade);
  for (int save = 1; save <= 12; ++save) {
    WriteBytes(home, "save " + std::to_string(save));
    ASSERT_EQ(BackUpAccountFile(folder, home, 10, At(2, save / 2), ""), BackupOutcome::kMade) << save;
    EXPECT_EQ(BackupsOf(home, FileNamesIn(folder)).size(), std::min(save, 10) + (save > 10 ? 1u : 0u))
        << "nothing goes before the save is done";
    PruneBackups(folder, home, 10, At(2, save / 2));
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
  WriteBytes(home, "save 13");
  ASSERT_EQ(BackUpAccountFile(folder, home, 3, At(3, 0), ""), BackupOutcome::kMade);
  PruneBackups(folder, home, 3, At(3, 0));
  EXPECT_EQ(BackupsOf(home, FileNamesIn(folder)).size(), 3u) << "yesterday's newest is among them";
  WriteBytes(home, "save 14");
  EXPECT_EQ(BackUpAccountFile(folder, home, 0, At(4, 0), ""), BackupOutcome::kNoFile);
  PruneBackups(folder, home, 0, At(4, 0));
  EXPECT_EQ(BackupsOf(home, FileNamesIn(folder)).size(), 3u);
}

// A save of what the newest backup already holds makes none: the same bytes,
// or for a protected file, whose bytes differ at every save, the same
// balance and entries.
TEST(Backups, NoBackupWhenNothingChangedSinceTheNewest) {
  DLL<Entry> one, two;
  Append(one, MakeEntry(1, kCheck, "101", "3", "7", "1998", "Rent", "3000"));
  Append(two, MakeEntry(1, kCheck, "101", "3", "7", "1998", "Rent", "3000"));
  Append(two, MakeEntry(0, kDeposit, "none", "3", "9", "1998", "Pay", "9000"));
  struct Save {
    const DLL<Entry>* entries;
    int32_t balance;
    const char* password;  // "" plain
  };
  struct Case {
    const char* name;
    Save first, second;
    BackupOutcome outcome;
  };
  const Case cases[] = {
      {"plain, unchanged", {&one, 5, ""}, {&one, 5, ""}, BackupOutcome::kUnchanged},
      {"plain, an entry more", {&one, 5, ""}, {&two, 5, ""}, BackupOutcome::kMade},
      {"plain, another balance", {&one, 5, ""}, {&one, 6, ""}, BackupOutcome::kMade},
      {"protected, unchanged", {&two, 5, "Secret1"}, {&two, 5, "Secret1"}, BackupOutcome::kUnchanged},
      {"protected, an entry fewer", {&two, 5, "Secret1"}, {&one, 5, "Secret1"}, BackupOutcome::kMade},
      {"protected, another balance", {&two, 5, "Secret1"}, {&two, 7, "Secret1"}, BackupOutcome::kMade},
      {"protected, another password", {&two, 5, "Secret1"}, {&two, 5, "Other22"}, BackupOutcome::kMade},
      {"plain, then protected", {&two, 5, ""}, {&two, 5, "Secret1"}, BackupOutcome::kMade},
  };
  for (const Case& c : cases) {
    ScratchFolder data, bank;
    const std::string folder = BackupFolder(data.File(""));
    const std::string home = bank.File("home.tly");
    auto save = [&](const Save& s) {
      return WriteAccountFile(home, *s.entries, s.balance, s.password, s.password[0] != '\0' ? 1 : 0);
    };
    ASSERT_EQ(save(c.first), 1);
    ASSERT_EQ(BackUpAccountFile(folder, home, 10, At(1, 0), c.first.password), BackupOutcome::kMade) << c.name;
    ASSERT_EQ(save(c.second), 1);
    EXPECT_EQ(BackUpAccountFile(folder, home, 10, At(1, 1), c.second.password), c.outcome) << c.name;
    EXPECT_EQ(BackupsOf(home, FileNamesIn(folder)).size(), c.outcome == BackupOutcome::kMade ? 2u : 1u) << c.name;
  }
}

// Beyond the newest N: the newest of each of the last seven days and of each
// of the last twelve months.
TEST(Backups, KeptAreTheNewestThenOnePerDayForAWeekAndOnePerMonthForAYear) {
  const std::time_t now = At(16, 0);
  struct Case {
    const char* name;
    int kept;
    std::vector<std::time_t> ages;  // newest first, seconds before now
    std::vector<bool> keep;
  };
  const Case cases[] = {
      {"the newest N", 2, {0, 10, 20, 30}, {true, true, false, false}},
      {"none kept keeps all", 0, {0, 10, 400 * kDay}, {true, true, true}},
      {"one per day for a week", 1, {0, 10, kDay, kDay + 10, 6 * kDay, 8 * kDay + 10, 8 * kDay + 20},
       {true, false, true, false, true, false, false}},
      {"one per month for a year", 1, {0, 40 * kDay, 41 * kDay, 80 * kDay, 300 * kDay, 365 * kDay, 400 * kDay},
       {true, true, false, true, true, false, false}},
  };
  for (const Case& c : cases) {
    std::vector<Backup> backups;
    for (std::time_t age : c.ages) {
      Backup backup;
      backup.time = now - age;
      backups.push_back(backup);
    }
    EXPECT_EQ(BackupsToKeep(backups, c.kept, now), c.keep) << c.name;
  }
}

// Protecting an account, or changing its password, seals again each backup
// that opened without a password or with the old one, with its entries in
// their order; a backup of a third password and a damaged one stay as they
// are.
TEST(Backups, ANewPasswordSealsTheOlderBackups) {
  ScratchFolder data, bank;
  const std::string folder = BackupFolder(data.File(""));
  std::filesystem::create_directories(folder);
  const std::string home = bank.File("home.tly");
  DLL<Entry> entries;
  Append(entries, MakeEntry(1, kCheck, "101", "3", "7", "1998", "Rent", "3000"));
  Append(entries, MakeEntry(0, kDeposit, "none", "3", "9", "1998", "Pay", "9000"));
  struct Kept {
    const char* password;  // "" plain; nullptr damaged
    bool resealed;
  };
  const Kept kept[] = {{"", true}, {"Old1", true}, {"Third3", false}, {nullptr, false}};
  std::vector<std::string> paths, before;
  for (size_t i = 0; i < std::size(kept); ++i) {
    paths.push_back(folder + BackupName(home, At(2, static_cast<int>(i)), 1));
    if (kept[i].password == nullptr)
      WriteBytes(paths[i], "talloryp\r\r\ndamaged\r\r\n");
    else
      ASSERT_EQ(WriteAccountFile(paths[i], entries, 44, kept[i].password, kept[i].password[0] != '\0'), 1);
    before.push_back(ReadBytes(paths[i]));
  }
  const ResealOutcome outcome = ResealBackups(folder, home, "Old1", "New2");
  EXPECT_EQ(outcome.resealed, 2);
  EXPECT_TRUE(outcome.failed.empty());
  for (size_t i = 0; i < std::size(kept); ++i) {
    SCOPED_TRACE(paths[i]);
    if (!kept[i].resealed) {
      EXPECT_EQ(ReadBytes(paths[i]), before[i]);
      continue;
    }
    for (const char* password : {"", "Old1"}) {
      ScriptedUser old;
      old.typed = {password};
      DLL<Entry> read;
      int32_t balance = 0, isProtected = 0;
      char filePassword[15] = "";
      EXPECT_EQ(ReadAccountFile(old, paths[i], read, balance, filePassword, isProtected), 0) << password;
    }
    ScriptedUser user;
    user.typed = {"New2"};
    DLL<Entry> read;
    int32_t balance = 0, isProtected = 0;
    char filePassword[15] = "";
    ASSERT_EQ(ReadAccountFile(user, paths[i], read, balance, filePassword, isProtected), 1);
    EXPECT_EQ(isProtected, 1);
    EXPECT_EQ(balance, 44);
    std::vector<std::string> lines = Lines(read);
    std::reverse(lines.begin(), lines.end());  // the reader puts each line in front
    EXPECT_EQ(lines, Lines(entries)) << "the entries in the order saved";
  }
}
