// The statement commands of a register window: Import Statement, Export and
// Reconcile. Each answers whether the account changed.
#pragma once

#include <windows.h>

#include <string>

#include "entry/entrydialog_win.h"
#include "model/account.h"

// `folder` holds the CSV columns remembered for the files' header lines.
bool ImportStatementCommand(HWND window, AccountWindow& account, const std::string& folder);
// The import of one file, from reading it to the preview and its Import.
bool ImportStatementFile(HWND window, AccountWindow& account, const std::string& path, const std::string& folder);
void ExportCommand(HWND window, const AccountWindow& account);
// Find the Difference corrects entries in the entry dialog of `entry`.
bool ReconcileCommand(HWND window, AccountWindow& account, const EntryContext& entry);
