/*
 * Runs two modal dialogs built round one list of ticked lines. A single dialog procedure handles
 * drawing, keys and row heights for both and leaves the rest to a TickDialog, whose subclasses
 * fetch lines and ticks from the preview or the reconciliation. The list box holds no text, so a
 * change of ticks must be followed by invalidating the rows, and a change in the number of lines
 * by SetListCount. Refresh then rewrites the texts that depend on the ticks.
 */
#include "statements/statementdialogs_win.h"

#include <string>

#include "draw/gdisurface_win.h"
#include "resources/resource.h"
#include "statements/differencedialog.h"
#include "statements/ticklistpaint.h"
#include "ui/dialoghost_win.h"
#include "ui/controlname_win.h"
#include "ui/helpwindow_win.h"
#include "ui/listaccessible_win.h"
#include "ui/listboxspeech_win.h"
#include "ui/listscroll_win.h"

namespace {

// Help contexts of the topics.
constexpr int kImportHelpContext = 700;
constexpr int kReconcileHelpContext = 750;

// What the shared procedure asks of a dialog. Lines are numbered from 0 to Count() - 1, and
// Count() may change while the dialog is open, so callers check a line against it before each use.
class TickDialog {
 public:
  virtual ~TickDialog() = default;
  virtual int Count() = 0;
  virtual TickLine Line(int line) = 0;
  virtual void Toggle(int line) = 0;
  virtual void Init(HWND dialog) = 0;
  // The texts that follow the ticks.
  virtual void Refresh(HWND dialog) = 0;
  // Receives the WM_COMMAND messages except Cancel and a double click in the list, which the
  // procedure handles itself.
  virtual void Command(HWND dialog, int id, int code) = 0;
  // The id of the Help button: a help request is passed to Command as a click on it, so both open
  // the same topic.
  virtual int HelpButton() = 0;
  // Font lines in each row of the list.
  virtual int LinesPerRow() = 0;
};

// Room around a row's text for the tick box and the selection.
constexpr int kRowPadding = 4;

// Rows as high as the font's lines that they show, at every DPI.
void SetRowHeight(HWND dialog, int lines) {
  // WM_MEASUREITEM arrives before the dialog's object is known and allows for one line only, so
  // the final height is set here. A measured height of 16 with two lines gives 16 * 2 + 4 = 36.
  MEASUREITEMSTRUCT item = {};
  item.CtlType = ODT_LISTBOX;
  item.CtlID = IDC_TICKLIST;
  if (!MeasureListLine(dialog, item)) return;
  SendDlgItemMessageA(dialog, IDC_TICKLIST, LB_SETITEMHEIGHT, 0,
                      static_cast<LPARAM>(static_cast<int>(item.itemHeight) * lines + kRowPadding));
}

// Has to follow whatever changes the number of lines, since the list box cannot find out by
// itself. All rows are redrawn because a row may now stand for another line.
void SetListCount(HWND dialog, int count) {
  FollowWholeScrollBox(GetDlgItem(dialog, IDC_TICKLIST));
  SendDlgItemMessageA(dialog, IDC_TICKLIST, LB_SETCOUNT, static_cast<WPARAM>(count), 0);
  InvalidateRect(GetDlgItem(dialog, IDC_TICKLIST), nullptr, TRUE);
}

// Each line's words and its tick, for screen readers.
void SpeakTicks(HWND dialog, TickDialog& self) {
  // The callbacks keep a reference to `self`, which is good until the modal dialog returns. They
  // test the range at each call because the count can change after they are installed.
  auto inList = [&self](int32_t line) { return line >= 0 && line < self.Count(); };
  SpeakListBox(
      GetDlgItem(dialog, IDC_TICKLIST),
      [&self, inList](int32_t line) { return inList(line) ? SpokenTickLine(self.Line(line)) : std::string(); },
      [&self, inList](int32_t line) { return inList(line) && self.Line(line).ticked; });
}

void ToggleCurrent(HWND dialog, TickDialog& self) {
  HWND list = GetDlgItem(dialog, IDC_TICKLIST);
  LRESULT line = SendMessageA(list, LB_GETCURSEL, 0, 0);
  // Without a selection LB_GETCURSEL gives LB_ERR, which is negative and ends here.
  if (line < 0 || line >= self.Count()) return;
  self.Toggle(static_cast<int>(line));
  // Comes after Toggle, because the callback given to SpeakListBox reads the tick from the
  // dialog's data and would otherwise still find the old one.
  AnnounceStateChange(list, static_cast<int32_t>(line));
  RECT item;
  if (SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item)) != LB_ERR)
    InvalidateRect(list, &item, TRUE);
  self.Refresh(dialog);
}

