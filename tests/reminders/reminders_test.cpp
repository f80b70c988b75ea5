/*
 * Checks monthly reminders from their dates and file format up to the dialog that lists, adds,
 * clears and pays them. A ReminderState holds two lists: at start-up the dialog moves what is due
 * from allReminders to dueReminders, clearing sends a reminder back with both dates a month later,
 * and quitting sends back the rest unchanged. Dates passed as arguments are in the order day,
 * month, year, while file records and the texts compared here put the month first. List positions
 * count from 1, lines in the dialog from 0.
 */
#include "reminders/reminders.h"

#include <gtest/gtest.h>

#include "tests/model/fakedialog.h"
#include "tests/model/testsupport.h"

namespace {

// The date fields are character arrays, so the first is made a std::string to turn the additions
// that follow into joining text.
std::string Dates(const Reminders& r) {
  return std::string(r.remindMonth) + "/" + r.remindDay + "/" + r.remindYear + " due " + r.dueMonth + "/" + r.dueDay +
         "/" + r.dueYear;
}

// Builds a reminder by writing a one-record file and loading it, so its fields are cut and split
// just as real ones are. The record is remind month, day, year, due month, day, year, amount,
// description, with "." for no amount. The line has to be one the loader accepts, or there is no
// entry 1 to return.
Reminders Make(const char* line) {
  ScratchFolder folder;
  WriteBytes(folder.File("Reminder.ini"), std::string("0\r\n") + line + "\r\n");
  ReminderState state;
  LoadReminders(folder.File(""), state);
  return state.allReminders.Get(1);
}

}  // namespace

TEST(ReminderDates, ScheduleClampDueAndClear) {
  // The first day is the reminder's, the second the due day. On the 10th, day 15 is still ahead
  // and stays in March; on the 15th itself it already goes to April. A due day lower than the
  // reminder day falls in the following month, so 28 and 5 in December give 12/28/1998 and
  // 1/5/1999.
  EXPECT_EQ(Dates(ScheduleReminder(15, 20, {10, 3, 1999}, ".", "x")), "3/15/1999 due 3/20/1999");
  EXPECT_EQ(Dates(ScheduleReminder(15, 20, {15, 3, 1999}, ".", "x")), "4/15/1999 due 4/20/1999");
  EXPECT_EQ(Dates(ScheduleReminder(28, 5, {10, 12, 1998}, ".", "x")), "12/28/1998 due 1/5/1999");
  EXPECT_EQ(Dates(ScheduleReminder(5, 1, {10, 12, 1998}, ".", "x")), "1/5/1999 due 2/1/1999");

  EXPECT_EQ(ClampDay(2, 31, 1999), 28);
  EXPECT_EQ(ClampDay(2, 31, 2000), 29);
  EXPECT_EQ(ClampDay(4, 31, 1999), 30);
  EXPECT_EQ(ClampDay(5, 31, 1999), 31);
  // The stored day stays 31 and is clamped only for the comparison, so the reminder comes due on
  // February 28. The last two checks need the year compared first: January 2000 is later although
  // its month is lower, and December 1998 is earlier although its month is higher.
  Reminders monthEnd = Make("2 31 1999 3 5 1999 . Rent");
  EXPECT_FALSE(IsReminderDue(monthEnd, {27, 2, 1999}));
  EXPECT_TRUE(IsReminderDue(monthEnd, {28, 2, 1999}));
  EXPECT_TRUE(IsReminderDue(monthEnd, {1, 1, 2000}));
  EXPECT_FALSE(IsReminderDue(monthEnd, {31, 12, 1998}));

  ReminderState state;
  state.dueReminders.InsertAfter(0, Make("12 15 1998 12 20 1998 45.00 Phone bill"));
  // Clearing takes the reminder out of the due list and puts it in the full list with both dates
  // one month on, here across the year end.
  ClearReminder(state, 1);
  EXPECT_EQ(state.dueReminders.count, 0);
  EXPECT_EQ(Dates(state.allReminders.Get(1)), "1/15/1999 due 1/20/1999");

  // A month after December 9999 would need a five-digit year, which the four-digit field cannot
  // hold, so the dates stay as they are.
  state.dueReminders.InsertAfter(0, Make("12 15 9999 12 20 9999 45.00 Phone bill"));
  ClearReminder(state, 1);
  EXPECT_EQ(Dates(state.allReminders.Get(2)), "12/15/9999 due 12/20/9999") << "never wraps to year 1000";
}

