/*
 * Adds and modifies account entries through one dialog. AddEntries, AddPayment and ModifyEntries
 * set the mode in an EntryFlow, call the runner, and then read `cancelled` to decide whether the
 * working entry is stored. Inside the dialog, a field is checked and copied to the working entry
 * when the focus leaves it, and Confirm reads the boxes again before it accepts. A type chosen by
 * hand, by quick fill or for a payment goes through SetType, which keeps the buttons, the check
 * number and the cleared box in step. Positions in the lists count from 1.
 */
#include "entry/entrydialog.h"

#include <utility>

#include "entry/commentlist.h"
#include "entry/quickfill.h"
#include "model/sortlib.h"

const char kEntryAmountMessage[] =
    "Please enter the amount as a number without a dollar sign.  If you include a decimal point, make sure it is in "
    "the correct place.";
const char kEntryNoAmountMessage[] = "An amount must be entered for all transactions, if the amount is zero, just enter 0";
const char kEntryNoAmountCaption[] = "Need to Enter an Amount";
const char kEntryMonthMessage[] = "Please enter the month as a two digit number between 1 and 12";
const char kEntryDayMessage[] = "Please enter the day as a two digit number between 1 and 31";
const char kEntryYearMessage[] = "Please enter the year as a two digit number";
const char kEntryNoDateMessage[] = "Please enter a Month, Day, and Year";
const char kEntryNoDateCaption[] = "Check Date";

namespace {

const char kSpaceMessage[] =
    "There is a space in the check number.  Please remove it because Tallory can not process the entries properly "
    "if there is a space in the check number.";
const char kNineMessage[] =
    "There are more than nine characters in the check number. Tallory can only store nine.  Please check the check "
    "number and shorten it.";
const char kIntro[] =
    "To help you keep track of what you entered, after you start to add entries, this space will display your last "
    "entry";

struct TypeButton {
  int button;
  int32_t type;
};
// Both check buttons carry kCheck, so a button gives its type, but a check's type alone can't tell
// which of the two was pressed. ButtonOfType settles on Check, and OnInit looks at the comment to
// tell them apart.
const TypeButton kTypeButtons[9] = {
    {kButtonCheck, kCheck},         {kButtonVoidedCheck, kCheck},  {kButtonAtm, kAtmWithdrawal},
    {kButtonAutomatic, kAutomaticWithdrawal}, {kButtonOtherDebit, kOtherDebit}, {kButtonDeposit, kDeposit},
    {kButtonInterest, kInterest},   {kButtonOtherIncrease, kOtherIncrease}, {kButtonDebitCard, kDebitCard},
};

// The button of a type; a check's is Check, 0 for an unknown type.
int ButtonOfType(int32_t type) {
  if (type == kCheck) return kButtonCheck;
  for (const TypeButton& button : kTypeButtons)
    if (button.type == type) return button.button;
  return 0;
}

const TypeButton* ButtonOf(int id) {
  for (const TypeButton& button : kTypeButtons)
    if (button.button == id) return &button;
  return nullptr;
}

// An accepted entry goes to the front; the index takes it in one step.
void AddToFront(DLL<Entry>& entries, CommentIndex& index, const Entry& entry) {
  // Sync sees the list before the insertion and NoteAdded sees it after, with the entry already at
  // position 1. Keep the three calls in this order.
  index.Sync(entries);
  entries.InsertAfter(0, entry);
  index.NoteAdded(entries, entry);
}

// "2024" gives "24"; a year of one or two characters comes back as it is.
std::string LastTwo(const std::string& year) { return year.size() > 2 ? year.substr(year.size() - 2) : year; }

// No exception for centuries is needed: ExpandYear maps two digits to 1951 through 2050, and the
// one century year in that range, 2000, is a leap year.
bool IsLeapTwoDigitYear(int year) { return year % 4 == 0; }

// A field's text as an account file keeps it: a tab typed or pasted into a
// field would be stored, then dropped when the file is read again.
std::string FieldText(DialogControls& dialog, int id) { return CleanedField(dialog.Text(id), true); }

}  // namespace

