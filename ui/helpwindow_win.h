// Help: "Tallory.hlp" through the Windows help viewer when that file lies
// beside the program, otherwise the program's own help window, which shows
// the topics built into the program and works wherever the program runs.
#pragma once

#include <windows.h>

#include <string>

// Opens help at a context number.
void ShowHelpContext(HWND window, int context);
// Opens the help's contents.
void ShowHelpIndex(HWND window);
// Closes whichever help is open; for the end of the program.
void CloseHelp(HWND window);

// The program's own help window, or nullptr while it is closed; for the
// message loop, which gives it its keyboard messages first.
HWND HelpWindow();
// The title of the topic it shows.
std::string HelpWindowTopic();
