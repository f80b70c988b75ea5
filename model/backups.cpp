/*
 * Copies an account file's bytes into a backup folder and later deletes the copies that are no
 * longer wanted. A backup's time lives only in its file name: BackupName writes it, ReadStamp
 * parses it back, and BackupsOf sorts by it, so the two formats must change together.
 * BackUpAccountFile reads the file once, compares it with the newest backup and writes those same
 * bytes under a fresh name. PruneBackups lists the folder anew and lets BackupsToKeep mark what
 * stays. Folder and name are simply joined, so a folder must end in its separator.
 */
#include "model/backups.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "model/accountfile.h"
#include "model/cryptoprims.h"
#include "model/journal.h"
#include "model/safefile.h"

namespace {

const char kEnding[] = ".tly";
constexpr size_t kStampLength = 19;  // "2026-12-16 09.41.07"
// Names taken within one second before a backup gives up.
constexpr int kMostCopies = 16;
constexpr int64_t kDay = 86400;

struct Civil {
  int year, month, day;  // month 1 to 12
};

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(Civil date) {
  // The year is counted from March, so that a leap day is its last day; January and February
  // belong to the year before.
  const int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  // An era is 400 years, or 146097 days. The 399 makes the division round down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  // From March on, each five months hold 153 days, so the term gives the days before a month: 0
  // for March, 31 for April, 61 for May. For 2000-03-01 the era is 5 and the day of era 0, giving
  // 5 * 146097 - 719468 = 11017.
  const int64_t dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil: 719468 moves the count's start from 1970-01-01 back to 0000-03-01,
// where an era begins.
Civil CivilFromDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365. On an era's last day, 146096 - 100 + 4 - 1 =
  // 145999, which gives year 399 and not 400.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Month 0 is March and 11 is February. Day 31 gives (155 + 2) / 153 = 1, April, and then 31 - 31
  // + 1 = 1, its first day.
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

// Rounds down where C++ division rounds toward zero: the second before 1970, -1, falls in day -1
// and not in day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// Reads exactly `count` digits, without sign or blank. On a failure `value` may already be
// changed.
bool ReadDigits(const std::string& text, size_t at, size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// The time and copy that follow an account's stem and a blank, up to ".tly":
// UTC when a "Z" follows the time, otherwise the local time of older names.
bool ReadStamp(const std::string& rest, Backup& backup) {
  const std::string ending = kEnding;
  // This length check comes first because the fixed positions read below rely on it.
  if (rest.size() < kStampLength + ending.size() || rest.compare(rest.size() - ending.size(), ending.size(), ending) != 0)
    return false;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(rest, 0, 4, year) || rest[4] != '-' || !ReadDigits(rest, 5, 2, month) || rest[7] != '-' ||
      !ReadDigits(rest, 8, 2, day) || rest[10] != ' ' || !ReadDigits(rest, 11, 2, hour) || rest[13] != '.' ||
      !ReadDigits(rest, 14, 2, minute) || rest[16] != '.' || !ReadDigits(rest, 17, 2, second))
    return false;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return false;
  // What is left between time and ending: "", "Z", " (2)" or "Z (2)".
  std::string copy = rest.substr(kStampLength, rest.size() - ending.size() - kStampLength);
  const bool utc = !copy.empty() && copy[0] == 'Z';
  if (utc) {
    backup.time = DaysFromCivil({year, month, day}) * kDay + hour * 3600 + minute * 60 + second;
    copy.erase(0, 1);
  } else {
    std::tm local = {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Lets mktime work out whether daylight saving time held at that local time.
    local.tm_isdst = -1;
    backup.time = static_cast<int64_t>(std::mktime(&local));
  }
  if (copy.empty()) return true;
  // Four to six characters leave room for one to three digits, as in " (2)" to " (999)".
  if (copy.size() < 4 || copy.size() > 6 || copy.compare(0, 2, " (") != 0 || copy.back() != ')' ||
      !ReadDigits(copy, 2, copy.size() - 3, backup.copy))
    return false;
  // The first copy is written without a number, so " (1)" is no backup's name.
  return backup.copy >= 2;
}

// The name decides last, so that two names telling the same second and copy still have a fixed
// order.
bool Newer(const Backup& a, const Backup& b) {
  if (a.time != b.time) return a.time > b.time;
  if (a.copy != b.copy) return a.copy > b.copy;
  return a.name > b.name;
}

// Tests by opening for reading, so a file that cannot be opened counts as absent.
bool Exists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file != nullptr) std::fclose(file);
  return file != nullptr;
}

// The old file's bytes, read through the layer so that a test can fail it.
bool ReadOldFile(FileLayer& layer, const std::string& path, std::string& bytes) {
  intptr_t handle = layer.OpenFileForReading(path);
  if (handle == kNoFileHandle) return false;
  bool read = layer.ReadWholeFile(handle, bytes);
  layer.CloseFileQuietly(handle);
  return read;
}

bool WriteCopy(FileLayer& layer, const std::string& folder, const std::string& accountPath, std::time_t now,
               const std::string& bytes) {
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    const std::string path = folder + BackupName(accountPath, now, copy);
    intptr_t handle = layer.CreateNewFile(path);
    if (handle == kNoFileHandle) {
      // A taken name moves on to the next copy number; a failure for another reason, such as a
      // missing folder, ends the attempt.
      if (Exists(path)) continue;
      return false;
    }
    bool written = layer.WriteToFile(handle, bytes.data(), bytes.size());
    if (written && layer.SyncAndCloseFile(handle)) return true;
    // The quiet close follows only a failed write; after SyncAndCloseFile the handle is not used
    // again, whatever it answered.
    if (!written) layer.CloseFileQuietly(handle);
    // A partial file left here would bear a valid name and be taken for the newest backup next
    // time.
    layer.DeleteFileQuietly(path);
    return false;
  }
  return false;
}

