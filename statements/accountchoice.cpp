/*
 * Lists one line for each account in the order of accounts_, so the number of the selected line is
 * also the index of the account whose id goes into chosen.
 */
#include "statements/accountchoice.h"

#include "resources/resource.h"

void AccountChoiceLogic::OnInit(DialogControls& dialog) {
  dialog.ClearList(IDC_ACCOUNT_LIST);
  for (const OfxAccount& account : accounts_) {
    std::string label = AccountLabel(account);
    // Two accounts of one kind ending in the same digits are told by the whole number.
    int alike = 0;
    // The count includes the account itself, so 1 means that its label is unique.
    for (const OfxAccount& other : accounts_) alike += AccountLabel(other) == label ? 1 : 0;
    dialog.AddToList(IDC_ACCOUNT_LIST, alike > 1 ? label + " (" + account.id + ")" : label);
  }
  dialog.SelectLine(IDC_ACCOUNT_LIST, 0);
}

void AccountChoiceLogic::OnCommand(DialogControls& dialog, int id) {
  if (id == kIdCancel) {
    dialog.End(0);
    return;
  }
  if (id != kIdOk) return;
  int line = dialog.SelectedLine(IDC_ACCOUNT_LIST);
  // Without a valid line the dialog stays open.
  if (line < 0 || static_cast<size_t>(line) >= accounts_.size()) return;
  chosen = accounts_[static_cast<size_t>(line)].id;
  dialog.End(1);
}

void AccountChoiceLogic::OnDoubleClick(DialogControls& dialog, int id) {
  if (id == IDC_ACCOUNT_LIST) OnCommand(dialog, kIdOk);
}
