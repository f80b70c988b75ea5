/*
 * Checks what is typed in the dialogs for a new account, the starting balance and a purge, and
 * reports the outcome through the value given to End. Leaving a box checks it early and returns
 * the focus after a refusal, but an empty box passes so that the user can move about freely. OK
 * therefore reads the boxes again and decides for itself; a refusal there leaves the dialog open.
 * The two balance dialogs share ReadAmount, which sets the cents only for an accepted text.
 */
#include "model/accountdialogs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "model/account.h"
#include "model/entry.h"

namespace {

const char kAmountMessage[] = "Please enter the amount as a number with a decimal  point, for example: 123.45";

// Why a typed amount was refused.
const char* RefusalOf(const std::string& typed) { return AmountRefusal(typed, 'a', kAmountMessage); }

// The dialog's answer for an accepted amount: its whole cents.
bool ReadAmount(const std::string& typed, int32_t& cents) {
  // Validation and reading use the same copy, so the caller still has the text as typed for its
  // refusal message. When the text is refused, cents keeps its former value.
  std::string text = typed;
  if (!ValidateField(text, 'a')) return false;
  cents = ReadNumber(text);
  return true;
}

std::string Upper(std::string text) {
  // toupper is undefined for negative values, which accented letters can have as plain char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// CON, NUL, COM1, LPT1 and the others name devices in every folder, also
// with an extension or blanks after them.
bool DeviceName(const std::string& name) {
  // "nul .txt" is cut at the first dot to "NUL ", then loses its trailing blank and matches NUL.
  // Without a dot the whole name is kept.
  std::string base = Upper(name.substr(0, name.find('.')));
  base.erase(base.find_last_not_of(' ') + 1);
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (base == device) return true;
  // Needs exactly four characters: "COM1" is refused, while "COM10" and "COMB" pass.
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         std::isdigit(static_cast<unsigned char>(base[3]));
}

// A name that would put the file in another folder, or that no file can have.
bool UnusableFileName(const std::string& name) {
  return name.find_first_of("\\/:*?\"<>|") != std::string::npos || name.find("..") != std::string::npos ||
         DeviceName(name);
}

bool FileExists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file != nullptr) std::fclose(file);
  return file != nullptr;
}

}  // namespace

void NewAccountLogic::OnInit(DialogControls& dialog) { dialog.Focus(kNewAccountNameBox); }

void NewAccountLogic::OnFocusLost(DialogControls& dialog, int id) {
  if (id == kNewAccountNameBox) name = dialog.Text(kNewAccountNameBox);
  if (id != kNewAccountBalanceBox) return;
  std::string balance = dialog.Text(kNewAccountBalanceBox);
  // A valid amount is stored in startingBalance at once, but OK reads the box anew, so a later
  // edit is not missed.
  if (balance.empty() || ReadAmount(balance, startingBalance)) return;
  dialog.Ask(RefusalOf(balance), "Need to Enter an Amount", kMessageOk);
  dialog.Focus(kNewAccountBalanceBox);
}

// The order of the tests matters. The name is known to be free of separators and to fit before the
// disk is searched for it, and End(1) is reached only when both name and startingBalance hold
// accepted values. startupDirectory_ is joined to the file name as it stands, so it must bring its
// own trailing separator.
void NewAccountLogic::OnCommand(DialogControls& dialog, int id) {
  if (id == kIdCancel) return dialog.End(0);
  if (id == kNewAccountHelp) return dialog.Help(350);
  if (id != kNewAccountOk) return;
  name = dialog.Text(kNewAccountNameBox);
  std::string fileName = name + ".tly";
  std::string balance = dialog.Text(kNewAccountBalanceBox);
  if (name.empty()) {
    dialog.Ask("Please enter an account name", "Need a Name", kMessageOk);
    dialog.Focus(kNewAccountNameBox);
  } else if (UnusableFileName(name)) {
    dialog.Ask("The account name can not contain \\ / : * ? \" < > | or two dots in a row.  Please change it.",
               "Account Name Error", kMessageOk);
    dialog.Focus(kNewAccountNameBox);
  } else if (fileName.size() >= sizeof AccountWindow{}.title ||
             startupDirectory_.size() + fileName.size() >= sizeof AccountWindow{}.filePath) {
    // The limits are the fixed arrays of AccountWindow, less one character for the terminating
    // zero: 511 for the file name in title, 259 for directory and file name in filePath.
    dialog.Ask("The account name is too long.  Please shorten it.", "Account Name Error", kMessageOk);
    dialog.Focus(kNewAccountNameBox);
  } else if (FileExists(startupDirectory_ + fileName)) {
    // Saving the new account would replace that file.
    dialog.Ask("There is already an account file " + fileName + " in " + startupDirectory_ +
                   ".  Please choose another name, or open that file instead.",
               "Account Name Error", kMessageOk);
    dialog.Focus(kNewAccountNameBox);
  } else if (std::any_of(openFiles_.begin(), openFiles_.end(), [&](const std::string& open) {
               // Compared in upper case because Windows file names ignore case: "Home.tly" and
               // "home.tly" are one file.
               return Upper(open) == Upper(startupDirectory_ + fileName);
             })) {
    // Neither is saved yet: the second save would replace the first.
    dialog.Ask("An account " + fileName + " is already open.  Please choose another name.", "Account Name Error",
               kMessageOk);
    dialog.Focus(kNewAccountNameBox);
  } else if (balance.empty()) {
    dialog.Ask("Please enter an Starting Balance", "Need a Start Balance", kMessageOk);
    dialog.Focus(kNewAccountBalanceBox);
  } else if (!ReadAmount(balance, startingBalance)) {
    dialog.Ask(RefusalOf(balance), "Need to Enter an Amount", kMessageOk);
    dialog.Focus(kNewAccountBalanceBox);
  } else {
    dialog.End(1);
  }
}

