/*
 * Exercises the logic behind the entry dialog, the flows that add and modify entries, and the
 * dialog for customizing comments, without opening a window. A fake dialog holds texts, checks,
 * focus and messages: a test writes a field, reports a command or a lost focus to the logic, then
 * reads the fake again. Accepted entries are compared as formatted account lines, so one string
 * covers all stored fields. The flow tests replace the dialog with a callback that edits the
 * working entry or sets the cancelled flag.
 */
#include "entry/entrydialog.h"

#include <gtest/gtest.h>

#include "entry/commentlist.h"
#include "tests/model/fakedialog.h"
#include "tests/model/testsupport.h"

namespace {

const CalendarDate kToday{4, 7, 1998};

class EntryDialogTest : public ::testing::Test {
 protected:
  // Builds a logic over the fixture's own flow, lists and settings. A test can call it again to
  // open a second dialog on the same state.
  EntryDialogLogic Logic() { return EntryDialogLogic(flow, entries, index, settings, comments, kToday); }
  // The flow flags must be set before OnInit, which prepares the dialog for the mode it finds.
  void OpenAdd() {
    flow.addMode = true;
    flow.introPending = true;
    logic.OnInit(dialog);
  }
  // Imitates typing into a field and then leaving it. The text goes in first because the focus
  // handler reads it from the dialog.
  void Type(int field, const std::string& text) {
    dialog.texts[field] = text;
    logic.OnFocusLost(dialog, field);
  }

  EntryFlow flow;
  DLL<Entry> entries;
  CommentIndex index;
  Settings settings;
  DLL<Comments> comments;
  FakeDialog dialog;
  // Declared last because its initializer passes the members above, and members are initialized in
  // the order of declaration.
  EntryDialogLogic logic = Logic();
};

}  // namespace

TEST(EntryDialogRules, NextCheckNumberDescriptionsDatesAndYears) {
  DLL<Entry> entries;
  // With no checks in the list the answer is 0, which the dialog treats as no number to offer.
  EXPECT_EQ(NextCheckNumber(entries), 0);
  Append(entries, MakeEntry(0, kCheck, "1001", "1", "1", "1998", "", "1"));
  Append(entries, MakeEntry(0, kCheck, "1010", "1", "1", "1998", "", "1"));
  Append(entries, MakeEntry(0, kDeposit, "5000", "1", "1", "1998", "", "1"));
  Append(entries, MakeEntry(0, kCheck, "1002", "1", "1", "1998", "voided", "0"));
  // The highest check number counts, not the last one listed: 1010 gives 1011 although 1002
  // follows it. The deposit's 5000 is ignored because it is not a check.
  EXPECT_EQ(NextCheckNumber(entries), 1011);

  // Amounts are stored as a string of cents, so "2500" is shown as 25.00.
  Entry check = MakeEntry(1, kCheck, "1043", "7", "4", "1998", "Groceries", "2500");
  EXPECT_EQ(DescribeEntry(check, true, false),
            "Last Entry: Check: 1043 Amount: 25.00 Date: 7/4/1998 Comments: Groceries");
  Entry deposit = MakeEntry(0, kDeposit, "none", "1", "2", "2001", "Pay", "5");
  // Five cents come out as .05 without a leading zero, and a deposit's "none" is not shown as a
  // number.
  EXPECT_EQ(DescribeEntry(deposit, false, false), "Unmodified: Deposit Amount: .05 Date: 1/2/2001 Comments: Pay");
  // The third argument puts the introduction in place of the description, even when the second is
  // true.
  EXPECT_EQ(DescribeEntry(deposit, true, true).rfind("To help you keep track", 0), 0u);

  // Days, months and two-digit years before and after one step, where year 0 stands for 00.
  struct Step {
    int day, month, year;
    bool forward;
    int toDay, toMonth, toYear;
  };
  // The cases cross month and year ends both ways. February has 29 days in 96 and 00 but 28 in 97,
  // and the year wraps between 99 and 0.
  const Step steps[] = {
      {28, 2, 97, true, 1, 3, 97},  {28, 2, 96, true, 29, 2, 96}, {31, 12, 99, true, 1, 1, 0},
      {1, 3, 0, false, 29, 2, 0},   {1, 1, 0, false, 31, 12, 99}, {30, 4, 98, true, 1, 5, 98},
      {1, 5, 98, false, 30, 4, 98}, {1, 8, 98, false, 31, 7, 98}, {15, 6, 98, false, 14, 6, 98},
  };
  for (const Step& s : steps) {
    int day = s.day, month = s.month, year = s.year;
    StepDate(day, month, year, s.forward);
    EXPECT_EQ(std::vector<int>({day, month, year}), std::vector<int>({s.toDay, s.toMonth, s.toYear}))
        << s.day << "/" << s.month << "/" << s.year;
  }
  // The century turns between 50 and 51: up to 50 is 20xx, from 51 on is 19xx.
  EXPECT_EQ(ExpandYear("50"), "2050");
  EXPECT_EQ(ExpandYear("51"), "1951");
  EXPECT_EQ(ExpandYear("00"), "2000");
}

