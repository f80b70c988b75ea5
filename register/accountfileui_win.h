// What reading an account file asks of the user, in real message boxes and
// the "PasswordDialog".
#pragma once

#include <windows.h>

#include "model/accountfile.h"

class DialogAccountFileUi : public AccountFileUi {
 public:
  explicit DialogAccountFileUi(HWND owner) : owner_(owner) {}
  void ShowMessage(const char* text, const char* caption) override;
  int AskPasswordForOpen(const std::function<bool(const std::string&)>& isPassword, std::string& password) override;

 private:
  HWND owner_;
};