// One more than the largest number on any check, wherever it stands in the list: checks 1041 and
// 1043 give 1044. Without a check the answer is 0, which SuggestCheckNumber takes as nothing to
// suggest. The sum is made in 64 bits, so that the largest 32-bit number stays as it is and
// doesn't wrap to a negative one.
int32_t NextCheckNumber(const DLL<Entry>& entries) {
  int64_t largest = -1;
  for (int32_t i = entries.count; i >= 1; --i) {
    Entry entry = entries.Get(i);
    if (entry.type == kCheck && ReadNumber(entry.checkNumber) > largest) largest = ReadNumber(entry.checkNumber);
  }
  if (largest < 0) return 0;
  return largest + 1 > INT32_MAX ? INT32_MAX : static_cast<int32_t>(largest + 1);
}

// Builds the line at kEntryDescription. In add mode the intro takes its place until a first entry
// has been added; when modifying, the line keeps showing the entry as it was before the changes. A
// type outside the known range adds no word, and the amount, date and comment still follow.
std::string DescribeEntry(const Entry& entry, bool addMode, bool introPending) {
  if (addMode && introPending) return kIntro;
  std::string text = addMode ? "Last Entry: " : "Unmodified: ";
  if (entry.type == kCheck) text += std::string("Check: ") + entry.checkNumber + " ";
  else if (entry.type >= kAtmWithdrawal && entry.type <= kDebitCard) text += WordsOfType(entry.type).lastEntryWord;
  text += "Amount: " + FormatAmount(entry.amount) + " ";
  text += std::string("Date: ") + entry.month + "/" + entry.day + "/" + entry.year + " ";
  text += std::string("Comments: ") + entry.comment;
  return text;
}

// Moves a date by one day, with the year as two digits that wrap between 99 and 0. Going forward,
// a day past the end of its month also lands on the first of the next: 30 February becomes 1
// March. 28 February goes to 1 March in year 23 but to the 29th in year 24.
void StepDate(int& day, int& month, int& year, bool forward) {
  static const int kThirty[] = {4, 6, 9, 11};
  // December is left out because the turn of the year is tested first; its earlier days just count
  // up.
  static const int kThirtyOne[] = {1, 3, 5, 7, 8, 10};
  auto in = [](int value, const int* list, int count) {
    for (int i = 0; i < count; ++i)
      if (list[i] == value) return true;
    return false;
  };
  if (forward) {
    if (day == 31 && month == 12) {
      day = 1;
      month = 1;
      year = year == 99 ? 0 : year + 1;
    } else if (month == 2 && ((day >= 28 && !IsLeapTwoDigitYear(year)) || day >= 29)) {
      day = 1;
      month = 3;
    } else if ((day >= 30 && in(month, kThirty, 4)) || (day >= 31 && in(month, kThirtyOne, 6))) {
      day = 1;
      month += 1;
    } else {
      day += 1;
    }
    return;
  }
  if (day == 1 && month == 1) {
    day = 31;
    month = 12;
    year = year == 0 ? 99 : year - 1;
  } else if (day == 1 && month == 3) {
    // The leap rule again, in reverse: 1 March goes back to 29 February in year 24 and to the 28th
    // in year 23.
    day = IsLeapTwoDigitYear(year) ? 29 : 28;
    month = 2;
  } else if (day == 1 && (month == 2 || month == 4 || month == 6 || month == 8 || month == 9 || month == 11)) {
    // The months of this branch follow one of 31 days, so 1 August goes back to 31 July. Those of
    // the next branch follow one of 30: 1 July goes back to 30 June.
    day = 31;
    month -= 1;
  } else if (day == 1 && (month == 5 || month == 7 || month == 10 || month == 12)) {
    day = 30;
    month -= 1;
  } else {
    day -= 1;
  }
}

// 50 is the last year of this century's half: "50" gives "2050" and "51" gives "1951". The text is
// put behind the century unchanged, so it must have exactly two digits, which CheckYear makes sure
// of.
std::string ExpandYear(const std::string& twoDigits) {
  return (ReadNumber(twoDigits) <= 50 ? "20" : "19") + twoDigits;
}

