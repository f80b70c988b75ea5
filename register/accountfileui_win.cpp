/*
 * Puts the questions of account reading, recovery and locking to the user in modal boxes over the
 * owner window, and turns the button pressed into the answer each interface promises.
 */
#include "register/accountfileui_win.h"

#include "register/passworddialogs.h"
#include "register/registerwindow_win.h"
#include "resources/commandids.h"
#include "ui/dialoghost_win.h"
#include "ui/programtitle.h"

void DialogAccountFileUi::ShowMessage(const char* text, const char* caption) {
  MessageBoxA(owner_, text, caption, MB_OK);
}

int DialogAccountFileUi::AskPasswordForOpen(const std::function<bool(const std::string&)>& isPassword,
                                            std::string& password) {
  OpenPasswordLogic logic(isPassword);
  // Any result but 1 leaves the caller's password untouched.
  if (RunDialog(owner_, "PasswordDialog", logic) != 1) return 0;
  password = logic.typed;
  return 1;
}

bool DialogAccountFileUi::AskYesNo(const std::string& text) {
  return MessageBoxA(owner_, text.c_str(), kProgramTitle, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void DialogRecoveryUi::Tell(const std::string& text) {
  MessageBoxA(owner_, text.c_str(), kProgramTitle, MB_OK | MB_ICONEXCLAMATION);
}

void DialogRecoveryUi::ProtectAgain(AccountWindow& account) {
  LRESULT result = 0;
  // Runs the register's own password command, as if the user had chosen it; its result is dropped.
  HandleRegisterCommand(owner_, account, kCmdPassword, result);
}

bool DialogLockUi::AskReadOnly(const std::string& text) {
  return MessageBoxA(owner_, text.c_str(), kProgramTitle, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
}

int DialogLockUi::AskTakeOver(const std::string& text) {
  // Returns the raw button id, which accountlocking.cpp compares with kAnswerYes and
  // kAnswerCancel. Enter alone picks No, so a takeover needs a deliberate choice.
  return MessageBoxA(owner_, text.c_str(), kProgramTitle, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
}

void DialogLockUi::Tell(const std::string& text) {
  MessageBoxA(owner_, text.c_str(), kProgramTitle, MB_OK | MB_ICONEXCLAMATION);
}
