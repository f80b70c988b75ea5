// Monthly payment reminders: the records, their file ("Reminder.ini", else
// "Reminder.cfg"), the date rules, and the two dialogs.
#pragma once

#include <functional>
#include <string>

#include "model/dialogcontrols.h"
#include "model/dll.h"
#include "model/entry.h"

struct Reminders {
  char remindMonth[3];
  char remindDay[3];
  char remindYear[5];
  char dueMonth[3];
  char dueDay[3];
  char dueYear[5];
  char amount[25];  // "." when none was given
  char description[25];
};

struct ReminderState {
  DLL<Reminders> allReminders;
  DLL<Reminders> dueReminders;  // only while the start-up dialog is open
  std::string reminderFileFlag = "0";
};

struct Today {
  int day, month, year;
};

// `folder` ends with the path separator.
void LoadReminders(const std::string& folder, ReminderState& state);
// Replaces the file as an account is saved: answers 0, keeping the old file
// whole, when it cannot be written.
int SaveReminders(const std::string& folder, const ReminderState& state);

int ClampDay(int month, int day, int year);
bool IsReminderDue(const Reminders& reminder, const Today& today);
bool AnyReminderDue(const ReminderState& state, const Today& today);
// A new reminder for remind day R and due day D, from today.
Reminders ScheduleReminder(int remindDay, int dueDay, const Today& today, const std::string& amount,
                           const std::string& description);
// Moves due reminder k on by one month, to the end of all reminders.
void ClearReminder(ReminderState& state, int position);
// The entry a due reminder is paid with: its description as the comment, its
// due date; and the amount's text, "" for a reminder without one.
Entry PaymentOfReminder(const Reminders& reminder);
std::string PaymentAmount(const Reminders& reminder);
std::string DescribeReminder(const Reminders& reminder, bool startupMode, const Today& today);

enum ReminderControl {
  kRemindersHelp = 250,
  kRemindersAdd = 251,
  kRemindersDelete = 252,
  kRemindersList = 253,
  kRemindersHeading = 254,
  kRemindersClear = 255,
  kRemindersQuit = 256,
  kRemindersEnterPayment = 681,
  kAddReminderHelp = 260,
  kAddReminderRemindDay = 261,
  kAddReminderDueDay = 262,
  kAddReminderAmount = 263,
  kAddReminderDescription = 264,
};

// How the start-up dialog enters a due reminder as a payment: whether an
// account is open to take it, and the entry dialog on it, which answers true
// once the entry was added.
struct PaymentEntry {
  bool accountOpen = false;
  std::function<bool(const Reminders& reminder)> enter;
};

class RemindersLogic : public DialogLogic {
 public:
  RemindersLogic(ReminderState& state, bool startupMode, Today today, PaymentEntry payment = {})
      : state_(state), startupMode_(startupMode), today_(today), payment_(std::move(payment)) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;

 private:
  void Refill(DialogControls& dialog);
  void Quit(DialogControls& dialog);
  void EnterPayment(DialogControls& dialog, int selected);

  ReminderState& state_;
  bool startupMode_;
  Today today_;
  PaymentEntry payment_;
};

class AddReminderLogic : public DialogLogic {
 public:
  AddReminderLogic(ReminderState& state, Today today) : state_(state), today_(today) {}
  void OnInit(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;

 private:
  ReminderState& state_;
  Today today_;
};