// Confirming stops at the first problem, in the order type, check number, amount, date. The test
// repairs one field at a time, so a changed order of checks would show up as a different message.
TEST_F(EntryDialogTest, AddOpensOnTodayAndChecksOnConfirm) {
  OpenAdd();
  EXPECT_EQ(dialog.caption, "Add Account Entries");
  EXPECT_EQ(dialog.texts[kEntryOk], "&Enter");
  EXPECT_EQ(dialog.texts[kIdCancel], "&Quit");
  EXPECT_EQ(dialog.texts[kEntryMonth], "7");
  EXPECT_EQ(dialog.texts[kEntryDay], "4");
  EXPECT_EQ(dialog.texts[kEntryYear], "98");
  EXPECT_TRUE(dialog.checks[kEntryCleared]);
  EXPECT_EQ(dialog.focus, kEntryCheckNumber);

  logic.OnCommand(dialog, kEntryOk);
  EXPECT_EQ(dialog.LastMessage(), "Error: One button must be checked under Type of Transaction");
  logic.OnCommand(dialog, kButtonCheck);
  EXPECT_EQ(dialog.texts[kEntryCheckNumber], "") << "no checks yet: the next number is 0";
  // A number with a space inside is refused with the same message as a missing one. In the account
  // line, spaces separate the fields.
  dialog.texts[kEntryCheckNumber] = "12 34";
  logic.OnCommand(dialog, kEntryOk);
  EXPECT_EQ(dialog.LastMessage(), "Need a Check Number: Please Enter a Check Number");
  EXPECT_EQ(dialog.focus, kEntryCheckNumber);
  dialog.texts[kEntryCheckNumber] = "1234";
  logic.OnCommand(dialog, kEntryOk);
  EXPECT_EQ(dialog.LastMessage(),
            "Need to Enter an Amount: An amount must be entered for all transactions, if the amount is zero, just "
            "enter 0");
  // A decimal point needs two digits after it, so 12.5 is refused rather than read as 12.50.
  dialog.texts[kEntryAmount] = "12.5";
  logic.OnCommand(dialog, kEntryOk);
  EXPECT_EQ(dialog.LastMessage(),
            "Error: Please enter the amount as a number without a dollar sign.  If you include a decimal point, make "
            "sure it is in the correct place.");
  // This is 2147483648 cents, one more than a signed 32-bit integer can hold.
  dialog.texts[kEntryAmount] = "21474836.48";
  logic.OnCommand(dialog, kEntryOk);
  EXPECT_EQ(dialog.LastMessage(), "Error: The amount is too large.  The largest amount Tallory can sum is 21474836.47");
  // The comma is accepted and dropped: 1,234.50 is stored as 123450 cents. With the amount now
  // valid, the empty day is the next thing to fail.
  dialog.texts[kEntryAmount] = "1,234.50";
  dialog.texts[kEntryDay] = "";
  logic.OnCommand(dialog, kEntryOk);
  EXPECT_EQ(dialog.LastMessage(), "Check Date: Please enter a Month, Day, and Year");
  EXPECT_FALSE(dialog.ended);
  dialog.texts[kEntryDay] = "4";
  // Five characters too many: the stored comment is cut to 30, and the 30 before it in the
  // expected line is its length.
  dialog.texts[kEntryComment] = std::string(35, 'c');
  dialog.checks[kEntryCleared] = false;
  logic.OnCommand(dialog, kEntryOk);
  ASSERT_TRUE(dialog.ended);
  EXPECT_EQ(FormatEntryLine(flow.workingEntry), "1234 7 4 1998 30 " + std::string(30, 'c') + " UnCleared Check 123450");
  // Accepting an entry also keeps it as the last entry, which the dialog can describe next time.
  EXPECT_EQ(FormatEntryLine(flow.lastEntry), FormatEntryLine(flow.workingEntry));
}

