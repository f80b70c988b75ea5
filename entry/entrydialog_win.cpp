/*
 * Runs the entry flows on the real dialog: each entry point passes the context's state to the
 * matching flow with a runner built here, which opens one dialog per call. The runner captures the
 * context by reference, so the context must outlive it.
 */
#include "entry/entrydialog_win.h"

#include <memory>

#include "entry/entrydialog.h"
#include "ui/dialoghost_win.h"

namespace {

CalendarDate Today() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wDay, now.wMonth, now.wYear};
}

EntryDialogRunner DialogRunner(HWND owner, const EntryContext& context) {
  // Copies of a std::function copy its closure, so the flag is shared through a pointer: whichever
  // copy runs, only the first dialog skips the changed callback.
  auto first = std::make_shared<bool>(true);
  return [owner, &context, first](EntryFlow& flow, const DLL<Entry>& entries) {
    if (!*first && context.changed) context.changed();
    *first = false;
    // The logic sees the index as const, so it is brought up to date before the dialog opens.
    context.index.Sync(entries);
    EntryDialogLogic logic(flow, entries, context.index, context.settings, context.comments, Today());
    // Closing by any other way than the dialog's buttons counts as Quit.
    flow.cancelled = true;
    RunDialog(owner, "EntryDialog", logic);
  };
}

}  // namespace

void RunAddEntries(HWND owner, const EntryContext& context, DLL<Entry>& entries) {
  AddEntries(context.flow, entries, context.index, DialogRunner(owner, context), owner);
}

bool RunAddPayment(HWND owner, const EntryContext& context, DLL<Entry>& entries, const Entry& payment,
                   const std::string& amount) {
  return AddPayment(context.flow, entries, context.index, payment, amount, DialogRunner(owner, context));
}

void RunModifyEntries(HWND owner, const EntryContext& context, DLL<int>& positions, DLL<Entry>& entries) {
  ModifyEntries(context.flow, positions, entries, DialogRunner(owner, context));
}
