// The file-password dialogs: setting, changing or removing the password of an
// account, and asking for it when a protected file is opened.
#pragma once

#include <functional>
#include <string>

#include "model/dialogcontrols.h"
#include "resources/resource.h"

constexpr int kChangePasswordRadio = IDC_PASSWORD_CHANGE;
constexpr int kRemovePasswordRadio = IDC_PASSWORD_REMOVE;
constexpr int kPasswordField = IDC_PASSWORD_FIELD;
constexpr int kConfirmField = IDC_PASSWORD_CONFIRM;
constexpr int kPasswordHelp = IDC_PASSWORD_HELP;
constexpr int kOpenPasswordField = IDC_OPENPASSWORD_FIELD;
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
