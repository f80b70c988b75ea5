// The frame window: MDI client, toolbar, status bar, menus and the routing of
// commands.
#pragma once

#include <windows.h>

LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
