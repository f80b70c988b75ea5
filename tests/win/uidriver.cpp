/*
 * Answers dialogs from inside their own modal loops: a thread timer runs in whichever message loop
 * is dispatching, and its callback reaches the script through one file-level pointer. Other
 * helpers read texts, drain the queue, play a scroll drag and record accessibility events in a
 * shared list. Timer ticks and events arrive only while this thread handles messages.
 */
#include "tests/win/uidriver.h"

#include <commctrl.h>

#include "shell/app_win.h"

namespace {

// A timer callback gets no user data, so Tick finds its script here. One script may live at a
// time, since a second would take over the pointer.
DialogScript* running = nullptr;

struct Search {
  const std::string* title;
  HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  char className[16] = "";
  GetClassNameA(window, className, sizeof className);
  // Message boxes share this system dialog class, so the caption tells them apart. A dialog not
  // yet visible is left for a later tick.
  if (IsWindowVisible(window) && std::string(className) == "#32770" && WindowText(window) == *search->title) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK FindEdit(HWND child, LPARAM found) {
  char className[16] = "";
  GetClassNameA(child, className, sizeof className);
  if (lstrcmpiA(className, "Edit") != 0) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

// Message boxes are the dialogs with a text and no edit box.
bool IsMessageBox(HWND dialog) {
  bool hasEdit = false;
  // Nested children are visited too, so the edit part of a combo box counts.
  EnumChildWindows(dialog, FindEdit, reinterpret_cast<LPARAM>(&hasEdit));
  return !hasEdit && GetDlgItem(dialog, 0xFFFF) != nullptr;
}

}  // namespace

DialogScript::DialogScript(std::vector<DialogStep> steps) : steps_(std::move(steps)) {
  running = this;
  // Without a window the system picks the timer's id, which KillTimer needs later.
  timer_ = SetTimer(nullptr, 0, 40, Tick);
}

DialogScript::~DialogScript() {
  KillTimer(nullptr, timer_);
  running = nullptr;
}

void CALLBACK DialogScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (running != nullptr) running->AnswerVisibleDialog();
}

void DialogScript::AnswerVisibleDialog() {
  if (Done()) return;
  const DialogStep& step = steps_[next_];
  Search search{&step.title, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return;
  // Advance first: if the steps below dispatch messages, a nested tick must not answer this dialog
  // again.
  ++next_;
  HWND dialog = search.found;
  for (const auto& [id, text] : step.texts) SetDlgItemTextA(dialog, id, text.c_str());
  if (IsMessageBox(dialog)) messages.push_back(step.title + ": " + WindowText(GetDlgItem(dialog, 0xFFFF)));
  if (step.inspect) step.inspect(dialog);
  // Posted, so the tick returns before the button closes this dialog or opens another.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(step.button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, step.button)));
}

void PumpMessages() {
  MSG message;
  // Five rounds with pauses, about 50 ms, also catch messages that arrive after the queue first
  // runs empty.
  for (int round = 0; round < 5; ++round) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(10);
  }
}

std::string WindowText(HWND window) {
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string StatusText(int part) {
  char text[512] = "";
  SendMessageA(TheApp().statusBar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
  return text;
}

std::string MenuItemText(HMENU menu, int position) {
  char text[512] = "";
  GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

void DragScrollBox(HWND window, double fraction) {
  SCROLLBARINFO bar = {};
  bar.cbSize = sizeof bar;
  if (!GetScrollBarInfo(window, OBJID_VSCROLL, &bar)) return;
  // The bar in screen coordinates; the box's edges and the arrows' size along it.
  int x = (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2;
  int box = bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2;
  int trackTop = bar.rcScrollBar.top + bar.dxyLineButton;
  int trackBottom = bar.rcScrollBar.bottom - bar.dxyLineButton;
  // With a track from 117 to 283 and a fraction of 0.5, the target is 117 + 83 = 200.
  POINT target = {x, trackTop + static_cast<int>((trackBottom - trackTop) * fraction)};
  ScreenToClient(window, &target);
  // The tracking loop reads these once the button is down on the box.
  PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(target.x, target.y));
  // Sent last, in screen coordinates: it returns only when tracking ends, so the move and release
  // must already be queued.
  SendMessageA(window, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(x, box));
}

namespace {

std::vector<WinEvent> heardEvents;

void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  heardEvents.push_back({event, window, object, child});
}

}  // namespace

EventHook::EventHook()
    : hook_(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr, Record, GetCurrentProcessId(),
                            GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT)) {
  heardEvents.clear();
}

EventHook::~EventHook() { UnhookWinEvent(hook_); }

const WinEvent* EventHook::Last(DWORD event, HWND window) {
  // Out-of-context events are delivered through the message queue, so pump before searching. The
  // returned pointer holds only until more events are recorded or the list is cleared.
  PumpMessages();
  for (auto e = heardEvents.rbegin(); e != heardEvents.rend(); ++e)
    if (e->event == event && e->window == window) return &*e;
  return nullptr;
}

void EventHook::Clear() {
  // Pumping first lets events already raised arrive and be dropped with the rest.
  PumpMessages();
  heardEvents.clear();
}
