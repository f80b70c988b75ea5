// Help in the running program: each Help button, and the Help command, open
// the program's own help window at their topic; and accounts named on the
// command line.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "analysis/auditdialog.h"
#include "analysis/graphdialog.h"
#include "analysis/whatif.h"
#include "desktools/calculator.h"
#include "desktools/calendar.h"
#include "entry/commentlist.h"
#include "entry/entrydialog.h"
#include "register/registerwindow_win.h"
#include "reminders/reminders.h"
#include "resources/resource.h"
#include "resources/version.h"
#include "shell/app_win.h"
#include "shell/frame_win.h"
#include "shell/programversion_win.h"
#include "shell/recentlist.h"
#include "tests/model/testsupport.h"
#include "tests/win/programsuite.h"
#include "tests/win/uidriver.h"
#include "ui/helpwindow_win.h"

namespace {

// In an entry, the number before the comment is the comment's length: 4 for Rent, 6 for Salary. A
// changed comment needs its count changed with it.
const char kAccount[] =
    "tallory\r\r\n10000\r\r\n"
    "101 3 7 1998 4 Rent Cleared Check 3000 \r\r\n"
    "none 3 15 1998 6 Salary UnCleared Deposit 50000 \r\r\n";

// Every test in this fixture shares one running program, so a help window or register left by one
// test is still there for the next. The tests that care destroy the help window first.
class HelpTest : public ProgramSuite {
 protected:
  // This static function hides the one of the same name in ProgramSuite, and gtest calls only the
  // one it finds by name in the fixture. The base version therefore has to be called by hand.
  static void TearDownTestSuite() {
    // The help window and the registers belong to the running program, so they go before the base
    // class does its own teardown.
    if (HelpWindow() != nullptr) DestroyWindow(HelpWindow());
    CloseRegisters();
    ProgramSuite::TearDownTestSuite();
  }
};

// One row of the table below: a command, the script that drives the dialogs it opens, and the
// topic that must be showing afterwards.
struct HelpCase {
  int command;                  // opens the dialog
  // A step gives a dialog title, texts for its fields, the button to press and, optionally, a
  // function to run. One dialog can take several steps in a row, as here with Help and then
  // Cancel.
  std::vector<DialogStep> steps;  // presses its Help button, then closes it
  // Both the text compared with HelpWindowTopic() and the label printed when a case fails.
  const char* topic;
};

}  // namespace

