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

// Answers a protected file's password question with `known` (the open
// account's password) when it is that file's; otherwise asks `inner`, or,
// with none, gives up. Messages go to `inner` too, or are only noted.
class KnownPasswordUi : public AccountFileUi {
 public:
  KnownPasswordUi(AccountFileUi* inner, std::string known) : inner_(inner), known_(std::move(known)) {}
  void ShowMessage(const char* text, const char* caption) override;
  int AskPasswordForOpen(const std::function<bool(const std::string&)>& isPassword, std::string& password) override;

  bool otherPassword = false;  // the file is sealed under another password

 private:
  AccountFileUi* inner_;
  std::string known_;
};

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
