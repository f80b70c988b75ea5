/*
 * Runs the dialog that moves money between two accounts and turns its form into a pair of entries,
 * a debit and an increase. OnInit fills the controls from a form owned by the caller, OnCommand
 * and OnFocusLost keep the comment in step with the chosen account, and OK copies the controls
 * back with Keep before Check judges them. ApplyTransfer then expects a checked form: it asks both
 * accounts for a refusal, has MakeTransfer build the entries and inserts them. The form outlives
 * the dialog, so a run broken off to open another account can be resumed where it stopped.
 */
#include "register/transfer.h"

namespace {

// Pads with a zero because the year check demands exactly two characters: 2007 gives 7, shown as
// "07".
std::string TwoDigits(int year) {
  std::string text = std::to_string(year % 100);
  return text.size() < 2 ? "0" + text : text;
}

std::string Typed(DialogControls& dialog, int id) { return CleanedField(dialog.Text(id), true); }

}  // namespace

// The cut leaves room for 18 characters of the name after "Transfer to " and 16 after "Transfer
// from ".
std::string DefaultTransferComment(const std::string& otherName, bool toOther) {
  return (std::string(toOther ? "Transfer to " : "Transfer from ") + otherName).substr(0, 30);
}

void TransferLogic::OnInit(DialogControls& dialog) {
  if (!form_.typed) {
    form_.month = std::to_string(today_.month);
    form_.day = std::to_string(today_.day);
    form_.year = TwoDigits(today_.year);
  }
  dialog.ClearList(kTransferAccount);
  for (const std::string& name : names_) dialog.AddToList(kTransferAccount, name);
  dialog.AddToList(kTransferAccount, kOpenAnotherAccount);
  // An index equal to the count of names is valid: it is the "Open another account..." line added
  // last. With no names, 0 is that line itself.
  if (form_.account < 0 || form_.account > static_cast<int>(names_.size())) form_.account = 0;
  dialog.SelectLine(kTransferAccount, form_.account);
  dialog.SetChecked(kTransferTo, form_.toOther);
  dialog.SetChecked(kTransferFrom, !form_.toOther);
  dialog.SetText(kTransferAmount, form_.amount);
  dialog.SetText(kTransferMonth, form_.month);
  dialog.SetText(kTransferDay, form_.day);
  dialog.SetText(kTransferYear, form_.year);
  dialog.LimitText(kTransferComment, 30);
  dialog.SetText(kTransferComment, form_.comment);
  dialog.NameControl(kTransferMonth, "Month");
  dialog.NameControl(kTransferDay, "Day");
  dialog.NameControl(kTransferYear, "Year");
  dialog.NameControl(kTransferLater, "One day later");
  dialog.NameControl(kTransferEarlier, "One day earlier");
  // On a resumed run the comment stays as the user left it. Only the default it would have had is
  // worked out again, so that a comment still equal to it goes on following the account.
  if (!form_.typed) FollowComment(dialog);
  else shownDefault_ = form_.account < static_cast<int>(names_.size())
                           ? DefaultTransferComment(names_[static_cast<size_t>(form_.account)], form_.toOther)
                           : std::string();
  dialog.Focus(names_.empty() || form_.typed ? kTransferAccount : kTransferAmount);
}

// Replaces the comment only while it is empty or still the default last shown. With "Transfer to
// Savings" in both places, switching the direction gives "Transfer from Savings"; a typed "Rent"
// stays. The "Open another account..." line has no name, so its default is empty.
void TransferLogic::FollowComment(DialogControls& dialog) {
  int chosen = dialog.SelectedLine(kTransferAccount);
  bool toOther = dialog.Checked(kTransferTo);
  std::string comment = Typed(dialog, kTransferComment);
  if (!comment.empty() && comment != shownDefault_) return;
  shownDefault_ = chosen >= 0 && chosen < static_cast<int>(names_.size())
                      ? DefaultTransferComment(names_[static_cast<size_t>(chosen)], toOther)
                      : std::string();
  dialog.SetText(kTransferComment, shownDefault_);
}

void TransferLogic::Keep(DialogControls& dialog) {
  form_.account = dialog.SelectedLine(kTransferAccount);
  form_.toOther = dialog.Checked(kTransferTo);
  form_.amount = Typed(dialog, kTransferAmount);
  form_.month = Typed(dialog, kTransferMonth);
  form_.day = Typed(dialog, kTransferDay);
  form_.year = Typed(dialog, kTransferYear);
  form_.comment = Typed(dialog, kTransferComment).substr(0, 30);
  form_.typed = true;
}

void TransferLogic::OnFocusLost(DialogControls& dialog, int id) {
  if (id == kTransferAccount) FollowComment(dialog);
}

// The length test comes first for a year, so "7" is refused whatever ValidateField would say of
// it. A refusal leaves the faulty text selected, ready to be typed over.
bool TransferLogic::CheckDate(DialogControls& dialog, int id, char mode, const char* message) {
  std::string text = Typed(dialog, id);
  if ((mode != 'y' || text.size() == 2) && ValidateField(text, mode)) return true;
  dialog.Ask(message, "Error", kMessageOk);
  dialog.Focus(id);
  dialog.SelectText(id);
  return false;
}

