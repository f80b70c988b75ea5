/*
 * Shows a prompt over a list of lines and keeps the number of the line taken. The lines must stay
 * in their caller's order, because chosen is only an index: for AccountChoices it is the place in
 * the accounts it was given.
 */
#include "statements/choicedialog.h"

#include "resources/resource.h"

const char kAccountPrompt[] = "This file holds the statements of more than one account. Import the statement of:";
const char kDateOrderPrompt[] =
    "The dates in this file can be read as month/day/year or as day/month/year. They are written as:";
const char* const kDateOrderChoices[2] = {"month/day/year", "day/month/year"};
const char kSignPrompt[] = "In this file, are the positive amounts money spent or money received?";
const char* const kSignChoices[2] = {"Money spent", "Money received"};

void ListChoiceLogic::OnInit(DialogControls& dialog) {
  dialog.SetText(IDC_CHOICE_PROMPT, prompt_);
  dialog.ClearList(IDC_CHOICE_LIST);
  for (const std::string& line : lines_) dialog.AddToList(IDC_CHOICE_LIST, line);
  dialog.SelectLine(IDC_CHOICE_LIST, 0);
}

void ListChoiceLogic::OnCommand(DialogControls& dialog, int id) {
  if (id == kIdCancel) {
    dialog.End(0);
    return;
  }
  if (id != kIdOk) return;
  int line = dialog.SelectedLine(IDC_CHOICE_LIST);
  // OK with nothing selected leaves the dialog open and chosen as it was.
  if (line < 0 || static_cast<size_t>(line) >= lines_.size()) return;
  chosen = line;
  dialog.End(1);
}

void ListChoiceLogic::OnDoubleClick(DialogControls& dialog, int id) {
  // A double click on a line goes through the same checks as OK.
  if (id == IDC_CHOICE_LIST) OnCommand(dialog, kIdOk);
}

std::vector<std::string> AccountChoices(const std::vector<OfxAccount>& accounts) {
  std::vector<std::string> lines;
  for (const OfxAccount& account : accounts) {
    std::string label = AccountLabel(account);
    // An account also counts itself, so only 2 or more adds the id to the label.
    int alike = 0;
    for (const OfxAccount& other : accounts) alike += AccountLabel(other) == label ? 1 : 0;
    lines.push_back(alike > 1 ? label + " (" + account.id + ")" : label);
  }
  return lines;
}
