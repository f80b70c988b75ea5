#include "register/backuplist.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <thread>

#include "model/cryptoprims.h"

namespace {

BackupLine ReadBackup(const std::string& folder, const Backup& backup, const std::string& password) {
  BackupLine line;
  line.path = folder + backup.name;
  line.backup = backup;
  KnownPasswordUi ui(nullptr, password);
  DLL<Entry> entries;
  int32_t startingBalance = 0, passwordProtected = 0;
  char filePassword[15] = "";
  if (ReadAccountFile(ui, line.path, entries, startingBalance, filePassword, passwordProtected) == 1) {
    line.reading = BackupLine::kRead;
    line.entries = entries.count;
    line.balance = startingBalance;
    for (int32_t i = 1; i <= entries.count; ++i) line.balance += BalanceEffect(entries.Get(i));
  } else {
    line.reading = ui.otherPassword ? BackupLine::kOtherPassword : BackupLine::kDamaged;
  }
  WipeBytes(filePassword, sizeof filePassword);
  return line;
}

}  // namespace

// Each protected backup has a salt of its own and so costs a slow key
// derivation: the backups are read on every core at once.
std::vector<BackupLine> ReadBackups(const std::string& folder, const std::vector<Backup>& backups,
                                    const std::string& password) {
  std::vector<BackupLine> lines(backups.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < backups.size();) lines[i] = ReadBackup(folder, backups[i], password);
  };
  const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
  std::vector<std::thread> helpers;
  for (size_t k = 1; k < std::min(cores, backups.size()); ++k) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  return lines;
}

std::string BackupLineText(const BackupLine& line) {
  // Named by UTC, shown in local time.
  std::tm t = {};
  const std::time_t utc = static_cast<std::time_t>(line.backup.time);
  if (const std::tm* local = std::localtime(&utc)) t = *local;
  char when[48];
  std::snprintf(when, sizeof when, "%d/%d/%04d %02d:%02d:%02d, ", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900,
                t.tm_hour, t.tm_min, t.tm_sec);
  switch (line.reading) {
    case BackupLine::kRead:
      return when + std::to_string(line.entries) + (line.entries == 1 ? " entry" : " entries") + ", balance " +
             FormatCents(line.balance);
    case BackupLine::kOtherPassword: return when + std::string("another password");
    case BackupLine::kDamaged: break;
  }
  return when + std::string("damaged");
}

void RestoreBackupLogic::OnInit(DialogControls& dialog) {
  dialog.ClearList(kBackupList);
  for (const BackupLine& line : lines_) dialog.AddToList(kBackupList, BackupLineText(line));
  dialog.SelectLine(kBackupList, 0);
  dialog.Focus(kBackupList);
}

void RestoreBackupLogic::OnCommand(DialogControls& dialog, int id) {
  if (id == kIdCancel) {
    dialog.End(0);
  } else if (id == kBackupHelp) {
    dialog.Help(kBackupHelpContext);
  } else if (id == kIdOk) {
    int chosen = dialog.SelectedLine(kBackupList);
    if (chosen >= 0 && chosen < static_cast<int>(lines_.size())) dialog.End(chosen + 1);
  }
}

void RestoreBackupLogic::OnDoubleClick(DialogControls& dialog, int id) {
  if (id == kBackupList) OnCommand(dialog, kIdOk);
}
