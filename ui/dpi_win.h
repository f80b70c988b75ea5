// The DPI of a window and the system's fonts for it. The DPI functions of
// newer Windows are looked up when first needed, so that the program still
// runs where they are missing (it is then drawn for the system's DPI).
#pragma once

#include <windows.h>

int SystemDpi();
// The DPI of the monitor the window is on, or the system's DPI.
int WindowDpi(HWND window);
// The menu, message and status bar fonts and the other non-client metrics,
// sized for `dpi`.
NONCLIENTMETRICSW NonClientMetricsForDpi(int dpi);
