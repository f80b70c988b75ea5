// Restore from Backup: each backup read with the account's password and
// shown with its figures, or why it cannot be; the dialog's choice.
#include "register/backuplist.h"

#include <gtest/gtest.h>

#include "tests/model/fakedialog.h"
#include "tests/model/testsupport.h"

namespace {

// Saved at 12/16/2026 HOUR:05:07, local time.
Backup BackupNamed(const std::string& name, int hour) {
  Backup backup;
  backup.name = name;
  std::tm local = {};
  // tm counts years from 1900 and months from 0, so 11 is December.
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 16;
  local.tm_hour = hour;
  local.tm_min = 5;
  local.tm_sec = 7;
  // With -1, mktime works out for itself whether daylight saving time applies, so the hour asked
  // for stays the local hour in the text.
  local.tm_isdst = -1;
  backup.time = static_cast<int64_t>(std::mktime(&local));
  return backup;
}

}  // namespace

TEST(BackupList, EachBackupShowsItsFiguresOrWhyNot) {
  ScratchFolder folder;
  DLL<Entry> entries;
  Append(entries, MakeEntry(1, kDeposit, "", "1", "2", "2026", "Salary", "250000"));
  Append(entries, MakeEntry(0, kCheck, "101", "1", "5", "2026", "Rent", "120050"));
  // The balance is the starting balance plus the deposit less the check, in cents: 1000 + 250000 -
  // 120050 = 130950, shown as 1309.50. The other files start from 0, hence 1299.50. This one has
  // no password, yet it must show its figures although Secret1 is given.
  ASSERT_EQ(WriteAccountFile(folder.File("plain.tly"), entries, 1000, "", 0), 1);
  ASSERT_EQ(WriteAccountFile(folder.File("same.tly"), entries, 0, "Secret1", 1), 1);
  ASSERT_EQ(WriteAccountFile(folder.File("older.tly"), entries, 0, "Older1", 1), 1);
  WriteBytes(folder.File("damaged.tly"), "tallory\r\r\n0\r\r\n1 2 3 1998 4 Rent Cleared Check 99999999999 \r\r\n");
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"plain.tly", "12/16/2026 09:05:07, 2 entries, balance 1309.50"},
      {"same.tly", "12/16/2026 09:05:07, 2 entries, balance 1299.50"},
      {"older.tly", "12/16/2026 09:05:07, another password"},
      {"damaged.tly", "12/16/2026 09:05:07, damaged"},
      {"missing.tly", "12/16/2026 09:05:07, damaged"},
  };
  // missing.tly is among the cases but was never written, so a backup without a file has to show
  // as damaged too, with the time still taken from its Backup.
  std::vector<Backup> backups;
  for (const auto& c : cases) backups.push_back(BackupNamed(c.name, 9));
  std::vector<BackupLine> lines = ReadBackups(folder.File(""), backups, "Secret1");
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(BackupLineText(lines[i]), cases[i].text) << cases[i].name;
    EXPECT_EQ(lines[i].path, folder.File(cases[i].name));
  }
}

TEST(BackupList, TheDialogOpensTheChosenLine) {
  std::vector<BackupLine> lines(3);
  // Only a count of 1 takes the singular; 0 reads as entries. The balances of 0, -5 and -10 cents
  // show that a negative amount below 100 cents has no zero before the point.
  const int32_t counts[] = {1, 0, 5};
  for (int i = 0; i < 3; ++i) {
    lines[i].backup = BackupNamed("b", 12 - i);
    lines[i].reading = BackupLine::kRead;
    lines[i].entries = counts[i];
    lines[i].balance = -5 * i;
  }
  RestoreBackupLogic logic(lines);
  FakeDialog dialog;
  logic.OnInit(dialog);
  EXPECT_EQ(dialog.lists[kBackupList],
            (std::vector<std::string>{"12/16/2026 12:05:07, 1 entry, balance 0.00",
                                      "12/16/2026 11:05:07, 0 entries, balance -.05",
                                      "12/16/2026 10:05:07, 5 entries, balance -.10"}));
  EXPECT_EQ(dialog.selectedLines[kBackupList], 0) << "the newest is chosen";
  EXPECT_EQ(dialog.focus, kBackupList);
  logic.OnCommand(dialog, kBackupHelp);
  EXPECT_EQ(dialog.helpContext, kBackupHelpContext);
  EXPECT_FALSE(dialog.ended);
  dialog.selectedLines[kBackupList] = 2;
  logic.OnCommand(dialog, kIdOk);  // Enter
  EXPECT_EQ(dialog.answer, 3);
  dialog.ended = false;
  dialog.selectedLines[kBackupList] = 1;
  logic.OnDoubleClick(dialog, kBackupList);
  EXPECT_EQ(dialog.answer, 2);
  logic.OnCommand(dialog, kIdCancel);  // Esc
  EXPECT_EQ(dialog.answer, 0);
}
