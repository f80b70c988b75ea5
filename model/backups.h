// Backups of account files: before a save replaces an account file, the
// bytes it replaces are copied into the "Backups" folder of the data folder,
// named after the account and the time of the save (UTC, so that a clock
// change never reorders them), unless the newest backup already holds the
// same. Once the save succeeded the older ones are thinned out. A protected
// file's backup is the same protected file.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// The folder of the backups, inside the data folder.
std::string BackupFolder(const std::string& dataFolder);

// "home.tly.0123456789abcdef 2026-12-16 09.41.07Z.tly", the account's stem
// then the UTC time of the save; `copy` 2 and on (" (2)") for another save
// within the same second. Older copies of the program wrote the local time,
// without the "Z"; those names are still read.
std::string BackupName(const std::string& accountPath, std::time_t utc, int copy);

// One backup of an account, as its name tells.
struct Backup {
  std::string name;
  int64_t time = 0;  // the save, in seconds since 1970 (UTC)
  int copy = 1;
};

// The account's backups among a folder's file names, newest first.
std::vector<Backup> BackupsOf(const std::string& accountPath, const std::vector<std::string>& names);

// The names of the files in `folder` (empty when it cannot be read).
std::vector<std::string> FileNamesIn(const std::string& folder);

enum class BackupOutcome {
  kMade,
  kNoFile,     // nothing was there to replace
  kUnchanged,  // the newest backup already holds what the file holds
  kFailed,
};

// Copies the file at `accountPath`, when there is one, into `folder` (made
// when missing) through the current file layer, unless the account's newest
// backup holds the same: the same bytes, or for a protected file (whose
// bytes differ at every save) the same balance and entries under `password`.
// `kept` 0 makes none. A failure leaves no part of a backup behind and never
// touches the account's file.
BackupOutcome BackUpAccountFile(const std::string& folder, const std::string& accountPath, int kept, std::time_t now,
                                const std::string& password);

// Which of an account's backups (newest first) stay: the newest `kept`, and
// beyond them the newest of each day of the last week and of each month of
// the last year. With `kept` 0 all stay.
std::vector<bool> BackupsToKeep(const std::vector<Backup>& newestFirst, int kept, std::time_t now);

// Removes the account's backups that BackupsToKeep lets go; run once a save
// has succeeded, so that a failed save never costs an older version.
void PruneBackups(const std::string& folder, const std::string& accountPath, int kept, std::time_t now);