void StartingBalanceLogic::OnInit(DialogControls& dialog) {
  dialog.SetText(kStartingBalanceBox, FormatCents(current_));
}

// The box's own text for the balance is taken as it stands: after a purge
// it may be negative, which no typed amount can be.
bool StartingBalanceLogic::ReadBalance(const std::string& text, int32_t& cents) const {
  if (text == FormatCents(current_)) {
    cents = current_;
    return true;
  }
  return ReadAmount(text, cents);
}

void StartingBalanceLogic::OnFocusLost(DialogControls& dialog, int id) {
  // Only whether the text can be read matters here; the value is taken when OK is pressed.
  int32_t ignored = 0;
  std::string text = dialog.Text(kStartingBalanceBox);
  if (id != kStartingBalanceBox || text.empty() || ReadBalance(text, ignored)) return;
  dialog.Ask(RefusalOf(text), "Error", kMessageOk);
  dialog.Focus(kStartingBalanceBox);
}

void StartingBalanceLogic::OnCommand(DialogControls& dialog, int id) {
  // Cancel answers with the current balance rather than 0, since 0 is itself a possible balance.
  // The caller gets the same value as for an unchanged one.
  if (id == kIdCancel) return dialog.End(current_);
  if (id == kStartingBalanceHelp) return dialog.Help(200);
  if (id != kIdOk) return;
  if (dialog.Ask("Are you sure you want to change the starting balance?", "Just Checking", kMessageOkCancel) !=
      kAnswerOk)
    return;
  std::string text = dialog.Text(kStartingBalanceBox);
  // An emptied box means a balance of zero here, unlike the new account dialog, which insists on
  // an amount.
  if (text.empty()) text = "0";
  int32_t cents = 0;
  if (!ReadBalance(text, cents)) {
    dialog.Ask(RefusalOf(text), "Error", kMessageOk);
    dialog.Focus(kStartingBalanceBox);
    return;
  }
  dialog.End(cents);
}

void PurgeLogic::OnInit(DialogControls& dialog) {
  dialog.SetText(kPurgeInfoBox, "There are " + std::to_string(entryCount_) + " entries in this account.");
}

void PurgeLogic::OnFocusGained(DialogControls& dialog, int id) {
  // The box only shows the entry count, so it gives up the focus as soon as it gets it.
  if (id == kPurgeInfoBox) dialog.DropFocus(kPurgeInfoBox);
}

void PurgeLogic::OnFocusLost(DialogControls& dialog, int id) {
  // The check works on a copy of the text and its outcome only decides about the message; the
  // count itself is read on OK.
  std::string copy = dialog.Text(kPurgeCountBox);
  if (id != kPurgeCountBox || copy.empty() || ValidateField(copy, 'a')) return;
  dialog.Ask("Please enter the amount as a whole number", "Enter a Whole Number", kMessageOk);
  dialog.Focus(kPurgeCountBox);
}

void PurgeLogic::OnCommand(DialogControls& dialog, int id) {
  if (id == kIdCancel) return dialog.End(0);
  if (id == kPurgeHelp) return dialog.Help(450);
  if (id != kIdOk) return;
  std::string text = dialog.Text(kPurgeCountBox);
  if (text.empty()) {
    dialog.Ask("Please enter a number to purge", "Enter a Number", kMessageOk);
    return;
  }
  int32_t count = ReadNumber(text);
  // A count equal to the number of entries is accepted: with 5 entries, 5 ends the dialog and 6 is
  // refused. A count of 0 ends it with the same value as Cancel.
  if (count > entryCount_) {
    dialog.Ask("There are not that many entries available to purge.", "Enter a Smaller Number", kMessageOk);
    return;
  }
  dialog.End(count);
}