bool ReadHolding(const std::string& path, const std::string& password, DLL<Entry>& entries, int32_t& balance) {
  KnownPasswordUi ui(nullptr, password);
  char filePassword[15] = "";
  int32_t passwordProtected = 0;
  int read = ReadAccountFile(ui, path, entries, balance, filePassword, passwordProtected);
  // Wiped on success and failure alike, before the result is looked at.
  WipeBytes(filePassword, sizeof filePassword);
  return read == 1;
}

// Whether the backup at `backupPath` holds what `bytes`, the file at
// `accountPath`, holds.
bool HoldsTheSame(const std::string& accountPath, const std::string& bytes, const std::string& backupPath,
                  const std::string& password) {
  std::string backupBytes;
  if (!ReadOldFile(CurrentFileLayer(), backupPath, backupBytes)) return false;
  if (backupBytes == bytes) return true;
  // Only protected files differ in their bytes while holding the same.
  const char kProtected[] = "talloryp";
  if (bytes.compare(0, sizeof kProtected - 1, kProtected) != 0 ||
      backupBytes.compare(0, sizeof kProtected - 1, kProtected) != 0)
    return false;
  DLL<Entry> mine, theirs;
  int32_t myBalance = 0, theirBalance = 0;
  // The account file is read again from its path, so it must still be the file that `bytes` came
  // from. Any failure to read answers false, which leads to one more backup rather than to a
  // missing one.
  if (!ReadHolding(accountPath, password, mine, myBalance) || !ReadHolding(backupPath, password, theirs, theirBalance))
    return false;
  // Equal counts also keep theirs.Get(i) within its list in the loop below.
  if (myBalance != theirBalance || mine.count != theirs.count) return false;
  for (int32_t i = 1; i <= mine.count; ++i)
    if (FormatEntryLine(mine.Get(i)) != FormatEntryLine(theirs.Get(i))) return false;
  return true;
}

}  // namespace

std::string BackupFolder(const std::string& dataFolder) {
  // Keeps the slash style of `dataFolder`, which must already end in its separator: "data/" gives
  // "data/Backups/".
  char separator = !dataFolder.empty() && dataFolder.back() == '/' ? '/' : '\\';
  return dataFolder + "Backups" + separator;
}

std::string BackupName(const std::string& accountPath, std::time_t utc, int copy) {
  const int64_t seconds = static_cast<int64_t>(utc);
  const int64_t days = FloorDiv(seconds, kDay);
  const int64_t inDay = seconds - days * kDay;
  const Civil date = CivilFromDays(days);
  char stamp[80];
  // Zero padding gives the fixed width ReadStamp needs. 90061 seconds are day 1 and 3661 seconds,
  // so "1970-01-02 01.01.01Z".
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d.%02d.%02dZ", date.year, date.month, date.day,
                static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
  std::string name = AccountFileStem(accountPath) + " " + stamp;
  if (copy > 1) name += " (" + std::to_string(copy) + ")";
  return name + kEnding;
}

