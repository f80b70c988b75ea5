// Shared by the fuzz targets: a scratch folder of the process's own, file
// bytes, the fixed password, and the checks that end a run with a finding.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/accountfile.h"
#include "model/dll.h"
#include "model/entry.h"

namespace fuzz {

constexpr char kPassword[] = "fuzz";

// Files are written and replaced on every run: a memory-backed folder keeps
// that cheap.
inline const std::string& Folder() {
  // Never destroyed: the folder is removed at exit, after static objects go.
  static const std::string* folder = [] {
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string name = base + "/tallory-fuzz-XXXXXX";
    if (!mkdtemp(&name[0])) std::abort();
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return new std::string(name + "/");
  }();
  return *folder;
}

inline std::string PathOf(const char* name) { return Folder() + name; }

inline void WriteFileBytes(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
}

inline void Remove(const char* name) { std::remove(PathOf(name).c_str()); }

// A finding: what the reader accepted did not come back as it was.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "round trip broken: %s\n", what);
  std::abort();
}

inline bool SameEntry(const Entry& a, const Entry& b) {
  return a.cleared == b.cleared && a.type == b.type && !std::strcmp(a.checkNumber, b.checkNumber) &&
         !std::strcmp(a.month, b.month) && !std::strcmp(a.day, b.day) && !std::strcmp(a.year, b.year) &&
         !std::strcmp(a.comment, b.comment) && !std::strcmp(a.amount, b.amount);
}

// The reader puts each entry in front of those before it, so a file written
// from what was read reads back in the opposite order.
inline bool SameEntriesReversed(const DLL<Entry>& a, const DLL<Entry>& b) {
  if (a.count != b.count) return false;
  for (int32_t i = 1; i <= a.count; ++i)
    if (!SameEntry(a.Get(i), b.Get(a.count + 1 - i))) return false;
  return true;
}

// Types the fixed password once; never shows anything; answers every
// Yes-or-No question with `yes`.
class FixedPasswordUser : public AccountFileUi {
 public:
  bool yes = true;
  int questions = 0;
  void ShowMessage(const char*, const char*) override {}
  bool AskYesNo(const std::string&) override {
    ++questions;
    return yes;
  }
  int AskPasswordForOpen(const std::function<bool(const std::string&)>& isPassword, std::string& password) override {
    if (!isPassword(kPassword)) return 0;
    password = kPassword;
    return 1;
  }
};

struct Account {
  DLL<Entry> entries;
  int32_t startingBalance = 0;
  char password[15] = {};
  int32_t passwordProtected = 0;
};

inline int Read(const std::string& path, Account& account, FixedPasswordUser& user) {
  return ReadAccountFile(user, path, account.entries, account.startingBalance, account.password,
                         account.passwordProtected);
}

inline int Read(const std::string& path, Account& account) {
  FixedPasswordUser user;
  return Read(path, account, user);
}

// Writes what was read, plain and protected, and requires both to read back
// as the same account.
inline void RequireRoundTrip(const Account& read) {
  for (int32_t i = 1; i <= read.entries.count; ++i)
    Require(ReadsWithinLimits(read.entries.Get(i).amount), "an amount summed as shown");
  for (int32_t protectedFile : {0, 1}) {
    std::string path = PathOf("again.tly");
    Require(WriteAccountFile(path, read.entries, read.startingBalance, kPassword, protectedFile) == 1, "write");
    Account again;
    Require(Read(path, again) == 1, "read what was written");
    Require(again.passwordProtected == protectedFile, "protection");
    Require(again.startingBalance == read.startingBalance, "starting balance");
    Require(SameEntriesReversed(again.entries, read.entries), "entries");
  }
}

}  // namespace fuzz
