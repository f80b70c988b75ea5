// The register as a screen reader hears it: one line per entry, in words,
// with its state and place, and the line that has the keyboard focus.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/account.h"
#include "model/settings.h"
#include "register/registerpaint.h"
#include "ui/spokenlist.h"

// The walk's state before the first line of the last paint (position 0
// when there is none, or the entries changed since): lines on screen are
// read on from it, without walking the entries above them again.
struct PaintedTop {
  int32_t position = 0;
  PaintCarry carry;
};

// The columns shown on the entry's line, with what their headings mean:
// "Check 101, debit 30.00, 3/1/98, uncleared, balance 70.00, Rent".
std::string SpokenRegisterLine(const DLL<Entry>& entries, int32_t position, int sortMode, int displayMode,
                               int32_t startingBalance, const PaintedTop& top = PaintedTop());

// The focused entry after a scrolling key (a ScrollCode): the arrows and page
// keys move it as they scroll, Home and End go to the first and the last
// entry. Always 1 to `count`, 0 without entries.
int32_t FocusAfterKey(int code, int32_t focus, int32_t count, int visibleLines);

// What the window knows: the size of its area and of a line.
struct RegisterView {
  int width;
  int height;
  int lineHeight;
  PaintedTop top;
};

class RegisterLines : public SpokenList {
 public:
  RegisterLines(const AccountWindow& account, const Settings& settings, std::function<RegisterView()> view,
                std::function<void(int32_t position)> modify)
      : account_(account), settings_(settings), view_(std::move(view)), modify_(std::move(modify)) {}
  int32_t Count() override { return account_.entries.count; }
  std::string Name(int32_t line) override;
  unsigned State(int32_t line) override;
  LineBox Box(int32_t line) override;
  int32_t LineAt(int x, int y) override;
  int32_t Focus() override;
  std::string DefaultAction(int32_t) override { return "Modify"; }
  void DoDefaultAction(int32_t line) override { modify_(line + 1); }

 private:
  const AccountWindow& account_;
  const Settings& settings_;
  std::function<RegisterView()> view_;
  std::function<void(int32_t)> modify_;
};
