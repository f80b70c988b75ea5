/*
 * Keeps monthly reminders in two lists whose positions count from 1, reads and writes them as a
 * text file, and runs the dialogs that show, add and clear them. LoadReminders fills allReminders;
 * in start-up mode RemindersLogic moves the due ones into dueReminders while the dialog is open.
 * From there a reminder goes back through ClearReminder, one month later, or through Quit,
 * unchanged. SaveReminders writes allReminders alone, so Quit must have emptied the due list
 * before a save.
 */
#include "reminders/reminders.h"

#include <cstdio>
#include <memory>

#include "model/entry.h"
#include "model/safefile.h"

namespace {

// Lets each early return in LoadReminders close the file. A unique_ptr does not call its deleter
// for null, so a failed fopen needs no test here.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A zero byte separates words like white space: kept inside a word it would
// end the field early and shift every later field on the next save.
bool IsSeparator(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == 0; }

// A word after separators; false at the end of the file.
bool ReadWord(std::FILE* file, std::string& word) {
  word.clear();
  int c;
  while ((c = std::fgetc(file)) != EOF && IsSeparator(c)) {
  }
  while (c != EOF && !IsSeparator(c)) {
    word += static_cast<char>(c);
    c = std::fgetc(file);
  }
  // The separator goes back so that LoadReminders can skip exactly one character before the
  // description; without this, that skip would eat the description's first letter.
  if (c != EOF) std::ungetc(c, file);
  return !word.empty();
}

std::string LastTwo(const char* year) {
  std::string text = year;
  return text.size() > 2 ? text.substr(text.size() - 2) : text;
}

// The year fields hold four digits, so December 9999 is as far as it goes.
void NextMonth(int& month, int& year) {
  // Otherwise December rolls over into the next year: 12/1999 becomes 1/2000.
  if (month >= 12 && year >= 9999) return;
  if (++month > 12) {
    month = 1;
    ++year;
  }
}

// (year, month, day) compared year first.
bool Before(int year, int month, int day, const Today& today) {
  // Equal dates answer false. So a reminder is due on its own day, and a payment due today reads
  // "Due", not "Was Due".
  if (year != today.year) return year < today.year;
  if (month != today.month) return month < today.month;
  return day < today.day;
}

// The copy is taken before Remove, which brings the following records one position forward.
// Inserting after `to.count` appends.
void Move(DLL<Reminders>& from, int position, DLL<Reminders>& to) {
  Reminders reminder = from.Get(position);
  from.Remove(position);
  to.InsertAfter(to.count, reminder);
}

}  // namespace

// Appends to what the state already holds, so it expects an empty list; loading twice would show
// the reminders twice. With no file, the flag is "0" and the list is left as it was.
void LoadReminders(const std::string& folder, ReminderState& state) {
  File file(std::fopen((folder + "Reminder.ini").c_str(), "rb"));
  if (!file) file.reset(std::fopen((folder + "Reminder.cfg").c_str(), "rb"));
  state.reminderFileFlag = "0";
  if (!file) return;
  std::string word;
  if (!ReadWord(file.get(), word)) return;
  // Any first word other than "0" counts as "1".
  state.reminderFileFlag = word == "0" ? "0" : "1";
  for (;;) {
    std::string words[7];
    // A record cut short ends the load quietly; the reminders read before it are kept.
    for (std::string& field : words)
      if (!ReadWord(file.get(), field)) return;
    std::fgetc(file.get());  // the space before the description
    std::string line;
    // The file is opened in binary, so a line's "\r" arrives with the text and is dropped below.
    // "5 12 2024 5 15 2024 42.50 Rent" gives remind date, due date and amount as the seven words,
    // then "Rent".
    int c = 0;
    while (line.size() < 30 && (c = std::fgetc(file.get())) != EOF && c != '\n') line += static_cast<char>(c);
    if (c == EOF) return;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Reminders reminder;
    SetField(reminder.remindMonth, words[0]);
    SetField(reminder.remindDay, words[1]);
    SetField(reminder.remindYear, words[2]);
    SetField(reminder.dueMonth, words[3]);
    SetField(reminder.dueDay, words[4]);
    SetField(reminder.dueYear, words[5]);
    SetField(reminder.amount, words[6]);
    SetField(reminder.description, line);
    state.allReminders.InsertAfter(state.allReminders.count, reminder);
  }
}

