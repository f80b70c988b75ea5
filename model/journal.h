// The journal of an account's unsaved changes. Each change is appended as a
// record (its length, then its body with a checksum, or sealed under a key
// made from the account's own key for a protected account) and flushed to the
// disk before the window shows it; after a crash the records that verify are
// replayed onto the file as read. A record describes the entry list as an
// edit of the list the journal last recorded: what stayed at either end, then
// runs of that list (by position) or of entries the journal has seen before
// (named by number) and only the new entries written out, so that deleting,
// purging or importing thousands of entries takes a few bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/dll.h"
#include "model/entry.h"

struct AccountWindow;
struct FileKey;
class GcmKey;

// What a journal's records rebuild: the entries (as numbers into every entry
// the journal has seen), the starting balance, the password and the order.
struct JournalState {
  std::vector<Entry> seen;
  std::vector<uint32_t> list;
  int32_t startingBalance = 0;
  int32_t passwordProtected = 0;
  std::string password;
  int32_t sortMode = 0;

  void Fill(DLL<Entry>& entries) const;
};

// The account file as it was when a journal began.
struct JournalBase {
  bool exists = false;
  uint64_t size = 0;
  uint64_t fingerprint = 0;
};
JournalBase BaseOfFile(const std::string& path);

// What the names of an account's own files in the data folder (its journal,
// its backups) begin with: its file's name, then a number drawn from its whole
// path, so that two accounts of one name in different folders never share
// one ("home.tly.0123456789abcdef").
std::string AccountFileStem(const std::string& accountPath);
// The journal's file name for an account; `copy` counts names taken while
// another program holds the first.
std::string JournalName(const std::string& accountPath, int copy);
bool IsJournalName(const std::string& name);
// Whether two paths name the same file on Windows (case and slashes aside).
bool SameAccountPath(const std::string& a, const std::string& b);

class JournalCipher;

// What a journal file holds, read back.
struct JournalReading {
  enum Status {
    kRestorable,   // `changes` records verified (maybe none)
    kUnreadable,   // not a journal, damaged at its start, or sealed under another key
    kOtherFile,    // a journal of another account
    kFileChanged,  // the account file was saved elsewhere after the journal began
  };
  Status status = kUnreadable;
  std::string accountPath;
  bool fileExisted = false;
  int32_t newAccountBalance = 0;  // of an account never saved
  int32_t changes = 0;
  int64_t lastChange = 0;  // seconds since 1970, UTC
  // Whether bytes after the last verified record are more than a record cut
  // short (damage, or sealed under a password that was not given).
  bool damaged = false;
  size_t verifiedLength = 0;
  uint32_t records = 0;  // verified, the header too
  JournalState state;
  std::unique_ptr<JournalCipher> cipher;  // where the records are sealed
  std::string binding;  // what sealed records are bound to
  JournalReading();
  ~JournalReading();
  JournalReading(JournalReading&&) noexcept;
  JournalReading& operator=(JournalReading&&) noexcept;
};

// Only the header: which account, and whether its file existed.
JournalReading ReadJournalHeader(const std::string& bytes);

// Replays `bytes` onto the account file as read (`entries` as
// ReadAccountFile gives them, `startingBalance`, and a protected file's key). `askPassword` is
// asked when records sealed under a password given after the journal began
// follow; it answers the password typed, or false.
JournalReading ReadJournal(const std::string& bytes, const std::string& accountPath, const JournalBase& base,
                           const DLL<Entry>& entries, int32_t startingBalance, int32_t passwordProtected,
                           const char* password, const FileKey* key,
                           const std::function<bool(const std::function<bool(const std::string&)>&, std::string&)>&
                               askPassword);

// The writing half, one per open account. The file is made at the first
// change, in `folder`, and held open until the journal ends.
class AccountJournal {
 public:
  AccountJournal();
  ~AccountJournal();  // closes the file and keeps it
  AccountJournal(const AccountJournal&) = delete;
  AccountJournal& operator=(const AccountJournal&) = delete;

  // Starts from the account as it stands. `order` says how its entries
  // came from the file: 0 in the file's order, or sorted in that mode.
  void Begin(const std::string& folder, const AccountWindow& account, int32_t order, const FileKey* key);
  // Goes on with a journal read back and replayed: the file (held open
  // through `handle`) is cut after its last verified record.
  void Adopt(const std::string& folder, const std::string& path, intptr_t handle, JournalReading&& reading);
  // Appends what changed since the last record; answers false when the
  // record could not be written (the journal stops then).
  bool Record(const AccountWindow& account);
  // The entries were put in `account.sortMode` and nothing else changed.
  bool RecordSort(const AccountWindow& account);
  // Removes the file: the changes were saved, or the user gave them up.
  void End();

  bool Started() const { return handle_ != -1; }
  bool Failed() const { return failed_; }
  const std::string& Path() const { return path_; }

 private:
  bool Append(const std::string& body);
  bool Create();
  bool ApplyAndAppend(const std::string& body);

  std::string folder_;
  std::string accountPath_;
  std::string path_;
  intptr_t handle_ = -1;
  bool failed_ = false;
  bool begun_ = false;
  uint32_t nextRecord_ = 0;
  JournalBase base_;
  int32_t baseOrder_ = 0;
  int32_t baseBalance_ = 0;
  JournalState state_;
  std::unique_ptr<JournalCipher> cipher_;
  std::string binding_;
  std::unique_ptr<FileKey> fileKey_;
  // Every seen entry by a hash of its fields but the cleared flag, made when
  // first needed.
  std::unordered_map<uint64_t, uint32_t> firstWithHash_;
  std::vector<uint32_t> nextWithHash_;
  size_t indexed_ = 0;
  void IndexSeen();
  bool Find(const Entry& entry, uint32_t& id, bool& flipped);
};
