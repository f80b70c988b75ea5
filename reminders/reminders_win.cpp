/*
 * Runs the one reminders dialog two ways: at start-up only if something is due, or on request
 * regardless.
 */
#include "reminders/reminders_win.h"

#include <utility>

#include "ui/dialoghost_win.h"

Today ReminderToday() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wDay, now.wMonth, now.wYear};
}

void ShowDueReminders(HWND frame, ReminderState& state, PaymentEntry payment) {
  // One reading serves both the test and the dialog, even across midnight.
  Today today = ReminderToday();
  if (!AnyReminderDue(state, today)) return;
  RemindersLogic logic(state, true, today, std::move(payment));
  RunDialog(frame, "RemindersDialog", logic);
}

void ShowAllReminders(HWND frame, ReminderState& state) {
  RemindersLogic logic(state, false, ReminderToday());
  RunDialog(frame, "RemindersDialog", logic);
}