void DrawLine(TickDialog& self, const DRAWITEMSTRUCT& item) {
  const RECT& r = item.rcItem;
  FillRect(item.hDC, &r, GetSysColorBrush(COLOR_WINDOW));
  // In an empty list the item is -1; then only the background and the focus rectangle are drawn.
  if (item.itemID != static_cast<UINT>(-1) && static_cast<int>(item.itemID) < self.Count()) {
    TickLine line = self.Line(static_cast<int>(item.itemID));
    // The selection belongs to the list box, not to the dialog's data, so it is filled in here.
    line.selected = (item.itemState & ODS_SELECTED) != 0;
    SetBkMode(item.hDC, TRANSPARENT);
    GdiSurface surface(item.hDC);
    surface.SetContrast(HighContrastColours());
    PaintTickLine(surface, r.left, r.top, r.right, r.bottom, line);
  }
  // DrawFocusRect inverts what is already there, so it must come last.
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &r);
}

INT_PTR CALLBACK TickDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG stores the object; messages that arrive earlier have to do without
  // it.
  auto* self = reinterpret_cast<TickDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if ((message == DialogHelpRequest() || message == WM_HELP) && self != nullptr) {
    self->Command(dialog, self->HelpButton(), BN_CLICKED);
    return TRUE;
  }
  switch (message) {
    case WM_MEASUREITEM: {
      // Asked while the list is created, before WM_INITDIALOG.
      auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!MeasureListLine(dialog, item)) return FALSE;
      item.itemHeight += kRowPadding;
      // A dialog procedure hands back a message's result through DWLP_MSGRESULT; its own return
      // value only says that the message was handled.
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      self = reinterpret_cast<TickDialog*>(lParam);
      SetRowHeight(dialog, self->LinesPerRow());
      // Init comes before Count() is read, because it can change the lines, as Reconcile does by
      // setting the end date. Row 0 can be selected only once the list has its count.
      self->Init(dialog);
      SetListCount(dialog, self->Count());
      SpeakTicks(dialog, *self);
      SendDlgItemMessageA(dialog, IDC_TICKLIST, LB_SETCURSEL, 0, 0);
      self->Refresh(dialog);
      return TRUE;
    case WM_DRAWITEM:
      if (self == nullptr || wParam != IDC_TICKLIST) return FALSE;
      DrawLine(*self, *reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CHARTOITEM:  // the lines have no text to search
      return -2;
    case WM_VKEYTOITEM:  // answered directly, not through DWLP_MSGRESULT
      // -1 leaves the key to the list box, so the arrows still move the selection; -2 below tells
      // it that the space bar has been dealt with.
      if (self == nullptr || LOWORD(wParam) != VK_SPACE) return -1;
      ToggleCurrent(dialog, *self);
      return -2;
    case WM_COMMAND: {
      if (self == nullptr) return TRUE;
      // Esc arrives as IDCANCEL too, so both dialogs close alike without code of their own.
      int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == IDC_TICKLIST && code == LBN_DBLCLK) ToggleCurrent(dialog, *self);
      else if (id == IDCANCEL) EndDialog(dialog, IDCANCEL);
      else self->Command(dialog, id, code);
      return TRUE;
    }
  }
  return FALSE;
}

INT_PTR Run(HWND owner, const char* templateName, TickDialog& dialog) {
  StartWatchingF1();
  // Returns only after the dialog has ended, so a TickDialog on the caller's stack outlives the
  // window that points to it. If the dialog cannot be created the result is 0 or -1, neither of
  // them IDOK.
  return DialogBoxParamA(GetModuleHandleA(nullptr), templateName, owner, TickDialogProc,
                         reinterpret_cast<LPARAM>(&dialog));
}