// Writes to "Reminder.ini" even when the reminders came from "Reminder.cfg"; the next load finds
// the new file first.
int SaveReminders(const std::string& folder, const ReminderState& state) {
  SafeFileWriter file(folder + "Reminder.ini");
  file.Write(state.reminderFileFlag + "\r\n");
  for (int32_t i = 1; i <= state.allReminders.count; ++i) {
    Reminders r = state.allReminders.Get(i);
    std::string line;
    // The seven fields are told apart by spaces alone, so none may be empty: the fields after it
    // would be read one place early. That is why a missing amount is stored as ".".
    for (const char* field : {r.remindMonth, r.remindDay, r.remindYear, r.dueMonth, r.dueDay, r.dueYear, r.amount})
      line += std::string(field) + " ";
    file.Write(line + r.description + "\r\n");
  }
  return file.Commit() ? 1 : 0;
}

// Brings a day past the month's end back to its last day: 31 becomes 30 in April, 28 in February
// 2023 and 29 in February 2024. Smaller days pass unchanged.
int ClampDay(int month, int day, int year) {
  int last = 31;
  if (month == 2) last = year % 4 == 0 ? 29 : 28;
  else if (month == 4 || month == 6 || month == 9 || month == 11) last = 30;
  return day > last ? last : day;
}

// Due from the remind date onward, until cleared. The day is clamped for the comparison alone and
// stays stored as entered, so a reminder for the 31st comes up on April 30 and again on May 31.
bool IsReminderDue(const Reminders& r, const Today& today) {
  int month = ReadNumber(r.remindMonth), year = ReadNumber(r.remindYear);
  int day = ClampDay(month, ReadNumber(r.remindDay), year);
  return !Before(today.year, today.month, today.day, Today{day, month, year});
}

bool AnyReminderDue(const ReminderState& state, const Today& today) {
  for (int32_t i = 1; i <= state.allReminders.count; ++i)
    if (IsReminderDue(state.allReminders.Get(i), today)) return true;
  return false;
}

// A remind day that is today or already past starts next month, and a due day before the remind
// day falls in the month after the reminder. On March 10, remind day 5 and due day 2 give April 5
// and May 2; days 20 and 25 both stay in March.
Reminders ScheduleReminder(int remindDay, int dueDay, const Today& today, const std::string& amount,
                           const std::string& description) {
  int remindMonth = today.month, remindYear = today.year;
  if (remindDay <= today.day) NextMonth(remindMonth, remindYear);
  int dueMonth = remindMonth, dueYear = remindYear;
  if (dueDay < remindDay) NextMonth(dueMonth, dueYear);
  Reminders reminder;
  SetField(reminder.remindMonth, std::to_string(remindMonth));
  SetField(reminder.remindDay, std::to_string(remindDay));
  SetField(reminder.remindYear, std::to_string(remindYear));
  SetField(reminder.dueMonth, std::to_string(dueMonth));
  SetField(reminder.dueDay, std::to_string(dueDay));
  SetField(reminder.dueYear, std::to_string(dueYear));
  SetField(reminder.amount, amount);
  SetField(reminder.description, description);
  return reminder;
}

// The two dates advance separately, since either may cross the year: 12/2024 and 1/2025 become
// 1/2025 and 2/2025. The days are left alone. One month is added however late the reminder is, so
// one three months overdue is still due at the next start-up. `position` must be a valid position
// in the due list.
void ClearReminder(ReminderState& state, int position) {
  Reminders reminder = state.dueReminders.Get(position);
  state.dueReminders.Remove(position);
  int month = ReadNumber(reminder.remindMonth), year = ReadNumber(reminder.remindYear);
  NextMonth(month, year);
  SetField(reminder.remindMonth, std::to_string(month));
  SetField(reminder.remindYear, std::to_string(year));
  month = ReadNumber(reminder.dueMonth);
  year = ReadNumber(reminder.dueYear);
  NextMonth(month, year);
  SetField(reminder.dueMonth, std::to_string(month));
  SetField(reminder.dueYear, std::to_string(year));
  state.allReminders.InsertAfter(state.allReminders.count, reminder);
}