TEST(ReminderDates, Descriptions) {
  Reminders phone = Make("12 15 1998 12 20 1998 45.00 Phone bill");
  // The second argument set to true leaves out the reminder date. "Was Due" appears once today is
  // past the due date, as on January 5 for December 20, and an amount of "." is not shown.
  EXPECT_EQ(DescribeReminder(phone, false, {1, 12, 1998}), "Due: 12/20/98, 45.00, Phone bill, Reminder 0n: 12/15/98");
  EXPECT_EQ(DescribeReminder(phone, true, {5, 1, 1999}), "Was Due: 12/20/98, 45.00, Phone bill");
  Reminders rent = Make("3 15 1999 3 20 1999 . Rent");
  EXPECT_EQ(DescribeReminder(rent, true, {15, 3, 1999}), "Due: 3/20/99, Rent");
}

TEST(ReminderFile, ReadsWhatItCanAndWritesItBack) {
  ScratchFolder folder;
  ReminderState state;
  // The folder has no reminder file yet: loading yields flag "0" and no reminders, and saving then
  // writes just the flag line.
  LoadReminders(folder.File(""), state);
  EXPECT_EQ(state.reminderFileFlag, "0");
  SaveReminders(folder.File(""), state);
  EXPECT_EQ(ReadBytes(folder.File("Reminder.ini")), "0\r\n");

  // With Reminder.ini gone, the next load can only take its records from Reminder.cfg.
  std::filesystem::remove(folder.File("Reminder.ini"));
  WriteBytes(folder.File("Reminder.cfg"),
             "7\n12 15 1998 12 20 1998 45.00 Phone bill\n"
             "1 2 1999 1 3 1999 . A description that runs long\n"
             "123 456 19999 1 2 1999 1.00 cut words\n"
             "1 2 3\n");
  ReminderState read;
  LoadReminders(folder.File(""), read);
  // The flag 7 is read as 1. The last line, "1 2 3", has too few words for a record and is
  // skipped, which leaves three.
  EXPECT_EQ(read.reminderFileFlag, "1");
  ASSERT_EQ(read.allReminders.count, 3);
  // Words too long for their field are cut, not refused: the description keeps 24 characters, and
  // 123 456 19999 becomes 12/45/1999. Loading does no range check, so day 45 stays.
  EXPECT_STREQ(read.allReminders.Get(2).description, "A description that runs ");
  EXPECT_EQ(Dates(read.allReminders.Get(3)), "12/45/1999 due 1/2/1999");

  WriteBytes(folder.File("Reminder.ini"), "0\r\n12 15 1998 12 20 1998 45.00 Phone bill");
  ReminderState unterminated;
  LoadReminders(folder.File(""), unterminated);
  EXPECT_EQ(unterminated.allReminders.count, 0) << "a record without its line end is not added";

  // The records came from a file with bare line feeds; saving writes them with CR LF.
  SaveReminders(folder.File(""), read);
  EXPECT_EQ(ReadBytes(folder.File("Reminder.ini")).substr(0, 47), "1\r\n12 15 1998 12 20 1998 45.00 Phone bill\r\n1 2 ");
}

// A zero byte separates words, so the fields read are the fields written back.
TEST(ReminderFile, ZeroByteSeparatesWords) {
  ScratchFolder folder;
  // The literals are split after each \0 because a digit right behind it would be taken into the
  // same octal escape. In the second record the zero byte parts 2 from 3, so the words run 1 2 3,
  // 4 5 6, amount 7, description ". Gas".
  const char bytes[] = "1\r\n1 2 1999 1 3 1999 \0" "5.00 Rent\r\n1 2\0" "3 4 5 6 7 . Gas\r\n";
  // The length is given because building from the pointer alone would stop at the first zero byte;
  // the 1 taken off is the literal's own terminator.
  WriteBytes(folder.File("Reminder.ini"), std::string(bytes, sizeof bytes - 1));
  ReminderState first;
  LoadReminders(folder.File(""), first);
  SaveReminders(folder.File(""), first);
  ReminderState second;
  LoadReminders(folder.File(""), second);
  ASSERT_EQ(first.allReminders.count, 2);
  EXPECT_STREQ(first.allReminders.Get(1).amount, "5.00");
  EXPECT_STREQ(first.allReminders.Get(2).dueYear, "6");
  ASSERT_EQ(second.allReminders.count, 2);
  for (int i = 1; i <= 2; ++i) {
    Reminders a = first.allReminders.Get(i), b = second.allReminders.Get(i);
    EXPECT_EQ(Dates(a), Dates(b)) << i;
    EXPECT_STREQ(a.amount, b.amount) << i;
    EXPECT_STREQ(a.description, b.description) << i;
  }
}