// The entry dialog's checks, with its messages.
bool TransferLogic::Check(DialogControls& dialog) {
  std::string amount = Typed(dialog, kTransferAmount);
  if (amount.empty()) {
    dialog.Ask(kEntryNoAmountMessage, kEntryNoAmountCaption, kMessageOk);
    dialog.Focus(kTransferAmount);
    return false;
  }
  if (!ValidateField(amount, 'a')) {
    dialog.Ask(AmountRefusal(amount, 'a', kEntryAmountMessage), "Error", kMessageOk);
    dialog.Focus(kTransferAmount);
    dialog.SelectText(kTransferAmount);
    return false;
  }
  if (Typed(dialog, kTransferMonth).empty() || Typed(dialog, kTransferDay).empty() ||
      Typed(dialog, kTransferYear).empty()) {
    dialog.Ask(kEntryNoDateMessage, kEntryNoDateCaption, kMessageOk);
    return false;
  }
  // The && chain stops at the first refusal, so the user gets one message at a time and the focus
  // stays on the field it speaks of.
  return CheckDate(dialog, kTransferMonth, 'm', kEntryMonthMessage) && CheckDate(dialog, kTransferDay, 'd', kEntryDayMessage) &&
         CheckDate(dialog, kTransferYear, 'y', kEntryYearMessage);
}

void TransferLogic::OnCommand(DialogControls& dialog, int id) {
  switch (id) {
    case kTransferTo:
    case kTransferFrom:
      FollowComment(dialog);
      return;
    case kTransferLater:
    case kTransferEarlier: {
      std::string day = Typed(dialog, kTransferDay), month = Typed(dialog, kTransferMonth);
      std::string year = Typed(dialog, kTransferYear);
      // An incomplete or invalid date makes the step buttons do nothing, without a message; the
      // messages wait for OK.
      if (!ValidateField(day, 'd') || !ValidateField(month, 'm') || year.size() != 2 || !ValidateField(year, 'y'))
        return;
      int d = ReadNumber(day), m = ReadNumber(month), y = ReadNumber(year);
      StepDate(d, m, y, id == kTransferLater);
      dialog.SetText(kTransferDay, std::to_string(d));
      dialog.SetText(kTransferMonth, std::to_string(m));
      dialog.SetText(kTransferYear, TwoDigits(y));
      return;
    }
    case kTransferHelp:
      dialog.Help(kTransferHelpContext);
      return;
    case kIdCancel:
      dialog.End(0);
      return;
    case kIdOk: {
      // OK can arrive while the list of accounts still has the focus, before OnFocusLost has run,
      // so the comment is brought up to date before it is kept.
      FollowComment(dialog);
      Keep(dialog);
      // Ends ahead of the checks, since the form may be half filled at this point; Keep has
      // already stored it for the next run.
      if (form_.account == static_cast<int>(names_.size())) {
        dialog.End(kTransferOpenAnother);
        return;
      }
      if (form_.account < 0 || !Check(dialog)) return;
      Keep(dialog);
      dialog.End(kIdOk);
      return;
    }
    default:
      return;
  }
}

// Read-only is tested first, so its reason is the one given when both apply.
std::string TransferRefusal(const AccountWindow& account, const std::string& name) {
  if (account.readOnly)
    return name + " is open read-only: another program holds it, so Tallory 95 cannot add the transfer to it.";
  if (account.passwordProtected && account.password[0] == '\0')
    return name + " is password-protected and its password is not known, so Tallory 95 cannot add the transfer to it.";
  return std::string();
}

TransferEntries MakeTransfer(const TransferForm& form, const Settings& settings) {
  Entry entry = EmptyEntry();
  entry.selected = 0;
  SetField(entry.checkNumber, "none");
  std::string month = form.month, day = form.day, amount = form.amount;
  // The form was checked before, so the answers are not looked at. ValidateField works on local
  // copies and the form keeps its text as typed.
  ValidateField(month, 'm');
  ValidateField(day, 'd');
  ValidateField(amount, 'a');
  SetField(entry.month, month);
  SetField(entry.day, day);
  SetField(entry.year, ExpandYear(form.year));
  SetField(entry.amount, amount);
  SetCleanedField(entry.comment, form.comment.empty() ? std::string("none") : form.comment, true, 30);
  // Both entries are copied here, so a field they share must be set above this line; below it they
  // differ in type and cleared mark.
  TransferEntries entries{entry, entry};
  entries.leaving.type = kOtherDebit;
  entries.entering.type = kOtherIncrease;
  // Settings order: Check, ATM Withdrawal, Debit Card, Other Debit, Deposit, Interest, Other Increase.
  entries.leaving.cleared = settings.clearedDefault[3] == 1 ? 1 : 0;
  entries.entering.cleared = settings.clearedDefault[6] == 1 ? 1 : 0;
  return entries;
}

// Both accounts are asked before either is touched, so a transfer is never entered on one side
// alone. With toOther false the debit goes into `other` and the increase into `here`.
bool ApplyTransfer(AccountWindow& here, const std::string& hereName, AccountWindow& other, const std::string& otherName,
                   const TransferForm& form, const Settings& settings, std::string& refusal) {
  refusal = TransferRefusal(here, hereName);
  if (refusal.empty()) refusal = TransferRefusal(other, otherName);
  if (!refusal.empty()) return false;
  TransferEntries entries = MakeTransfer(form, settings);
  AccountWindow& leaving = form.toOther ? here : other;
  AccountWindow& entering = form.toOther ? other : here;
  leaving.entries.InsertAfter(0, entries.leaving);
  entering.entries.InsertAfter(0, entries.entering);
  leaving.modified = 1;
  entering.modified = 1;
  return true;
}
