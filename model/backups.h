// Backups of account files: before a save replaces an account file, the
// bytes it replaces are copied into the "Backups" folder of the data folder,
// named after the account and the time of the save, and only the newest few
// of each account are kept. A protected file's backup is the same protected
// file.
#pragma once

#include <ctime>
#include <string>
#include <vector>

// The folder of the backups, inside the data folder.
std::string BackupFolder(const std::string& dataFolder);

// "home.tly.0123456789abcdef 2026-12-16 09.41.07.tly", the account's stem
// then the local time of the save; `copy` 2 and on (" (2)") for another save
// within the same second.
std::string BackupName(const std::string& accountPath, const std::tm& local, int copy);

// One backup of an account, as its name tells.
struct Backup {
  std::string name;
  std::tm local = {};  // the time of the save: year, month, day, hour, minute, second
  int copy = 1;
};

// The account's backups among a folder's file names, newest first.
std::vector<Backup> BackupsOf(const std::string& accountPath, const std::vector<std::string>& names);

// The names of the files in `folder` (empty when it cannot be read).
std::vector<std::string> FileNamesIn(const std::string& folder);

enum class BackupOutcome {
  kMade,
  kNoFile,  // nothing was there to replace
  kFailed,
};

// Copies the file at `accountPath`, when there is one, into `folder` (made
// when missing) through the current file layer, then removes that account's
// oldest backups beyond `kept`. `kept` 0 makes none and removes none. A
// failure leaves no part of a backup behind and never touches the account's
// file.
BackupOutcome BackUpAccountFile(const std::string& folder, const std::string& accountPath, int kept, std::time_t now);