TEST_F(EntryDialogTest, TypeButtonsSetFieldsClearedAndFocus) {
  Append(entries, MakeEntry(0, kCheck, "1001", "1", "1", "1998", "", "1"));
  settings.clearedDefault[0] = 0;  // Check
  settings.clearedDefault[4] = 1;  // Deposit
  // A new entry starts from this one's date, which is why the final line has 1 1 1998 and not
  // today's date.
  flow.workingEntry = entries.Get(1);  // as the add flow does
  OpenAdd();
  dialog.texts[kEntryComment] = "Shop";
  logic.OnCommand(dialog, kButtonDebitCard);
  EXPECT_EQ(dialog.texts[kEntryComment], "Shop") << "Debit Card leaves a typed comment";
  EXPECT_EQ(dialog.texts[kEntryCheckNumber], "none");
  EXPECT_EQ(dialog.focus, kEntryAmount);

  // Unlike Debit Card, this button replaces the typed comment with "none".
  logic.OnCommand(dialog, kButtonAutomatic);
  EXPECT_TRUE(dialog.checks[kEntryCleared]) << "automatic withdrawals always start cleared";
  EXPECT_EQ(dialog.texts[kEntryComment], "none");
  EXPECT_FALSE(dialog.checks[kButtonDebitCard]);
  EXPECT_TRUE(dialog.checks[kButtonAutomatic]);

  logic.OnCommand(dialog, kButtonDeposit);
  EXPECT_TRUE(dialog.checks[kEntryCleared]);
  // Emptied first, so that the number found below was put there by the Check button: 1001 gives
  // 1002.
  dialog.texts[kEntryCheckNumber] = "";
  logic.OnCommand(dialog, kButtonCheck);
  EXPECT_FALSE(dialog.checks[kEntryCleared]);
  EXPECT_EQ(dialog.texts[kEntryCheckNumber], "1002");
  EXPECT_EQ(dialog.focus, kEntryAmount);

  // The field takes nine digits. The next number after 999999999 has ten, so the field is left
  // empty instead of being given a number that would be refused.
  Append(entries, MakeEntry(0, kCheck, "999999999", "1", "1", "1998", "", "1"));
  dialog.texts[kEntryCheckNumber] = "";
  logic.OnCommand(dialog, kButtonCheck);
  EXPECT_EQ(dialog.texts[kEntryCheckNumber], "") << "1000000000 does not fit the field";
  // Removes the entry just appended, so that the next number is 1002 again.
  entries.Remove(entries.count);

  dialog.texts[kEntryCheckNumber] = "";
  logic.OnCommand(dialog, kButtonVoidedCheck);
  EXPECT_EQ(dialog.texts[kEntryCheckNumber], "1002");
  EXPECT_EQ(dialog.texts[kEntryComment], "voided");
  EXPECT_EQ(dialog.texts[kEntryAmount], "0.00");
  EXPECT_TRUE(dialog.checks[kEntryCleared]);
  logic.OnCommand(dialog, kEntryOk);
  ASSERT_TRUE(dialog.ended);
  // A voided check is stored as an ordinary Check with the comment "voided". Its 0.00 becomes 000,
  // and 6 is the length of the comment.
  EXPECT_EQ(FormatEntryLine(flow.workingEntry), "1002 1 1 1998 6 voided Cleared Check 000");
}

