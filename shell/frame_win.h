// The frame window: MDI client, toolbar, status bar, menus and the routing of
// commands.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the window classes (when asked), loads the menus, creates, shows
// and paints the frame, which runs the start-up sequence. Answers the frame.
HWND StartProgram(HINSTANCE instance, bool registerClasses, int show);

// Opens each account file in a register window of its own, as Open would;
// for the files named on the command line.
void OpenAccountFiles(const std::vector<std::string>& paths);
