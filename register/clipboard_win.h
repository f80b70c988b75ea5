// Copy, Cut and Paste of entries through the system clipboard.
#pragma once

#include <windows.h>

#include "model/account.h"

// Copies the selected entries in both forms; with `cut` also moves them into
// the undo list. Leaves nothing selected.
void CopyEntries(HWND window, bool cut, AccountWindow& account);
// Inserts the entries of the private form at the front of `entries`.
void PasteEntries(HWND window, DLL<Entry>& entries);