TEST_F(EntryDialogTest, LeavingFieldsChecksThem) {
  OpenAdd();
  // A valid value is written back in its stored form, here without the leading zero.
  Type(kEntryMonth, "07");
  EXPECT_EQ(dialog.texts[kEntryMonth], "7");
  Type(kEntryMonth, "13");
  EXPECT_EQ(dialog.LastMessage(), "Error: Please enter the month as a two digit number between 1 and 12");
  EXPECT_EQ(dialog.texts[kEntryMonth], "7") << "the stored month comes back";
  EXPECT_EQ(dialog.focus, kEntryMonth);
  EXPECT_EQ(dialog.selectedText, kEntryMonth);
  Type(kEntryDay, "32");
  EXPECT_EQ(dialog.LastMessage(), "Error: Please enter the day as a two digit number between 1 and 31");
  // The year must be exactly two digits: one digit, four digits and a letter are all refused.
  for (const char* year : {"8", "1998", "9x"}) {
    Type(kEntryYear, year);
    EXPECT_EQ(dialog.LastMessage(), "Error: Please enter the year as a two digit number") << year;
  }
  Type(kEntryYear, "51");
  // The field shows two digits but the entry holds the full year.
  EXPECT_STREQ(flow.workingEntry.year, "1951");
  // The dollar sign is refused and the stored amount comes back, as with the month.
  Type(kEntryAmount, "$5");
  EXPECT_EQ(dialog.texts[kEntryAmount], "0.00");
  EXPECT_EQ(dialog.focus, kEntryAmount);
  // In cents this is 2147483700, above the 32-bit limit of 2147483647.
  Type(kEntryAmount, "21474837");
  EXPECT_EQ(dialog.texts[kEntryAmount], "0.00") << "cents beyond 32 bits are refused";
  EXPECT_EQ(dialog.LastMessage(), "Error: The amount is too large.  The largest amount Tallory can sum is 21474836.47");
  // Counting messages shows that both bad check numbers, one with a space and one with ten digits,
  // are reported. Unlike month and amount, the text is not replaced by the stored value.
  size_t shown = dialog.messages.size();
  Type(kEntryCheckNumber, "12 3");
  Type(kEntryCheckNumber, "1234567890");
  EXPECT_EQ(dialog.messages.size(), shown + 2);
  EXPECT_EQ(dialog.texts[kEntryCheckNumber], "1234567890") << "the field keeps its text";
  EXPECT_EQ(dialog.limits[kEntryComment], 30);
}

TEST_F(EntryDialogTest, ConfirmChecksDateFieldsStillHoldingTheFocus) {
  // Before OnInit the fake has no limits, so the values below come from opening the dialog.
  EXPECT_EQ(dialog.limits[kEntryMonth], 0);
  OpenAdd();
  EXPECT_EQ(dialog.limits[kEntryMonth], 2);
  EXPECT_EQ(dialog.limits[kEntryDay], 2);
  struct Case {
    int field;
    const char* typed;
    const char* message;
  };
  // Confirming has to repeat the checks made on leaving a field, since no focus loss is reported
  // here. Length counts as well as value: 007 is refused although it means 7.
  const Case cases[] = {
      {kEntryMonth, "13", "Error: Please enter the month as a two digit number between 1 and 12"},
      {kEntryMonth, "1 2", "Error: Please enter the month as a two digit number between 1 and 12"},
      {kEntryDay, "007", "Error: Please enter the day as a two digit number between 1 and 31"},
      {kEntryYear, "8", "Error: Please enter the year as a two digit number"},
      {kEntryYear, "1998", "Error: Please enter the year as a two digit number"},
  };
  // A type and a valid amount are in place, so the date field under test is the one thing that can
  // stop the entry.
  logic.OnCommand(dialog, kButtonDeposit);
  dialog.texts[kEntryAmount] = "5";
  for (const Case& c : cases) {
    // Put back after the case, so that one bad field does not carry over into the next.
    std::string kept = dialog.texts[c.field];
    dialog.texts[c.field] = c.typed;
    // Cleared so that the focus found afterwards must have been set by this confirm.
    dialog.focus = 0;
    logic.OnCommand(dialog, kEntryOk);  // Enter pressed without leaving the field
    EXPECT_FALSE(dialog.ended) << c.typed;
    EXPECT_EQ(dialog.LastMessage(), c.message) << c.typed;
    EXPECT_EQ(dialog.focus, c.field) << c.typed;
    dialog.texts[c.field] = kept;
  }
  // Leading zeros are allowed within two digits and are gone from the stored line, which has 7 9.
  dialog.texts[kEntryMonth] = "07";
  dialog.texts[kEntryDay] = "09";
  logic.OnCommand(dialog, kEntryOk);
  ASSERT_TRUE(dialog.ended);
  EXPECT_EQ(FormatEntryLine(flow.workingEntry), "none 7 9 1998 4 none UnCleared Deposit 500");
}

