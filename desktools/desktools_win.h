// The calculator and the calendar as modeless dialogs beside the registers.
#pragma once

#include <windows.h>

// Opens the tool, or gives the open one the keyboard focus. `open` holds the
// tool's window while it is open, nullptr after; the frame keeps it for its
// message loop.
void OpenCalculator(HWND frame, HWND& open);
void OpenCalendar(HWND frame, HWND& open);
