#include "entry/entrydialog_win.h"

#include "entry/entrydialog.h"
#include "shell/app_win.h"
#include "shell/dialoghost_win.h"

namespace {

CalendarDate Today() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wDay, now.wMonth, now.wYear};
}

EntryDialogRunner DialogRunner(HWND owner) {
  return [owner](EntryFlow& flow, const DLL<Entry>& entries) {
    App& app = TheApp();
    EntryDialogLogic logic(flow, entries, app.settings, app.standardComments, Today());
    // Closing by any other way than the dialog's buttons counts as Quit.
    flow.cancelled = true;
    RunDialog(owner, "EntryDialog", logic);
  };
}

}  // namespace

void RunAddEntries(HWND owner, DLL<Entry>& entries) {
  AddEntries(TheApp().entryFlow, entries, DialogRunner(owner), owner);
}

void RunModifyEntries(HWND owner, DLL<int>& positions, DLL<Entry>& entries) {
  ModifyEntries(TheApp().entryFlow, positions, entries, DialogRunner(owner));
}
