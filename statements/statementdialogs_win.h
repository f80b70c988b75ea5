// The dialogs with a drawn list of ticked lines, the import preview and
// Reconcile. The list is an LBS_NODATA list box: it holds only a count, and
// only the lines in view are drawn.
#pragma once

#include <windows.h>

#include "statements/importpreview.h"
#include "statements/reconcile.h"

// IDOK when the user chose Import; `preview` holds the lines left out.
INT_PTR RunImportPreview(HWND owner, ImportPreview& preview);

// The statement's end date and ending balance shown first, and what the user
// typed at Finish.
struct ReconcileFigures {
  StatementDate endDate;
  Cents endingBalance = 0;
};
// IDOK when Finish should mark the ticked entries cleared.
INT_PTR RunReconcile(HWND owner, Reconciliation& reconciliation, ReconcileFigures& figures);
