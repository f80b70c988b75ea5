#include "register/recovery.h"

#include <cstdio>
#include <ctime>
#include <new>

#include "model/safefile.h"
#include "model/sortlib.h"

namespace {

std::string NameOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Exists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file != nullptr) std::fclose(file);
  return file != nullptr;
}

// A name of its own for a journal put aside, beside the journals.
std::string KeptPath(const std::string& folder, const std::string& accountPath) {
  std::time_t now = std::time(nullptr);
  char stamp[32] = "";
  if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", local);
  std::string stem = folder + NameOf(accountPath) + " changes of " + stamp;
  std::string path = stem + ".kept";
  for (int copy = 2; Exists(path); ++copy) path = stem + " (" + std::to_string(copy) + ").kept";
  return path;
}

std::string Changes(int32_t count) { return std::to_string(count) + (count == 1 ? " change" : " changes"); }

void PutAside(const std::string& journal, const std::string& kept) {
  CurrentFileLayer().ReplaceFileWith(journal, kept);
}

}  // namespace

std::string JournalFolder(const std::string& preferenceFolder) {
  char separator = !preferenceFolder.empty() && preferenceFolder.back() == '/' ? '/' : '\\';
  return preferenceFolder + "Unsaved Changes" + separator;
}

std::string ChangeTimeText(int64_t secondsSince1970) {
  std::time_t time = static_cast<std::time_t>(secondsSince1970);
  const std::tm* local = std::localtime(&time);
  if (local == nullptr) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d/%04d %02d:%02d", local->tm_mon + 1, local->tm_mday, local->tm_year + 1900,
                local->tm_hour, local->tm_min);
  return text;
}

namespace {

enum class Offer { kNone, kRestored, kDone };

// Offers the journal at `path` (held open through `handle`) if it holds
// changes to `account` whose file it names `journalAccount`; kNone when it is
// another account's, or was begun on other bytes and `movedOnly`.
Offer OfferJournal(RecoveryUi& ui, const std::string& folder, const std::string& path, intptr_t handle,
                   const std::string& journalAccount, bool movedOnly, AccountWindow& account, const FileKey* key) {
  FileLayer& layer = CurrentFileLayer();
  const std::string title = account.title;
  std::string bytes;
  JournalReading reading;
  bool passwordNotTyped = false;
  if (layer.ReadWholeFile(handle, bytes)) {
    auto askPassword = [&](const std::function<bool(const std::string&)>& isPassword, std::string& typed) {
      passwordNotTyped = ui.AskPasswordForOpen(isPassword, typed) != 1;
      return !passwordNotTyped;
    };
    try {
      reading = ReadJournal(bytes, journalAccount, BaseOfFile(account.filePath), account.entries,
                            account.startingBalance, account.passwordProtected, account.password, key, askPassword);
    } catch (const std::bad_alloc&) {
      reading = JournalReading();  // more than memory holds: put aside, never a crash at every open
    }
  }
  if (reading.status == JournalReading::kOtherFile ||
      (movedOnly && reading.status != JournalReading::kRestorable)) {
    layer.CloseFileQuietly(handle);
    return Offer::kNone;
  }
  if (reading.status == JournalReading::kRestorable && reading.changes == 0 && !reading.damaged) {
    layer.CloseFileQuietly(handle);
    if (!movedOnly) layer.DeleteFileQuietly(path);  // it holds no change
    return Offer::kNone;
  }
  const std::string kept = KeptPath(folder, account.filePath);
  if (reading.status != JournalReading::kRestorable || reading.changes == 0) {
    layer.CloseFileQuietly(handle);
    PutAside(path, kept);
    ui.Tell(reading.status == JournalReading::kFileChanged
                ? "Tallory 95 ended without saving changes to " + title +
                      ", but the file has been saved since they began, so they cannot be restored onto it. They "
                      "are kept in the file " + kept + "."
                : "Tallory 95 found a record of unsaved changes to " + title +
                      " that it cannot read: it is damaged, or was not made for this file. It is kept in the "
                      "file " + kept + ".");
    return Offer::kDone;
  }
  std::string question = "Tallory 95 ended without saving " + Changes(reading.changes) + " to " + title +
                         (movedOnly ? " when it was " + journalAccount : "") + " (last change " +
                         ChangeTimeText(reading.lastChange) + "). Restore them?\n\n";
  if (passwordNotTyped)
    question += "A password was given to it after them, and was not typed: the changes after it are not restored, "
                "and the account comes back without a password. The whole record is kept in the file " + kept + ".";
  else
    question += reading.damaged ? "What follows them in its record cannot be read and is not restored. The whole "
                                  "record is kept in the file " + kept + "."
                                : "If you answer No, they are kept in the file " + kept + ".";
  if (!ui.AskYesNo(question)) {
    layer.CloseFileQuietly(handle);
    PutAside(path, kept);
    return Offer::kDone;
  }
  if (reading.damaged) {
    SafeFileWriter copyAside(kept);
    copyAside.Write(bytes);
    copyAside.Commit();
  }
  const JournalState& state = reading.state;
  state.Fill(account.entries);
  account.startingBalance = state.startingBalance;
  account.passwordProtected = state.passwordProtected;
  SetField(account.password, state.password);
  account.sortMode = state.sortMode;
  account.modified = 1;
  account.journal.Adopt(folder, path, handle, std::move(reading));
  // Entries added in a dialog the crash left open were never put in the
  // window's order: that sort is one more record.
  SortTheEntries(nullptr, &account.entries, account.sortMode);
  account.journal.RecordSort(account);
  // Saved now, it would be saved without the password the user gave it.
  if (passwordNotTyped && account.passwordProtected != 1 &&
      ui.AskYesNo(title + " is restored without a password, although one was given to it before Tallory 95 ended. "
                          "Protect it with a password again?"))
    ui.ProtectAgain(account);
  return Offer::kRestored;
}

// The account file a journal names, and whether that file is there.
bool HeaderOf(const std::string& folder, const std::string& name, JournalReading& header) {
  FileLayer& layer = CurrentFileLayer();
  intptr_t handle = layer.OpenHeldFile(folder + name, false);
  if (handle == kNoFileHandle) return false;
  std::string bytes;
  bool read = layer.ReadWholeFile(handle, bytes);
  layer.CloseFileQuietly(handle);
  header = ReadJournalHeader(bytes);
  return read && header.status == JournalReading::kRestorable;
}

}  // namespace

