/*
 * Joins a modal Windows dialog to a DialogLogic. RunDialog passes the logic in through
 * WM_INITDIALOG, where HostedDialogProc makes a DialogWindow and keeps it in DWLP_USER; from then
 * on notifications go through Command to the logic, which acts on the controls through the same
 * object. The logic finishes by calling End, whose answer RunDialog returns, and the DialogWindow
 * is deleted with its window. Child dialogs run the same way, one level deeper.
 */
#include "shell/dialoghost_win.h"

#include <string>

namespace {

// The dialog's controls for its logic. Focus notifications are ignored while
// a message box is up or once the dialog is ending: both move the focus, and
// the checks made on leaving a box must not run again for that.
class DialogWindow : public DialogControls {
 public:
  DialogWindow(HWND dialog, DialogLogic& logic) : dialog_(dialog), logic_(logic) {}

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
    // Remembered so that WM_INITDIALOG can tell Windows to leave the focus here.
    focusSet_ = true;
    SetFocus(GetDlgItem(dialog_, id));
  }
  void DropFocus(int id) override { SendDlgItemMessageA(dialog_, id, WM_KILLFOCUS, 0, 0); }
  bool Checked(int id) override { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }
  void SetChecked(int id, bool checked) override {
    CheckDlgButton(dialog_, id, checked ? BST_CHECKED : BST_UNCHECKED);
  }
  void Help(int context) override { ShowHelpContext(dialog_, context); }
  void End(intptr_t answer) override {
    // Set first, as EndDialog can move the focus and so send notifications before it returns.
    ending_ = true;
    EndDialog(dialog_, answer);
  }
  void SetCaption(const std::string& caption) override { SetWindowTextA(dialog_, caption.c_str()); }
  void SelectText(int id) override { SendDlgItemMessageA(dialog_, id, EM_SETSEL, 0, -1); }
  void LimitText(int id, int characters) override {
    SendDlgItemMessageA(dialog_, id, IsComboBox(id) ? CB_LIMITTEXT : EM_LIMITTEXT, static_cast<WPARAM>(characters), 0);
  }
  void ClearList(int id) override {
    SendDlgItemMessageA(dialog_, id, IsComboBox(id) ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
  }
  void AddToList(int id, const std::string& text) override {
    SendDlgItemMessageA(dialog_, id, IsComboBox(id) ? CB_ADDSTRING : LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(text.c_str()));
  }
  int SelectedLine(int id) override {
    LRESULT line = SendDlgItemMessageA(dialog_, id, IsComboBox(id) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    return line < 0 ? -1 : static_cast<int>(line);
  }
  intptr_t RunChild(const char* templateName, DialogLogic& logic) override {
    // A count, not a flag, so that a question inside another does not end the silence too early.
    ++asking_;
    intptr_t answer = RunDialog(dialog_, templateName, logic);
    --asking_;
    return answer;
  }
  int Ask(const std::string& text, const std::string& caption, unsigned style) override {
    ++asking_;
    int answer = MessageBoxA(dialog_, text.c_str(), caption.c_str(), style);
    --asking_;
    return answer;
  }

  void Command(int id, int code) {
    // Notification codes have meaning only by control class, so combo boxes are settled first;
    // their selection changes are dropped here.
    if (IsComboBox(id)) {
      if (code == CBN_KILLFOCUS && asking_ == 0 && !ending_) logic_.OnFocusLost(*this, id);
      return;
    }
    if (code == EN_KILLFOCUS || code == EN_SETFOCUS) {
      if (asking_ > 0 || ending_) return;
      if (code == EN_KILLFOCUS) logic_.OnFocusLost(*this, id);
      else logic_.OnFocusGained(*this, id);
      return;
    }
    // Enter and Esc arrive as IDOK and IDCANCEL with code 0, which is BN_CLICKED, so they count as
    // clicks.
    if (code == BN_CLICKED && !ending_) logic_.OnCommand(*this, id);
  }
  DialogLogic& Logic() { return logic_; }
  bool FocusSet() const { return focusSet_; }

 private:
  bool IsComboBox(int id) {
    // Stays empty when the dialog has no control of this id, which then counts as no combo box.
    char className[16] = "";
    GetClassNameA(GetDlgItem(dialog_, id), className, sizeof className);
    return lstrcmpiA(className, "ComboBox") == 0;
  }

  HWND dialog_;
  DialogLogic& logic_;
  int asking_ = 0;
  bool ending_ = false;
  bool focusSet_ = false;
};

struct DialogStart {
  DialogLogic* logic;
};

INT_PTR CALLBACK HostedDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* window = reinterpret_cast<DialogWindow*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      auto* start = reinterpret_cast<DialogStart*>(lParam);
      window = new DialogWindow(dialog, *start->logic);
      // Stored before OnInit, whose changes to the controls can send WM_COMMAND back here.
      SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(window));
      window->Logic().OnInit(*window);
      return window->FocusSet() ? FALSE : TRUE;  // FALSE keeps the focus the logic chose
    }
    case WM_COMMAND:
      if (window != nullptr) window->Command(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    // The last message a window gets, so notifications sent while the controls are destroyed still
    // find the object.
    case WM_NCDESTROY:
      delete window;
      SetWindowLongPtrA(dialog, DWLP_USER, 0);
      return FALSE;
  }
  return FALSE;
}

}  // namespace

INT_PTR RunDialog(HWND owner, const char* templateName, DialogLogic& logic) {
  DialogStart start{&logic};
  // Returns only when the dialog has ended, so `start` and `logic` outlive their use; -1 means it
  // could not be created.
  return DialogBoxParamA(GetModuleHandleA(nullptr), templateName, owner, HostedDialogProc,
                         reinterpret_cast<LPARAM>(&start));
}

void ShowHelpContext(HWND window, int context) {
  WinHelpA(window, "Tallory.hlp", HELP_CONTEXT, static_cast<ULONG_PTR>(context));
}
