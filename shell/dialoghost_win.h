// Runs a dialog template with its portable logic, and message boxes.
#pragma once

#include <windows.h>

#include "model/dialogcontrols.h"

INT_PTR RunDialog(HWND owner, const char* templateName, DialogLogic& logic);

// Message boxes owned by a window.
class WindowMessages : public MessageSink {
 public:
  explicit WindowMessages(HWND owner) : owner_(owner) {}
  int Ask(const std::string& text, const std::string& caption, unsigned style) override {
    return MessageBoxA(owner_, text.c_str(), caption.c_str(), style);
  }

 private:
  HWND owner_;
};

// Opens "Tallory.hlp" at a context number.
void ShowHelpContext(HWND window, int context);