// The matches are sought for typedComment_, not for what the box holds, so a caller whose text has
// changed must update that field first. The same matches are returned for OnTextChanged to
// complete from.
std::vector<std::string> EntryDialogLogic::FillComments(DialogControls& dialog) {
  dialog.ClearList(kEntryComment);
  std::vector<std::string> matches = CommentMatches(index_, comments_, typedComment_);
  for (const std::string& comment : matches) dialog.AddToList(kEntryComment, comment);
  return matches;
}

void EntryDialogLogic::OnTextChanged(DialogControls& dialog, int id) {
  if (id != kEntryComment) return;
  std::string text = dialog.Text(kEntryComment);
  // Only typing on completes: after Backspace or Delete the box keeps what is left.
  bool grew = text.size() > typedComment_.size();
  // Holds what the user typed, without the completion added below. If "Gro" is completed to
  // "Groceries", "ceries" is selected: the next letter replaces it, and Backspace leaves "Gro",
  // which is no longer than this field and so isn't completed again.
  typedComment_ = text;
  std::vector<std::string> matches = FillComments(dialog);
  dialog.SetText(kEntryComment, grew ? CompleteComment(text, matches) : text);
  dialog.SelectFrom(kEntryComment, static_cast<int>(text.size()));
}

// The reminder's comment, due date and amount, and the type of the latest
// entry with that comment (a check when there is none).
void EntryDialogLogic::OpenOnPayment(DialogControls& dialog, const Entry& payment) {
  dialog.SetText(kEntryMonth, payment.month);
  dialog.SetText(kEntryDay, payment.day);
  dialog.SetText(kEntryYear, LastTwo(payment.year));
  SetField(flow_.workingEntry.comment, payment.comment);
  dialog.SetText(kEntryComment, payment.comment);
  dialog.SetText(kEntryAmount, flow_.paymentAmount);
  const Entry* latest = index_.Latest(payment.comment);
  // A 0 stands both for no earlier entry with this comment and for one whose type has no button.
  // Either opens as a check, and `latest`, which may be null, is then not read.
  int button = latest != nullptr ? ButtonOfType(latest->type) : 0;
  if (button == 0) SetType(dialog, kButtonCheck, kCheck);
  else SetType(dialog, button, latest->type);
  dialog.Focus(kEntryAmount);
  dialog.SelectText(kEntryAmount);
}

