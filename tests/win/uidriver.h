// Drives the real program's windows from a test: answers the dialogs and
// message boxes that a command opens, and reads controls.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct DialogStep {
  std::string title;                               // the dialog's caption
  std::vector<std::pair<int, std::string>> texts;  // controls to fill first
  int button;                                      // then the button to press
  std::function<void(HWND dialog)> inspect = nullptr;  // looks at it before the button
};

// While it lives, a timer of the test's thread looks for each dialog in turn
// and answers it; it runs inside the modal loops of the dialogs themselves.
class DialogScript {
 public:
  explicit DialogScript(std::vector<DialogStep> steps);
  ~DialogScript();
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  bool Done() const { return next_ == steps_.size(); }
  // "caption: text" of each message box answered.
  std::vector<std::string> messages;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void AnswerVisibleDialog();

  std::vector<DialogStep> steps_;
  size_t next_ = 0;
  UINT_PTR timer_ = 0;
};

void PumpMessages();
// Drags the window's vertical scroll box with the mouse to `fraction` of the
// bar's track, through the system's own scroll-bar tracking.
void DragScrollBox(HWND window, double fraction);
std::string WindowText(HWND window);
std::string StatusText(int part);
std::string MenuItemText(HMENU menu, int position);

// An accessibility event the program raised.
struct WinEvent {
  DWORD event;
  HWND window;
  LONG object, child;
};

// Listens, while it lives, to the focus, selection, state and name events of
// this thread, as a screen reader follows them.
class EventHook {
 public:
  EventHook();
  ~EventHook();
  EventHook(const EventHook&) = delete;
  EventHook& operator=(const EventHook&) = delete;
  // The last `event` of `window` since the hook began or was cleared.
  const WinEvent* Last(DWORD event, HWND window);
  void Clear();

 private:
  HWINEVENTHOOK hook_;
};