// Goes through the dialogs that have a Help button, with a register open because several commands
// act on the active account.
TEST_F(HelpTest, EachHelpButtonOpensItsTopic) {
  WriteBytes(folder_->File("home.tly"), kAccount);
  OpenAccountFiles({folder_->File("home.tly")});
  PumpMessages();
  ASSERT_NE(ActiveRegisterWindow(), nullptr);

  // Restore from Backup lists the file that a save replaced.
  SendMessageA(ActiveRegisterWindow(), WM_COMMAND, kCmdSave, 0);
  // Most rows need two steps, Help and then the closing button. A dialog reached through another
  // needs four: the outer dialog's button, Help in the inner one, closing the inner one, and
  // closing the outer one. Several rows share the topic "Settings", so a topic alone does not tell
  // which row ran.
  const HelpCase cases[] = {
      {kCmdRestoreBackup,
       {{"Restore from Backup", {}, IDC_BACKUP_HELP}, {"Restore from Backup", {}, IDCANCEL}},
       "Backups of your accounts"},
      {kCmdNew, {{"New Account", {}, IDC_NEWACCOUNT_HELP}, {"New Account", {}, IDCANCEL}}, "New accounts"},
      {kCmdStartBalance,
       {{"Starting Balance", {}, IDC_STARTBALANCE_HELP}, {"Starting Balance", {}, IDCANCEL}},
       "Starting balance"},
      {kCmdPurge, {{"Purge Entries", {}, IDC_PURGE_HELP}, {"Purge Entries", {}, IDCANCEL}}, "Purging old entries"},
      {kCmdPassword,
       {{"File Password", {}, IDC_PASSWORD_HELP}, {"File Password", {}, IDCANCEL}},
       "Opening and saving accounts, passwords"},
      {kCmdAddEntries,
       {{"Add Account Entries", {}, kEntryHelp}, {"Add Account Entries", {}, IDCANCEL}},
       "Adding and changing entries"},
      {kCmdAddEntries,
       {{"Add Account Entries", {}, kEntryCustomize},
        {"Customize Comments", {}, kCustomizeHelp},
        {"Customize Comments", {}, kCustomizeOk},
        {"Add Account Entries", {}, IDCANCEL}},
       "Standard comments"},
      {kCmdAudit, {{"Tallory Audit", {}, kAuditHelp}, {"Tallory Audit", {}, kAuditQuit}}, "Audit"},
      {kCmdGraph, {{"Tallory Graph", {}, kGraphHelp}, {"Tallory Graph", {}, kGraphQuit}}, "Graphs"},
      {kCmdWhatIf,
       {{"What If...", {}, kWhatIfHelp}, {"What If...", {}, kWhatIfQuit}},
       "Tools: What If, calculator and calendar"},
      {kCmdPrinterSettings, {{"Print Settings", {}, IDC_PRINT_HELP}, {"Print Settings", {}, IDCANCEL}}, "Settings"},
      {kCmdMainSettings,
       {{"Main Window Settings", {}, IDC_MAIN_HELP}, {"Main Window Settings", {}, IDCANCEL}},
       "Settings"},
      {kCmdTransactionSettings,
       {{"Default Settings for Transactions", {}, IDC_TRANS_HELP},
        {"Default Settings for Transactions", {}, IDCANCEL}},
       "Settings"},
      {kCmdReminders, {{"Reminders", {}, kRemindersHelp}, {"Reminders", {}, kRemindersQuit}}, "Payment reminders"},
      {kCmdReminders,
       {{"Reminders", {}, kRemindersAdd},
        {"Add a Reminder", {}, kAddReminderHelp},
        {"Add a Reminder", {}, IDCANCEL},
        {"Reminders", {}, kRemindersQuit}},
       "Payment reminders"},
  };
  for (const HelpCase& help : cases) {
    // Without this, a window left by the previous row could satisfy the checks of this one, above
    // all where two rows in succession expect the same topic.
    if (HelpWindow() != nullptr) DestroyWindow(HelpWindow());
    // The script must exist before the command is sent, since a modal dialog keeps the command
    // from returning until the script has closed it.
    DialogScript script(help.steps);
    Command(help.command);
    // A script that is not done means that a dialog with the expected title did not turn up or a
    // step was left over. The loop still goes on to look at the help window.
    EXPECT_TRUE(script.Done()) << help.topic;
    // Ends the whole test, not just this row, because the checks that follow need a window.
    ASSERT_NE(HelpWindow(), nullptr) << help.topic;
    EXPECT_TRUE(IsWindowVisible(HelpWindow()));
    EXPECT_EQ(HelpWindowTopic(), help.topic);
  }

  // The calculator is modeless: its Help button is pressed in place.
  Command(kCmdCalculator);
  ASSERT_NE(TheApp().calculatorWindow, nullptr);
  // The low word is the button's id and the high word the notification, as in a real click. The
  // help window from the last table row still shows "Payment reminders", so the topic compared
  // next has to have changed.
  SendMessageA(TheApp().calculatorWindow, WM_COMMAND, MAKEWPARAM(kCalcHelp, BN_CLICKED), 0);
  EXPECT_EQ(HelpWindowTopic(), "Tools: What If, calculator and calendar");
  // Closes the calculator again, so that it is not left open for the tests that follow.
  SendMessageA(TheApp().calculatorWindow, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  PumpMessages();
}

// Starts with no help window, picks a topic from the contents list, closes the window with Esc and
// opens it twice more.
TEST_F(HelpTest, HelpCommandOpensTheContentsAndTheListChangesTopic) {
  if (HelpWindow() != nullptr) DestroyWindow(HelpWindow());
  Command(kCmdHelp);  // also F1
  ASSERT_NE(HelpWindow(), nullptr);
  EXPECT_EQ(WindowText(HelpWindow()), "Tallory 95 Help");
  EXPECT_EQ(HelpWindowTopic(), "Tallory 95 Help");

  // In the help window, control 101 is the contents list and 102 the text of the topic.
  HWND list = GetDlgItem(HelpWindow(), 101);
  // A start index of -1 searches the list from its top. When no title matches, the answer is
  // LB_ERR, which is -1, so the check for at least 0 catches it.
  LRESULT audit = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Audit"));
  ASSERT_GE(audit, 0);
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(audit), 0);
  // LB_SETCURSEL moves the selection without telling the parent. The test has to send the
  // LBN_SELCHANGE that a user's click would cause, or the text would stay on the old topic.
  SendMessageA(HelpWindow(), WM_COMMAND, MAKEWPARAM(101, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  std::string text = WindowText(GetDlgItem(HelpWindow(), 102));
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the text begins with this heading and sentence.
  EXPECT_EQ(text.rfind("Audit\r\n\r\nAudit on the Entries menu", 0), 0u) << text;

  // Esc closes it; a second request then opens it again.
  SendMessageA(HelpWindow(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(HelpWindow(), nullptr);
  Command(kCmdHelp);
  // A second request reuses the one window.
  HWND first = HelpWindow();
  // The handle is compared, not just the topic, since a second window with the same contents would
  // also show the right topic.
  Command(kCmdHelp);
  EXPECT_EQ(HelpWindow(), first);
  EXPECT_EQ(HelpWindowTopic(), "Tallory 95 Help");
}

namespace {

// F1 as the keyboard gives it to the control with the focus.
void PressF1(HWND control) {
  // The low word of the last argument is the repeat count, 1, and the scan code goes in from bit
  // 16. The key is posted, not sent, so that it passes through the message loop, where keys are
  // translated.
  PostMessageA(control, WM_KEYDOWN, VK_F1, 1 | (MapVirtualKeyA(VK_F1, 0) << 16));
  // The two top bits, 0xC0000000, say that the key was down before and is now being released.
  PostMessageA(control, WM_KEYUP, VK_F1, 1 | (MapVirtualKeyA(VK_F1, 0) << 16) | 0xC0000000);
}

// The last argument holds a repeat count of 1 and no scan code. No release follows, and the key
// takes effect only when a message loop fetches it.
void PressKey(HWND control, WPARAM key) { PostMessageA(control, WM_KEYDOWN, key, 1); }

}  // namespace

TEST_F(HelpTest, F1InADialogOpensItsTopic) {
  WriteBytes(folder_->File("f1.tly"), kAccount);
  OpenAccountFiles({folder_->File("f1.tly")});
  PumpMessages();
  ASSERT_NE(ActiveRegisterWindow(), nullptr);
  struct F1Case {
    int command;
    const char* dialog;
    int focused;  // the control that has the keyboard
    const char* topic;
  };
  // The focused controls differ in kind: two fields and, in the audit, its Quit button.
  const F1Case cases[] = {
      {kCmdAddEntries, "Add Account Entries", kEntryCheckNumber, "Adding and changing entries"},
      {kCmdPurge, "Purge Entries", IDC_PURGE_COUNT, "Purging old entries"},
      {kCmdAudit, "Tallory Audit", kAuditQuit, "Audit"},
  };
  for (const F1Case& f1 : cases) {
    if (HelpWindow() != nullptr) DestroyWindow(HelpWindow());
    // Starts empty, so if the second step never runs the comparison with the topic fails.
    std::string shown;
    // F1 is pressed in the first step; the second looks at the help window
    // while the dialog is still open, then closes the dialog.
    DialogScript script({{f1.dialog, {}, 0, [&f1](HWND dialog) { PressF1(GetDlgItem(dialog, f1.focused)); }},
                         {f1.dialog, {}, IDCANCEL, [&shown](HWND) { shown = HelpWindowTopic(); }}});
    // Returns after both steps have run. The lambdas hold references to f1 and shown, which
    // outlive the script.
    Command(f1.command);
    EXPECT_TRUE(script.Done()) << f1.dialog;
    EXPECT_EQ(shown, f1.topic) << f1.dialog;
  }

  // The calendar has no Help button: F1 there opens the tools' topic.
  if (HelpWindow() != nullptr) DestroyWindow(HelpWindow());
  Command(kCmdCalendar);
  ASSERT_NE(TheApp().calendarWindow, nullptr);
  // The calendar is modeless, so no script is needed: the key is posted to one of its buttons, and
  // PumpMessages() then delivers it.
  PressF1(GetDlgItem(TheApp().calendarWindow, kCalendarNext));
  PumpMessages();
  EXPECT_EQ(HelpWindowTopic(), "Tools: What If, calculator and calendar");
  SendMessageA(TheApp().calendarWindow, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  PumpMessages();
}

// A modal dialog's own message loop hands the help window's keys to it
// without the frame's loop: Tab moves between the list and the text, Esc
// closes the window, and the dialog stays.
TEST_F(HelpTest, HelpWindowKeysWorkWhileADialogIsOpen) {
  WriteBytes(folder_->File("keys.tly"), kAccount);
  OpenAccountFiles({folder_->File("keys.tly")});
  PumpMessages();
  if (HelpWindow() != nullptr) DestroyWindow(HelpWindow());
  // These are filled in by the steps below and checked only after the dialog has closed.
  HWND list = nullptr, text = nullptr, focusAfterTab = nullptr;
  bool openBeforeEsc = false, closedAfterEsc = false;
  DialogScript script({{"Purge Entries", {}, 0,
                        [&](HWND dialog) {
                          SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PURGE_HELP, BN_CLICKED),
                                       reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_PURGE_HELP)));
                          // Leaves text null when Help opened nothing, which the assertion after
                          // the script then reports.
                          if (HelpWindow() == nullptr) return;
                          list = GetDlgItem(HelpWindow(), 101);
                          text = GetDlgItem(HelpWindow(), 102);
                          SetFocus(list);
                          // The key is only posted here. The dialog's loop handles it after this
                          // step returns, so its effect can first be seen in the next step.
                          PressKey(list, VK_TAB);
                        }},
                       {"Purge Entries", {}, 0,
                        [&](HWND) {
                          focusAfterTab = GetFocus();
                          openBeforeEsc = HelpWindow() != nullptr;
                          // Goes to whichever control Tab reached, so Esc is tried from the text
                          // and not from the list.
                          PressKey(focusAfterTab, VK_ESCAPE);
                        }},
                       {"Purge Entries", {}, IDCANCEL, [&](HWND) { closedAfterEsc = HelpWindow() == nullptr; }}});
  Command(kCmdPurge);
  // The last step needs Purge Entries to be open still, so a finished script also shows that Esc
  // did not close the dialog.
  EXPECT_TRUE(script.Done());
  // Must come before the comparison of the focus: if Help had opened nothing, both handles could
  // be null and would compare equal.
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(focusAfterTab, text);
  EXPECT_TRUE(openBeforeEsc);
  EXPECT_TRUE(closedAfterEsc);
}

// The keys topic is a table: the second cell of every line starts at the
// same place in the help window's own font.
TEST_F(HelpTest, KeysTableLinesUpInTheHelpWindow) {
  if (HelpWindow() != nullptr) DestroyWindow(HelpWindow());
  Command(kCmdHelp);
  ASSERT_NE(HelpWindow(), nullptr);
  HWND list = GetDlgItem(HelpWindow(), 101);
  LRESULT keys =
      SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Keys and toolbar"));
  ASSERT_GE(keys, 0);
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(keys), 0);
  SendMessageA(HelpWindow(), WM_COMMAND, MAKEWPARAM(101, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  HWND text = GetDlgItem(HelpWindow(), 102);
  std::string shown = WindowText(text);
  std::vector<int> columns;
  // Takes the horizontal position of the character after each tab, the first of the second cell.
  // In "a\tb" the tab is at 1, so position 2 is asked for. EM_POSFROMCHAR packs x into the low
  // word.
  for (size_t tab = shown.find('\t'); tab != std::string::npos; tab = shown.find('\t', tab + 1))
    columns.push_back(LOWORD(SendMessageA(text, EM_POSFROMCHAR, tab + 1, 0)));
  // Makes sure that the table was really shown, since with no tabs the loop below would check
  // nothing.
  ASSERT_GE(columns.size(), 15u);
  for (int column : columns) EXPECT_EQ(column, columns[0]);
  DestroyWindow(HelpWindow());
}

// Every title is shown whole in the contents list, the longest too.
TEST_F(HelpTest, ContentsListShowsEveryTitleWhole) {
  if (HelpWindow() != nullptr) DestroyWindow(HelpWindow());
  Command(kCmdHelp);
  ASSERT_NE(HelpWindow(), nullptr);
  HWND list = GetDlgItem(HelpWindow(), 101);
  RECT room;
  // The client rectangle starts at 0, so room.right is the width that a title has.
  GetClientRect(list, &room);  // without the scroll bar
  HDC dc = GetDC(list);
  // A fresh device context holds the system font, so the list's own font has to be selected before
  // measuring. The old one goes back before the release.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
  std::string widest;
  int widestWidth = 0;
  LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // LB_GETTEXT is not told the buffer's size, so each title must fit in 255 characters and the
    // ending zero.
    char title[256] = "";
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(title));
    SIZE size;
    GetTextExtentPoint32A(dc, title, static_cast<int>(strlen(title)), &size);
    if (size.cx > widestWidth) widestWidth = size.cx, widest = title;
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  // Naming the title also guards against an empty list, which would leave widest empty and make
  // the width check pass.
  EXPECT_EQ(widest, "Using Tallory 95 with a screen reader or high contrast");
  EXPECT_LE(widestWidth + 2, room.right) << "the list is " << room.right << " wide";  // the list's margin
  DestroyWindow(HelpWindow());
}

TEST_F(HelpTest, AccountsNamedOnTheCommandLineOpenEachInAWindow) {
  WriteBytes(folder_->File("one.tly"), kAccount);
  WriteBytes(folder_->File("two.tly"), kAccount);
  // Named between the two good files, so that two.tly opens only if a failure does not stop the
  // rest.
  WriteBytes(folder_->File("bad.tly"), "not an account\r\n");
  std::vector<std::string> messages;
  {
    // The bad file brings two messages, one after the other, and the good files must bring none,
    // as the exact list below demands.
    DialogScript script({{"Error", {}, IDOK}, {"Tallory 95", {}, IDOK}});
    OpenAccountFiles({"one.tly", folder_->File("bad.tly"), folder_->File("two.tly")});
    PumpMessages();
    messages = script.messages;
  }
  EXPECT_EQ(messages, (std::vector<std::string>{"Error: Error Reading File", "Tallory 95: Could not read file bad.tly!"}));
  std::vector<std::string> titles;
  // Walks the children of the MDI client from the top of the Z order down. Windows without an
  // account are passed over.
  for (HWND child = GetWindow(TheApp().mdiClient, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    if (AccountOf(child) != nullptr) titles.push_back(WindowText(child));
  EXPECT_NE(std::find(titles.begin(), titles.end(), "one.tly"), titles.end());
  EXPECT_NE(std::find(titles.begin(), titles.end(), "two.tly"), titles.end());
  EXPECT_EQ(std::find(titles.begin(), titles.end(), "bad.tly"), titles.end());
  // A relative path is made full, so Save writes where the file was read.
  HWND one = nullptr;
  for (HWND child = GetWindow(TheApp().mdiClient, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    if (AccountOf(child) != nullptr && WindowText(child) == "one.tly") one = child;
  ASSERT_NE(one, nullptr);
  // The name was given without a folder, so this holds only if it was resolved against the current
  // folder, which must be the test's own.
  EXPECT_TRUE(SamePath(AccountOf(one)->filePath, folder_->File("one.tly"))) << AccountOf(one)->filePath;
}

TEST(ProgramVersion, ComesFromTheVersionResource) { EXPECT_EQ(ProgramVersion(), TALLORY_VERSION_TEXT); }
