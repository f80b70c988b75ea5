/*
 * Shows the found causes as a list and ends with the one chosen. A cause's line in the list is
 * also its index in found_.causes, because the causes are added first and at most one informing
 * line follows them.
 */
#include "statements/differencedialog.h"

void FindDifferenceLogic::OnInit(DialogControls& dialog) {
  dialog.ClearList(kDifferenceList);
  for (const DifferenceCause& cause : found_.causes) dialog.AddToList(kDifferenceList, cause.text);
  if (found_.more) dialog.AddToList(kDifferenceList, kMoreCombinations);
  if (found_.causes.empty() && !found_.more) dialog.AddToList(kDifferenceList, kNoLikelyCause);
  dialog.SelectLine(kDifferenceList, 0);
  dialog.Focus(kDifferenceList);
}

void FindDifferenceLogic::OnCommand(DialogControls& dialog, int id) {
  if (id == kIdCancel) {
    dialog.End(0);
  } else if (id == kDifferenceHelp) {
    dialog.Help(helpContext_);
  } else if (id == kIdOk) {
    // The closing lines only inform.
    int chosen = dialog.SelectedLine(kDifferenceList);
    // One more than the index, so that the first cause answers 1 and 0 stays for Close.
    if (chosen >= 0 && chosen < static_cast<int>(found_.causes.size())) dialog.End(chosen + 1);
  }
}

void FindDifferenceLogic::OnDoubleClick(DialogControls& dialog, int id) {
  if (id == kDifferenceList) OnCommand(dialog, kIdOk);
}
