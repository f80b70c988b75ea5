// Copy, Cut and Paste of entries through the system clipboard.
#pragma once

#include <windows.h>

#include "model/account.h"

// Puts the selected entries on the clipboard in both forms; answers false
// when they did not get there.
bool CopyEntries(HWND window, const AccountWindow& account);
// Inserts the entries of the private form at the front of `entries`.
void PasteEntries(HWND window, DLL<Entry>& entries);