std::vector<Backup> BackupsOf(const std::string& accountPath, const std::vector<std::string>& names) {
  // The blank keeps out accounts whose stem merely begins with this one.
  const std::string prefix = AccountFileStem(accountPath) + " ";
  std::vector<Backup> backups;
  for (const std::string& name : names) {
    // A fresh one for each name, since ReadStamp may fill in part of it before it fails.
    Backup backup;
    backup.name = name;
    if (name.compare(0, prefix.size(), prefix) == 0 && ReadStamp(name.substr(prefix.size()), backup))
      backups.push_back(backup);
  }
  std::sort(backups.begin(), backups.end(), Newer);
  return backups;
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // An error while listing ends the loop and leaves the names found so far.
  for (std::filesystem::directory_iterator item(folder, error), end; !error && item != end; item.increment(error))
    names.push_back(item->path().filename().string());
  return names;
}

BackupOutcome BackUpAccountFile(const std::string& folder, const std::string& accountPath, int kept, std::time_t now,
                                const std::string& password) {
  if (kept <= 0) return BackupOutcome::kNoFile;
  if (!Exists(accountPath)) return BackupOutcome::kNoFile;
  FileLayer& layer = CurrentFileLayer();
  std::string bytes;
  std::error_code ignored;
  // An error needs no handling here: without the folder, WriteCopy cannot create its file and the
  // outcome is kFailed.
  std::filesystem::create_directory(folder, ignored);
  if (!ReadOldFile(layer, accountPath, bytes)) return BackupOutcome::kFailed;
  const std::vector<Backup> backups = BackupsOf(accountPath, FileNamesIn(folder));
  // Only the newest is compared, so a file that goes from A to B and back to A gets a backup each
  // time.
  if (!backups.empty() && HoldsTheSame(accountPath, bytes, folder + backups.front().name, password))
    return BackupOutcome::kUnchanged;
  return WriteCopy(layer, folder, accountPath, now, bytes) ? BackupOutcome::kMade : BackupOutcome::kFailed;
}

std::vector<bool> BackupsToKeep(const std::vector<Backup>& newestFirst, int kept, std::time_t now) {
  std::vector<bool> keep(newestFirst.size(), kept <= 0);
  const int64_t today = FloorDiv(static_cast<int64_t>(now), kDay);
  const Civil thisMonth = CivilFromDays(today);
  // Values that no backup's day or month has, so the first one counts as new in both.
  int64_t lastDay = INT64_MIN, lastMonth = INT64_MIN;
  for (size_t i = 0; i < newestFirst.size(); ++i) {
    const int64_t day = FloorDiv(newestFirst[i].time, kDay);
    const Civil date = CivilFromDays(day);
    // A running month number, so that December to January is one step: 2026-12 is 2026 * 12 + 11 =
    // 24323.
    const int64_t month = int64_t{date.year} * 12 + date.month - 1;
    const int64_t monthsAgo = int64_t{thisMonth.year} * 12 + thisMonth.month - 1 - month;
    // Newest first: the first seen of a day or month is its newest.
    if (static_cast<int64_t>(i) < kept) keep[i] = true;
    // Today and the six UTC days before it. With `kept` 1 on April 11 and backups of April 11
    // (two), 10 and 4, the newer one of the 11th and that of the 10th stay; April 4 is seven days
    // back and not its month's newest, so it goes.
    if (day != lastDay && today - day < 7) keep[i] = true;
    if (month != lastMonth && monthsAgo < 12) keep[i] = true;
    lastDay = day;
    lastMonth = month;
  }
  return keep;
}

void PruneBackups(const std::string& folder, const std::string& accountPath, int kept, std::time_t now) {
  const std::vector<Backup> backups = BackupsOf(accountPath, FileNamesIn(folder));
  const std::vector<bool> keep = BackupsToKeep(backups, kept, now);
  FileLayer& layer = CurrentFileLayer();
  // `keep` runs parallel to `backups`. Files whose names BackupsOf does not accept are not in the
  // list and so are never deleted.
  for (size_t i = 0; i < backups.size(); ++i)
    if (!keep[i]) layer.DeleteFileQuietly(folder + backups[i].name);
}
