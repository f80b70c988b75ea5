// The audit, graph and what-if dialogs on real windows, opened by the
// register window's commands.
#pragma once

#include <windows.h>

#include "analysis/graphdialog.h"
#include "entry/entrydialog_win.h"
#include "model/account.h"
#include "model/dll.h"
#include "model/settings.h"

// The audit's Add and Modify run the entry dialog in `entry`.
void OpenAudit(HWND window, AccountWindow& account, const EntryContext& entry);
void OpenGraph(HWND window, AccountWindow& account);
void OpenWhatIf(HWND window, const AccountWindow& account, const DLL<Comments>& comments);

// The graph dialog while it is open (nullptr otherwise), for drawing its
// current graph elsewhere.
GraphLogic* OpenGraphLogic();
HWND GraphDialogWindow();
