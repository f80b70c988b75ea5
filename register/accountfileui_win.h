// What reading an account file asks of the user, in real message boxes and
// the "PasswordDialog".
#pragma once

#include <windows.h>

#include "model/accountfile.h"
#include "register/accountlocking.h"
#include "register/recovery.h"

class DialogAccountFileUi : public AccountFileUi {
 public:
  explicit DialogAccountFileUi(HWND owner) : owner_(owner) {}
  void ShowMessage(const char* text, const char* caption) override;
  int AskPasswordForOpen(const std::function<bool(const std::string&)>& isPassword, std::string& password) override;
  bool AskYesNo(const std::string& text) override;

 private:
  HWND owner_;
};

// The same, with the recovery's questions in the program's message boxes.
class DialogRecoveryUi : public RecoveryUi {
 public:
  explicit DialogRecoveryUi(HWND owner) : owner_(owner), files_(owner) {}
  void ShowMessage(const char* text, const char* caption) override { files_.ShowMessage(text, caption); }
  int AskPasswordForOpen(const std::function<bool(const std::string&)>& isPassword, std::string& password) override {
    return files_.AskPasswordForOpen(isPassword, password);
  }
  bool AskYesNo(const std::string& text) override { return files_.AskYesNo(text); }
  void Tell(const std::string& text) override;
  void ProtectAgain(AccountWindow& account) override;

 private:
  HWND owner_;
  DialogAccountFileUi files_;
};

// The lock's questions, in the program's message boxes.
class DialogLockUi : public LockUi {
 public:
  explicit DialogLockUi(HWND owner) : owner_(owner) {}
  bool AskReadOnly(const std::string& text) override;
  int AskTakeOver(const std::string& text) override;
  void Tell(const std::string& text) override;

 private:
  HWND owner_;
};