// Add mode starts from empty boxes, no type and a date; otherwise the boxes show the working entry
// as it is stored. The limits come before the texts in both cases.
void EntryDialogLogic::OnInit(DialogControls& dialog) {
  Entry& entry = flow_.workingEntry;
  // The labels stand after the boxes in the Tab order.
  const std::pair<int, const char*> names[] = {{kEntryCheckNumber, "Check Number"}, {kEntryAmount, "Amount"},
                                               {kEntryMonth, "Month"},           {kEntryDay, "Day"},
                                               {kEntryYear, "Year"},             {kEntryComment, "Comments"}};
  for (const auto& [box, name] : names) dialog.NameControl(box, name);
  // The line of the last entry follows the Year label; the date buttons show
  // only a sign.
  const std::pair<int, const char*> unlabelled[] = {
      {kEntryDescription, "Last entry"}, {kEntryDayLater, "One day later"}, {kEntryDayEarlier, "One day earlier"}};
  for (const auto& [control, name] : unlabelled) dialog.NameControl(control, name);
  // Within the entry's widths; the check number and year may run longer so
  // that their checks can explain what is wrong.
  dialog.LimitText(kEntryCheckNumber, 10);
  dialog.LimitText(kEntryAmount, 24);
  dialog.LimitText(kEntryMonth, 2);
  dialog.LimitText(kEntryDay, 2);
  dialog.LimitText(kEntryYear, 4);
  dialog.LimitText(kEntryComment, 30);
  if (flow_.addMode) {
    // The copy is needed because the working entry loses its type and comment below, before
    // OpenOnPayment reads the payment.
    const Entry payment = entry;
    dialog.SetCaption("Add Account Entries");
    dialog.SetText(kEntryOk, "&Enter");
    dialog.SetText(kIdCancel, "&Quit");
    dialog.SetText(kEntryDescription, DescribeEntry(flow_.lastEntry, true, flow_.introPending));
    // With entries in the account, the working entry has a date to go on from: that of the last
    // entry after AddEntries' sort, or of the one just added. An empty account starts from today.
    if (entries_.count > 0) {
      dialog.SetText(kEntryMonth, entry.month);
      dialog.SetText(kEntryDay, entry.day);
      dialog.SetText(kEntryYear, LastTwo(entry.year));
    } else {
      dialog.SetText(kEntryMonth, std::to_string(today_.month));
      dialog.SetText(kEntryDay, std::to_string(today_.day));
      dialog.SetText(kEntryYear, LastTwo(std::to_string(today_.year)));
    }
    dialog.SetChecked(kEntryCleared, true);
    for (const TypeButton& button : kTypeButtons) dialog.SetChecked(button.button, false);
    // Having no type yet is what lets QuickFill act on a comment; it also makes Confirm insist on
    // a type when nothing has set one.
    entry.type = kUnknownType;
    SetField(entry.comment, "none");
    entry.selected = 0;
    FillComments(dialog);
    for (int field : {kEntryCheckNumber, kEntryAmount, kEntryComment}) dialog.SetText(field, "");
    dialog.Focus(settings_.startInComment == 1 ? kEntryComment : kEntryCheckNumber);
    if (flow_.payment) OpenOnPayment(dialog, payment);
    return;
  }
  dialog.SetText(kEntryDescription, DescribeEntry(entry, false, false));
  dialog.SetText(kEntryCheckNumber, entry.checkNumber);
  dialog.SetText(kEntryMonth, entry.month);
  dialog.SetText(kEntryDay, entry.day);
  dialog.SetText(kEntryYear, LastTwo(entry.year));
  dialog.SetText(kEntryAmount, FormatAmount(entry.amount));
  FillComments(dialog);
  dialog.SetText(kEntryComment, entry.comment);
  dialog.SetChecked(kEntryCleared, entry.cleared == 1);
  int checked = 0;
  // A voided check is stored as a plain check, and only the comment "voided" tells it apart. The
  // loop below skips kCheck, since both check buttons would match there and the later one would
  // win.
  if (entry.type == kCheck) checked = std::string(entry.comment) == "voided" ? kButtonVoidedCheck : kButtonCheck;
  for (const TypeButton& button : kTypeButtons)
    if (button.type == entry.type && button.type != kCheck) checked = button.button;
  for (const TypeButton& button : kTypeButtons) dialog.SetChecked(button.button, button.button == checked);
}

bool EntryDialogLogic::ClearedByDefault(int button) const {
  // Settings order: Check, ATM Withdrawal, Debit Card, Other Debit, Deposit, Interest, Other Increase.
  switch (button) {
    case kButtonCheck: return settings_.clearedDefault[0] == 1;
    case kButtonAtm: return settings_.clearedDefault[1] == 1;
    case kButtonDebitCard: return settings_.clearedDefault[2] == 1;
    case kButtonOtherDebit: return settings_.clearedDefault[3] == 1;
    case kButtonDeposit: return settings_.clearedDefault[4] == 1;
    case kButtonInterest: return settings_.clearedDefault[5] == 1;
    case kButtonOtherIncrease: return settings_.clearedDefault[6] == 1;
    default: return true;  // Automatic Withdrawal and Voided Check
  }
}

// Fills the check number only when the box is empty, so a number already there is kept. The
// suggestion must be shorter than the entry's array, which needs one character for the terminating
// zero.
void EntryDialogLogic::SuggestCheckNumber(DialogControls& dialog) {
  // A number longer than the field's nine characters is left for the user.
  int32_t next = NextCheckNumber(entries_);
  std::string suggested = std::to_string(next);
  if (FieldText(dialog, kEntryCheckNumber).empty() && next > 0 &&
      suggested.size() < sizeof flow_.workingEntry.checkNumber)
    dialog.SetText(kEntryCheckNumber, suggested);
}

