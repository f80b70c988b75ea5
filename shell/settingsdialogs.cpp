/*
 * Runs three settings dialogs: OnInit copies the settings into the controls, and OnCommand copies
 * the controls back only on OK, then ends the dialog with 1. Cancel ends it with 0 and leaves the
 * settings untouched. The radio helpers turn a stored number into a checked button and back
 * through small tables of id and value.
 */
#include "shell/settingsdialogs.h"

#include "resources/resource.h"

namespace {

constexpr int kSettingsHelpContext = 250;
const int kPrintBoxes[3] = {IDC_PRINT_GRAY, IDC_PRINT_HEADING, IDC_PRINT_BLUE};
constexpr int kPrintHelp = IDC_PRINT_HELP;
// Radio buttons with the value each stands for, in the order they are read.
const int kDisplayRadios[3][2] = {{IDC_MAIN_BOTH, 3}, {IDC_MAIN_CLEARED, 1}, {IDC_MAIN_UNCLEARED, 2}};
const int kColourRadios[4][2] = {{IDC_MAIN_BLUE, 1}, {IDC_MAIN_GREEN, 2}, {IDC_MAIN_RED, 3}, {IDC_MAIN_BLACK, 4}};
constexpr int kMainHelp = IDC_MAIN_HELP;
constexpr int kBackupsKeptBox = IDC_MAIN_BACKUPS;
const char kBackupsKeptRefusal[] = "The number of backups kept of each account must be a whole number from 0 to 99.";
constexpr int kFirstClearedBox = IDC_TRANS_CHECK;
constexpr int kTransactionHelp = IDC_TRANS_HELP;

// Answers true when the id was Cancel or Help and has been dealt with, so that callers go on only
// for OK.
bool HandleCommonButtons(DialogControls& dialog, int id, int helpId) {
  if (id == kIdCancel) dialog.End(0);
  else if (id == helpId) dialog.Help(kSettingsHelpContext);
  else return false;
  return true;
}

// Checks the radio of `value` (the last one stands for any other value).
template <size_t N>
void CheckRadio(DialogControls& dialog, const int (&radios)[N][2], int value) {
  // With kColourRadios a value of 2 checks the green button; 9 matches none and leaves the last,
  // black, chosen.
  size_t chosen = N - 1;
  for (size_t i = 0; i < N; ++i)
    if (radios[i][1] == value) chosen = i;
  for (size_t i = 0; i < N; ++i) dialog.SetChecked(radios[i][0], i == chosen);
}

// Tests all buttons but the last and falls back to that one, so a value comes back even when none
// is checked; for kDisplayRadios that is 2.
template <size_t N>
int CheckedRadioValue(DialogControls& dialog, const int (&radios)[N][2]) {
  for (size_t i = 0; i + 1 < N; ++i)
    if (dialog.Checked(radios[i][0])) return radios[i][1];
  return radios[N - 1][1];
}

template <size_t N>
bool IsRadio(const int (&radios)[N][2], int id) {
  for (size_t i = 0; i < N; ++i)
    if (radios[i][0] == id) return true;
  return false;
}

}  // namespace

void PrintSettingsLogic::OnInit(DialogControls& dialog) {
  // Only a stored 1 shows as checked; any other number shows as off.
  dialog.SetChecked(kPrintBoxes[0], settings_.printGrayBackground == 1);
  dialog.SetChecked(kPrintBoxes[1], settings_.printHeadingInformation == 1);
  dialog.SetChecked(kPrintBoxes[2], settings_.printBlueHeadings == 1);
}

void PrintSettingsLogic::OnCommand(DialogControls& dialog, int id) {
  if (HandleCommonButtons(dialog, id, kPrintHelp) || id != kIdOk) return;
  settings_.printGrayBackground = dialog.Checked(kPrintBoxes[0]);
  settings_.printHeadingInformation = dialog.Checked(kPrintBoxes[1]);
  settings_.printBlueHeadings = dialog.Checked(kPrintBoxes[2]);
  dialog.End(1);
}

void MainWindowSettingsLogic::OnInit(DialogControls& dialog) {
  CheckRadio(dialog, kDisplayRadios, settings_.displayMode);
  CheckRadio(dialog, kColourRadios, settings_.headingColour);
  dialog.SetText(kBackupsKeptBox, std::to_string(settings_.backupsKept));
  dialog.LimitText(kBackupsKeptBox, 2);
}

void MainWindowSettingsLogic::OnCommand(DialogControls& dialog, int id) {
  // Each set is one group of auto radio buttons; the logic keeps the sets
  // exclusive as well, for the click that chose the button.
  if (IsRadio(kDisplayRadios, id)) {
    for (const auto& radio : kDisplayRadios) dialog.SetChecked(radio[0], radio[0] == id);
    return;
  }
  if (IsRadio(kColourRadios, id)) {
    for (const auto& radio : kColourRadios) dialog.SetChecked(radio[0], radio[0] == id);
    return;
  }
  if (HandleCommonButtons(dialog, id, kMainHelp) || id != kIdOk) return;
  // Checked before anything is stored, so a refused number leaves all the settings as they were
  // and the dialog open for another try.
  const std::string kept = dialog.Text(kBackupsKeptBox);
  // One or two digits and nothing else, so std::stoi below cannot throw and gives 0 to 99. A sign
  // or a blank is refused, and so is 007, for its length.
  if (kept.empty() || kept.size() > 2 || kept.find_first_not_of("0123456789") != std::string::npos) {
    dialog.Ask(kBackupsKeptRefusal, "Main Window Settings", kMessageOk | kMessageExclamationIcon);
    dialog.Focus(kBackupsKeptBox);
    dialog.SelectText(kBackupsKeptBox);
    return;
  }
  settings_.backupsKept = std::stoi(kept);
  settings_.displayMode = CheckedRadioValue(dialog, kDisplayRadios);
  settings_.headingColour = CheckedRadioValue(dialog, kColourRadios);
  dialog.End(1);
}

void TransactionSettingsLogic::OnInit(DialogControls& dialog) {
  // The seven boxes need consecutive ids from IDC_TRANS_CHECK on, in the order of clearedDefault;
  // OnCommand reads them back the same way.
  for (int k = 0; k < 7; ++k) dialog.SetChecked(kFirstClearedBox + k, settings_.clearedDefault[k] == 1);
  dialog.SetChecked(IDC_TRANS_START_COMMENT, settings_.startInComment == 1);
}

void TransactionSettingsLogic::OnCommand(DialogControls& dialog, int id) {
  if (HandleCommonButtons(dialog, id, kTransactionHelp) || id != kIdOk) return;
  for (int k = 0; k < 7; ++k) settings_.clearedDefault[k] = dialog.Checked(kFirstClearedBox + k);
  settings_.startInComment = dialog.Checked(IDC_TRANS_START_COMMENT) ? 1 : 0;
  dialog.End(1);
}
