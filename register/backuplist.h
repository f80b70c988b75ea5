// "Restore from Backup...": the backups of the active account, newest first,
// each read for its entry count and balance, and the dialog that chooses
// the one to open in a window of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/account.h"
#include "model/accountfile.h"
#include "model/backups.h"
#include "model/dialogcontrols.h"
#include "resources/resource.h"

constexpr int kBackupList = IDC_BACKUP_LIST;
constexpr int kBackupHelp = IDC_BACKUP_HELP;
constexpr int kBackupHelpContext = 800;

struct BackupLine {
  std::string path;
  Backup backup;
  enum Reading { kRead, kOtherPassword, kDamaged } reading = kDamaged;
  int32_t entries = 0;
  Cents balance = 0;
};

// Each backup in `folder` read with the account's password.
std::vector<BackupLine> ReadBackups(const std::string& folder, const std::vector<Backup>& backups,
                                    const std::string& password);
// "12/16/2026 09:41:07, 3 entries, balance 120.50"; a backup that could not
// be read says why instead of its figures ("another password", "damaged").
std::string BackupLineText(const BackupLine& line);

// "RestoreBackupDialog": answers the chosen line + 1, or 0.
class RestoreBackupLogic : public DialogLogic {
 public:
  explicit RestoreBackupLogic(const std::vector<BackupLine>& lines) : lines_(lines) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;
  void OnDoubleClick(DialogControls& dialog, int id) override;

 private:
  const std::vector<BackupLine>& lines_;
};