bool OfferRecovery(RecoveryUi& ui, const std::string& folder, AccountWindow& account, const FileKey* key) {
  FileLayer& layer = CurrentFileLayer();
  for (int copy = 1; copy <= 64; ++copy) {
    const std::string path = folder + JournalName(account.filePath, copy);
    // Missing, or held by another program that is still writing it.
    intptr_t handle = layer.OpenHeldFile(path, false);
    if (handle == kNoFileHandle) continue;
    Offer offer = OfferJournal(ui, folder, path, handle, account.filePath, false, account, key);
    if (offer == Offer::kRestored) return true;
    if (offer == Offer::kDone) return false;
  }
  return false;
}

bool OfferMovedRecovery(RecoveryUi& ui, const std::string& folder, const std::vector<std::string>& names,
                        AccountWindow& account, const FileKey* key) {
  for (const std::string& name : names) {
    JournalReading header;
    if (!IsJournalName(name) || !HeaderOf(folder, name, header) || !header.fileExisted ||
        SameAccountPath(header.accountPath, account.filePath) || Exists(header.accountPath))
      continue;
    intptr_t handle = CurrentFileLayer().OpenHeldFile(folder + name, false);
    if (handle == kNoFileHandle) continue;
    Offer offer = OfferJournal(ui, folder, folder + name, handle, header.accountPath, true, account, key);
    if (offer == Offer::kRestored) return true;
    if (offer == Offer::kDone) return false;
  }
  return false;
}

std::vector<UnfinishedAccount> UnfinishedAccounts(const std::string& folder, const std::vector<std::string>& names) {
  std::vector<UnfinishedAccount> accounts;
  for (const std::string& name : names) {
    JournalReading header;
    if (!IsJournalName(name) || !HeaderOf(folder, name, header)) continue;
    // A file gone since cannot be opened: it is named, and its journal waits
    // for it (or for the file moved, opened where it is now).
    bool missing = header.fileExisted && !Exists(header.accountPath);
    bool listed = false;
    for (const UnfinishedAccount& account : accounts) listed = listed || SameAccountPath(account.path, header.accountPath);
    if (!listed) accounts.push_back({header.accountPath, header.fileExisted, header.newAccountBalance, missing});
  }
  return accounts;
}