// The button is passed along with the type because the two check buttons share one type yet differ
// in their cleared default. Checking one button unchecks the other eight, and the cleared box is
// set anew at each change of type, whatever the user had ticked before.
void EntryDialogLogic::SetType(DialogControls& dialog, int button, int32_t type) {
  for (const TypeButton& candidate : kTypeButtons) dialog.SetChecked(candidate.button, candidate.button == button);
  flow_.workingEntry.type = type;
  if (button == kButtonCheck || button == kButtonVoidedCheck) SuggestCheckNumber(dialog);
  else dialog.SetText(kEntryCheckNumber, "none");
  dialog.SetChecked(kEntryCleared, ClearedByDefault(button));
}

// Takes the type and amount from the latest entry with the same comment, and leaves the date
// alone. It acts only while adding, with no type chosen and no amount entered, so it never
// replaces the user's own choice. Once it has filled the entry the type is set, and a second call,
// such as the one from Confirm, does nothing.
bool EntryDialogLogic::QuickFill(DialogControls& dialog) {
  Entry& entry = flow_.workingEntry;
  std::string comment = FieldText(dialog, kEntryComment);
  if (!flow_.addMode || entry.type != kUnknownType || !FieldText(dialog, kEntryAmount).empty() || comment.empty())
    return false;
  const Entry* latest = index_.Latest(comment);
  if (latest == nullptr) return false;
  int button = ButtonOfType(latest->type);
  if (button == 0) return false;
  SetType(dialog, button, latest->type);
  std::string amount = FormatAmount(latest->amount);
  dialog.SetText(kEntryAmount, amount);
  dialog.SetText(kEntryDescription, "Filled from " + DisplayDate(*latest) + ": " +
                                        WordsOfType(latest->type).registerWord + " " + amount);
  // The amount is selected so that a different one can be typed straight over it.
  dialog.Focus(kEntryAmount);
  dialog.SelectText(kEntryAmount);
  return true;
}

// The id must be one of the type buttons, as OnCommand has checked, because the result of ButtonOf
// is used without a test for null. Check and Debit Card keep the comment box as it is, Voided
// Check puts "voided" and a zero amount there, and the others put "none".
void EntryDialogLogic::ChooseType(DialogControls& dialog, int id) {
  bool isCheck = id == kButtonCheck || id == kButtonVoidedCheck;
  Entry& entry = flow_.workingEntry;
  SetField(entry.comment, "none");
  entry.selected = 0;
  SetType(dialog, id, ButtonOf(id)->type);
  if (id == kButtonVoidedCheck) {
    dialog.SetText(kEntryComment, "voided");
    dialog.SetText(kEntryAmount, "0.00");
  } else if (!isCheck && id != kButtonDebitCard) {
    dialog.SetText(kEntryComment, "none");
  }

  // Read after the texts above are set, so a voided check already has its "0.00" and the focus
  // stays where it is. A plain check goes to the amount when only that is still empty, and
  // otherwise to the check number.
  bool amountEmpty = FieldText(dialog, kEntryAmount).empty();
  if (id == kButtonCheck) {
    dialog.Focus(amountEmpty && !FieldText(dialog, kEntryCheckNumber).empty() ? kEntryAmount : kEntryCheckNumber);
  } else if (amountEmpty) {
    dialog.Focus(kEntryAmount);
  }
}

// The description is only for reading, so it gives the focus up as soon as it gets it.
void EntryDialogLogic::OnFocusGained(DialogControls& dialog, int id) {
  if (id == kEntryDescription) dialog.DropFocus(kEntryDescription);
}

