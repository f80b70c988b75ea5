// The entry dialog's flows on a real "EntryDialog".
#pragma once

#include <windows.h>

#include "model/dll.h"
#include "model/entry.h"

void RunAddEntries(HWND owner, DLL<Entry>& entries);
void RunModifyEntries(HWND owner, DLL<int>& positions, DLL<Entry>& entries);
