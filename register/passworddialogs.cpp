#include "register/passworddialogs.h"

#include "model/cryptoprims.h"

void FilePasswordLogic::OnInit(DialogControls& dialog) {
  if (passwordProtected != 1) return;
  dialog.SetChecked(kChangePasswordRadio, true);
  dialog.SetText(kPasswordField, password);
  dialog.SetText(kConfirmField, password);
}

void FilePasswordLogic::OnCommand(DialogControls& dialog, int id) {
  switch (id) {
    case kChangePasswordRadio: removeMode_ = false; return;
    case kRemovePasswordRadio: removeMode_ = true; return;
    case kPasswordHelp: dialog.Help(650); return;
    case kIdCancel: dialog.End(0); return;
    case kIdOk: break;
    default: return;
  }
  if (removeMode_) {
    password.clear();
    passwordProtected = 0;
    return dialog.End(1);
  }
  std::string typed = dialog.Text(kPasswordField);
  std::string confirmed = dialog.Text(kConfirmField);
  if (typed.empty() || confirmed.empty()) {
    dialog.Ask("Please type the password in both the password and confirmation fields ", "Insufficient Information",
               kMessageOk);
  } else if (typed.size() > kMaxPasswordLength) {
    dialog.Ask("The maximum size for a password is ten characters ", "Smaller Password Please", kMessageOk);
  } else if (typed != confirmed) {
    dialog.Ask("The two passwords don't match, please retype them", "Error", kMessageOk);
  } else {
    password = typed;
    passwordProtected = 1;
    dialog.End(1);
  }
  WipeBytes(&typed[0], typed.size());
  WipeBytes(&confirmed[0], confirmed.size());
}

void OpenPasswordLogic::OnInit(DialogControls& dialog) { dialog.Focus(kOpenPasswordField); }

void OpenPasswordLogic::OnCommand(DialogControls& dialog, int id) {
  if (id == kPasswordHelp) return dialog.Help(650);
  if (id == kIdCancel) return dialog.End(0);
  if (id != kIdOk) return;
  std::string text = dialog.Text(kOpenPasswordField);
  if (text.empty()) {
    dialog.Ask("Please enter a password ", "Need Password", kMessageOk);
  } else if (isPassword_(text)) {
    typed = text;
    dialog.End(1);
  } else {
    dialog.Ask("Incorrect, please enter again.  Don't forget to use the correct case.", "Incorrect Password",
               kMessageOk);
    // Typing again replaces the rejected text instead of adding to it.
    dialog.Focus(kOpenPasswordField);
    dialog.SelectText(kOpenPasswordField);
  }
  WipeBytes(&text[0], text.size());
}