TEST(RemindersDialog, StartupModeClearsDueRemindersOnly) {
  ReminderState state;
  state.allReminders.InsertAfter(0, Make("3 10 1999 3 12 1999 . First due"));
  state.allReminders.InsertAfter(1, Make("6 1 1999 6 5 1999 . Future"));
  state.allReminders.InsertAfter(2, Make("3 1 1999 3 2 1999 10.00 Second due"));
  RemindersLogic logic(state, true, {15, 3, 1999});
  FakeDialog dialog;
  logic.OnInit(dialog);
  EXPECT_TRUE(dialog.hidden[kRemindersAdd] && dialog.hidden[kRemindersDelete]);
  EXPECT_EQ(dialog.texts[kRemindersHeading], "Reminders Today: 3/15/99 ");
  EXPECT_EQ(dialog.lists[kRemindersList],
            (std::vector<std::string>{"Was Due: 3/2/99, 10.00, Second due", "Was Due: 3/12/99, First due"}));
  dialog.selectedLines[kRemindersList] = 1;
  logic.OnCommand(dialog, kRemindersClear);
  EXPECT_FALSE(dialog.ended);
  EXPECT_EQ(dialog.lists[kRemindersList].size(), 1u);
  logic.OnCommand(dialog, kIdCancel);
  EXPECT_FALSE(dialog.ended) << "Esc does nothing";
  logic.OnCommand(dialog, kRemindersQuit);
  EXPECT_TRUE(dialog.ended);
  EXPECT_EQ(state.dueReminders.count, 0);
  ASSERT_EQ(state.allReminders.count, 3);
  // Future has moved up to position 1. First due went in behind it when cleared, and quitting then
  // returned Second due to position 3.
  EXPECT_EQ(Dates(state.allReminders.Get(2)), "4/10/1999 due 4/12/1999") << "cleared one month on";
  EXPECT_EQ(Dates(state.allReminders.Get(3)), "3/1/1999 due 3/2/1999") << "put back unchanged";
}

TEST(RemindersDialog, NormalModeAddsAndDeletes) {
  ReminderState state;
  RemindersLogic logic(state, false, {10, 3, 1999});
  FakeDialog dialog;
  logic.OnInit(dialog);
  EXPECT_TRUE(dialog.hidden[kRemindersClear]);
  EXPECT_EQ(dialog.texts[kRemindersQuit], "&OK");
  struct Step {
    std::map<int, std::string> texts;
    std::string message;
  };
  // Texts stay in the dialog from step to step, so each step supplies or spoils one more field and
  // the message shows which check comes next: description, reminder day, due day, then amount. The
  // final 1,200 passes, comma included.
  const std::vector<Step> steps = {
      {{}, "Need a Description: Please enter the comments you want to appear as a reminder."},
      {{{kAddReminderDescription, "Rent"}}, "Need a Day: Please enter the day of the month on which you want a reminder."},
      {{{kAddReminderRemindDay, "32"}}, "Need a Day: Please enter the reminder day as a number between 1 and 31."},
      {{{kAddReminderRemindDay, "05"}}, "Need a Day: Please enter the day of the month on which the payment is due."},
      {{{kAddReminderDueDay, "0"}}, "Need a Day: Please enter the reminder day as a number between 1 and 31."},
      {{{kAddReminderDueDay, "20"}, {kAddReminderAmount, "12.5"}},
       "Error: Please enter the amount as a number without a dollar sign.  If you include a decimal point, make sure "
       "it is in the correct place."},
      {{{kAddReminderAmount, "21,474,836.48"}},
       "Error: The amount is too large.  The largest amount Tallory can sum is 21474836.47"},
      {{{kAddReminderAmount, "1,200"}}, ""},
  };
  // Stands in for showing the child dialog: it drives the add logic itself and returns 1 as the
  // answer.
  dialog.child = [&](const char* name, DialogLogic& add) {
    EXPECT_STREQ(name, "AddRemindersDialog");
    FakeDialog addDialog;
    add.OnInit(addDialog);
    EXPECT_EQ(addDialog.focus, kAddReminderRemindDay) << "the first field, not OK";
    for (const Step& step : steps) {
      for (const auto& [id, text] : step.texts) addDialog.texts[id] = text;
      add.OnCommand(addDialog, kIdOk);
      EXPECT_EQ(addDialog.messages.empty() ? "" : addDialog.LastMessage(), step.message);
      addDialog.messages.clear();
    }
    EXPECT_TRUE(addDialog.ended);
    return intptr_t{1};
  };
  logic.OnCommand(dialog, kRemindersAdd);
  // Today is March 10, so day 05 has passed and the reminder goes to April 5; day 20 is later than
  // day 5, so the due date falls in the same month.
  EXPECT_EQ(dialog.lists[kRemindersList],
            std::vector<std::string>{"Due: 4/20/99, 1200.00, Rent, Reminder 0n: 4/5/99"});
  logic.OnCommand(dialog, kRemindersDelete);
  EXPECT_EQ(dialog.LastMessage(), "Need to Choose: Please choose an item to remove from the list");
  dialog.selectedLines[kRemindersList] = 0;
  logic.OnCommand(dialog, kRemindersDelete);
  EXPECT_EQ(state.allReminders.count, 0);
}

