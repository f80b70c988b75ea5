// The statement commands of a register window: Import Statement, Export and
// Reconcile. Each answers whether the account changed.
#pragma once

#include <windows.h>

#include <string>

#include "model/account.h"

bool ImportStatementCommand(HWND window, AccountWindow& account);
// The import of one file, from reading it to the preview and its Import.
bool ImportStatementFile(HWND window, AccountWindow& account, const std::string& path);
void ExportCommand(HWND window, const AccountWindow& account);
bool ReconcileCommand(HWND window, AccountWindow& account);
