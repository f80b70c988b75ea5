// The account file (".tly"): reading and writing one account.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/dll.h"
#include "model/entry.h"

struct FileKey;
struct FileStamp;

// What reading a file may need from the user.
class AccountFileUi {
 public:
  virtual ~AccountFileUi() = default;
  virtual void ShowMessage(const char* text, const char* caption) = 0;
  // Asks for the password of a protected file until `isPassword` accepts the
  // typed text (answers 1 with it in `password`) or the user cancels (0).
  virtual int AskPasswordForOpen(const std::function<bool(const std::string&)>& isPassword,
                                 std::string& password) = 0;
  // Yes or No, in the program's own message box.
  virtual bool AskYesNo(const std::string& text) = 0;
};

// Answers a protected file's password question with `known` (the open
// account's password) when it is that file's; otherwise asks `inner`, or,
// with none, gives up. Messages go to `inner` too, or are only noted.
class KnownPasswordUi : public AccountFileUi {
 public:
  KnownPasswordUi(AccountFileUi* inner, std::string known) : inner_(inner), known_(std::move(known)) {}
  void ShowMessage(const char* text, const char* caption) override;
  int AskPasswordForOpen(const std::function<bool(const std::string&)>& isPassword, std::string& password) override;
  // With nobody to ask, every line is kept.
  bool AskYesNo(const std::string& text) override { return inner_ == nullptr || inner_->AskYesNo(text); }

  bool otherPassword = false;  // the file is sealed under another password

 private:
  AccountFileUi* inner_;
  std::string known_;
};

// What the reader asks when a plain file has an empty line with `after`
// lines behind it, `before` entries in front of it.
std::string EmptyLineQuestion(const std::string& fileName, int32_t before, int32_t after);

// An entry's line as the file holds it, without the space that follows it.
std::string FormatEntryLine(const Entry& entry);
// Reads a line as written by FormatEntryLine; never fails: missing fields
// stay empty, over-long ones are cut to their widths, control characters (and
// spaces outside the comment) are dropped.
Entry ParseEntryLine(const std::string& line);

// Answers 1 when the whole file was written, 0 when it could not be; on 0 the
// file at `path` is as it was before. A protected file's key is given to
// `key` when asked for, so that the journal of later changes is sealed under
// it without deriving it again.
int WriteAccountFile(const std::string& path, const DLL<Entry>& entries, int32_t startingBalance,
                     const char* password, int32_t passwordProtected, FileKey* key = nullptr);

// Reads into the empty `entries`; answers 1, or 0 after telling the user. A
// file with an amount beyond the 32-bit range, which no balance could sum as
// written, is refused like a damaged one. `stamp`, when given, gets the size
// and hash of the bytes read (not their time). A plain file's last line counts
// even without its line end; an empty line before the end asks whether to
// read on past it (skipping empty lines) or to keep only what came before.
int ReadAccountFile(AccountFileUi& ui, const std::string& path, DLL<Entry>& entries, int32_t& startingBalance,
                    char (&password)[15], int32_t& passwordProtected, FileKey* key = nullptr,
                    FileStamp* stamp = nullptr);