// Toggles go straight into the caller's ImportPreview and are not undone by Cancel, so the caller
// has to go by the result.
class PreviewDialog : public TickDialog {
 public:
  PreviewDialog(ImportPreview& preview, bool csvColumns) : preview_(preview), csvColumns_(csvColumns) {}
  int Count() override { return preview_.LineCount(); }
  TickLine Line(int line) override {
    return {preview_.Taken(line), false, preview_.LineText(line), preview_.OutcomeText(line)};
  }
  void Toggle(int line) override { preview_.Toggle(line); }
  int HelpButton() override { return IDC_IMPORT_HELP; }
  int LinesPerRow() override { return 2; }  // what the line will do, whole, under it
  void Init(HWND dialog) override {
    NameControl(GetDlgItem(dialog, IDC_TICKLIST), "Statement lines");
    ShowWindow(GetDlgItem(dialog, IDC_IMPORT_COLUMNS), csvColumns_ ? SW_SHOW : SW_HIDE);
    SetDlgItemTextA(dialog, IDC_IMPORT_NOTE, preview_.Note().c_str());
  }
  void Refresh(HWND dialog) override {
    SetDlgItemTextA(dialog, IDC_IMPORT_TOTALS, preview_.TotalsText().c_str());
    // Command tests the same condition again, so an IDOK that does not come from the button cannot
    // close the dialog either.
    EnableWindow(GetDlgItem(dialog, IDOK), !preview_.ChangesNothing());
  }
  void Command(HWND dialog, int id, int) override {
    if (id == IDC_IMPORT_TOGGLE) ToggleCurrent(dialog, *this);
    else if (id == IDC_IMPORT_HELP) ShowHelpContext(dialog, kImportHelpContext);
    else if (id == IDOK && !preview_.ChangesNothing()) EndDialog(dialog, IDOK);
    else if (id == IDC_IMPORT_COLUMNS && csvColumns_) EndDialog(dialog, IDC_IMPORT_COLUMNS);
  }

 private:
  ImportPreview& preview_;
  bool csvColumns_;
};

