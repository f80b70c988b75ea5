// The entry dialog, where the user types a transaction, and the two flows
// that run it: adding a run of entries and modifying selected ones.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/commentindex.h"
#include "model/dialogcontrols.h"
#include "model/dll.h"
#include "model/entry.h"
#include "model/settings.h"

// Control ids of "EntryDialog".
enum EntryDialogControl {
  kEntryCheckNumber = 100,
  kEntryAmount = 101,
  kEntryMonth = 102,
  kEntryDay = 103,
  kEntryYear = 104,
  kEntryComment = 193,
  kEntryCleared = 88,
  kEntryDescription = 94,
  kEntryOk = 92,
  kEntryHelp = 93,
  kEntryCustomize = 95,
  kEntryDayLater = 90,
  kEntryDayEarlier = 91,
  kButtonCheck = 80,
  kButtonVoidedCheck = 81,
  kButtonAtm = 82,
  kButtonAutomatic = 83,
  kButtonOtherDebit = 84,
  kButtonDeposit = 85,
  kButtonInterest = 86,
  kButtonOtherIncrease = 87,
  kButtonDebitCard = 105,
};

// The entry dialog's messages on the amount and the date, which every
// dialog that takes them says alike; each has the caption "Error" unless
// one is given.
extern const char kEntryAmountMessage[];
extern const char kEntryNoAmountMessage[];
extern const char kEntryNoAmountCaption[];
extern const char kEntryMonthMessage[];
extern const char kEntryDayMessage[];
extern const char kEntryYearMessage[];
extern const char kEntryNoDateMessage[];
extern const char kEntryNoDateCaption[];

struct CalendarDate {
  int day, month, year;  // year with four digits
};

// Program-wide state of the two flows.
struct EntryFlow {
  Entry workingEntry = EmptyEntry();
  Entry lastEntry = EmptyEntry();
  bool addMode = false;
  bool cancelled = false;
  bool saveThenStop = false;
  bool introPending = false;
  // One payment entered from a reminder: the dialog opens on the working
  // entry's comment and date, with this amount ("" leaves it to the user).
  bool payment = false;
  std::string paymentAmount;
};

int32_t NextCheckNumber(const DLL<Entry>& entries);
std::string DescribeEntry(const Entry& entry, bool addMode, bool introPending);
// Two-digit years: forward (+1 day) or back.
void StepDate(int& day, int& month, int& year, bool forward);
std::string ExpandYear(const std::string& twoDigits);

class EntryDialogLogic : public DialogLogic {
 public:
  EntryDialogLogic(EntryFlow& flow, const DLL<Entry>& entries, const CommentIndex& index, const Settings& settings,
                   DLL<Comments>& comments, CalendarDate today)
      : flow_(flow), entries_(entries), index_(index), settings_(settings), comments_(comments), today_(today) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;
  void OnFocusLost(DialogControls& dialog, int id) override;
  void OnFocusGained(DialogControls& dialog, int id) override;
  void OnTextChanged(DialogControls& dialog, int id) override;

 private:
  void ChooseType(DialogControls& dialog, int button);
  void SuggestCheckNumber(DialogControls& dialog);
  // Checks a type button with the check number and Cleared? box it brings.
  void SetType(DialogControls& dialog, int button, int32_t type);
  void OpenOnPayment(DialogControls& dialog, const Entry& payment);
  // Fills a new entry from the latest one with its comment; false when the
  // user typed an amount or chose a type, or the comment is new.
  bool QuickFill(DialogControls& dialog);
  void Confirm(DialogControls& dialog);
  // The leave-field checks; false after the message, with the focus back.
  bool CheckMonthOrDay(DialogControls& dialog, int id);
  bool CheckYear(DialogControls& dialog);
  void Quit(DialogControls& dialog);
  void Step(DialogControls& dialog, bool forward);
  // The comments that match what was typed, as the drop-down now lists them.
  std::vector<std::string> FillComments(DialogControls& dialog);
  bool ClearedByDefault(int button) const;

  EntryFlow& flow_;
  const DLL<Entry>& entries_;
  const CommentIndex& index_;
  const Settings& settings_;
  DLL<Comments>& comments_;
  CalendarDate today_;
  std::string typedComment_;  // the comment box's text less what completion added
};

// Runs the dialog once on the flow's working entry; the Win32 half shows
// "EntryDialog", tests script it.
using EntryDialogRunner = std::function<void(EntryFlow& flow, const DLL<Entry>& entries)>;

// Each entry added is noted in `index`.
void AddEntries(EntryFlow& flow, DLL<Entry>& entries, CommentIndex& index, const EntryDialogRunner& run,
                void* window);
// Runs the dialog once on `payment` (its comment and date) with the amount
// text `amount`; true when the entry was added, which `index` notes.
bool AddPayment(EntryFlow& flow, DLL<Entry>& entries, CommentIndex& index, const Entry& payment,
                const std::string& amount, const EntryDialogRunner& run);
// Afterwards every listed entry is unselected and `positions` is empty.
void ModifyEntries(EntryFlow& flow, DLL<int>& positions, DLL<Entry>& entries, const EntryDialogRunner& run);
