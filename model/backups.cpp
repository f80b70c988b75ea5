#include "model/backups.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "model/journal.h"
#include "model/safefile.h"

namespace {

const char kEnding[] = ".tly";
constexpr size_t kStampLength = 19;  // "2026-12-16 09.41.07"
// Names taken within one second before a backup gives up.
constexpr int kMostCopies = 16;

bool ReadDigits(const std::string& text, size_t at, size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// The time and copy that follow an account's stem and a blank, up to ".tly".
bool ReadStamp(const std::string& rest, Backup& backup) {
  const std::string ending = kEnding;
  if (rest.size() < kStampLength + ending.size() || rest.compare(rest.size() - ending.size(), ending.size(), ending) != 0)
    return false;
  std::tm& t = backup.local;
  int year = 0, month = 0;
  if (!ReadDigits(rest, 0, 4, year) || rest[4] != '-' || !ReadDigits(rest, 5, 2, month) || rest[7] != '-' ||
      !ReadDigits(rest, 8, 2, t.tm_mday) || rest[10] != ' ' || !ReadDigits(rest, 11, 2, t.tm_hour) ||
      rest[13] != '.' || !ReadDigits(rest, 14, 2, t.tm_min) || rest[16] != '.' || !ReadDigits(rest, 17, 2, t.tm_sec))
    return false;
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  std::string copy = rest.substr(kStampLength, rest.size() - ending.size() - kStampLength);
  if (copy.empty()) return true;
  if (copy.size() < 4 || copy.size() > 6 || copy.compare(0, 2, " (") != 0 || copy.back() != ')' ||
      !ReadDigits(copy, 2, copy.size() - 3, backup.copy))
    return false;
  return backup.copy >= 2;
}

bool Newer(const Backup& a, const Backup& b) {
  const std::tm &x = a.local, &y = b.local;
  int first[] = {x.tm_year, x.tm_mon, x.tm_mday, x.tm_hour, x.tm_min, x.tm_sec, a.copy};
  int second[] = {y.tm_year, y.tm_mon, y.tm_mday, y.tm_hour, y.tm_min, y.tm_sec, b.copy};
  return std::lexicographical_compare(std::begin(second), std::end(second), std::begin(first), std::end(first));
}

bool Exists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file != nullptr) std::fclose(file);
  return file != nullptr;
}

// The old file's bytes, read through the layer so that a test can fail it.
bool ReadOldFile(FileLayer& layer, const std::string& path, std::string& bytes) {
  intptr_t handle = layer.OpenHeldFile(path, false);
  if (handle == kNoFileHandle) return false;
  bool read = layer.ReadWholeFile(handle, bytes);
  layer.CloseFileQuietly(handle);
  return read;
}

bool WriteCopy(FileLayer& layer, const std::string& folder, const std::string& accountPath, std::time_t now,
               const std::string& bytes) {
  std::tm local = {};
  if (const std::tm* converted = std::localtime(&now)) local = *converted;
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    const std::string path = folder + BackupName(accountPath, local, copy);
    intptr_t handle = layer.CreateNewFile(path);
    if (handle == kNoFileHandle) {
      if (Exists(path)) continue;
      return false;
    }
    bool written = layer.WriteToFile(handle, bytes.data(), bytes.size());
    if (written && layer.SyncAndCloseFile(handle)) return true;
    if (!written) layer.CloseFileQuietly(handle);
    layer.DeleteFileQuietly(path);
    return false;
  }
  return false;
}

}  // namespace

std::string BackupFolder(const std::string& dataFolder) {
  char separator = !dataFolder.empty() && dataFolder.back() == '/' ? '/' : '\\';
  return dataFolder + "Backups" + separator;
}

std::string BackupName(const std::string& accountPath, const std::tm& local, int copy) {
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d.%02d.%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::string name = AccountFileStem(accountPath) + " " + stamp;
  if (copy > 1) name += " (" + std::to_string(copy) + ")";
  return name + kEnding;
}

std::vector<Backup> BackupsOf(const std::string& accountPath, const std::vector<std::string>& names) {
  const std::string prefix = AccountFileStem(accountPath) + " ";
  std::vector<Backup> backups;
  for (const std::string& name : names) {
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
  for (std::filesystem::directory_iterator item(folder, error), end; !error && item != end; item.increment(error))
    names.push_back(item->path().filename().string());
  return names;
}

BackupOutcome BackUpAccountFile(const std::string& folder, const std::string& accountPath, int kept, std::time_t now) {
  if (kept <= 0) return BackupOutcome::kNoFile;
  if (!Exists(accountPath)) return BackupOutcome::kNoFile;
  FileLayer& layer = CurrentFileLayer();
  std::string bytes;
  std::error_code ignored;
  std::filesystem::create_directory(folder, ignored);
  if (!ReadOldFile(layer, accountPath, bytes) || !WriteCopy(layer, folder, accountPath, now, bytes))
    return BackupOutcome::kFailed;
  std::vector<Backup> backups = BackupsOf(accountPath, FileNamesIn(folder));
  for (size_t i = static_cast<size_t>(kept); i < backups.size(); ++i) layer.DeleteFileQuietly(folder + backups[i].name);
  return BackupOutcome::kMade;
}
