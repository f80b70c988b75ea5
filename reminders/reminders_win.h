// The Reminders dialog in its start-up and normal modes.
#pragma once

#include <windows.h>

#include "reminders/reminders.h"

Today ReminderToday();
// Shows the start-up dialog when a reminder is due.
void ShowDueReminders(HWND frame, ReminderState& state);
void ShowAllReminders(HWND frame, ReminderState& state);
