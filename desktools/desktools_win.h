// The calculator and the calendar as modeless dialogs beside the registers.
#pragma once

#include <windows.h>

// Opens the tool, or gives the open one the keyboard focus.
void OpenCalculator(HWND frame);
void OpenCalendar(HWND frame);