// An accepted text goes into the working entry and, cleaned, back into the box. A refused one is
// replaced by the entry's own value, the last that was accepted, with the focus back on the field.
// Confirm relies on the answer to stop.
bool EntryDialogLogic::CheckMonthOrDay(DialogControls& dialog, int id) {
  Entry& entry = flow_.workingEntry;
  bool month = id == kEntryMonth;
  std::string text = FieldText(dialog, id);
  if (ValidateField(text, month ? 'm' : 'd')) {
    SetField(month ? entry.month : entry.day, text);
    dialog.SetText(id, text);
    return true;
  }
  dialog.Ask(month ? kEntryMonthMessage : kEntryDayMessage, "Error", kMessageOk);
  dialog.SetText(id, month ? entry.month : entry.day);
  dialog.Focus(id);
  dialog.SelectText(id);
  return false;
}

bool EntryDialogLogic::CheckYear(DialogControls& dialog) {
  Entry& entry = flow_.workingEntry;
  std::string text = FieldText(dialog, kEntryYear);
  // The box takes up to four characters, but just two are accepted: "2024" is refused, while "24"
  // is stored as "2024" and stays "24" in the box.
  if (text.size() == 2 && ValidateField(text, 'y')) {
    SetField(entry.year, ExpandYear(text));
    return true;
  }
  dialog.Ask(kEntryYearMessage, "Error", kMessageOk);
  dialog.SetText(kEntryYear, LastTwo(entry.year));
  dialog.Focus(kEntryYear);
  dialog.SelectText(kEntryYear);
  return false;
}

// Checks one field as the user leaves it. An empty amount or date passes without a message, so
// that the user can move about freely; Confirm is where it is refused. An unusable check number is
// only reported, and the entry keeps its former one.
void EntryDialogLogic::OnFocusLost(DialogControls& dialog, int id) {
  Entry& entry = flow_.workingEntry;
  std::string text = FieldText(dialog, id);
  switch (id) {
    case kEntryCheckNumber:
      if (text.empty()) {
        SetField(entry.checkNumber, "none");
      } else if (text.find(' ') != std::string::npos) {
        dialog.Ask(kSpaceMessage, "Error", kMessageOk);
      } else if (text.size() > 9) {
        dialog.Ask(kNineMessage, "Error", kMessageOk);
      } else {
        SetField(entry.checkNumber, text);
      }
      return;
    case kEntryAmount:
      if (text.empty()) return;
      if (ValidateField(text, 'a')) {
        SetField(entry.amount, text);
        return;
      }
      // `text` was read before the box is overwritten, so the refusal below still speaks of what
      // the user typed.
      dialog.SetText(kEntryAmount, "0.00");
      dialog.Ask(AmountRefusal(text, 'a', kEntryAmountMessage), "Error", kMessageOk);
      dialog.Focus(kEntryAmount);
      dialog.SelectText(kEntryAmount);
      return;
    case kEntryMonth:
    case kEntryDay:
      if (!text.empty()) CheckMonthOrDay(dialog, id);
      return;
    case kEntryYear:
      if (!text.empty()) CheckYear(dialog);
      return;
    case kEntryComment:
      // Cut to 30 characters, the limit of the box, before it is stored. QuickFill follows because
      // leaving the comment is the moment when its text is complete.
      if (!text.empty()) SetField(entry.comment, text.substr(0, 30));
      QuickFill(dialog);
      return;
    default:
      return;
  }
}

