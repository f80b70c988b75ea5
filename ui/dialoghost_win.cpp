#include "ui/dialoghost_win.h"

#include <map>
#include <string>
#include <vector>

#include "ui/controlname_win.h"
#include "ui/helpwindow_win.h"
#include "ui/listboxspeech_win.h"
#include "ui/listscroll_win.h"

namespace {

constexpr int kToolsHelpContext = 600;

// A push button captioned Help, with or without its key.
HWND HelpButton(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    char className[16] = "", text[16] = "";
    GetClassNameA(child, className, sizeof className);
    GetWindowTextA(child, text, sizeof text);
    if (lstrcmpiA(className, "Button") == 0 && (lstrcmpA(text, "&Help") == 0 || lstrcmpA(text, "Help") == 0))
      return child;
  }
  return nullptr;
}

// F1 opens what the dialog's Help button opens, through its logic; the
// calendar, which has no Help button, shares the calculator's topic, and any
// other dialog without one opens the contents.
void OpenDialogHelp(HWND dialog, const char* templateName) {
  if (HWND button = HelpButton(dialog)) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return;
  }
  if (templateName != nullptr && lstrcmpA(templateName, "CalendarDialog") == 0)
    ShowHelpContext(dialog, kToolsHelpContext);
  else
    ShowHelpIndex(dialog);
}

bool HasClass(HWND control, const char* name) {
  char className[16] = "";
  GetClassNameA(control, className, sizeof className);
  return lstrcmpiA(className, name) == 0;
}