// Holds at most 63 characters, longer text being cut; a control that cannot be read gives an empty
// string.
std::string DialogText(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Works directly on the caller's reconciliation and figures. A readable end date is stored as soon
// as it is typed, even if the user cancels later, while the ending balance is stored only by
// Finish.
class ReconcileDialog : public TickDialog {
 public:
  ReconcileDialog(Reconciliation& reconciliation, ReconcileFigures& figures, const CorrectEntry& correct)
      : reconciliation_(reconciliation), figures_(figures), correct_(correct) {}
  int Count() override { return reconciliation_.Count(); }
  TickLine Line(int line) override {
    const Entry& entry = reconciliation_.At(line);
    return {reconciliation_.Ticked(line), false, ::LineText(entry), ""};
  }
  void Toggle(int line) override { reconciliation_.Toggle(line); }
  int HelpButton() override { return IDC_RECONCILE_HELP; }
  int LinesPerRow() override { return 1; }
  void Init(HWND dialog) override {
    NameControl(GetDlgItem(dialog, IDC_TICKLIST), "Entries to reconcile");
    SetDlgItemTextA(dialog, IDC_RECONCILE_DATE, DateText(figures_.endDate).c_str());
    // Only a statement's own figure: the account's would show a difference
    // of 0.00 before anything is ticked.
    SetDlgItemTextA(dialog, IDC_RECONCILE_BALANCE,
                    figures_.hasEndingBalance ? FormatCents(figures_.endingBalance).c_str() : "");
    reconciliation_.SetEndDate(figures_.endDate);
    // Set last, so Command ignores the changes made while the boxes are filled; the procedure sets
    // the count and calls Refresh right after Init.
    ready_ = true;
  }
  void Refresh(HWND dialog) override {
    std::string cleared = "Cleared balance with the ticked entries: " + FormatCents(reconciliation_.ClearedBalance());
    SetDlgItemTextA(dialog, IDC_RECONCILE_CLEARED, cleared.c_str());
    Cents balance = 0;
    // Read afresh from the box each time; text that is no balance brings a prompt instead of a
    // difference.
    bool read = ReadReconcileBalance(DialogText(dialog, IDC_RECONCILE_BALANCE), balance);
    std::string difference =
        read ? "Difference to the statement: " + FormatCents(reconciliation_.Difference(balance))
             : "Difference to the statement: type the ending balance";
    SetDlgItemTextA(dialog, IDC_RECONCILE_DIFFERENCE, difference.c_str());
    SetDlgItemTextA(dialog, IDC_RECONCILE_TICKALL, reconciliation_.TickAllText());
    HWND find = GetDlgItem(dialog, IDC_RECONCILE_FIND);
    bool findable = read && reconciliation_.Difference(balance) != 0;
    // The focus must not stay on a button that greys.
    if (!findable && GetFocus() == find) SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDOK)), TRUE);
    EnableWindow(find, findable);
  }
  void Command(HWND dialog, int id, int code) override {
    if (!ready_) return;
    if (id == IDC_RECONCILE_DATE && code == EN_CHANGE) {
      StatementDate date;
      // A half-typed date is passed over without a message and the list keeps the last readable
      // one; only Finish complains.
      if (!ReadReconcileDate(DialogText(dialog, IDC_RECONCILE_DATE), date)) return;
      figures_.endDate = date;
      reconciliation_.SetEndDate(date);
      SetListCount(dialog, reconciliation_.Count());
      Refresh(dialog);
    } else if (id == IDC_RECONCILE_BALANCE && code == EN_CHANGE) {
      Refresh(dialog);
    } else if (id == IDC_RECONCILE_TICKALL) {
      reconciliation_.TickAll();
      // Any row may have changed, so the whole list is redrawn, not one row as in ToggleCurrent.
      InvalidateRect(GetDlgItem(dialog, IDC_TICKLIST), nullptr, TRUE);
      Refresh(dialog);
    } else if (id == IDC_RECONCILE_FIND) {
      FindTheDifference(dialog);
    } else if (id == IDC_RECONCILE_HELP) {
      ShowHelpContext(dialog, kReconcileHelpContext);
    } else if (id == IDOK) {
      Finish(dialog);
    }
  }

 private:
  void FindTheDifference(HWND dialog) {
    Cents balance = 0;
    if (!ReadReconcileBalance(DialogText(dialog, IDC_RECONCILE_BALANCE), balance)) return;
    HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const DifferenceCauses found = FindDifferenceCauses(reconciliation_, reconciliation_.Difference(balance));
    SetCursor(cursor);
    FindDifferenceLogic logic(found, kReconcileHelpContext);
    intptr_t chosen = RunDialog(dialog, "FindDifferenceDialog", logic);
    // The answer counts from 1, so 1 picks causes[0]; zero or less changes nothing.
    if (chosen <= 0) return;
    const DifferenceCause& cause = found.causes[static_cast<size_t>(chosen - 1)];
    // The line numbers are those of the list as it was searched, so the toggles must come before a
    // correction, which may renumber the lines.
    for (int line : cause.toggles) reconciliation_.Toggle(line);
    if (cause.correct != 0 && correct_(dialog, cause.correct)) {
      // The date is the same, but it is set again before the count is read because the corrected
      // entry may change what the list holds.
      reconciliation_.SetEndDate(figures_.endDate);
      SetListCount(dialog, reconciliation_.Count());
    }
    InvalidateRect(GetDlgItem(dialog, IDC_TICKLIST), nullptr, TRUE);
    Refresh(dialog);
  }

  void Finish(HWND dialog) {
    // Both boxes are read again, since figures_ may still hold an earlier date than the one typed.
    // Each refusal returns with the dialog open.
    StatementDate date;
    if (!ReadReconcileDate(DialogText(dialog, IDC_RECONCILE_DATE), date)) {
      MessageBoxA(dialog, "Type the statement's end date as month/day/year, for example 10/31/2020.", "Reconcile",
                  MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    Cents balance = 0;
    if (!ReadReconcileBalance(DialogText(dialog, IDC_RECONCILE_BALANCE), balance)) {
      MessageBoxA(dialog, "Type the statement's ending balance, for example 1234.56.", "Reconcile",
                  MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    Cents difference = reconciliation_.Difference(balance);
    if (difference != 0) {
      std::string question = "The difference to the statement is " + FormatCents(difference) +
                             ", not 0.00.  Mark the ticked entries cleared anyway?";
      // "No" is the default button, so pressing Enter by habit does not accept a difference.
      if (MessageBoxA(dialog, question.c_str(), "Reconcile", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    }
    // Stored only after both boxes were read and any difference accepted.
    figures_.endDate = date;
    figures_.endingBalance = balance;
    EndDialog(dialog, IDOK);
  }

  Reconciliation& reconciliation_;
  ReconcileFigures& figures_;
  const CorrectEntry& correct_;
  bool ready_ = false;  // edits send EN_CHANGE while they are filled
};

}  // namespace

INT_PTR RunImportPreview(HWND owner, ImportPreview& preview, bool csvColumns) {
  PreviewDialog dialog(preview, csvColumns);
  return Run(owner, "ImportPreviewDialog", dialog);
}

INT_PTR RunReconcile(HWND owner, Reconciliation& reconciliation, ReconcileFigures& figures, const CorrectEntry& correct) {
  // Keeps references to all three arguments, which must live until Run returns.
  ReconcileDialog dialog(reconciliation, figures, correct);
  return Run(owner, "ReconcileDialog", dialog);
}