// Reads the boxes again instead of trusting the checks on leaving, which may not have run or may
// only have shown a message. The first failure returns with the dialog still open, so the working
// entry can be partly updated by then; callers use it only after the dialog has ended without
// being cancelled.
void EntryDialogLogic::Confirm(DialogControls& dialog) {
  Entry& entry = flow_.workingEntry;
  // Enter pressed in the comment box, whose leaving has not filled it yet.
  QuickFill(dialog);
  if (entry.type < kCheck || entry.type > kDebitCard) {
    dialog.Ask("One button must be checked under Type of Transaction", "Error", kMessageOk);
    return;
  }
  std::string check = FieldText(dialog, kEntryCheckNumber);
  // A number that is empty, has a space or is longer than nine characters is stored as "none".
  // Only a check is refused for that; a deposit, for example, goes on with "none".
  bool usable = !check.empty() && check.size() <= 9 && check.find(' ') == std::string::npos;
  SetField(entry.checkNumber, usable ? check : "none");
  if (entry.type == kCheck && std::string(entry.checkNumber) == "none") {
    dialog.Ask("Please Enter a Check Number", "Need a Check Number", kMessageOk);
    dialog.Focus(kEntryCheckNumber);
    return;
  }
  std::string amount = FieldText(dialog, kEntryAmount);
  if (amount.empty()) {
    dialog.Ask(kEntryNoAmountMessage, kEntryNoAmountCaption, kMessageOk);
    return;
  }
  if (!ValidateField(amount, 'a')) {
    dialog.Ask(AmountRefusal(amount, 'a', kEntryAmountMessage), "Error", kMessageOk);
    dialog.Focus(kEntryAmount);
    return;
  }
  SetField(entry.amount, amount);
  std::string comment = FieldText(dialog, kEntryComment).substr(0, 30);
  SetField(entry.comment, comment.empty() ? "none" : comment);
  std::string month = FieldText(dialog, kEntryMonth), day = FieldText(dialog, kEntryDay), year = FieldText(dialog, kEntryYear);
  if (month.empty() || day.empty() || year.empty()) {
    dialog.Ask(kEntryNoDateMessage, kEntryNoDateCaption, kMessageOk);
    return;
  }
  // The focus may still be in a date field, whose leave check has not run.
  if (!CheckMonthOrDay(dialog, kEntryMonth) || !CheckMonthOrDay(dialog, kEntryDay) || !CheckYear(dialog)) return;
  entry.cleared = dialog.Checked(kEntryCleared) ? 1 : 0;
  // Kept apart from the working entry, which the next dialog resets, so that OnInit can describe
  // what was added last.
  if (flow_.addMode) flow_.lastEntry = entry;
  flow_.cancelled = false;
  dialog.End(1);
}

void EntryDialogLogic::Quit(DialogControls& dialog) {
  // Only the comment and the amount count as typed, not the date or the check number. The "none"
  // that ChooseType writes into the comment box counts too.
  bool typed = !FieldText(dialog, kEntryComment).empty() || !FieldText(dialog, kEntryAmount).empty();
  // A payment's Quit leaves the reminder and the account as they were.
  if (flow_.addMode && typed && !flow_.payment &&
      dialog.Ask("Do you want to save your current entry prior to exiting this dialog box ?", "Just Checking",
                 kMessageYesNo) == kAnswerYes) {
    // Set before Confirm ends the dialog: AddEntries then finds `cancelled` false, stores the
    // entry, and leaves its loop because of this flag.
    flow_.saveThenStop = true;
    Confirm(dialog);
    return;
  }
  flow_.cancelled = true;
  dialog.End(0);
}

// Steps the date in the boxes only; the working entry takes it over when a field is left or at
// Confirm. Nothing happens while one of the three boxes is empty.
void EntryDialogLogic::Step(DialogControls& dialog, bool forward) {
  std::string dayText = FieldText(dialog, kEntryDay), monthText = FieldText(dialog, kEntryMonth);
  std::string yearText = FieldText(dialog, kEntryYear);
  if (dayText.empty() || monthText.empty() || yearText.empty()) return;
  int day = ReadNumber(dayText), month = ReadNumber(monthText), year = ReadNumber(yearText);
  StepDate(day, month, year, forward);
  dialog.SetText(kEntryDay, std::to_string(day));
  dialog.SetText(kEntryMonth, std::to_string(month));
  // The year needs its leading zero because CheckYear accepts only two characters: a step from 31
  // December 99 gives "00". Day and month may have one digit.
  dialog.SetText(kEntryYear, (year < 10 ? "0" : "") + std::to_string(year));
}