TEST(RemindersDialog, EnterPaymentEntersTheChosenDueReminderAndClearsIt) {
  const char* lines[] = {"3 10 1999 3 12 1999 . Water bill", "3 1 1999 3 2 1999 45.10 Phone bill"};
  for (bool accountOpen : {false, true}) {
    ReminderState state;
    for (const char* line : lines) state.allReminders.InsertAfter(state.allReminders.count, Make(line));
    std::vector<std::string> entered;
    bool accept = false;
    // The callback stands in for the entry dialog: it records what it is offered and answers with
    // accept, which is captured by reference so the test can change the answer midway.
    PaymentEntry payment{accountOpen, [&](const Reminders& reminder) {
                           Entry entry = PaymentOfReminder(reminder);
                           entered.push_back(std::string(entry.comment) + " " + entry.month + "/" + entry.day + "/" +
                                             entry.year + " [" + PaymentAmount(reminder) + "]");
                           return accept;
                         }};
    RemindersLogic logic(state, true, {15, 3, 1999}, payment);
    FakeDialog dialog;
    logic.OnInit(dialog);
    EXPECT_EQ(dialog.greyed[kRemindersEnterPayment], !accountOpen);
    // No line has been chosen by the test yet. With an account open, this offers the first line,
    // Phone bill; without one, the command does nothing even when it arrives.
    logic.OnCommand(dialog, kRemindersEnterPayment);
    if (!accountOpen) {
      EXPECT_TRUE(entered.empty()) << "greyed: nothing to enter it on";
      continue;
    }
    // Cancelled in the entry dialog: the reminder stays due.
    dialog.selectedLines[kRemindersList] = 1;
    logic.OnCommand(dialog, kRemindersEnterPayment);
    EXPECT_EQ(state.dueReminders.count, 2);
    accept = true;
    logic.OnCommand(dialog, kRemindersEnterPayment);
    // The entry is dated with the due date, not today, and an amount of "." is offered as an empty
    // text. Water bill appears twice because its first offer was turned down.
    EXPECT_EQ(entered, (std::vector<std::string>{"Phone bill 3/2/1999 [45.10]", "Water bill 3/12/1999 []",
                                                 "Water bill 3/12/1999 []"}));
    ASSERT_EQ(state.dueReminders.count, 1);
    EXPECT_STREQ(state.dueReminders.Get(1).description, "Phone bill");
    EXPECT_EQ(Dates(state.allReminders.Get(1)), "4/10/1999 due 4/12/1999") << "cleared: one month on";
    EXPECT_FALSE(dialog.ended);
    // Phone bill is the one reminder left, and it is paid without a line being chosen.
    dialog.selectedLines.erase(kRemindersList);
    logic.OnCommand(dialog, kRemindersEnterPayment);
    EXPECT_TRUE(dialog.ended) << "the last due reminder paid ends the dialog";
  }
  ReminderState state;
  RemindersLogic all(state, false, {15, 3, 1999});
  FakeDialog dialog;
  all.OnInit(dialog);
  EXPECT_TRUE(dialog.hidden[kRemindersEnterPayment]) << "only the start-up dialog enters payments";
}