TEST_F(EntryDialogTest, ControlCharactersAreDroppedAsTheAccountFileDropsThem) {
  OpenAdd();
  logic.OnCommand(dialog, kButtonCheck);
  // The tab is dropped, not turned into a space: the number becomes 123 and the comment RentMay,
  // with length 7.
  Type(kEntryCheckNumber, "12\t3");
  Type(kEntryComment, "Rent\tMay");
  dialog.texts[kEntryAmount] = "5\r";
  logic.OnCommand(dialog, kEntryOk);
  ASSERT_TRUE(dialog.ended);
  std::string line = FormatEntryLine(flow.workingEntry);
  EXPECT_EQ(line, "123 7 4 1998 7 RentMay UnCleared Check 500");
  // Had a control character been stored, parsing would drop it and the second line would differ
  // from the first.
  EXPECT_EQ(FormatEntryLine(ParseEntryLine(line)), line) << "the entry reads back as it was stored";
}

TEST_F(EntryDialogTest, StepButtonsAndQuitQuestion) {
  OpenAdd();
  // One day after 31/12/99 must change all three fields, and the year must show as 00, not 0.
  dialog.texts[kEntryMonth] = "12";
  dialog.texts[kEntryDay] = "31";
  dialog.texts[kEntryYear] = "99";
  logic.OnCommand(dialog, kEntryDayLater);
  EXPECT_EQ(dialog.texts[kEntryDay] + "/" + dialog.texts[kEntryMonth] + "/" + dialog.texts[kEntryYear], "1/1/00");
  logic.OnCommand(dialog, kEntryDayEarlier);
  EXPECT_EQ(dialog.texts[kEntryYear], "99");

  dialog.texts[kEntryComment] = "Rent";
  // The reply the fake gives to the next question. No leaves without saving, so the flow ends as
  // cancelled.
  dialog.answers = {kAnswerNo};
  logic.OnCommand(dialog, kIdCancel);
  EXPECT_EQ(dialog.LastMessage(),
            "Just Checking: Do you want to save your current entry prior to exiting this dialog box ?");
  EXPECT_TRUE(dialog.ended);
  EXPECT_TRUE(flow.cancelled);

  FakeDialog empty;
  EntryDialogLogic again = Logic();
  again.OnInit(empty);
  again.OnCommand(empty, kIdCancel);
  EXPECT_TRUE(empty.messages.empty()) << "nothing typed: no question";
}

TEST(EntryFlows, AddRunsUntilQuitAndModifyStopsAtCancel) {
  DLL<Entry> entries;
  Append(entries, MakeEntry(0, kDeposit, "none", "5", "1", "1999", "b", "100"));
  Append(entries, MakeEntry(0, kDeposit, "none", "1", "1", "1999", "a", "100"));
  EntryFlow flow;
  int runs = 0;
  std::vector<std::string> openedOn;
  CommentIndex index;
  // The callback plays the dialog: it accepts two entries and cancels the third run. The list
  // therefore grows from two to four.
  AddEntries(flow, entries, index, [&](EntryFlow& f, const DLL<Entry>&) {
    openedOn.push_back(std::string(f.workingEntry.month) + "/" + f.workingEntry.day);
    f.cancelled = ++runs == 3;
    if (!f.cancelled) f.workingEntry = MakeEntry(0, kDeposit, "none", "6", std::to_string(runs), "1999", "new", "1");
  }, nullptr);
  EXPECT_EQ(entries.count, 4);
  EXPECT_STREQ(entries.Get(1).day, "2") << "each accepted entry goes to the front";
  // A run starts from the entry at the front, so the second and third open on the dates just
  // added.
  EXPECT_EQ(openedOn, (std::vector<std::string>{"5/1", "6/1", "6/2"})) << "the latest entry's date first";
  EXPECT_FALSE(flow.addMode);
  ASSERT_NE(index.Latest("new"), nullptr) << "each added entry is noted in the index";
  EXPECT_STREQ(index.Latest("new")->day, "2");

  DLL<int> positions;
  // Selects entries 1, 3 and 4 and lists their positions in that order, as the modify flow expects
  // them.
  for (int position : {1, 3, 4}) {
    Entry entry = entries.Get(position);
    entry.selected = 1;
    entries.Replace(position, entry);
    positions.InsertAfter(positions.count, position);
  }
  runs = 0;
  // The second run changes the comment and then counts as cancelled, so entry 3 must keep its old
  // text while entry 1 keeps the change.
  ModifyEntries(flow, positions, entries, [&](EntryFlow& f, const DLL<Entry>&) {
    f.cancelled = ++runs == 2;
    SetField(f.workingEntry.comment, "changed");
  });
  EXPECT_STREQ(entries.Get(1).comment, "changed");
  EXPECT_STRNE(entries.Get(3).comment, "changed");
  // Cancelling still empties the list of positions and clears the selection, also on entries that
  // were not changed.
  EXPECT_EQ(positions.count, 0);
  for (int32_t i = 1; i <= entries.count; ++i) EXPECT_EQ(entries.Get(i).selected, 0);
}

