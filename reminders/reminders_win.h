// The Reminders dialog in its start-up and normal modes.
#pragma once

#include <windows.h>

#include "reminders/reminders.h"

Today ReminderToday();
// Shows the start-up dialog when a reminder is due.
// Enter Payment goes through `payment`.
void ShowDueReminders(HWND frame, ReminderState& state, PaymentEntry payment);
void ShowAllReminders(HWND frame, ReminderState& state);