void EntryDialogLogic::OnCommand(DialogControls& dialog, int id) {
  if (ButtonOf(id) != nullptr) return ChooseType(dialog, id);
  switch (id) {
    case kEntryOk: Confirm(dialog); return;
    case kIdCancel: Quit(dialog); return;
    case kEntryCleared: flow_.workingEntry.cleared = dialog.Checked(kEntryCleared) ? 1 : 0; return;
    case kEntryDayLater: Step(dialog, true); return;
    case kEntryDayEarlier: Step(dialog, false); return;
    case kEntryHelp: dialog.Help(300); return;
    case kEntryCustomize: {
      CustomizeCommentsLogic customize(comments_);
      dialog.RunChild("CustomizeDialog", customize);
      dialog.SetText(kEntryComment, "");
      // Cleared together with the box, so that FillComments lists the matches for an empty text,
      // taken from the changed comments, and the next letter typed counts as growth.
      typedComment_.clear();
      FillComments(dialog);
      return;
    }
    default: return;
  }
}

// Opens the dialog again after each accepted entry, until the user quits or saves while quitting.
// The working entry is carried from one round to the next, so each new entry begins with the date
// of the one before. The flags are reset at the end because ModifyEntries uses the same flow.
void AddEntries(EntryFlow& flow, DLL<Entry>& entries, CommentIndex& index, const EntryDialogRunner& run,
                void* window) {
  if (entries.count > 0) {
    SortTheEntries(window, &entries, kSortByDate);
    flow.workingEntry = entries.Get(entries.count);
    flow.workingEntry.focusMark = 0;  // a new entry, not the one it began from
  }
  flow.introPending = true;
  flow.addMode = true;
  flow.cancelled = false;
  flow.saveThenStop = false;
  for (;;) {
    run(flow, entries);
    // Tested before the insertion: a cancelled dialog leaves a half-filled working entry that must
    // not reach the list.
    if (flow.cancelled) break;
    AddToFront(entries, index, flow.workingEntry);
    if (flow.saveThenStop) break;
    // From the second round on, the description shows the last entry in place of the intro.
    flow.introPending = false;
  }
  flow.addMode = false;
  flow.cancelled = false;
  flow.saveThenStop = false;
}

// One run of the add dialog, opened on a payment. The amount travels as text beside the entry and
// is what the amount box shows. The answer is true only when the entry was stored, so a caller can
// tell a payment made from one given up.
bool AddPayment(EntryFlow& flow, DLL<Entry>& entries, CommentIndex& index, const Entry& payment,
                const std::string& amount, const EntryDialogRunner& run) {
  flow.workingEntry = payment;
  flow.addMode = true;
  flow.payment = true;
  flow.paymentAmount = amount;
  flow.introPending = true;
  flow.cancelled = false;
  flow.saveThenStop = false;
  run(flow, entries);
  // Taken before the flow's flags are reset below, which would make each payment look accepted.
  bool added = !flow.cancelled;
  if (added) AddToFront(entries, index, flow.workingEntry);
  flow.addMode = false;
  flow.payment = false;
  flow.paymentAmount.clear();
  flow.cancelled = false;
  return added;
}

// Shows the dialog for each listed position in turn. Replacing an entry moves no other, so the
// positions stay valid throughout. Cancelling ends the round, but the entries confirmed before it
// keep their changes.
void ModifyEntries(EntryFlow& flow, DLL<int>& positions, DLL<Entry>& entries, const EntryDialogRunner& run) {
  flow.addMode = false;
  flow.cancelled = false;
  for (int32_t i = 1; i <= positions.count; ++i) {
    int position = positions.Get(i);
    flow.workingEntry = entries.Get(position);
    run(flow, entries);
    if (flow.cancelled) break;
    entries.Replace(position, flow.workingEntry);
  }
  flow.cancelled = false;
  // Runs after a cancel too, so that the entries never shown lose their selection as well. Each
  // entry is read again from the list, which keeps the changes just made, and the first position
  // is removed until none is left.
  while (positions.count > 0) {
    int position = positions.Get(1);
    Entry entry = entries.Get(position);
    entry.selected = 0;
    entries.Replace(position, entry);
    positions.Remove(1);
  }
}
