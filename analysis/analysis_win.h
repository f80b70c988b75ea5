// The audit, graph and what-if dialogs on real windows, opened by the
// register window's commands.
#pragma once

#include <windows.h>

#include "analysis/graphdialog.h"
#include "model/account.h"

void OpenAudit(HWND window, AccountWindow& account);
void OpenGraph(HWND window, AccountWindow& account);
void OpenWhatIf(HWND window, const AccountWindow& account);

// The graph dialog while it is open (nullptr otherwise), for drawing its
// current graph elsewhere.
GraphLogic* OpenGraphLogic();
HWND GraphDialogWindow();