// The due day is clamped before it is compared and shown: day 31 of February 2023, seen on March
// 1, reads "Was Due: 2/28/23, ". The placeholder "." is left out, and the remind date is added
// outside start-up mode.
std::string DescribeReminder(const Reminders& r, bool startupMode, const Today& today) {
  int dueMonth = ReadNumber(r.dueMonth), dueYear = ReadNumber(r.dueYear);
  int dueDay = ClampDay(dueMonth, ReadNumber(r.dueDay), dueYear);
  std::string text = Before(dueYear, dueMonth, dueDay, today) ? "Was Due: " : "Due: ";
  text += std::string(r.dueMonth) + "/" + std::to_string(dueDay) + "/" + LastTwo(r.dueYear) + ", ";
  if (std::string(r.amount) != ".") text += std::string(r.amount) + ", ";
  text += r.description;
  if (!startupMode) {
    int remindMonth = ReadNumber(r.remindMonth), remindYear = ReadNumber(r.remindYear);
    text += ", Reminder 0n: " + std::string(r.remindMonth) + "/" +
            std::to_string(ClampDay(remindMonth, ReadNumber(r.remindDay), remindYear)) + "/" + LastTwo(r.remindYear);
  }
  return text;
}

// Rows follow the list's order, so row n, counted from 0, is the reminder at position n + 1. The
// handlers rely on this, so a change to the shown list must be followed by a refill.
void RemindersLogic::Refill(DialogControls& dialog) {
  dialog.ClearList(kRemindersList);
  const DLL<Reminders>& shown = startupMode_ ? state_.dueReminders : state_.allReminders;
  for (int32_t i = 1; i <= shown.count; ++i)
    dialog.AddToList(kRemindersList, DescribeReminder(shown.Get(i), startupMode_, today_));
}

void RemindersLogic::OnInit(DialogControls& dialog) {
  dialog.NameControl(kRemindersList, "Reminders");
  if (startupMode_) {
    dialog.ShowControl(kRemindersAdd, false);
    dialog.ShowControl(kRemindersDelete, false);
    // Needs both an open account and a function to call; an empty std::function counts as false.
    dialog.EnableControl(kRemindersEnterPayment, payment_.accountOpen && payment_.enter);
    dialog.SetText(kRemindersHeading, "Reminders Today: " + std::to_string(today_.month) + "/" +
                                          std::to_string(today_.day) + "/" + LastTwo(std::to_string(today_.year).c_str()) +
                                          " ");
    // Each due reminder goes to the front, so they end up in reverse order.
    for (int32_t i = 1; i <= state_.allReminders.count;) {
      // `i` advances only past a reminder that stays, because Remove brings the next one to
      // position `i`. With A and C due out of A, B, C, the due list ends as C, A and B remains.
      Reminders reminder = state_.allReminders.Get(i);
      if (!IsReminderDue(reminder, today_)) {
        ++i;
        continue;
      }
      state_.dueReminders.InsertAfter(0, reminder);
      state_.allReminders.Remove(i);
    }
  } else {
    dialog.ShowControl(kRemindersClear, false);
    dialog.ShowControl(kRemindersEnterPayment, false);
    dialog.SetText(kRemindersHeading, "These are the Reminders");
    dialog.SetText(kRemindersQuit, "&OK");
  }
  Refill(dialog);
}

// Reminders not dealt with go back with their dates unchanged, so they are due again next time.
// Outside start-up mode the due list is empty and the loop does nothing.
void RemindersLogic::Quit(DialogControls& dialog) {
  while (state_.dueReminders.count > 0) Move(state_.dueReminders, 1, state_.allReminders);
  dialog.End(1);
}

// The amount is not put into the entry; PaymentAmount supplies its text separately.
Entry PaymentOfReminder(const Reminders& reminder) {
  Entry entry = EmptyEntry();
  SetField(entry.comment, reminder.description);
  SetField(entry.month, reminder.dueMonth);
  SetField(entry.day, reminder.dueDay);
  SetField(entry.year, reminder.dueYear);
  return entry;
}

std::string PaymentAmount(const Reminders& reminder) {
  return std::string(reminder.amount) == "." ? std::string() : std::string(reminder.amount);
}

// The selected due reminder, else the first; cleared once its entry is added.
void RemindersLogic::EnterPayment(DialogControls& dialog, int selected) {
  if (!startupMode_ || !payment_.accountOpen || !payment_.enter || state_.dueReminders.count == 0) return;
  // The selected row counts from 0 and positions from 1: row 2 is position 3. No selection, -1,
  // falls back to position 1.
  int32_t position = selected >= 0 && selected < state_.dueReminders.count ? selected + 1 : 1;
  // The reminder is cleared after the entry was added, so giving up the entry dialog leaves it
  // due.
  if (!payment_.enter(state_.dueReminders.Get(position))) return;
  ClearReminder(state_, position);
  Refill(dialog);
  if (state_.dueReminders.count == 0) Quit(dialog);
}

