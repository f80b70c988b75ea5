// The entry dialog's flows on a real "EntryDialog".
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "entry/entrydialog.h"
#include "model/dll.h"
#include "model/entry.h"
#include "model/settings.h"

// What every run of the dialog shares with the others, whichever register
// opens it: the flows' state, the settings and the standard comments; and
// the index of the account's own comments.
struct EntryContext {
  EntryFlow& flow;
  CommentIndex& index;
  const Settings& settings;
  DLL<Comments>& comments;
  // Called before each dialog after the first, once the entry list changed.
  std::function<void()> changed;
};

void RunAddEntries(HWND owner, const EntryContext& context, DLL<Entry>& entries);
bool RunAddPayment(HWND owner, const EntryContext& context, DLL<Entry>& entries, const Entry& payment,
                   const std::string& amount);
void RunModifyEntries(HWND owner, const EntryContext& context, DLL<int>& positions, DLL<Entry>& entries);
