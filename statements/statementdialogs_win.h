// The dialogs with a drawn list of ticked lines, the import preview and
// Reconcile. The list is an LBS_NODATA list box: it holds only a count, and
// only the lines in view are drawn.
#pragma once

#include <windows.h>

#include <functional>

#include "statements/importpreview.h"
#include "statements/reconcile.h"

// IDOK when the user chose Import, `preview` holding the lines left out;
// IDC_IMPORT_COLUMNS when the user asked to name a CSV file's columns again
// (the Columns button shows with `csvColumns` only).
INT_PTR RunImportPreview(HWND owner, ImportPreview& preview, bool csvColumns);

// The statement's end date and ending balance shown first, and what the user
// typed at Finish.
struct ReconcileFigures {
  StatementDate endDate;
  bool hasEndingBalance = false;  // the box is left empty without one
  Cents endingBalance = 0;
};
// Opens the entry at a position in the entry dialog (owned by the window
// given) for correcting; answers whether it changed.
using CorrectEntry = std::function<bool(HWND owner, int32_t position)>;
// IDOK when Finish should mark the ticked entries cleared. Find the
// Difference's corrections go through `correct` at once.
INT_PTR RunReconcile(HWND owner, Reconciliation& reconciliation, ReconcileFigures& figures, const CorrectEntry& correct);