void RemindersLogic::OnCommand(DialogControls& dialog, int id) {
  int selected = dialog.SelectedLine(kRemindersList);
  switch (id) {
    case kRemindersDelete:
      if (startupMode_) return;
      if (selected < 0 || selected >= state_.allReminders.count) {
        dialog.Ask("Please choose an item to remove from the list", "Need to Choose", kMessageOk);
        return;
      }
      state_.allReminders.Remove(selected + 1);
      Refill(dialog);
      return;
    case kRemindersAdd: {
      if (startupMode_) return;
      // The child dialog works on the same state, so a new reminder is already in the list when
      // RunChild returns.
      AddReminderLogic add(state_, today_);
      dialog.RunChild("AddRemindersDialog", add);
      Refill(dialog);
      return;
    }
    case kRemindersClear:
      if (!startupMode_) return;
      // With a selection one reminder is cleared, without one the whole due list. The loop below
      // ends because ClearReminder puts them into allReminders, not back into the list being
      // emptied.
      if (selected >= 0 && selected < state_.dueReminders.count) {
        ClearReminder(state_, selected + 1);
        Refill(dialog);
        if (state_.dueReminders.count == 0) Quit(dialog);
        return;
      }
      while (state_.dueReminders.count > 0) ClearReminder(state_, 1);
      Quit(dialog);
      return;
    case kRemindersQuit: Quit(dialog); return;
    case kRemindersEnterPayment: EnterPayment(dialog, selected); return;
    case kRemindersHelp: dialog.Help(550); return;
    default: return;  // no Cancel: Esc and the close box do nothing
  }
}

void AddReminderLogic::OnInit(DialogControls& dialog) {
  dialog.Focus(kAddReminderRemindDay);
  dialog.LimitText(kAddReminderRemindDay, 2);
  dialog.LimitText(kAddReminderDueDay, 2);
  dialog.LimitText(kAddReminderAmount, 24);
  dialog.LimitText(kAddReminderDescription, 23);
}

void AddReminderLogic::OnCommand(DialogControls& dialog, int id) {
  if (id == kIdCancel) return dialog.End(0);
  if (id == kAddReminderHelp) return dialog.Help(550);
  if (id != kIdOk) return;
  const char kBadDay[] = "Please enter the reminder day as a number between 1 and 31.";
  std::string description = dialog.Text(kAddReminderDescription).substr(0, 23);
  std::string remind = dialog.Text(kAddReminderRemindDay), due = dialog.Text(kAddReminderDueDay);
  // Returns nothing, so `return refuse(...)` shows the message, moves the focus and leaves the
  // handler with the dialog still open.
  auto refuse = [&](const char* text, const char* caption, int field) {
    dialog.Ask(text, caption, kMessageOk);
    dialog.Focus(field);
  };
  if (description.empty())
    return refuse("Please enter the comments you want to appear as a reminder.", "Need a Description",
                  kAddReminderDescription);
  if (remind.empty())
    return refuse("Please enter the day of the month on which you want a reminder.", "Need a Day",
                  kAddReminderRemindDay);
  if (!ValidateField(remind, 'd')) return refuse(kBadDay, "Need a Day", kAddReminderRemindDay);
  if (due.empty())
    return refuse("Please enter the day of the month on which the payment is due.", "Need a Day", kAddReminderDueDay);
  if (!ValidateField(due, 'd')) return refuse(kBadDay, "Need a Day", kAddReminderDueDay);
  std::string amount = dialog.Text(kAddReminderAmount);
  // The amount is optional; the "." keeps its place among the words of the saved line.
  if (amount.empty()) {
    amount = ".";
  } else if (!ValidateField(amount, 'r') || amount.size() > 24) {
    // Empties the box, while `amount` still holds the refused text for AmountRefusal to judge. The
    // limit of 24 leaves room for the terminating zero in the record's 25 characters.
    dialog.SetText(kAddReminderAmount, "");
    return refuse(AmountRefusal(amount, 'r',
                                "Please enter the amount as a number without a dollar sign.  If you include a decimal "
                                "point, make sure it is in the correct place."),
                  "Error", kAddReminderAmount);
  }
  // New reminders go to the top of the list, unlike cleared ones, which go to its end.
  state_.allReminders.InsertAfter(0, ScheduleReminder(ReadNumber(remind), ReadNumber(due), today_, amount, description));
  dialog.End(1);
}