TEST(CustomizeComments, AddDeleteTopAlphabetize) {
  DLL<Comments> comments;
  CustomizeCommentsLogic logic(comments);
  FakeDialog dialog;
  logic.OnInit(dialog);
  EXPECT_TRUE(dialog.lists[kCustomizeList].empty());
  EXPECT_EQ(dialog.focus, kCustomizeNew);
  logic.OnCommand(dialog, kCustomizeAdd);
  EXPECT_EQ(dialog.LastMessage(), "Insufficient Information: Please enter a comment to add");
  // Rent and rent both stay, as case makes them different here, and the tab is dropped from the
  // last one.
  for (const char* text : {"rent", "ATM", "Rent", "g\tas"}) {
    dialog.texts[kCustomizeNew] = text;
    logic.OnCommand(dialog, kCustomizeAdd);
  }
  dialog.texts[kCustomizeNew] = std::string(35, 'x');
  logic.OnCommand(dialog, kCustomizeAdd);
  // A new comment goes to the top and is cut to 29 characters, one fewer than an entry's comment
  // may have.
  EXPECT_EQ(dialog.lists[kCustomizeList][0], std::string(29, 'x'));
  EXPECT_EQ(dialog.texts[kCustomizeNew], "");
  logic.OnCommand(dialog, kCustomizeDelete);
  EXPECT_EQ(dialog.LastMessage(), "Need to Choose: Please choose an item to remove from the list");
  dialog.selectedLines[kCustomizeList] = 0;
  logic.OnCommand(dialog, kCustomizeDelete);
  logic.OnCommand(dialog, kCustomizeAlphabetize);
  // Capitals sort before small letters, so Rent comes before gas.
  EXPECT_EQ(dialog.lists[kCustomizeList], (std::vector<std::string>{"ATM", "Rent", "gas", "rent"}));
  dialog.selectedLines[kCustomizeList] = 2;
  logic.OnCommand(dialog, kCustomizeTop);
  EXPECT_EQ(dialog.lists[kCustomizeList], (std::vector<std::string>{"gas", "ATM", "Rent", "rent"}));
  logic.OnCommand(dialog, kCustomizeOk);
  EXPECT_TRUE(dialog.ended);
  // The dialog's lines count from 0 and the list from 1, so the top line is item 1.
  EXPECT_STREQ(comments.Get(1).text, "gas");
}

// The register marks the entry with the keyboard focus while a command runs:
// a new entry begun from it is another entry, without the mark.
TEST(EntryFlows, AddDoesNotCopyTheFocusMarkOfTheEntryItBeganFrom) {
  DLL<Entry> entries;
  Entry latest = MakeEntry(0, kDeposit, "none", "5", "1", "1999", "b", "100");
  latest.focusMark = 1;
  Append(entries, latest);
  EntryFlow flow;
  CommentIndex index;
  int runs = 0;
  AddEntries(flow, entries, index, [&](EntryFlow& f, const DLL<Entry>&) {
    // The first run is accepted and the second cancelled, so one entry is added.
    f.cancelled = ++runs == 2;
    SetField(f.workingEntry.comment, "new");
  }, nullptr);
  ASSERT_EQ(entries.count, 2);
  int marked = 0;
  for (int32_t i = 1; i <= entries.count; ++i) marked += entries.Get(i).focusMark;
  // The sum over both entries is 1, so the mark was neither copied nor lost. The new entry is in
  // front, which puts the old one at position 2.
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(entries.Get(2).focusMark, 1) << "the entry it began from keeps it";
}

// Controls whose own text says nothing to a screen reader: the line of the
// last entry (after the Year label) and the date buttons' signs.
TEST_F(EntryDialogTest, UnlabelledControlsHaveNamesOfTheirOwn) {
  // Opening is the one step taken, so the names must be in place before anything is typed or
  // pressed.
  OpenAdd();
  const std::pair<int, const char*> expected[] = {
      {kEntryDescription, "Last entry"}, {kEntryDayLater, "One day later"}, {kEntryDayEarlier, "One day earlier"},
      {kEntryComment, "Comments"}, {kEntryYear, "Year"}};
  for (const auto& [id, name] : expected) EXPECT_EQ(dialog.names[id], name) << id;
}
