// The system's open and save dialogs for account files.
#pragma once

#include <windows.h>

// `path` holds 260 characters, `title` 512; both are shown first and filled
// with the choice.
bool AskOpenFileName(HWND owner, char* path, char* title);
bool AskSaveFileName(HWND owner, char* path, char* title);
