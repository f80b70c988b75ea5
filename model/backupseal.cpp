/*
 * Reads each backup of an account with the old password and writes it back to the same path under
 * the new one; one that cannot be read is passed over, one that cannot be written is reported by
 * its path.
 */
#include "model/backupseal.h"

#include "model/accountfile.h"
#include "model/backups.h"
#include "model/cryptoprims.h"

ResealOutcome ResealBackups(const std::string& folder, const std::string& accountPath, const std::string& oldPassword,
                            const std::string& newPassword) {
  ResealOutcome outcome;
  for (const Backup& backup : BackupsOf(accountPath, FileNamesIn(folder))) {
    const std::string path = folder + backup.name;
    KnownPasswordUi ui(nullptr, oldPassword);
    DLL<Entry> entries;
    int32_t balance = 0, wasProtected = 0;
    char filePassword[15] = "";
    const bool read = ReadAccountFile(ui, path, entries, balance, filePassword, wasProtected) == 1;
    WipeBytes(filePassword, sizeof filePassword);
    if (!read) continue;
    // The reader puts each line in front of those before it; so does this.
    DLL<Entry> inFileOrder;
    // Entries 1, 2, 3 become 3, 2, 1, which undoes the reader's reversal.
    for (int32_t i = 1; i <= entries.count; ++i) inFileOrder.InsertAfter(0, entries.Get(i));
    if (WriteAccountFile(path, inFileOrder, balance, newPassword.c_str(), 1) == 1)
      ++outcome.resealed;
    else
      outcome.failed.push_back(path);
  }
  return outcome;
}
