// "Reminder.ini" and its older name "Reminder.cfg": read the older one, save,
// and the saved file must read back as what was read.
#include "reminders/reminders.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

// Compares the text of each field up to its terminator, so bytes that happen to follow it do not
// count as a difference.
bool Same(const Reminders& a, const Reminders& b) {
  return !std::strcmp(a.remindMonth, b.remindMonth) && !std::strcmp(a.remindDay, b.remindDay) &&
         !std::strcmp(a.remindYear, b.remindYear) && !std::strcmp(a.dueMonth, b.dueMonth) &&
         !std::strcmp(a.dueDay, b.dueDay) && !std::strcmp(a.dueYear, b.dueYear) &&
         !std::strcmp(a.amount, b.amount) && !std::strcmp(a.description, b.description);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The folder outlives a run, so the Reminder.ini saved by the last input has to go before the
  // first load, which is meant to read the older name.
  fuzz::Remove("Reminder.ini");
  fuzz::WriteFileBytes(fuzz::PathOf("Reminder.cfg"), data, size);
  ReminderState first, second;
  LoadReminders(fuzz::Folder(), first);
  fuzz::Require(SaveReminders(fuzz::Folder(), first) == 1, "save");
  LoadReminders(fuzz::Folder(), second);
  fuzz::Require(first.reminderFileFlag == second.reminderFileFlag, "flag");
  fuzz::Require(first.allReminders.count == second.allReminders.count, "reminder count");
  // The counts were found equal above, so i is a valid position in both lists. The order of the
  // reminders must survive too.
  for (int32_t i = 1; i <= first.allReminders.count; ++i)
    fuzz::Require(Same(first.allReminders.Get(i), second.allReminders.Get(i)), "reminder");
  return 0;
}
