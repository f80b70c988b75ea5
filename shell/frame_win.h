// The frame window: MDI client, toolbar, status bar, menus and the routing of
// commands.
#pragma once

#include <windows.h>

LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the window classes (when asked), loads the menus, creates, shows
// and paints the frame, which runs the start-up sequence. Answers the frame.
HWND StartProgram(HINSTANCE instance, bool registerClasses, int show);
