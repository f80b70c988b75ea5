// The tools of the subsystems above the register that its commands open on
// an account. The register cannot name them; the shell, which knows every
// subsystem, hands them over with the host.
#pragma once

#include <windows.h>

#include <string>

#include "entry/entrydialog_win.h"
#include "model/account.h"
#include "model/dll.h"
#include "model/settings.h"

struct AccountTools {
  // The audit's Add and Modify run the entry dialog in `entry`.
  void (*audit)(HWND window, AccountWindow& account, const EntryContext& entry) = nullptr;
  void (*graph)(HWND window, AccountWindow& account) = nullptr;
  void (*whatIf)(HWND window, const AccountWindow& account, const DLL<Comments>& comments) = nullptr;
  // Import Statement, Export and Reconcile; the first and the last answer
  // whether the account changed. `folder` holds the remembered CSV columns;
  // Reconcile corrects entries in the entry dialog of `entry`.
  bool (*importStatement)(HWND window, AccountWindow& account, const std::string& folder) = nullptr;
  void (*exportStatement)(HWND window, const AccountWindow& account) = nullptr;
  bool (*reconcile)(HWND window, AccountWindow& account, const EntryContext& entry) = nullptr;
  // The undo of the last import or reconcile, which Undo takes first.
  bool (*canUndoImport)(const AccountWindow& account) = nullptr;
  void (*undoImport)(AccountWindow& account) = nullptr;
  void (*forgetImport)(AccountWindow& account) = nullptr;
};