bool IsRadioButton(HWND control) {
  LONG type = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
  return HasClass(control, "Button") && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

// A radio button takes the tab stop when checked and drops it when not, so a
// group with none checked would have none: Tab could not reach it. The
// group's checked button, else its first, keeps the one tab stop. (A button
// that is a group of its own keeps the platform's rule.)
void KeepGroupTabStop(HWND button) {
  HWND first = button;
  while (!(GetWindowLongA(first, GWL_STYLE) & WS_GROUP)) {
    HWND previous = GetWindow(first, GW_HWNDPREV);
    if (previous == nullptr) break;
    first = previous;
  }
  std::vector<HWND> radios;
  HWND holder = nullptr;
  for (HWND control = first; control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
    if (control != first && (GetWindowLongA(control, GWL_STYLE) & WS_GROUP)) break;
    if (!IsRadioButton(control)) continue;
    radios.push_back(control);
    if (holder == nullptr && SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED) holder = control;
  }
  if (radios.size() < 2) return;
  if (holder == nullptr) holder = radios.front();
  for (HWND radio : radios) {
    LONG style = GetWindowLongA(radio, GWL_STYLE);
    SetWindowLongA(radio, GWL_STYLE, radio == holder ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
}

// A list box with a horizontal scroll bar scrolls as far as its widest line.
// (The bar must be kept with LBS_DISABLENOSCROLL: a list box drops WS_HSCROLL
// while it hides the bar.)
void WidenToLine(HWND list, const std::string& text) {
  if (!(GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL)) return;
  HDC dc = GetDC(list);
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
  SIZE size = {};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, oldFont);
  ReleaseDC(list, dc);
  WPARAM width = static_cast<WPARAM>(size.cx) + 4;  // and the margins of a line
  if (width > static_cast<WPARAM>(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0)))
    SendMessageA(list, LB_SETHORIZONTALEXTENT, width, 0);
}

// The dialog's controls for its logic. Focus notifications are ignored while
// a message box is up or once the dialog is ending, and a box's focus loss
// when the logic moves the focus after a message: all move the focus, and
// the checks made on leaving a box must not run again for that. A dialog
// destroyed while a command runs (inside its message box, by its own Quit or
// its owner closing) keeps its logic alive until the command returns.
class DialogWindow : public DialogControls {
 public:
  DialogWindow(HWND dialog, DialogLogic& logic, const char* templateName)
      : dialog_(dialog), logic_(logic), templateName_(templateName) {}

  std::string Text(int id) override {
    HWND control = GetDlgItem(dialog_, id);
    int length = GetWindowTextLengthA(control);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(control, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
  }
  void SetText(int id, const std::string& text) override { SetDlgItemTextA(dialog_, id, text.c_str()); }
  void Focus(int id) override {
    focusSet_ = true;
    // After a message, the box that loses the focus to the program is not
    // checked: two boxes that each refuse their text would otherwise call
    // each other back for ever.
    bool afterMessage = asked_;
    if (afterMessage) ++refocusing_;
    SetFocus(GetDlgItem(dialog_, id));
    if (afterMessage) --refocusing_;
  }
  void DropFocus(int id) override { SendDlgItemMessageA(dialog_, id, WM_KILLFOCUS, 0, 0); }
  bool Checked(int id) override { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }
  void SetChecked(int id, bool checked) override {
    CheckDlgButton(dialog_, id, checked ? BST_CHECKED : BST_UNCHECKED);
    HWND button = GetDlgItem(dialog_, id);
    if (IsRadioButton(button)) KeepGroupTabStop(button);
  }
  void Help(int context) override { ShowHelpContext(dialog_, context); }
  void End(intptr_t answer) override {
    ending_ = true;
    if (!modeless_) {
      EndDialog(dialog_, answer);
      return;
    }
    destroyPending_ = true;  // once the logic has returned
  }
  void SetCaption(const std::string& caption) override { SetWindowTextA(dialog_, caption.c_str()); }
  void ShowControl(int id, bool shown) override { ShowWindow(GetDlgItem(dialog_, id), shown ? SW_SHOW : SW_HIDE); }
  void EnableControl(int id, bool enabled) override { EnableWindow(GetDlgItem(dialog_, id), enabled ? TRUE : FALSE); }
  void Redraw(int id) override { InvalidateRect(GetDlgItem(dialog_, id), nullptr, TRUE); }
  void SelectText(int id) override { SendDlgItemMessageA(dialog_, id, EM_SETSEL, 0, -1); }
  void SelectFrom(int id, int start) override {
    if (IsComboBox(id))
      SendDlgItemMessageA(dialog_, id, CB_SETEDITSEL, 0, MAKELPARAM(start, -1));
    else
      SendDlgItemMessageA(dialog_, id, EM_SETSEL, static_cast<WPARAM>(start), -1);
  }
  void LimitText(int id, int characters) override {
    SendDlgItemMessageA(dialog_, id, IsComboBox(id) ? CB_LIMITTEXT : EM_LIMITTEXT, static_cast<WPARAM>(characters), 0);
  }
  void ClearList(int id) override {
    if (IsComboBox(id)) {
      SendDlgItemMessageA(dialog_, id, CB_RESETCONTENT, 0, 0);
      return;
    }
    SendDlgItemMessageA(dialog_, id, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessageA(dialog_, id, LB_SETHORIZONTALEXTENT, 0, 0);
  }
  void AddToList(int id, const std::string& text) override {
    if (IsComboBox(id)) {
      SendDlgItemMessageA(dialog_, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      return;
    }
    SendDlgItemMessageA(dialog_, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    WidenToLine(GetDlgItem(dialog_, id), text);
  }
  int SelectedLine(int id) override {
    LRESULT line = SendDlgItemMessageA(dialog_, id, IsComboBox(id) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    return line < 0 ? -1 : static_cast<int>(line);
  }
  void SelectLine(int id, int line) override {
    SendDlgItemMessageA(dialog_, id, IsComboBox(id) ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(line), 0);
  }
  void ShowListLines(int id, int32_t count, std::function<std::string(int32_t)> line) override {
    listLines_[id] = line;
    FollowWholeScrollBox(GetDlgItem(dialog_, id));
    SpeakListBox(GetDlgItem(dialog_, id), std::move(line));
    SendDlgItemMessageA(dialog_, id, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessageA(dialog_, id, LB_SETCOUNT, static_cast<WPARAM>(count), 0);
  }
  void NameControl(int id, const std::string& name) override { ::NameControl(GetDlgItem(dialog_, id), name); }
  intptr_t RunChild(const char* templateName, DialogLogic& logic) override {
    ++asking_;
    intptr_t answer = RunDialog(dialog_, templateName, logic);
    --asking_;
    return answer;
  }
  int Ask(const std::string& text, const std::string& caption, unsigned style) override {
    ++asking_;
    int answer = MessageBoxA(dialog_, text.c_str(), caption.c_str(), style);
    --asking_;
    asked_ = true;
    return answer;
  }

  void Command(int id, int code) {
    bool nested = running_;
    if (!nested) asked_ = false;
    running_ = true;
    Notify(id, code);
    running_ = nested;
  }
  bool Running() const { return running_; }
  // At WM_NCDESTROY: answers whether the window may be deleted now.
  bool Destroyed() {
    destroyed_ = true;
    if (onClosed_) onClosed_();
    onClosed_ = nullptr;
    return !running_;
  }
  bool WasDestroyed() const { return destroyed_; }
  DialogLogic& Logic() { return logic_; }
  void MakeModeless(std::unique_ptr<DialogLogic> owned, std::function<void()> onClosed,
                    std::function<void(const DRAWITEMSTRUCT&)> drawItem) {
    modeless_ = true;
    ownedLogic_ = std::move(owned);
    onClosed_ = std::move(onClosed);
    drawItem_ = std::move(drawItem);
  }
  bool DestroyPending() const { return destroyPending_; }
  bool DrawItem(const DRAWITEMSTRUCT& item) {
    auto lines = listLines_.find(static_cast<int>(item.CtlID));
    if (item.CtlType == ODT_LISTBOX && lines != listLines_.end()) {
      DrawListLine(item, lines->second);
      return true;
    }
    if (!drawItem_) return false;
    drawItem_(item);
    return true;
  }
  bool FocusSet() const { return focusSet_; }
  const char* TemplateName() const { return templateName_; }
  std::string ListLine(int id, int32_t line) {
    auto lines = listLines_.find(id);
    return lines == listLines_.end() ? std::string() : lines->second(line);
  }

 private:
  void Notify(int id, int code) {
    bool focusLost = code == (IsComboBox(id) ? CBN_KILLFOCUS : EN_KILLFOCUS);
    if (focusLost && refocusing_ > 0) return;
    if (IsComboBox(id)) {
      if (focusLost && asking_ == 0 && !ending_) logic_.OnFocusLost(*this, id);
      // What the logic puts into the box in answer is not the user's typing.
      if (code == CBN_EDITCHANGE && asking_ == 0 && !ending_ && !answeringEdit_) {
        answeringEdit_ = true;
        logic_.OnTextChanged(*this, id);
        answeringEdit_ = false;
      }
      return;
    }
    if (code == EN_KILLFOCUS || code == EN_SETFOCUS) {
      if (asking_ > 0 || ending_) return;
      if (code == EN_KILLFOCUS) logic_.OnFocusLost(*this, id);
      else logic_.OnFocusGained(*this, id);
      return;
    }
    if (code == LBN_DBLCLK && !ending_ && IsListBox(id)) {
      logic_.OnDoubleClick(*this, id);
      return;
    }
    if (code == BN_CLICKED && !ending_) logic_.OnCommand(*this, id);
  }
  // As a list box with tab stops draws its strings: the default tab stops
  // (eight average characters apart), the selection in the system's
  // highlight colours.
  void DrawListLine(const DRAWITEMSTRUCT& item, const std::function<std::string(int32_t)>& lineAt) {
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    if (item.itemAction == ODA_FOCUS) {
      DrawFocusRect(dc, &area);
      return;
    }
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &area, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (static_cast<int>(item.itemID) >= 0) {
      std::string line = lineAt(static_cast<int32_t>(item.itemID));
      int mode = SetBkMode(dc, TRANSPARENT);
      COLORREF colour = SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      TabbedTextOutA(dc, area.left + 1, area.top, line.c_str(), static_cast<int>(line.size()), 0, nullptr, area.left);
      SetTextColor(dc, colour);
      SetBkMode(dc, mode);
    }
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &area);
  }
  bool IsComboBox(int id) { return HasClass(GetDlgItem(dialog_, id), "ComboBox"); }
  bool IsListBox(int id) { return HasClass(GetDlgItem(dialog_, id), "ListBox"); }

  HWND dialog_;
  DialogLogic& logic_;
  const char* templateName_;
  int asking_ = 0;
  int refocusing_ = 0;
  bool asked_ = false;  // a message was shown since the outermost command began
  bool ending_ = false;
  bool answeringEdit_ = false;
  bool focusSet_ = false;
  bool modeless_ = false;
  bool destroyPending_ = false;
  bool running_ = false;
  bool destroyed_ = false;
  std::unique_ptr<DialogLogic> ownedLogic_;
  std::function<void()> onClosed_;
  std::function<void(const DRAWITEMSTRUCT&)> drawItem_;
  std::map<int, std::function<std::string(int32_t)>> listLines_;
};



struct DialogStart {
  const char* templateName;
  DialogLogic* logic;
  std::unique_ptr<DialogLogic> owned;
  std::function<void()> onClosed;
  std::function<void(const DRAWITEMSTRUCT&)> drawItem;
  std::function<void(HWND)> prepare;
};

INT_PTR CALLBACK HostedDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);


// A dialog's message loop gives F1 to the control with the focus, which
// ignores it, and the frame's accelerators never see it: every message the
// thread takes is looked at here, and F1 in one of these dialogs becomes a
// help request to the dialog.
LRESULT CALLBACK WatchF1(int code, WPARAM removal, LPARAM lParam) {
  auto* taken = reinterpret_cast<MSG*>(lParam);
  if (code == HC_ACTION && removal == PM_REMOVE && taken->message == WM_KEYDOWN && taken->wParam == VK_F1 &&
      taken->hwnd != nullptr && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0) {
    HWND dialog = GetAncestor(taken->hwnd, GA_ROOT);
    char className[8] = "";
    GetClassNameA(dialog, className, sizeof className);
    if (std::string(className) == "#32770") {
      taken->message = WM_NULL;
      PostMessageA(dialog, DialogHelpRequest(), 0, 0);
    }
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}


INT_PTR CALLBACK HostedDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* window = reinterpret_cast<DialogWindow*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (message == DialogHelpRequest()) {
    if (window != nullptr) OpenDialogHelp(dialog, window->TemplateName());
    return TRUE;
  }
  switch (message) {
    case WM_INITDIALOG: {
      auto* start = reinterpret_cast<DialogStart*>(lParam);
      window = new DialogWindow(dialog, *start->logic, start->templateName);
      if (start->owned) window->MakeModeless(std::move(start->owned), start->onClosed, start->drawItem);
      SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(window));
      if (start->prepare) start->prepare(dialog);
      window->Logic().OnInit(*window);
      return window->FocusSet() ? FALSE : TRUE;  // FALSE keeps the focus the logic chose
    }
    case WM_COMMAND: {
      if (window == nullptr) return TRUE;
      bool outermost = !window->Running();
      window->Command(LOWORD(wParam), HIWORD(wParam));
      if (!outermost) return TRUE;
      if (window->WasDestroyed()) delete window;
      else if (window->DestroyPending()) DestroyWindow(dialog);
      return TRUE;
    }
    case WM_HELP:  // from the caption's ? button
      if (window != nullptr) OpenDialogHelp(dialog, window->TemplateName());
      return TRUE;
    case WM_MEASUREITEM:
      if (!MeasureListLine(dialog, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return FALSE;
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_DRAWITEM:
      return window != nullptr && window->DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_NCDESTROY:
      if (window != nullptr && window->Destroyed()) delete window;
      SetWindowLongPtrA(dialog, DWLP_USER, 0);
      return FALSE;
  }
  return FALSE;
}

}  // namespace

bool MeasureListLine(HWND dialog, MEASUREITEMSTRUCT& item) {
  HWND list = GetDlgItem(dialog, static_cast<int>(item.CtlID));
  if (item.CtlType != ODT_LISTBOX || list == nullptr || !(GetWindowLongA(list, GWL_STYLE) & LBS_NODATA)) return false;
  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  item.itemHeight = static_cast<UINT>(metrics.tmHeight);
  return true;
}

void StartWatchingF1() {
  static HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, WatchF1, nullptr, GetCurrentThreadId());
  (void)hook;
}

UINT DialogHelpRequest() {
  static const UINT message = RegisterWindowMessageA("TalloryDialogHelp");
  return message;
}

INT_PTR RunDialog(HWND owner, const char* templateName, DialogLogic& logic, std::function<void(HWND)> prepare) {
  StartWatchingF1();
  DialogStart start{templateName, &logic, nullptr, nullptr, nullptr, std::move(prepare)};
  return DialogBoxParamA(GetModuleHandleA(nullptr), templateName, owner, HostedDialogProc,
                         reinterpret_cast<LPARAM>(&start));
}

HWND ShowModelessDialog(HWND owner, const char* templateName, std::unique_ptr<DialogLogic> logic,
                        std::function<void()> onClosed, std::function<void(const DRAWITEMSTRUCT&)> drawItem) {
  StartWatchingF1();
  DialogLogic* raw = logic.get();
  DialogStart start{templateName, raw, std::move(logic), std::move(onClosed), std::move(drawItem), nullptr};
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), templateName, owner, HostedDialogProc,
                                   reinterpret_cast<LPARAM>(&start));
  if (dialog != nullptr) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

std::string DrawnListLine(HWND dialog, int id, int32_t line) {
  auto* window = reinterpret_cast<DialogWindow*>(GetWindowLongPtrA(dialog, DWLP_USER));
  return window == nullptr ? std::string() : window->ListLine(id, line);
}
