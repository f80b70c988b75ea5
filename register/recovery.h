// Offering back the unsaved changes of a session that ended without closing
// its accounts: on opening an account, from its journal; at start-up, the
// accounts of every journal that no running program holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/account.h"
#include "model/accountfile.h"

// The folder of the journals, inside the preference folder.
std::string JournalFolder(const std::string& preferenceFolder);

class RecoveryUi : public AccountFileUi {
 public:
  virtual void Tell(const std::string& text) = 0;
  // Gives the account a password again, as the Password command does.
  virtual void ProtectAgain(AccountWindow& account) = 0;
};

// "12/16/2026 09:41", in local time.
std::string ChangeTimeText(int64_t secondsSince1970);

// After the account's file was read (its entries as ReadAccountFile gives
// them, before any sort):
// offers what an unfinished journal of it holds. Answers true when the
// changes were restored; the account then holds them, modified, and its
// journal goes on. Otherwise the caller begins the journal.
bool OfferRecovery(RecoveryUi& ui, const std::string& folder, AccountWindow& account, const FileKey* key);
// Then, among the journals `names` in `folder`, one whose account file is
// gone and which began from the very bytes of this file (the file was
// moved): offered in the same way.
bool OfferMovedRecovery(RecoveryUi& ui, const std::string& folder, const std::vector<std::string>& names,
                        AccountWindow& account, const FileKey* key);

// The accounts of the journals no program holds, each once, from the names
// of the files in the journals' folder.
struct UnfinishedAccount {
  std::string path;
  bool fileExisted = false;
  int32_t newAccountBalance = 0;
  bool missing = false;  // its file is no longer there: named, not opened
};
std::vector<UnfinishedAccount> UnfinishedAccounts(const std::string& folder, const std::vector<std::string>& names);
