// The file-password dialogs: setting, changing or removing the password of an
// account, and asking for it when a protected file is opened.
#pragma once

#include <functional>
#include <string>

#include "model/dialogcontrols.h"

constexpr int kChangePasswordRadio = 200;
constexpr int kRemovePasswordRadio = 201;
constexpr int kPasswordField = 202;
constexpr int kConfirmField = 203;
constexpr int kPasswordHelp = 181;
constexpr int kOpenPasswordField = 172;
constexpr size_t kMaxPasswordLength = 10;

// "FilePasswordDialog" when the account has no password, else
// "FilePasswordAlreadyDialog" (with the two radio buttons).
class FilePasswordLogic : public DialogLogic {
 public:
  FilePasswordLogic(const std::string& password, int passwordProtected)
      : password(password), passwordProtected(passwordProtected) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;

  // The answer: unchanged when cancelled.
  std::string password;
  int passwordProtected;

 private:
  bool removeMode_ = false;
};

// "PasswordDialog": asks until `isPassword` accepts the typed text.
class OpenPasswordLogic : public DialogLogic {
 public:
  explicit OpenPasswordLogic(std::function<bool(const std::string&)> isPassword)
      : isPassword_(std::move(isPassword)) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;

  std::string typed;

 private:
  std::function<bool(const std::string&)> isPassword_;
};
